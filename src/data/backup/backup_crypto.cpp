// OpenSSL 3 and zlib calls behind the backup file. Every OpenSSL failure other than
// a failed authentication becomes BackupCryptoError with the library's reason.
#include "data/backup/backup_crypto.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "data/backup/backup_errors.h"

namespace morvane::backup_crypto {
namespace {

[[noreturn]] void failCrypto(const std::string& what) {
  const unsigned long code = ERR_get_error();
  std::string reason = what;
  if (code != 0) {
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    reason += ": ";
    reason += text;
  }
  ERR_clear_error();
  throw BackupCryptoError(reason);
}

struct CipherContext {
  CipherContext() : ctx(EVP_CIPHER_CTX_new()) {
    if (!ctx) failCrypto("Cannot make a cipher context");
  }
  ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
  CipherContext(const CipherContext&) = delete;
  CipherContext& operator=(const CipherContext&) = delete;
  EVP_CIPHER_CTX* ctx;
};

// zlib counts in uInt; larger buffers go through in slices of this size.
constexpr std::size_t kSlice = 1u << 30;

}  // namespace

Key::~Key() { OPENSSL_cleanse(bytes_.data(), bytes_.size()); }

Bytes randomBytes(std::size_t count) {
  Bytes out(count);
  if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1)
    failCrypto("The secure random source failed");
  return out;
}

void deriveKey(std::string_view password, const Bytes& salt, std::uint32_t rounds, Key& key) {
  if (rounds == 0 || rounds > static_cast<std::uint32_t>(INT_MAX))
    throw BackupCryptoError("Unusable PBKDF2 round count " + std::to_string(rounds));
  if (password.size() > static_cast<std::size_t>(INT_MAX))
    throw BackupCryptoError("The password is too long");
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                        static_cast<int>(salt.size()), static_cast<int>(rounds), EVP_sha256(),
                        static_cast<int>(kKeySize), key.data()) != 1)
    failCrypto("PBKDF2 failed");
}

Sealed encrypt(const Key& key, const Bytes& nonce, const Bytes& plain) {
  if (plain.size() > static_cast<std::size_t>(INT_MAX))
    throw BackupCryptoError("The backup is too large to encrypt");
  CipherContext c;
  if (EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) !=
          1 ||
      EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, key.data(), nonce.data()) != 1)
    failCrypto("Cannot start AES-256-GCM");
  Sealed out;
  out.ciphertext.resize(plain.size());
  int written = 0;
  if (!plain.empty() && EVP_EncryptUpdate(c.ctx, out.ciphertext.data(), &written, plain.data(),
                                          static_cast<int>(plain.size())) != 1)
    failCrypto("AES-256-GCM encryption failed");
  int last = 0;
  if (EVP_EncryptFinal_ex(c.ctx, out.ciphertext.data() + written, &last) != 1)
    failCrypto("AES-256-GCM encryption failed");
  out.ciphertext.resize(static_cast<std::size_t>(written + last));
  out.tag.resize(kTagSize);
  if (EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                          out.tag.data()) != 1)
    failCrypto("Cannot read the GCM tag");
  return out;
}

Bytes decrypt(const Key& key, const Bytes& nonce, const std::uint8_t* ciphertext, std::size_t size,
              const Bytes& tag) {
  if (size > static_cast<std::size_t>(INT_MAX))
    throw BackupCryptoError("The backup is too large to decrypt");
  CipherContext c;
  if (EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) !=
          1 ||
      EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, key.data(), nonce.data()) != 1)
    failCrypto("Cannot start AES-256-GCM");
  Bytes plain(size);
  int written = 0;
  if (size > 0 &&
      EVP_DecryptUpdate(c.ctx, plain.data(), &written, ciphertext, static_cast<int>(size)) != 1)
    failCrypto("AES-256-GCM decryption failed");
  // The library only reads the tag, but its interface takes a mutable pointer.
  Bytes expected = tag;
  if (EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(expected.size()),
                          expected.data()) != 1)
    failCrypto("Cannot set the GCM tag");
  int last = 0;
  if (EVP_DecryptFinal_ex(c.ctx, plain.data() + written, &last) <= 0) {
    ERR_clear_error();
    OPENSSL_cleanse(plain.data(), plain.size());
    throw WrongBackupPassword();
  }
  plain.resize(static_cast<std::size_t>(written + last));
  return plain;
}

Bytes gzip(const Bytes& plain, int level) {
  z_stream zs{};
  // 15 window bits plus 16 asks zlib for the gzip wrapper instead of zlib's own.
  if (deflateInit2(&zs, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw BackupCryptoError("Cannot start gzip compression");
  const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&zs, deflateEnd);
  Bytes out(deflateBound(&zs, static_cast<uLong>(std::min(plain.size(), kSlice))) + 64);
  std::size_t inDone = 0;
  std::size_t outDone = 0;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    if (outDone == out.size()) out.resize(out.size() * 2);
    const std::size_t inSlice = std::min(plain.size() - inDone, kSlice);
    const std::size_t outSlice = std::min(out.size() - outDone, kSlice);
    // zlib does not write through next_in; its interface is older than const.
    zs.next_in = const_cast<Bytef*>(plain.data() + inDone);
    zs.avail_in = static_cast<uInt>(inSlice);
    zs.next_out = out.data() + outDone;
    zs.avail_out = static_cast<uInt>(outSlice);
    const bool lastSlice = inDone + inSlice == plain.size();
    rc = deflate(&zs, lastSlice ? Z_FINISH : Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
      throw BackupCryptoError("gzip compression failed");
    inDone += inSlice - zs.avail_in;
    outDone += outSlice - zs.avail_out;
  }
  out.resize(outDone);
  return out;
}

Bytes gunzip(const Bytes& compressed) {
  z_stream zs{};
  if (inflateInit2(&zs, 15 + 16) != Z_OK) throw BackupCryptoError("Cannot start gzip reading");
  const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&zs, inflateEnd);
  Bytes out(std::max<std::size_t>(compressed.size() * 4, 4096));
  std::size_t inDone = 0;
  std::size_t outDone = 0;
  for (;;) {
    if (outDone == out.size()) out.resize(out.size() * 2);
    const std::size_t inSlice = std::min(compressed.size() - inDone, kSlice);
    const std::size_t outSlice = std::min(out.size() - outDone, kSlice);
    zs.next_in = const_cast<Bytef*>(compressed.data() + inDone);
    zs.avail_in = static_cast<uInt>(inSlice);
    zs.next_out = out.data() + outDone;
    zs.avail_out = static_cast<uInt>(outSlice);
    const int rc = inflate(&zs, Z_NO_FLUSH);
    inDone += inSlice - zs.avail_in;
    outDone += outSlice - zs.avail_out;
    if (rc == Z_STREAM_END) break;
    if (rc == Z_BUF_ERROR && inDone == compressed.size() && zs.avail_out > 0)
      throw DamagedBackup("the gzip stream ends early");
    if (rc != Z_OK && rc != Z_BUF_ERROR)
      throw DamagedBackup(zs.msg ? std::string("not a gzip stream: ") + zs.msg
                                 : std::string("not a gzip stream"));
  }
  if (inDone != compressed.size()) throw DamagedBackup("bytes follow the gzip stream");
  out.resize(outDone);
  return out;
}

}  // namespace morvane::backup_crypto
