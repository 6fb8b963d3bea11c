// Writing and reading the backup file byte by byte. Multi-byte integers are
// big-endian. Reading goes through the file once, a piece at a time: decrypted, inflated
// and split into header and database as it comes, so memory stays small whatever the
// file's size.
#include "data/backup/backup_file.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <utility>

#include "core/json/json_depth.h"
#include "data/backup/backup_errors.h"
#include "data/backup/backup_files.h"
#include "data/local/database_errors.h"

namespace morvane {
namespace {

// Seals a database snapshot and its header into one encrypted file and opens such a file again.
// The file holds the magic, format version, rounds, salt, nonce, ciphertext and tag; the
// ciphertext hides a gzip stream of header length, header JSON and database. For reading,
// readBackup pulls pieces from a Reader through Decryptor and Gunzip into Contents, which keeps
// the header and passes the database to a Sink: a file for unpack, memory for open. The sink
// receives bytes before the tag is checked, so what it holds counts only once readBackup has
// returned.
void appendU32(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

std::uint32_t readU32(const std::uint8_t* p) {
  // Each byte is widened to 32 unsigned bits before its shift, as a byte of 128 or more would
  // otherwise reach the sign bit of an int. The bytes 0, 0, 1, 2 give 258.
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

// The query must name its count n and return it as an integer; std::get throws for any other type.
std::int64_t countOf(AppDatabase& database, std::string_view sql) {
  const auto rows = database.query(sql);
  const SqlValue& n = rows.at(0).at("n");
  return std::get<std::int64_t>(n);
}

// The bytes of a backup in order, from a file or from memory.
class Reader {
 public:
  virtual ~Reader() = default;
  virtual std::uint64_t size() const = 0;
  // Exactly `count` bytes into `out`; BackupFileError when the source ends sooner.
  virtual void read(std::uint8_t* out, std::size_t count) = 0;
};

class MemoryReader : public Reader {
 public:
  // Keeps a reference, so the bytes must outlive the reader.
  explicit MemoryReader(const Bytes& bytes) : bytes_(bytes) {}
  std::uint64_t size() const override { return bytes_.size(); }
  void read(std::uint8_t* out, std::size_t count) override {
    // Compares with what is left instead of adding count to at_, which could overflow; at_ does
    // not pass the size, so the subtraction cannot wrap.
    if (count > bytes_.size() - at_) throw BackupFileError("The backup ends early");
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), count, out);
    at_ += count;
  }

 private:
  const Bytes& bytes_;
  std::size_t at_ = 0;
};

class FileReader : public Reader {
 public:
  explicit FileReader(const std::filesystem::path& file)
      : file_(file), in_(file, std::ios::binary) {
    std::error_code error;
    // The error_code form keeps a failure from leaving as a filesystem_error. The size is taken
    // once; if the file shrinks afterwards, read notices the short count.
    size_ = std::filesystem::file_size(file, error);
    if (!in_ || error) throw BackupFileError("Cannot open " + file.string());
  }
  std::uint64_t size() const override { return size_; }
  void read(std::uint8_t* out, std::size_t count) override {
    in_.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    if (static_cast<std::size_t>(in_.gcount()) != count)
      throw BackupFileError("Cannot read " + file_.string() + ": it ends early");
  }

 private:
  std::filesystem::path file_;
  std::ifstream in_;
  std::uint64_t size_ = 0;
};

// Where the database inside a backup goes.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void write(const std::uint8_t* data, std::size_t size) = 0;
};

struct BytesSink : Sink {
  Bytes bytes;
  void write(const std::uint8_t* data, std::size_t size) override {
    bytes.insert(bytes.end(), data, data + size);
  }
};

// A new file that only this user may read.
class OwnerOnlyWriter : public Sink {
 public:
  explicit OwnerOnlyWriter(const std::filesystem::path& file) : file_(file) {
    // O_EXCL refuses a path that already exists, even as a symbolic link, and the mode applies
    // from the moment of creation, so there is no time in which others could open the file.
    fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd_ < 0) fail("Cannot create");
  }
  ~OwnerOnlyWriter() override {
    if (fd_ >= 0) ::close(fd_);
  }
  OwnerOnlyWriter(const OwnerOnlyWriter&) = delete;
  OwnerOnlyWriter& operator=(const OwnerOnlyWriter&) = delete;

