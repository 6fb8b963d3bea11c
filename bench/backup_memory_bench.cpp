// Peak memory of reading a backup: a new process of this program unpacks one backup and
// restores it as the application does, and tells its peak resident memory (VmHWM). The
// backups: a bomb (zeros that unpack a little past the reader's bound, refused as damaged)
// and a busy shop's year (support/large_business.h), restored onto a computer that has
// never seen the business and over the open business. The plain side does the same work in
// the strongest plain form: OpenSSL and zlib in pieces into a file, then SQLite's own copy
// of one database into another (sqlite3_backup). The two sides alternate in one run.
// Goal: under 100 MB for every backup. The program has its own main for the child's part.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/backup/backup_errors.h"
#include "data/backup/backup_file.h"
#include "data/backup/restore.h"
#include "data/local/open_database.h"
#include "support/child_run.h"
#include "support/large_business.h"
#include "support/peak_memory.h"
#include "support/plain_sqlite.h"

namespace {

using namespace morvane;
namespace fs = std::filesystem;

constexpr double kGoalMb = 100;
const char* const kBusinessId = "5e1f2a3b-6c7d-4e8f-9a0b-1c2d3e4f5a6b";
const char* const kPassword = "a backup password";
// Few rounds: the key costs time, not memory, and the runs should be quick.
constexpr std::uint32_t kRounds = 1000;
constexpr std::string_view kChildFlag = "--read-backup";
constexpr std::size_t kPiece = 1u << 20;

class FixedClock : public Clock {
 public:
  std::int64_t now() const override { return 1'700'000'000'000; }
};

// The key of a file written by BackupFile::seal, from the start of the file.
void plainKey(const std::uint8_t* start, std::uint8_t* key) {
  const std::uint32_t rounds = (std::uint32_t{start[9]} << 24) | (std::uint32_t{start[10]} << 16) |
                               (std::uint32_t{start[11]} << 8) | std::uint32_t{start[12]};
  PKCS5_PBKDF2_HMAC(kPassword, static_cast<int>(std::char_traits<char>::length(kPassword)),
                    start + 13, 16, static_cast<int>(rounds), EVP_sha256(), 32, key);
}

// Writes, a piece at a time, a sealed backup whose contents are the header and then zeros,
// `unpacked` bytes in all: a few megabytes on disk.
void writeBomb(const fs::path& file, const std::string& header, std::uint64_t unpacked) {
  std::array<std::uint8_t, BackupFile::kHeaderSize> start{};
  std::copy(BackupFile::kMagic.begin(), BackupFile::kMagic.end(), start.begin());
  start[8] = BackupFile::kFormatVersion;
  start[9] = 0;
  start[10] = static_cast<std::uint8_t>(kRounds >> 16);
  start[11] = static_cast<std::uint8_t>(kRounds >> 8);
  start[12] = static_cast<std::uint8_t>(kRounds);
  RAND_bytes(start.data() + 13, static_cast<int>(BackupFile::kSaltSize + BackupFile::kNonceSize));
  std::uint8_t key[32];
  plainKey(start.data(), key);
  EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(cipher, EVP_aes_256_gcm(), nullptr, key, start.data() + 29);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(start.data()), start.size());

  z_stream zs{};
  deflateInit2(&zs, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  std::vector<std::uint8_t> packed(kPiece), sealed(kPiece + 16);
  const auto pack = [&](const std::uint8_t* data, std::size_t size, int flush) {
    zs.next_in = const_cast<Bytef*>(data);
    zs.avail_in = static_cast<uInt>(size);
    do {
      zs.next_out = packed.data();
      zs.avail_out = static_cast<uInt>(packed.size());
      deflate(&zs, flush);
      const int made = static_cast<int>(packed.size() - zs.avail_out);
      int length = 0;
      EVP_EncryptUpdate(cipher, sealed.data(), &length, packed.data(), made);
      out.write(reinterpret_cast<const char*>(sealed.data()), length);
    } while (zs.avail_out == 0);
  };
  std::vector<std::uint8_t> first = {static_cast<std::uint8_t>(header.size() >> 24),
                                     static_cast<std::uint8_t>(header.size() >> 16),
                                     static_cast<std::uint8_t>(header.size() >> 8),
                                     static_cast<std::uint8_t>(header.size())};
  first.insert(first.end(), header.begin(), header.end());
  pack(first.data(), first.size(), Z_NO_FLUSH);
  const std::vector<std::uint8_t> zeros(kPiece);
  for (std::uint64_t left = unpacked - first.size(); left > 0;) {
    const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(left, kPiece));
    left -= piece;
    pack(zeros.data(), piece, left == 0 ? Z_FINISH : Z_NO_FLUSH);
  }
  deflateEnd(&zs);
  int length = 0;
  EVP_EncryptFinal_ex(cipher, sealed.data(), &length);
  std::uint8_t tag[16];
  EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_GET_TAG, 16, tag);
  EVP_CIPHER_CTX_free(cipher);
  out.write(reinterpret_cast<const char*>(tag), sizeof tag);
}

