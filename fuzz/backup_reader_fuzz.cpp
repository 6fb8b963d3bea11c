// Fuzzes the reading of a backup file. The first byte picks what the rest is: a whole
// file; the contents behind the encryption (header length, header JSON, database), which
// the target seals with one PBKDF2 round so the reader gets past the tag; or a
// compressed stream sealed the same way. Only the reader's named refusals may come out.
// Whole files asking for more than a few rounds are skipped: the round limit has its
// own tests, and deriving a key millions of times would only slow the search.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "data/backup/backup_errors.h"
#include "data/backup/backup_file.h"
#include "fuzz_checks.h"

namespace {

using namespace morvane;

constexpr std::uint32_t kFuzzRounds = 1;
constexpr const char* kPassword = "fuzz-password";

std::uint32_t readU32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
         std::uint32_t(p[3]);
}

// A file of the current format around the given compressed contents.
Bytes sealCompressed(const Bytes& compressed) {
  const Bytes salt(BackupFile::kSaltSize, 0x11);
  const Bytes nonce(BackupFile::kNonceSize, 0x22);
  backup_crypto::Key key;
  backup_crypto::deriveKey(kPassword, salt, kFuzzRounds, key);
  const auto sealed = backup_crypto::encrypt(key, nonce, compressed);
  Bytes file(BackupFile::kMagic.begin(), BackupFile::kMagic.end());
  file.push_back(BackupFile::kFormatVersion);
  for (int shift : {24, 16, 8, 0}) file.push_back(std::uint8_t(kFuzzRounds >> shift));
  file.insert(file.end(), salt.begin(), salt.end());
  file.insert(file.end(), nonce.begin(), nonce.end());
  file.insert(file.end(), sealed.ciphertext.begin(), sealed.ciphertext.end());
  file.insert(file.end(), sealed.tag.begin(), sealed.tag.end());
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Bytes rest(data + 1, data + size);
  const int mode = data[0] % 3;
  Bytes file;
  if (mode == 0) {
    if (rest.size() >= 13 && readU32(rest.data() + 9) > 16) return 0;
    file = rest;
  } else if (mode == 1) {
    file = sealCompressed(backup_crypto::gzip(rest, 1));
  } else {
    file = sealCompressed(rest);
  }
  try {
    const OpenedBackup opened = BackupFile::open(file, kPassword);
    fuzz::check(opened.header.schemaVersion <= BackupFile::kSchemaVersion,
                "a backup from a newer schema was opened");
  } catch (const NotABackup&) {
    fuzz::check(mode == 0, "a sealed file was not taken for a backup");
  } catch (const WrongBackupPassword&) {
    fuzz::check(mode == 0, "a sealed file's tag was refused");
  } catch (const BackupFromNewerApp&) {
  } catch (const DamagedBackup&) {
  }
  return 0;
}