  void write(const std::uint8_t* data, std::size_t size) override {
    while (size > 0) {
      const ssize_t n = ::write(fd_, data, size);
      // A signal interrupted the call before anything was written, so the same bytes are tried
      // again.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fail("Cannot write");
      // write may take fewer bytes than offered; the loop goes on with the rest.
      data += n;
      size -= static_cast<std::size_t>(n);
    }
  }
  void close() {
    // The descriptor is given up before closing, so the destructor does not close it a second time
    // even when this close fails. Call it once: a second call would close -1 and throw.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) fail("Cannot close");
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw BackupFileError(what + " " + file_.string() + ": " + std::strerror(errno));
  }
  std::filesystem::path file_;
  int fd_ = -1;
};

// Splits the unpacked contents into the header's length, the header and the database,
// counting them against the bound.
class Contents {
 public:
  Contents(const BackupLimits& limits, Sink& database) : limits_(limits), database_(database) {}

  // Gunzip takes a plain function pointer and a user pointer, so this static function leads back
  // to the object.
  static void take(void* self, const std::uint8_t* data, std::size_t size) {
    static_cast<Contents*>(self)->add(data, size);
  }

  // The header once the stream has ended; DamagedBackup when it is incomplete.
  std::string header() const {
    if (length_.size() < 4) throw DamagedBackup("the contents end before the header length");
    if (header_.size() < headerLength_) throw DamagedBackup("the header runs past the end");
    return header_;
  }

 private:
  void add(const std::uint8_t* data, std::size_t size) {
    unpacked_ += size;
    // Length, header and database count together, and the check comes before anything of this
    // piece is stored, so a small file that inflates enormously is stopped early.
    if (unpacked_ > limits_.maxUnpackedBytes)
      throw DamagedBackup("it unpacks to more than " + std::to_string(limits_.maxUnpackedBytes) +
                          " bytes");
    // The four length bytes may be spread over several calls, for example three at the end of one
    // piece and one at the start of the next.
    while (size > 0 && length_.size() < 4) {
      length_.push_back(*data++);
      --size;
      if (length_.size() == 4) {
        headerLength_ = readU32(length_.data());
        if (headerLength_ > limits_.maxHeaderBytes)
          throw DamagedBackup("the header is longer than " +
                              std::to_string(limits_.maxHeaderBytes) + " bytes");
      }
    }
    // With a header of 300 bytes of which 250 have arrived, a piece of 1000 gives 50 to the header
    // and 950 to the database. While the length is still incomplete, size is 0 here and nothing is
    // taken.
    const std::size_t forHeader = std::min<std::size_t>(size, headerLength_ - header_.size());
    header_.append(reinterpret_cast<const char*>(data), forHeader);
    data += forHeader;
    size -= forHeader;
    if (size > 0) database_.write(data, size);
  }

  const BackupLimits& limits_;
  Sink& database_;
  Bytes length_;
  std::uint32_t headerLength_ = 0;
  std::string header_;
  std::uint64_t unpacked_ = 0;
};

