// The session: what one computer remembers between runs: the people signed in on it
// with their rights and grids, the active person, the lock, the open business, the
// language, a setup still to apply to a new business and a sign-in waiting for its PIN.
// All records are values; a change makes a new record. PINs are never stored: each
// person has a 16-byte random salt and a slow salted hash of the PIN (PBKDF2).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "domain/users/user_grid.h"

namespace morvane {

using Json = nlohmann::ordered_json;
using RightsMap = std::map<std::string, std::vector<std::string>>;

// The 13 area rights, "owner" and "admin": what the creator of a business and the owner
// of a test copy receive.
const std::vector<std::string>& fullRights();

// True for 8-4-4-4-12 hexadecimal text: the only business ids that may name files.
bool isUuidShaped(std::string_view text);

// This computer's device record in a business, as the server sends it.
struct DeviceRecord {
  std::string id;
  bool canWrite = false;
  std::string seriesCode;

  // "id" and "series_code" texts, "can_write" a bool; throws BadServerReply otherwise.
  static DeviceRecord fromJson(const Json& json);
  bool operator==(const DeviceRecord&) const = default;
};

struct DeviceUser {
  std::string id;
  std::string phone;
  std::string token;  // empty for the owner of a test copy
  std::string pinHash;
  std::string pinSalt;
  std::optional<std::string> name;
  RightsMap rights;
  RightsMap viewRights;
  std::map<std::string, UserGrid> grids;
  int failedPins = 0;

  // PBKDF2-HMAC-SHA256 rounds of a PIN: about a quarter of a second on a slow shop
  // computer, so that a copied store does not give a 4 to 6 digit PIN away in a moment.
  static constexpr std::uint32_t kPinRounds = 120'000;
  // "pbkdf2-sha256:", the rounds, ":" and the 32-byte key of the PIN's UTF-8 bytes under
  // the salt's, as 64 lower-case hex digits.
  static std::string hashPin(std::string_view pin, std::string_view salt);
  // The form an earlier version kept: SHA-256 of salt, ":" and pin, as 64 hex digits.
  static std::string legacyPinHash(std::string_view pin, std::string_view salt);
  // 16 secure random bytes in URL-safe Base64 with padding: 24 characters.
  static std::string newSalt();
  // Either form of hash; a hash in neither matches nothing.
  bool pinMatches(std::string_view pin) const;
  // The hash is not hashPin's with kPinRounds: to be made again from the PIN that opens.
  bool pinHashOutdated() const;
  // A person without a server token: the owner of a test copy, who has no PIN.
  bool isLocalOnly() const { return token.empty(); }

  Json toJson() const;
  // Throws SessionUnreadable("users") for a missing required key or a wrong type.
  static DeviceUser fromJson(const Json& json);
  bool operator==(const DeviceUser&) const = default;
};

struct ActiveBusiness {
  std::string id;
  std::string name;
  std::string deviceId;
  bool canWrite = false;
  std::string seriesCode;

  Json toJson() const;
  static ActiveBusiness fromJson(const Json& json);
  bool operator==(const ActiveBusiness&) const = default;
};

// A sign-in whose code was accepted but whose PIN is not set; never stored.
struct PendingLogin {
  std::string id;
  std::string phone;
  std::string token;
  std::optional<std::string> name;
  std::vector<Json> businesses;
  bool operator==(const PendingLogin&) const = default;
};

// A business offered after sign-in.
struct BusinessChoice {
  std::string id;
  std::string name;
  std::string role;
  std::vector<std::string> rights;
  std::optional<DeviceRecord> device;

  // From a server business entry; throws BadServerReply for a missing required key.
  static BusinessChoice fromJson(const Json& entry);
  bool operator==(const BusinessChoice&) const = default;
};

namespace Rights {
// The entry's "rights" in the server's order, then "owner" for an owner, then "admin"
// for an owner or a secondary admin.
std::vector<std::string> of(const Json& entry);
}  // namespace Rights

struct Session;

// What copyWith changes: a field left empty keeps its value; a clear flag wins over a
// value given for the same field.
struct SessionChange {
  std::optional<std::vector<DeviceUser>> users = std::nullopt;
  std::optional<std::string> activeUserId = std::nullopt;
  std::optional<bool> locked = std::nullopt;
  std::optional<ActiveBusiness> business = std::nullopt;
  std::optional<std::string> locale = std::nullopt;
  std::optional<Json> pendingSetup = std::nullopt;
  std::optional<PendingLogin> pendingLogin = std::nullopt;
  bool clearActiveUser = false;
  bool clearBusiness = false;
  bool clearPendingSetup = false;
  bool clearPendingLogin = false;
  std::optional<std::vector<ActiveBusiness>> testBusinesses = std::nullopt;
};

struct Session {
  std::string installId;
  std::vector<DeviceUser> users;
  std::optional<std::string> activeUserId;
  bool locked = true;
  std::optional<ActiveBusiness> business;
  std::string locale = "en";
  std::optional<Json> pendingSetup;
  std::optional<PendingLogin> pendingLogin;
  // The records of the test copies made on this computer, so that their owner can open
  // them again after someone else opened a business here.
  std::vector<ActiveBusiness> testBusinesses;

  Session copyWith(const SessionChange& change) const;

  // The first person whose id is activeUserId, or null.
  const DeviceUser* activeUser() const;
  // What the active person may change in the open business.
  std::vector<std::string> rights() const;
  // rights followed by the active person's view rights there; duplicates stay.
  std::vector<std::string> visibleRights() const;
  // The active person's grid in the open business, or the default grid.
  UserGrid grid() const;
  // A business that lives on this computer only: a test copy, or one in which a person
  // without a server token holds rights. Such a business never talks to the server.
  bool isTestBusiness(const std::string& businessId) const;
  // Whether the open session may talk to the server: the active person (when there is
  // one) signed in with a token and the open business (when there is one) is no test copy.
  bool usesServer() const;

  bool operator==(const Session&) const = default;
};

}  // namespace morvane
