// The session records, their stored JSON forms and the PIN hashing. Stored objects are
// read strictly for the required keys, so that an entry another version wrote wrongly
// fails to load instead of loading half.
#include "data/session/session.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "data/backup/backup_crypto.h"
#include "data/session/session_errors.h"

namespace morvane {
namespace {

// Only a missing key or a value that is not text fails; empty text passes. The entry's name
// travels in the exception to tell which stored entry could not be read.
std::string requiredText(const Json& json, const char* key, const std::string& entry) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_string()) throw SessionUnreadable(entry);
  return it->get<std::string>();
}

std::vector<std::string> textList(const Json& json, const std::string& entry) {
  if (!json.is_array()) throw SessionUnreadable(entry);
  std::vector<std::string> out;
  for (const auto& item : json) {
    if (!item.is_string()) throw SessionUnreadable(entry);
    out.push_back(item.get<std::string>());
  }
  return out;
}

// A missing or null key gives an empty map, so an entry without rights still loads. Any other
// value must be an object of text lists, and one wrong item rejects the whole entry.
RightsMap rightsMap(const Json& json, const char* key, const std::string& entry) {
  RightsMap out;
  const auto it = json.find(key);
  if (it == json.end() || it->is_null()) return out;
  if (!it->is_object()) throw SessionUnreadable(entry);
  for (const auto& [business, list] : it->items()) out[business] = textList(list, entry);
  return out;
}

Json rightsJson(const RightsMap& map) {
  Json out = Json::object();
  for (const auto& [business, list] : map) out[business] = list;
  return out;
}

// Like requiredText, but for what the server sent: the failure is BadServerReply, so callers can
// tell a bad reply from unreadable storage.
std::string replyText(const Json& json, const char* key) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_string())
    throw BadServerReply(std::string("The server's reply lacks the text \"") + key + "\".");
  return it->get<std::string>();
}

}  // namespace

const std::vector<std::string>& fullRights() {
  static const std::vector<std::string> kRights = {
      "billing",    "stock",  "parties",      "items",    "purchases",
      "collection", "orders", "attendance",   "expenses", "reports",
      "settings",   "users",  "bill_history", "owner",    "admin"};
  return kRights;
}

// Tests the shape only: 36 characters, hyphens at offsets 8, 13, 18 and 23, and hex digits of
// either case elsewhere. The version and variant digits are not looked at.
bool isUuidShaped(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
      return false;
    }
  }
  return true;
}

// All three fields are required and none is defaulted, so a reply without "can_write" is refused
// instead of being read as a device that may or may not write.
DeviceRecord DeviceRecord::fromJson(const Json& json) {
  if (!json.is_object()) throw BadServerReply("The server's device record is not an object.");
  DeviceRecord record;
  record.id = replyText(json, "id");
  const auto canWrite = json.find("can_write");
  if (canWrite == json.end() || !canWrite->is_boolean())
    throw BadServerReply("The server's device record lacks \"can_write\".");
  record.canWrite = canWrite->get<bool>();
  record.seriesCode = replyText(json, "series_code");
  return record;
}

namespace {

// Starts each hash that hashPin makes and is what pbkdf2Parts recognises it by; with another mark,
// hashes already stored would no longer be parsed.
constexpr std::string_view kPinHashMark = "pbkdf2-sha256:";
// A stored count beyond this is not ours; refusing it keeps the lock from hanging.
constexpr std::uint32_t kMostPinRounds = 10'000'000;

// Two lower-case digits per byte, high half first: 0x3a gives "3a". The case matters because
// hashes are compared as text.
std::string hexOf(const unsigned char* bytes, std::size_t size) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    out.push_back(kHex[bytes[i] >> 4]);
    out.push_back(kHex[bytes[i] & 0x0f]);
  }
  return out;
}

// The salt's characters are used as bytes just as they are stored, without decoding them. Decoding
// them first would change the key and stop stored hashes from matching.
std::string pbkdf2Hex(std::string_view pin, std::string_view salt, std::uint32_t rounds) {
  backup_crypto::Key key;
  backup_crypto::deriveKey(pin, Bytes(salt.begin(), salt.end()), rounds, key);
  return hexOf(key.data(), backup_crypto::kKeySize);
}