std::int64_t billsIn(AppDatabase& db) {
  return std::get<std::int64_t>(
      db.query("SELECT count(*) AS n FROM invoices").at(0).begin()->second);
}

struct NoSync : SyncPause {
  void pause() override {}
  void resume() override {}
};

// Ours: BackupFile::unpack, then restoreFrom into the business database in `target` (made
// there when it is not). Prints the child's line: peak, ms, bytes unpacked, and the number
// of bills restored or "refused".
int readOurs(const fs::path& backup, const fs::path& target, const fs::path& temporary) {
  const auto began = std::chrono::steady_clock::now();
  std::string key;
  long long bytes = 0;
  try {
    const UnpackedBackup unpacked = BackupFile::unpack(backup, kPassword, temporary);
    bytes = static_cast<long long>(fs::file_size(unpacked.database));
    auto db = openBusinessDatabase(target, kBusinessId);
    NoSync sync;
    restoreFrom(*db, unpacked.database, unpacked.header.businessId, sync);
    key = std::to_string(billsIn(*db));
    db->close();
  } catch (const DamagedBackup&) {
    key = "refused";
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  std::printf("%.1f %.1f %lld %s\n", bench::peakResidentMb(), ms, bytes, key.c_str());
  return 0;
}

// Plain: the same file decrypted and inflated in pieces into a file (refused past the same
// bound), the tag checked, then SQLite's copy of that database over the target's.
int readPlain(const fs::path& backup, const fs::path& target, const fs::path& temporary) {
  const auto began = std::chrono::steady_clock::now();
  const fs::path copy = temporary / ("plain-" + std::to_string(::getpid()) + ".sqlite");
  std::ifstream in(backup, std::ios::binary);
  std::array<std::uint8_t, BackupFile::kHeaderSize> start{};
  in.read(reinterpret_cast<char*>(start.data()), start.size());
  std::uint8_t key[32];
  plainKey(start.data(), key);
  EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
  EVP_DecryptInit_ex(cipher, EVP_aes_256_gcm(), nullptr, key, start.data() + 29);
  z_stream zs{};
  inflateInit2(&zs, 15 + 16);
  std::ofstream out(copy, std::ios::binary);
  std::vector<std::uint8_t> sealed(kPiece), plain(kPiece + 16), made(64 * 1024);
  std::uint64_t left = fs::file_size(backup) - BackupFile::kMinimumSize;
  std::uint64_t unpacked = 0;
  std::uint64_t headerLeft = 4;
  bool lengthRead = false;
  const BackupLimits limits;
  bool refused = false;
  while (left > 0 && !refused) {
    const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(left, kPiece));
    in.read(reinterpret_cast<char*>(sealed.data()), static_cast<std::streamsize>(piece));
    left -= piece;
    int length = 0;
    EVP_DecryptUpdate(cipher, plain.data(), &length, sealed.data(), static_cast<int>(piece));
    zs.next_in = plain.data();
    zs.avail_in = static_cast<uInt>(length);
    std::array<std::uint8_t, 4> lengthBytes{};
    do {
      zs.next_out = made.data();
      zs.avail_out = static_cast<uInt>(made.size());
      const int rc = inflate(&zs, Z_NO_FLUSH);
      std::size_t size = made.size() - zs.avail_out;
      unpacked += size;
      if (unpacked > limits.maxUnpackedBytes) {
        refused = true;
        break;
      }
      const std::uint8_t* at = made.data();
      while (size > 0 && headerLeft > 0) {
        if (!lengthRead) lengthBytes[4 - headerLeft] = *at;
        ++at;
        --size;
        if (--headerLeft == 0 && !lengthRead) {
          lengthRead = true;
          headerLeft = (std::uint64_t{lengthBytes[0]} << 24) | (lengthBytes[1] << 16) |
                       (lengthBytes[2] << 8) | lengthBytes[3];
        }
      }
      out.write(reinterpret_cast<const char*>(at), static_cast<std::streamsize>(size));
      if (rc == Z_STREAM_END || (rc == Z_BUF_ERROR && size == 0)) break;
    } while (zs.avail_in > 0 || zs.avail_out == 0);
  }
  inflateEnd(&zs);
  std::string answer = "refused";
  if (!refused) {
    std::uint8_t tag[16];
    in.read(reinterpret_cast<char*>(tag), sizeof tag);
    EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_SET_TAG, 16, tag);
    int length = 0;
    if (EVP_DecryptFinal_ex(cipher, plain.data(), &length) != 1) answer = "bad-tag";
  }
  EVP_CIPHER_CTX_free(cipher);
  out.close();
  if (!refused && answer != "bad-tag") {
    const fs::path business = target / (businessDatabaseBaseName(kBusinessId) + ".sqlite");
    sqlite3* from = bench::openPlainConnection(copy.c_str());
    sqlite3* to = bench::openPlainConnection(business.c_str());
    sqlite3_backup* step = sqlite3_backup_init(to, "main", from, "main");
    sqlite3_backup_step(step, -1);
    sqlite3_backup_finish(step);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(to, "SELECT count(*) FROM invoices", -1, &count, nullptr);
    if (sqlite3_step(count) == SQLITE_ROW) answer = std::to_string(sqlite3_column_int64(count, 0));
    sqlite3_finalize(count);
    sqlite3_close(from);
    sqlite3_close(to);
  }
  fs::remove(copy);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  std::printf("%.1f %.1f %llu %s\n", bench::peakResidentMb(), ms,
              static_cast<unsigned long long>(unpacked), answer.c_str());
  return 0;
}

