// Writing and reading the backup file byte by byte. Multi-byte integers are
// big-endian.
#include "data/backup/backup_file.h"

#include <algorithm>

#include "data/backup/backup_errors.h"
#include "data/backup/backup_files.h"
#include "data/local/database_errors.h"

namespace morvane {
namespace {

void appendU32(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

std::uint32_t readU32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

std::int64_t countOf(AppDatabase& database, std::string_view sql) {
  const auto rows = database.query(sql);
  const SqlValue& n = rows.at(0).at("n");
  return std::get<std::int64_t>(n);
}

}  // namespace

Bytes BackupFile::snapshot(AppDatabase& database, const std::filesystem::path& temporaryFolder) {
  const ScopedTemporaryDirectory directory(temporaryFolder, "billing-backup");
  const std::filesystem::path file = directory.path() / "snapshot.sqlite";
  database.execute("VACUUM INTO ?", {file.string()});
  return readWholeFile(file);
}

BackupHeader BackupFile::headerOf(AppDatabase& database, const std::string& deviceId,
                                  const std::string& installId, const std::string& seriesCode,
                                  const Clock& clock) {
  const auto businesses = database.select(database.business());
  if (businesses.size() != 1)
    throw DatabaseError("The business table holds " + std::to_string(businesses.size()) +
                        " rows instead of one.");
  BackupHeader header;
  header.businessId = businesses.front().id;
  header.businessName = businesses.front().name;
  header.deviceId = deviceId;
  header.seriesCode = seriesCode;
  header.installId = installId;
  header.schemaVersion = kSchemaVersion;
  header.appVersion = std::string(kAppVersionName);
  header.createdAt = BackupTime(std::chrono::milliseconds(clock.now()));
  header.bills = countOf(database, "SELECT count(*) AS n FROM invoices WHERE status <> 'draft'");
  header.unsent = countOf(database, "SELECT count(*) AS n FROM outbox");
  return header;
}

Bytes BackupFile::seal(const BackupHeader& header, const Bytes& database,
                       const std::string& password, std::uint32_t rounds) {
  // Invalid UTF-8 in a name read from the database is replaced rather than failing
  // the whole backup; the header only describes the file.
  const std::string headerText =
      header.toJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  if (headerText.size() > UINT32_MAX) throw BackupCryptoError("The header is too long");

  Bytes plain;
  plain.reserve(4 + headerText.size() + database.size());
  appendU32(plain, static_cast<std::uint32_t>(headerText.size()));
  plain.insert(plain.end(), headerText.begin(), headerText.end());
  plain.insert(plain.end(), database.begin(), database.end());
  const Bytes compressed = backup_crypto::gzip(plain, kCompressionLevel);

  const Bytes salt = backup_crypto::randomBytes(kSaltSize);
  backup_crypto::Key key;
  backup_crypto::deriveKey(password, salt, rounds, key);
  const Bytes nonce = backup_crypto::randomBytes(kNonceSize);
  const backup_crypto::Sealed sealed = backup_crypto::encrypt(key, nonce, compressed);

  Bytes out(kMagic.begin(), kMagic.end());
  out.reserve(kMinimumSize + sealed.ciphertext.size());
  out.push_back(kFormatVersion);
  appendU32(out, rounds);
  out.insert(out.end(), salt.begin(), salt.end());
  out.insert(out.end(), nonce.begin(), nonce.end());
  out.insert(out.end(), sealed.ciphertext.begin(), sealed.ciphertext.end());
  out.insert(out.end(), sealed.tag.begin(), sealed.tag.end());
  return out;
}

OpenedBackup BackupFile::open(const Bytes& file, const std::string& password) {
  if (file.size() < kMinimumSize) throw NotABackup();
  if (!std::equal(kMagic.begin(), kMagic.end(), file.begin(),
                  [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; }))
    throw NotABackup();
  if (file[8] > kFormatVersion) throw BackupFromNewerApp();

  const std::uint32_t rounds = readU32(file.data() + 9);
  if (rounds == 0 || rounds > kMaxRounds) throw NotABackup();
  const Bytes salt(file.begin() + 13, file.begin() + 13 + kSaltSize);
  const Bytes nonce(file.begin() + 29, file.begin() + 29 + kNonceSize);
  const Bytes tag(file.end() - static_cast<std::ptrdiff_t>(backup_crypto::kTagSize), file.end());
  const std::size_t ciphertextSize = file.size() - kMinimumSize;

  backup_crypto::Key key;
  backup_crypto::deriveKey(password, salt, rounds, key);
  const Bytes compressed =
      backup_crypto::decrypt(key, nonce, file.data() + kHeaderSize, ciphertextSize, tag);

  Bytes plain = backup_crypto::gunzip(compressed);
  if (plain.size() < 4) throw DamagedBackup("the contents end before the header length");
  const std::uint32_t headerLength = readU32(plain.data());
  if (headerLength > plain.size() - 4) throw DamagedBackup("the header runs past the end");
  const auto headerBegin = plain.begin() + 4;
  const auto headerEnd = headerBegin + headerLength;
  const nlohmann::json json = nlohmann::json::parse(headerBegin, headerEnd, nullptr, false);
  if (json.is_discarded()) throw DamagedBackup("the header is not JSON");
  OpenedBackup out{BackupHeader::fromJson(json), {}};
  if (out.header.schemaVersion > kSchemaVersion) throw BackupFromNewerApp();
  out.database.assign(headerEnd, plain.end());
  return out;
}

}  // namespace morvane