// The rounds and key of a hash in hashPin's form; none for any other text.
std::optional<std::pair<std::uint32_t, std::string_view>> pbkdf2Parts(std::string_view hash) {
  if (!hash.starts_with(kPinHashMark)) return std::nullopt;
  hash.remove_prefix(kPinHashMark.size());
  const auto colon = hash.find(':');
  // At most 8 digits are taken, enough for the 10,000,000 limit. The largest such number,
  // 99,999,999, fits in 32 bits, so the sum below cannot overflow before the range is checked.
  if (colon == std::string_view::npos || colon == 0 || colon > 8) return std::nullopt;
  std::uint32_t rounds = 0;
  for (const char c : hash.substr(0, colon)) {
    if (c < '0' || c > '9') return std::nullopt;
    rounds = rounds * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (rounds == 0 || rounds > kMostPinRounds) return std::nullopt;
  const std::string_view key = hash.substr(colon + 1);
  // Each key byte is two hex digits. The digits themselves are not checked here: a key with other
  // characters simply fails to match in pinMatches.
  if (key.size() != 2 * backup_crypto::kKeySize) return std::nullopt;
  return std::pair{rounds, key};
}

// CRYPTO_memcmp takes the same time wherever the texts differ, so timing does not tell how much of
// a hash was right. It needs equal lengths, hence the size test first.
bool sameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

// The text is the mark, the rounds, a colon and the key in hex. Carrying the rounds lets
// pinMatches check a hash made with another count. The salt is not part of it and must be stored
// beside it.
std::string DeviceUser::hashPin(std::string_view pin, std::string_view salt) {
  return std::string(kPinHashMark) + std::to_string(kPinRounds) + ":" +
         pbkdf2Hex(pin, salt, kPinRounds);
}

// One SHA-256 over salt, colon and PIN, in that order: salt "ab" and PIN "1234" hash "ab:1234".
// Hashes already stored depend on this exact layout. The result is 64 hex digits without a mark.
std::string DeviceUser::legacyPinHash(std::string_view pin, std::string_view salt) {
  std::string input;
  input.reserve(salt.size() + 1 + pin.size());
  input.append(salt).append(":").append(pin);
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(input.data(), input.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
    throw MorvaneError("crypto_failed", "SHA-256 failed.");
  return hexOf(digest.data(), length);
}

// Writes 16 random bytes in the URL-safe base64 alphabet, 24 characters with padding. It throws
// when the random source fails, so no salt is made from the zeroed array.
std::string DeviceUser::newSalt() {
  std::array<unsigned char, 16> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    throw MorvaneError("crypto_failed", "The secure random source failed.");
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  std::size_t i = 0;
  // Five rounds take bytes 0 to 14, each three bytes becoming four characters, and leave i at 15
  // for the last byte.
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) out.push_back(kAlphabet[(n >> shift) & 63]);
  }
  // 16 bytes leave one: two characters and two pad signs.
  const std::uint32_t last = bytes[i] << 16;
  // The last byte's upper six bits make the first character; its lower two, followed by four zero
  // bits, make the second. For 0xff these are alphabet places 63 and 48.
  out.push_back(kAlphabet[(last >> 18) & 63]);
  out.push_back(kAlphabet[(last >> 12) & 63]);
  out += "==";
  return out;
}

// A marked hash is checked with its own rounds, not kPinRounds, so PINs keep working when that
// constant changes. Anything pbkdf2Parts refuses is tried as a legacy hash.
bool DeviceUser::pinMatches(std::string_view pin) const {
  if (const auto parts = pbkdf2Parts(pinHash))
    return sameText(pbkdf2Hex(pin, pinSalt, parts->first), parts->second);
  // The length test comes first, so an empty or malformed hash matches no PIN and costs no
  // hashing.
  return pinHash.size() == 64 && sameText(legacyPinHash(pin, pinSalt), pinHash);
}

// True for a legacy hash and for any count other than kPinRounds, a higher one included. A new
// hash needs the PIN itself, so it can be made only while the PIN is at hand, as after pinMatches
// succeeds.
bool DeviceUser::pinHashOutdated() const {
  const auto parts = pbkdf2Parts(pinHash);
  return !parts || parts->first != kPinRounds;
}

