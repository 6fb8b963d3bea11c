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

// Derives AES-256-GCM keys from passwords, encrypts whole buffers, decrypts them piece by piece,
// and packs and unpacks gzip. The two piecewise readers, Decryptor and Gunzip, hold their library
// state between calls and expect all their input first and then one call of finish, which alone
// tells whether the stream was complete and genuine. OpenSSL failures go through failCrypto, which
// adds the oldest queued library reason and empties the queue, so that a later failure does not
// report a stale one.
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

// Frees the context on every way out of encrypt, including the throws of failCrypto.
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

// A plain fill with zeros just before the memory dies may be dropped by the compiler;
// OPENSSL_cleanse is made not to be.
Key::~Key() { OPENSSL_cleanse(bytes_.data(), bytes_.size()); }

Bytes randomBytes(std::size_t count) {
  Bytes out(count);
  // RAND_bytes takes an int, so the count has to fit one.
  if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1)
    failCrypto("The secure random source failed");
  return out;
}

void deriveKey(std::string_view password, const Bytes& salt, std::uint32_t rounds, Key& key) {
  // OpenSSL takes the rounds and the password length as int; a larger value would turn negative in
  // the casts below.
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
  // The cipher is chosen first, without key or nonce, because the nonce length must be set before
  // the nonce itself is handed over.
  if (EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) !=
          1 ||
      EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, key.data(), nonce.data()) != 1)
    failCrypto("Cannot start AES-256-GCM");
  Sealed out;
  out.ciphertext.resize(plain.size());
  int written = 0;
  // An empty input skips the update, since its vectors may have null pointers; the final step
  // still produces a tag.
  if (!plain.empty() && EVP_EncryptUpdate(c.ctx, out.ciphertext.data(), &written, plain.data(),
                                          static_cast<int>(plain.size())) != 1)
    failCrypto("AES-256-GCM encryption failed");
  int last = 0;
  if (EVP_EncryptFinal_ex(c.ctx, out.ciphertext.data() + written, &last) != 1)
    failCrypto("AES-256-GCM encryption failed");
  // GCM adds no padding, so this length equals that of the plain bytes.
  out.ciphertext.resize(static_cast<std::size_t>(written + last));
  out.tag.resize(kTagSize);
  // The tag exists only after the final step.
  if (EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                          out.tag.data()) != 1)
    failCrypto("Cannot read the GCM tag");
  return out;
}

Decryptor::Decryptor(const Key& key, const Bytes& nonce) : ctx_(EVP_CIPHER_CTX_new()) {
  EVP_CIPHER_CTX* ctx = ctx_;
  if (!ctx) failCrypto("Cannot make a cipher context");
  if (EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) !=
          1 ||
      EVP_DecryptInit_ex(ctx, nullptr, nullptr, key.data(), nonce.data()) != 1) {
    // A constructor that throws gets no destructor call, so the context is freed here by hand.
    EVP_CIPHER_CTX_free(ctx);
    failCrypto("Cannot start AES-256-GCM");
  }
}

Decryptor::~Decryptor() { EVP_CIPHER_CTX_free(ctx_); }

void Decryptor::update(const std::uint8_t* in, std::size_t size, std::uint8_t* out) {
  if (size == 0) return;
  if (size > static_cast<std::size_t>(INT_MAX)) throw BackupCryptoError("A piece is too large");
  int written = 0;
  // GCM gives out exactly as many bytes as it takes in, so any other count is a failure.
  if (EVP_DecryptUpdate(ctx_, out, &written, in, static_cast<int>(size)) != 1 ||
      static_cast<std::size_t>(written) != size)
    failCrypto("AES-256-GCM decryption failed");
}

void Decryptor::finish(const Bytes& tag) {
  EVP_CIPHER_CTX* ctx = ctx_;
  // The library only reads the tag, but its interface takes a mutable pointer.
  Bytes expected = tag;
  if (EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(expected.size()),
                          expected.data()) != 1)
    failCrypto("Cannot set the GCM tag");
  // GCM has no bytes left to give at the end; the buffer only gives the call somewhere to point.
  std::uint8_t none[16];
  int last = 0;
  // A wrong key and altered bytes both show up here as a tag that does not match and cannot be
  // told apart. The queue is emptied because this failure is not reported through failCrypto.
  if (EVP_DecryptFinal_ex(ctx, none, &last) <= 0) {
    ERR_clear_error();
    throw WrongBackupPassword();
  }
}

