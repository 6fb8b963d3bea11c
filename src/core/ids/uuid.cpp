// Layouts follow RFC 9562: v7 puts the 48-bit millisecond first so ids sort by time;
// v5 is the first 16 bytes of SHA-1(namespace || name) with version and variant set.
#include "core/ids/uuid.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <chrono>
#include <memory>

namespace morvane {

namespace {

void setVersionAndVariant(UuidBytes& b, int version) {
  // The version takes the high nibble of byte 6, so with version 7 a 0xA3 there becomes 0x73.
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | (version << 4));
  // The top two bits become binary 10, so the first digit of the fourth group always reads 8, 9, a
  // or b.
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string Uuid::v7() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return v7(std::chrono::floor<std::chrono::milliseconds>(since).count());
}

std::string Uuid::v7(std::int64_t unixMillis) {
  UuidBytes b{};
  // Fills bytes 6 to 15 only; of these 80 bits the version and variant later overwrite six.
  if (RAND_bytes(b.data() + 6, 10) != 1) throw UuidError("the secure random source failed");
  // Keeps the low 48 bits, so a negative or larger time wraps instead of failing.
  const auto ms = static_cast<std::uint64_t>(unixMillis) & 0xFFFFFFFFFFFFull;
  // Most significant byte first: the lower-case text then sorts in the order of the milliseconds.
  // Ids of the same millisecond fall in random order.
  for (int i = 0; i < 6; ++i) b[i] = static_cast<std::uint8_t>(ms >> (8 * (5 - i)));
  setVersionAndVariant(b, 7);
  return format(b);
}

std::string Uuid::v5(std::string_view namespaceUuid, std::string_view name) {
  const auto ns = parse(namespaceUuid);
  if (!ns) throw UuidError("not a UUID: " + std::string(namespaceUuid));
  return v5(*ns, name);
}

std::string Uuid::v5(const UuidBytes& namespaceBytes, std::string_view name) {
  // Postings derive several ids a row, so the digest is fetched once and each thread keeps
  // its context instead of the one-shot call looking both up again every time.
  static const std::unique_ptr<EVP_MD, void (*)(EVP_MD*)> sha1(
      EVP_MD_fetch(nullptr, "SHA1", nullptr), EVP_MD_free);
  thread_local const std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(),
                                                                                EVP_MD_CTX_free);
  unsigned char digest[SHA_DIGEST_LENGTH];
  // The init call starts a new digest each time, so nothing from this thread's previous id,
  // finished or failed, gets into this one. Namespace bytes go in before the name; the other order
  // would give different ids.
  if (!sha1 || !context || EVP_DigestInit_ex2(context.get(), sha1.get(), nullptr) != 1 ||
      EVP_DigestUpdate(context.get(), namespaceBytes.data(), namespaceBytes.size()) != 1 ||
      EVP_DigestUpdate(context.get(), name.data(), name.size()) != 1 ||
      EVP_DigestFinal_ex(context.get(), digest, nullptr) != 1) {
    throw UuidError("SHA-1 is not available for a name-based id");
  }
  UuidBytes b{};
  // SHA-1 yields 20 bytes; the last four are dropped.
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = digest[i];
  setVersionAndVariant(b, 5);
  return format(b);
}

std::optional<UuidBytes> Uuid::parse(std::string_view text) {
  // The fixed length also keeps text[i + 1] below in bounds: the last pair starts at index 34.
  // Each group has an even number of digits, so a pair never straddles a hyphen and exactly 16
  // bytes are written.
  if (text.size() != 36) return std::nullopt;
  UuidBytes b{};
  std::size_t out = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (text[i] != '-') return std::nullopt;
      ++i;
      continue;
    }
    const int hi = hexValue(text[i]);
    const int lo = hexValue(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    b[out++] = static_cast<std::uint8_t>(hi * 16 + lo);
    i += 2;
  }
  return b;
}

std::string Uuid::format(const UuidBytes& b) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s(36, '-');
  std::size_t at = 0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    // The string starts out as all hyphens, so stepping over a position leaves one standing.
    if (i == 4 || i == 6 || i == 8 || i == 10) ++at;
    s[at++] = kHex[b[i] >> 4];
    s[at++] = kHex[b[i] & 0x0F];
  }
  return s;
}

}  // namespace morvane