// The checks of a backup in their order, reading the source once from start to end.
// Damage found while unpacking is held until the tag is checked: a wrong password or an
// altered file is told as such, not as the garbage it decrypts to.
BackupHeader readBackup(Reader& reader, const std::string& password, const BackupLimits& limits,
                        Sink& database) {
  const std::uint64_t size = reader.size();
  // This also keeps the subtraction that works out the ciphertext's length below from wrapping.
  if (size < BackupFile::kMinimumSize) throw NotABackup();
  std::array<std::uint8_t, BackupFile::kHeaderSize> start{};
  reader.read(start.data(), start.size());
  // The magic is compared as unsigned bytes, because char may be signed and a byte above 127 would
  // then not match.
  if (!std::equal(BackupFile::kMagic.begin(), BackupFile::kMagic.end(), start.begin(),
                  [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; }))
    throw NotABackup();
  // Comes before the rounds, since the bytes that follow the version are only known for versions
  // up to this one.
  if (start[8] > BackupFile::kFormatVersion) throw BackupFromNewerApp();
  const std::uint32_t rounds = readU32(start.data() + 9);
  // The rounds are read before the tag can vouch for them. The bound keeps a damaged number from
  // stalling the key derivation: four bytes of 255 would ask for 4294967295 rounds.
  if (rounds == 0 || rounds > BackupFile::kMaxRounds) throw NotABackup();
  if (size > limits.maxFileBytes)
    throw DamagedBackup("the file is larger than " + std::to_string(limits.maxFileBytes) +
                        " bytes");
  // The salt begins at 13, after 8 bytes of magic, 1 of version and 4 of rounds; the nonce follows
  // at 29. These offsets must match the order in which seal writes.
  const Bytes salt(start.begin() + 13, start.begin() + 13 + BackupFile::kSaltSize);
  const Bytes nonce(start.begin() + 29, start.begin() + 29 + BackupFile::kNonceSize);

  backup_crypto::Key key;
  backup_crypto::deriveKey(password, salt, rounds, key);
  backup_crypto::Decryptor decryptor(key, nonce);
  backup_crypto::Gunzip gunzip;
  Contents contents(limits, database);
  std::exception_ptr damage;

  constexpr std::size_t kPiece = 1u << 20;
  Bytes in(kPiece);
  Bytes plain(kPiece);
  // What remains without the fixed start and the tag is the ciphertext; the tag is read after the
  // loop.
  std::uint64_t left = size - BackupFile::kMinimumSize;
  while (left > 0) {
    const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(left, kPiece));
    reader.read(in.data(), piece);
    decryptor.update(in.data(), piece, plain.data());
    left -= piece;
    // The tag covers the whole ciphertext, so decryption has to go on to the end even when
    // unpacking has already failed.
    if (damage) continue;
    try {
      gunzip.feed(plain.data(), piece, &Contents::take, &contents);
    } catch (const DamagedBackup&) {
      damage = std::current_exception();
    }
  }
  OPENSSL_cleanse(plain.data(), plain.size());
  Bytes tag(backup_crypto::kTagSize);
  reader.read(tag.data(), tag.size());
  // The order matters: the tag first, then the held damage, then the check that the gzip stream
  // ended. Turned round, a wrong password would be reported as a damaged backup.
  decryptor.finish(tag);
  if (damage) std::rethrow_exception(damage);
  gunzip.finish();

  const std::string headerText = contents.header();
  if (!jsonDepthWithin(headerText)) throw DamagedBackup("the header is not JSON");
  // With exceptions switched off, parse returns a discarded value for bad JSON, which the next
  // line turns into DamagedBackup.
  const nlohmann::json json = nlohmann::json::parse(headerText, nullptr, false);
  if (json.is_discarded()) throw DamagedBackup("the header is not JSON");
  BackupHeader header = BackupHeader::fromJson(json);
  // The schema version lies inside the encrypted header, so a file with a newer schema is
  // recognised only with the right password, while a newer format is recognised without one.
  if (header.schemaVersion > BackupFile::kSchemaVersion) throw BackupFromNewerApp();
  return header;
}

}  // namespace

Bytes BackupFile::snapshot(AppDatabase& database, const std::filesystem::path& temporaryFolder) {
  const ScopedTemporaryDirectory directory(temporaryFolder, "billing-backup");
  const std::filesystem::path file = directory.path() / "snapshot.sqlite";
  // SQLite writes a consistent copy of the live database into a new file, including changes still
  // in a write-ahead log. It refuses VACUUM inside a transaction, so none may be open on this
  // connection. Binding the path spares it from quoting.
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
  // Drafts are left out, and so would be a row whose status is null, since the comparison is then
  // not true.
  header.bills = countOf(database, "SELECT count(*) AS n FROM invoices WHERE status <> 'draft'");
  header.unsent = countOf(database, "SELECT count(*) AS n FROM outbox");
  return header;
}