Bytes gzip(const Bytes& plain, int level) {
  z_stream zs{};
  // 15 window bits plus 16 asks zlib for the gzip wrapper instead of zlib's own.
  if (deflateInit2(&zs, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw BackupCryptoError("Cannot start gzip compression");
  // Calls deflateEnd on every way out, also when growing the output throws.
  const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&zs, deflateEnd);
  // The bound covers one slice of input, so up to 1 GiB normally fits without growing; beyond that
  // the buffer doubles when full.
  Bytes out(deflateBound(&zs, static_cast<uLong>(std::min(plain.size(), kSlice))) + 64);
  std::size_t inDone = 0;
  std::size_t outDone = 0;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    // Growing may move the buffer, which is why next_out is worked out anew in each round.
    if (outDone == out.size()) out.resize(out.size() * 2);
    const std::size_t inSlice = std::min(plain.size() - inDone, kSlice);
    const std::size_t outSlice = std::min(out.size() - outDone, kSlice);
    // zlib does not write through next_in; its interface is older than const.
    zs.next_in = const_cast<Bytef*>(plain.data() + inDone);
    zs.avail_in = static_cast<uInt>(inSlice);
    zs.next_out = out.data() + outDone;
    zs.avail_out = static_cast<uInt>(outSlice);
    // With 2.5 GiB the slices are 1, 1 and 0.5 GiB, and only the third asks for Z_FINISH. Once
    // true it stays true, as zlib requires, until the stream ends. An empty input is its own last
    // slice and still gives a complete gzip stream.
    const bool lastSlice = inDone + inSlice == plain.size();
    rc = deflate(&zs, lastSlice ? Z_FINISH : Z_NO_FLUSH);
    // Z_BUF_ERROR only says that no progress was possible; the next round offers more room.
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
      throw BackupCryptoError("gzip compression failed");
    inDone += inSlice - zs.avail_in;
    outDone += outSlice - zs.avail_out;
  }
  out.resize(outDone);
  return out;
}

Gunzip::Gunzip() : stream_(new z_stream{}) {
  if (inflateInit2(stream_, 15 + 16) != Z_OK) {
    // The destructor does not run after this throw, so the stream is deleted here.
    delete stream_;
    throw BackupCryptoError("Cannot start gzip reading");
  }
}

Gunzip::~Gunzip() {
  z_stream* zs = stream_;
  inflateEnd(zs);
  delete zs;
}

// Output gets its pieces before the end of the stream is known to be sound, and the data pointer
// is good only during the call, since the buffer is used again.
void Gunzip::feed(const std::uint8_t* in, std::size_t size, Output output, void* user) {
  z_stream* zs = stream_;
  std::uint8_t out[64 * 1024];
  while (size > 0) {
    // Catches bytes that arrive in a later call than the one that ended the stream; the check at
    // the bottom catches those in the same piece.
    if (ended_) throw DamagedBackup("bytes follow the gzip stream");
    const std::size_t inSlice = std::min(size, kSlice);
    zs->next_in = const_cast<Bytef*>(in);
    zs->avail_in = static_cast<uInt>(inSlice);
    // A full output buffer can mean that zlib still holds more, so the loop goes on even with all
    // input taken.
    do {
      zs->next_out = out;
      zs->avail_out = sizeof out;
      const int rc = inflate(zs, Z_NO_FLUSH);
      if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
        throw DamagedBackup(zs->msg ? std::string("not a gzip stream: ") + zs->msg
                                    : std::string("not a gzip stream"));
      const std::size_t made = sizeof out - zs->avail_out;
      if (made > 0) output(user, out, made);
      if (rc == Z_STREAM_END) {
        ended_ = true;
        break;
      }
      if (rc == Z_BUF_ERROR && made == 0) break;  // wants more input
    } while (zs->avail_in > 0 || zs->avail_out == 0);
    const std::size_t used = inSlice - zs->avail_in;
    // Without this check a stream that takes no input would keep the outer loop running forever.
    if (used == 0 && !ended_) throw DamagedBackup("not a gzip stream");
    in += used;
    size -= used;
    if (ended_ && size > 0) throw DamagedBackup("bytes follow the gzip stream");
  }
}

void Gunzip::finish() const {
  // inflate does not report a cut-off stream as an error, it just waits for more input, so this is
  // where it is noticed.
  if (!ended_) throw DamagedBackup("the gzip stream ends early");
}

}  // namespace morvane::backup_crypto