// The backups, made once: a busy year's business sealed as the application seals it, and
// the bomb beside it.
struct Backups {
  bench::PlainComparison business{"backup_memory_bench", kBusinessId, bench::fillLargeBusiness};
  fs::path folder = business.file().parent_path();
  fs::path real = folder / "real.mbk";
  fs::path bomb = folder / "bomb.mbk";
  Backups() {
    FixedClock clock;
    const BackupHeader header =
        BackupFile::headerOf(business.db(), "device", "install", "A", clock);
    const Bytes sealed =
        BackupFile::seal(header, BackupFile::snapshot(business.db(), folder), kPassword, kRounds);
    std::ofstream(real, std::ios::binary)
        .write(reinterpret_cast<const char*>(sealed.data()),
               static_cast<std::streamsize>(sealed.size()));
    writeBomb(bomb, header.toJson().dump(), BackupLimits{}.maxUnpackedBytes + kPiece);
  }
};

Backups& backups() {
  static Backups made;
  return made;
}

enum class Target { none, newComputer, openBusiness };

// One side's run in a child, into a target folder made for it (with a copy of the business
// when the backup is restored over it).
bench::ChildRun runSide(const std::string& side, const fs::path& backup, Target target) {
  const fs::path folder = backups().folder / ("target-" + side);
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string name = businessDatabaseBaseName(kBusinessId) + ".sqlite";
  if (target == Target::openBusiness) {
    backups().business.db().execute("PRAGMA wal_checkpoint(TRUNCATE)");
    fs::copy_file(backups().business.file(), folder / name);
  } else if (side == "plain") {
    // The plain copy needs a database to copy into; an empty one is a new computer's.
    sqlite3_close(bench::openPlainConnection((folder / name).c_str()));
  }
  // The paths are this benchmark's own folder and files, safe in a command.
  const bench::ChildRun run = bench::runChild(std::string(kChildFlag) + " " + side + " '" +
                                              backup.string() + "' '" + folder.string() + "'");
  fs::remove_all(folder);
  return run;
}

void measure(benchmark::State& state, const fs::path& backup, Target target) {
  std::vector<bench::ChildRun> ours, plain;
  for (auto _ : state) {
    ours.push_back(runSide("ours", backup, target));
    plain.push_back(runSide("plain", backup, target));
  }
  if (bench::anyFailed(ours) || bench::anyFailed(plain)) {
    state.SkipWithError("a reading process failed");
    return;
  }
  const double peak = bench::highestPeakMb(ours);
  state.counters["peak_mb"] = peak;
  state.counters["plain_peak_mb"] = bench::highestPeakMb(plain);
  state.counters["ms"] = bench::fastestMs(ours);
  state.counters["plain_ms"] = bench::fastestMs(plain);
  state.counters["unpacked_mb"] = static_cast<double>(ours.front().bytes) / (1 << 20);
  state.counters["goal_mb"] = kGoalMb;
  state.counters["met"] = peak < kGoalMb ? 1 : 0;
  state.counters["agree"] = bench::allAgree(ours, plain) ? 1 : 0;
  state.SetLabel(ours.front().key);
}

void BM_BombPastTheBound(benchmark::State& state) { measure(state, backups().bomb, Target::none); }
void BM_RealBackupOnANewComputer(benchmark::State& state) {
  measure(state, backups().real, Target::newComputer);
}
void BM_RealBackupOverTheOpenBusiness(benchmark::State& state) {
  measure(state, backups().real, Target::openBusiness);
}
BENCHMARK(BM_BombPastTheBound)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealBackupOnANewComputer)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealBackupOverTheOpenBusiness)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string_view(argv[1]) == kChildFlag) {
    const fs::path backup = argv[3];
    const fs::path target = argv[4];
    return std::string_view(argv[2]) == "plain" ? readPlain(backup, target, target)
                                                : readOurs(backup, target, target);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
