// The primitives a backup file is built from: secure random bytes, the PBKDF2 key,
// AES-256-GCM with a 16-byte tag and no associated data, and one gzip stream. Used by
// BackupFile only. Keys are wiped from memory when they go out of scope.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace morvane {

using Bytes = std::vector<std::uint8_t>;

namespace backup_crypto {

inline constexpr std::size_t kKeySize = 32;
inline constexpr std::size_t kTagSize = 16;

// A 256-bit key that is cleared when destroyed.
class Key {
 public:
  Key() = default;
  ~Key();
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;

  std::uint8_t* data() { return bytes_.data(); }
  const std::uint8_t* data() const { return bytes_.data(); }

 private:
  std::array<std::uint8_t, kKeySize> bytes_{};
};

// `count` bytes from the operating system's secure random source.
Bytes randomBytes(std::size_t count);

// PBKDF2-HMAC-SHA256 over the password's bytes; rounds must be at least 1.
void deriveKey(std::string_view password, const Bytes& salt, std::uint32_t rounds, Key& key);

struct Sealed {
  Bytes ciphertext;
  Bytes tag;
};
Sealed encrypt(const Key& key, const Bytes& nonce, const Bytes& plain);
// Throws WrongBackupPassword when the tag does not match.
Bytes decrypt(const Key& key, const Bytes& nonce, const std::uint8_t* ciphertext, std::size_t size,
              const Bytes& tag);

// One gzip stream (zlib's gzip wrapper) at the given level.
Bytes gzip(const Bytes& plain, int level);
// The contents of exactly one gzip stream; throws DamagedBackup for anything else.
Bytes gunzip(const Bytes& compressed);

}  // namespace backup_crypto
}  // namespace morvane