// The rounds should lie between 1 and kMaxRounds: deriveKey refuses 0, and readBackup takes a file
// with more for no backup at all.
Bytes BackupFile::seal(const BackupHeader& header, const Bytes& database,
                       const std::string& password, std::uint32_t rounds) {
  // Invalid UTF-8 in a name read from the database is replaced rather than failing
  // the whole backup; the header only describes the file.
  const std::string headerText =
      header.toJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // The length goes into four bytes, so a longer header could not be described.
  if (headerText.size() > UINT32_MAX) throw BackupCryptoError("The header is too long");

  Bytes plain;
  plain.reserve(4 + headerText.size() + database.size());
  appendU32(plain, static_cast<std::uint32_t>(headerText.size()));
  plain.insert(plain.end(), headerText.begin(), headerText.end());
  plain.insert(plain.end(), database.begin(), database.end());
  // Compression has to come before encryption, because ciphertext looks random and hardly shrinks.
  const Bytes compressed = backup_crypto::gzip(plain, kCompressionLevel);

  // A new salt gives a new key for each file even with the same password, and the nonce is new as
  // well; GCM loses its protection when a key and nonce pair is used twice.
  const Bytes salt = backup_crypto::randomBytes(kSaltSize);
  backup_crypto::Key key;
  backup_crypto::deriveKey(password, salt, rounds, key);
  const Bytes nonce = backup_crypto::randomBytes(kNonceSize);
  const backup_crypto::Sealed sealed = backup_crypto::encrypt(key, nonce, compressed);

  Bytes out(kMagic.begin(), kMagic.end());
  out.reserve(kMinimumSize + sealed.ciphertext.size());
  out.push_back(kFormatVersion);
  // The rounds travel in the file, so a backup still opens after the writer has moved to another
  // count.
  appendU32(out, rounds);
  out.insert(out.end(), salt.begin(), salt.end());
  out.insert(out.end(), nonce.begin(), nonce.end());
  out.insert(out.end(), sealed.ciphertext.begin(), sealed.ciphertext.end());
  out.insert(out.end(), sealed.tag.begin(), sealed.tag.end());
  return out;
}

UnpackedBackup BackupFile::unpack(const BackupSource& source, const std::string& password,
                                  const std::filesystem::path& temporaryFolder,
                                  const BackupLimits& limits) {
  // The shared pointer moves into the result, so the folder object lives on after this call
  // together with the database path that points into it.
  auto folder =
      std::make_shared<const ScopedTemporaryDirectory>(temporaryFolder, "billing-restore");
  const std::filesystem::path database = folder->path() / "backup.sqlite";
  OwnerOnlyWriter writer(database);
  BackupHeader header;
  if (const auto* file = std::get_if<std::filesystem::path>(&source.from())) {
    FileReader reader(*file);
    header = readBackup(reader, password, limits, writer);
  } else {
    MemoryReader reader(std::get<Bytes>(source.from()));
    header = readBackup(reader, password, limits, writer);
  }
  // Closing by hand lets a write error that shows up only on closing reach the caller; the
  // destructor would ignore it.
  writer.close();
  return UnpackedBackup{std::move(header), std::move(folder), database};
}

OpenedBackup BackupFile::open(const Bytes& file, const std::string& password,
                              const BackupLimits& limits) {
  MemoryReader reader(file);
  BytesSink sink;
  OpenedBackup out;
  // If this throws, the sink is dropped with whatever it had collected, so no unchecked database
  // bytes get out.
  out.header = readBackup(reader, password, limits, sink);
  out.database = std::move(sink.bytes);
  return out;
}

}  // namespace morvane