Json DeviceUser::toJson() const {
  Json grid = Json::object();
  for (const auto& [business, g] : grids) grid[business] = g.toJson();
  Json out = Json::object();
  out["id"] = id;
  out["phone"] = phone;
  out["token"] = token;
  out["pin_hash"] = pinHash;
  out["pin_salt"] = pinSalt;
  // A user without a name is written as null; fromJson reads null and a missing key alike as no
  // name.
  out["name"] = name ? Json(*name) : Json(nullptr);
  out["rights"] = rightsJson(rights);
  out["view_rights"] = rightsJson(viewRights);
  out["grids"] = grid;
  out["failed_pins"] = failedPins;
  return out;
}

// The five texts up to the salt are required. The name, rights, grids and failed count may be
// missing or null and then keep their defaults, but a present value of the wrong type rejects the
// user.
DeviceUser DeviceUser::fromJson(const Json& json) {
  const std::string entry = "users";
  if (!json.is_object()) throw SessionUnreadable(entry);
  DeviceUser user;
  user.id = requiredText(json, "id", entry);
  user.phone = requiredText(json, "phone", entry);
  user.token = requiredText(json, "token", entry);
  user.pinHash = requiredText(json, "pin_hash", entry);
  user.pinSalt = requiredText(json, "pin_salt", entry);
  if (const auto it = json.find("name"); it != json.end() && !it->is_null()) {
    if (!it->is_string()) throw SessionUnreadable(entry);
    user.name = it->get<std::string>();
  }
  user.rights = rightsMap(json, "rights", entry);
  user.viewRights = rightsMap(json, "view_rights", entry);
  if (const auto it = json.find("grids"); it != json.end() && !it->is_null()) {
    if (!it->is_object()) throw SessionUnreadable(entry);
    for (const auto& [business, grid] : it->items())
      user.grids[business] = UserGrid::fromJson(grid);
  }
  if (const auto it = json.find("failed_pins"); it != json.end() && !it->is_null()) {
    // Only whole JSON numbers pass: 2 is accepted, 2.0 and "2" are not.
    if (!it->is_number_integer()) throw SessionUnreadable(entry);
    user.failedPins = it->get<int>();
  }
  return user;
}

// fromJson requires each of these keys, so renaming one here alone would make the saved business
// unreadable at the next load.
Json ActiveBusiness::toJson() const {
  Json out = Json::object();
  out["id"] = id;
  out["name"] = name;
  out["device_id"] = deviceId;
  out["can_write"] = canWrite;
  out["series_code"] = seriesCode;
  return out;
}

ActiveBusiness ActiveBusiness::fromJson(const Json& json) {
  const std::string entry = "business";
  if (!json.is_object()) throw SessionUnreadable(entry);
  ActiveBusiness business;
  business.id = requiredText(json, "id", entry);
  business.name = requiredText(json, "name", entry);
  business.deviceId = requiredText(json, "device_id", entry);
  const auto canWrite = json.find("can_write");
  if (canWrite == json.end() || !canWrite->is_boolean()) throw SessionUnreadable(entry);
  business.canWrite = canWrite->get<bool>();
  business.seriesCode = requiredText(json, "series_code", entry);
  return business;
}

// Strict, unlike Rights::of: one right that is not text rejects the whole entry. Rights and device
// may be missing or null, which leaves them empty.
BusinessChoice BusinessChoice::fromJson(const Json& entry) {
  if (!entry.is_object()) throw BadServerReply("A business entry is not an object.");
  BusinessChoice choice;
  choice.id = replyText(entry, "id");
  choice.name = replyText(entry, "name");
  choice.role = replyText(entry, "role");
  if (const auto it = entry.find("rights"); it != entry.end() && !it->is_null()) {
    if (!it->is_array()) throw BadServerReply("A business entry's \"rights\" is not a list.");
    for (const auto& right : *it) {
      if (!right.is_string()) throw BadServerReply("A right is not a text.");
      choice.rights.push_back(right.get<std::string>());
    }
  }
  if (const auto it = entry.find("device"); it != entry.end() && !it->is_null())
    choice.device = DeviceRecord::fromJson(*it);
  return choice;
}

