// The primitives a backup file is built from: secure random bytes, the PBKDF2 key,
// AES-256-GCM with a 16-byte tag and no associated data, and one gzip stream. Used by
// BackupFile, and the key derivation also by the session's PIN hash. Keys are wiped from memory
// when they go out of scope. Reading goes piece by piece (a file may be larger than the memory it
// may take); writing is whole.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct evp_cipher_ctx_st;
struct z_stream_s;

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

// AES-256-GCM decryption fed piece by piece. What update gives back is not to be trusted
// until finish has accepted the tag.
class Decryptor {
 public:
  Decryptor(const Key& key, const Bytes& nonce);
  ~Decryptor();
  Decryptor(const Decryptor&) = delete;
  Decryptor& operator=(const Decryptor&) = delete;

  // Decrypts `size` bytes (at most INT_MAX) into `out`, which must hold as many.
  void update(const std::uint8_t* in, std::size_t size, std::uint8_t* out);
  // Throws WrongBackupPassword when the tag does not match.
  void finish(const Bytes& tag);

 private:
  evp_cipher_ctx_st* ctx_;
};

// One gzip stream (zlib's gzip wrapper) at the given level.
Bytes gzip(const Bytes& plain, int level);

// Reads exactly one gzip stream fed piece by piece, handing its contents on as they come.
class Gunzip {
 public:
  using Output = void (*)(void* user, const std::uint8_t* data, std::size_t size);

  Gunzip();
  ~Gunzip();
  Gunzip(const Gunzip&) = delete;
  Gunzip& operator=(const Gunzip&) = delete;

  // Inflates `size` bytes, calling output for each piece made. Throws DamagedBackup for
  // bytes that are no gzip stream or that follow its end.
  void feed(const std::uint8_t* in, std::size_t size, Output output, void* user);
  // Throws DamagedBackup unless the stream has ended.
  void finish() const;

 private:
  z_stream_s* stream_;
  bool ended_ = false;
};

}  // namespace backup_crypto
}  // namespace morvane