// Lenient: wrongly typed rights or roles are passed over without an exception. What the role
// implies is added after the listed rights and may repeat them: role "owner" with rights "billing"
// and "owner" gives billing, owner, owner, admin.
std::vector<std::string> Rights::of(const Json& entry) {
  std::vector<std::string> out;
  if (const auto it = entry.find("rights"); it != entry.end() && it->is_array())
    for (const auto& right : *it)
      if (right.is_string()) out.push_back(right.get<std::string>());
  const auto role = entry.find("role");
  const std::string roleText =
      role != entry.end() && role->is_string() ? role->get<std::string>() : "";
  if (roleText == "owner") out.emplace_back("owner");
  if (roleText == "owner" || roleText == "secondary_admin") out.emplace_back("admin");
  return out;
}

// Fields the change leaves unset keep their present value, and lists are replaced whole, not
// merged. This session itself is not altered.
Session Session::copyWith(const SessionChange& change) const {
  Session next = *this;
  if (change.users) next.users = *change.users;
  if (change.activeUserId) next.activeUserId = change.activeUserId;
  if (change.locked) next.locked = *change.locked;
  if (change.business) next.business = change.business;
  if (change.locale) next.locale = *change.locale;
  if (change.pendingSetup) next.pendingSetup = change.pendingSetup;
  if (change.pendingLogin) next.pendingLogin = change.pendingLogin;
  // The clear flags come after the values, so a change that both sets and clears a field ends with
  // it cleared. They exist because an unset optional already means "keep".
  if (change.clearActiveUser) next.activeUserId.reset();
  if (change.clearBusiness) next.business.reset();
  if (change.clearPendingSetup) next.pendingSetup.reset();
  if (change.clearPendingLogin) next.pendingLogin.reset();
  if (change.testBusinesses) next.testBusinesses = *change.testBusinesses;
  return next;
}

// A business counts as a test one if it is in the kept list or if a local-only user has an entry
// for it in rights; an empty list of rights is enough, since only the key is looked for.
bool Session::isTestBusiness(const std::string& businessId) const {
  for (const auto& kept : testBusinesses)
    if (kept.id == businessId) return true;
  for (const auto& user : users)
    if (user.isLocalOnly() && user.rights.count(businessId)) return true;
  return false;
}

// A local-only active user rules the server out whatever the business. With neither an active user
// nor a business the answer is true.
bool Session::usesServer() const {
  if (const DeviceUser* active = activeUser(); active && active->isLocalOnly()) return false;
  return !business || !isTestBusiness(business->id);
}

// The pointer leads into this session's users, so it is good only while the session lives and that
// list is unchanged. It is null both when no id is set and when the id matches no user.
const DeviceUser* Session::activeUser() const {
  if (!activeUserId) return nullptr;
  for (const auto& user : users)
    if (user.id == *activeUserId) return &user;
  return nullptr;
}

// Empty without a business, without an active user, or when the user has no entry for that
// business. The list is returned as stored; no role is worked out here.
std::vector<std::string> Session::rights() const {
  const DeviceUser* user = activeUser();
  if (!business || !user) return {};
  const auto it = user->rights.find(business->id);
  return it == user->rights.end() ? std::vector<std::string>{} : it->second;
}

// The user's own rights come first, then the view rights; a right in both appears twice. Use
// rights() where the view rights must not count.
std::vector<std::string> Session::visibleRights() const {
  std::vector<std::string> out = rights();
  const DeviceUser* user = activeUser();
  if (!business || !user) return out;
  if (const auto it = user->viewRights.find(business->id); it != user->viewRights.end())
    out.insert(out.end(), it->second.begin(), it->second.end());
  return out;
}

// Falls back to a default UserGrid when there is no business, no active user or no stored grid, so
// callers cannot tell these cases apart.
UserGrid Session::grid() const {
  const DeviceUser* user = activeUser();
  if (!business || !user) return {};
  const auto it = user->grids.find(business->id);
  return it == user->grids.end() ? UserGrid{} : it->second;
}

}  // namespace morvane
