// A killed process loses nothing it committed and leaves nothing half-done. A writer
// process saves bills, applies pulled pages and pushes, and is killed with SIGKILL at
// moments drawn from a printed seed; after each kill the reopened database passes the
// integrity check, every journal balances, every bill saved here has its outbox rows
// or was pushed, each pulled page is wholly there or wholly absent, and every bill the
// writer logged is present. MORVANE_CRASH_KILLS sets the number of kill points and
// MORVANE_CRASH_SEED the seed. Also: a business connection commits with full sync.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/local/open_database.h"
#include "reliability/sync_simulation.h"
#include "support/temporary_folder.h"

extern char** environ;

namespace morvane::reliability {
namespace {

constexpr const char* kBusinessId = "0b1e5a7e-0000-4000-8000-00000000c4a5";

std::uint64_t envNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text ? std::strtoull(text, nullptr, 10) : fallback;
}

std::int64_t integer(AppDatabase& db, const std::string& sql, const SqlArgs& args = {}) {
  const auto rows = db.query(sql, args);
  const auto* v = std::get_if<std::int64_t>(&rows.at(0).begin()->second);
  return v ? *v : 0;
}

pid_t spawnWriter(const std::filesystem::path& folder, std::uint64_t seed,
                  const std::filesystem::path& log) {
  const std::string seedText = std::to_string(seed);
  std::vector<std::string> args = {MORVANE_CRASH_WRITER, folder.string(), kBusinessId, seedText,
                                   log.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, MORVANE_CRASH_WRITER, nullptr, nullptr, argv.data(), environ) != 0) {
    return -1;
  }
  return pid;
}

// What the writers logged so far, read on from where the last read stopped.
struct Logged {
  std::uint64_t ready = 0;  // writers that opened the database and began work
  std::set<std::string> bills;
  std::int64_t pages = 0;
  std::set<std::string> pushed;  // entity ids of pushed operations

  void readOn(const std::filesystem::path& log) {
    std::ifstream in(log);
    in.seekg(static_cast<std::streamoff>(offset_));
    std::string line;
    // Only whole lines: a line still being written is read next time.
    while (std::getline(in, line) && !in.eof()) {
      offset_ += line.size() + 1;
      std::istringstream words(line);
      std::string kind, a, b;
      words >> kind >> a >> b;
      if (kind == "ready") ++ready;
      if (kind == "bill") bills.insert(a);
      if (kind == "page") pages = std::max<std::int64_t>(pages, std::stoll(a));
      if (kind == "pushed") pushed.insert(b);
    }
  }

 private:
  std::size_t offset_ = 0;
};

std::set<std::string> idsOf(AppDatabase& db, const std::string& sql) {
  std::set<std::string> out;
  for (const auto& row : db.query(sql)) out.insert(std::get<std::string>(row.begin()->second));
  return out;
}

// What must hold after any kill; empty when it all does.
std::string checkBooks(AppDatabase& db, const Logged& logged) {
  const auto integrity = db.query("PRAGMA integrity_check");
  if (integrity.size() != 1 || std::get<std::string>(integrity[0].begin()->second) != "ok") {
    return "the integrity check failed";
  }
  if (!db.query("SELECT journal_id FROM ledger_entries GROUP BY journal_id "
                "HAVING sum(debit_paise) != sum(credit_paise)")
           .empty()) {
    return "a journal does not balance";
  }
  const auto invoices = idsOf(db, "SELECT id FROM invoices");
  for (const std::string& bill : logged.bills) {
    if (invoices.count(bill) == 0) return "the committed bill " + bill + " is missing";
  }
  // Every bill recorded here has its operation queued, or pushed.
  const auto queued =
      idsOf(db, "SELECT entity_id FROM outbox WHERE entity = 'invoice' AND op_type = 'finalize'");
  for (const std::string& id : idsOf(db, "SELECT id FROM invoices WHERE created_by = 'u1'")) {
    if (queued.count(id) == 0 && logged.pushed.count(id) == 0) {
      return "the bill " + id + " has no outbox row and was never pushed";
    }
  }
  // Nothing half-applied: each queued bill operation found its bill, and the payment
  // saved with a bill is there whenever the bill is.
  if (integer(db,
              "SELECT count(*) FROM outbox o WHERE o.entity = 'invoice' AND o.op_type = 'finalize' "
              "AND NOT EXISTS (SELECT 1 FROM invoices i WHERE i.id = o.entity_id)") != 0) {
    return "a queued bill operation has no bill";
  }
  if (integer(db,
              "SELECT count(*) FROM invoices i WHERE i.created_by = 'u1' AND NOT EXISTS "
              "(SELECT 1 FROM payment_allocations a WHERE a.invoice_id = i.id)") != 0) {
    return "a bill saved here lacks the payment saved with it";
  }
  const auto pageText = db.stateValue("crash_test_pages");
  const std::int64_t pages = pageText ? std::stoll(*pageText) : 0;
  if (pages < logged.pages) return "a committed pulled page is missing";
  const std::int64_t pulledParties =
      integer(db, "SELECT count(*) FROM parties WHERE id LIKE 'pulled-party-%'");
  const std::int64_t pulledBills =
      integer(db, "SELECT count(*) FROM invoices WHERE id LIKE 'pulled-bill-%'");
  if (pulledParties != pages || pulledBills != pages) {
    return "a pulled page is half there: cursor " + std::to_string(pages) + ", " +
           std::to_string(pulledParties) + " parties, " + std::to_string(pulledBills) + " bills";
  }
  return {};
}

TEST(CrashSafety, AKilledWriterLosesNothingCommittedAndLeavesNothingHalfDone) {
  const std::uint64_t seed = envNumber("MORVANE_CRASH_SEED", 31'031);
  const std::uint64_t kills = envNumber("MORVANE_CRASH_KILLS", 50);
  // A fresh business every so many kill points keeps each check's cost bounded.
  constexpr std::uint64_t kKillsPerBusiness = 50;
  Random random(seed);
  std::int64_t bills = 0;
  std::size_t saved = 0;
  std::int64_t pages = 0;
  std::size_t pushed = 0;
  for (std::uint64_t first = 0; first < kills; first += kKillsPerBusiness) {
    const TemporaryFolder folder;
    const std::filesystem::path log = folder.path() / "writer.log";
    Logged logged;
    for (std::uint64_t k = first; k < std::min(kills, first + kKillsPerBusiness); ++k) {
      const pid_t pid = spawnWriter(folder.path(), seed * 100'000 + k, log);
      ASSERT_GT(pid, 0);
      // Kill at a drawn moment after the writer is running, so kills fall on work.
      const auto started = std::chrono::steady_clock::now();
      const std::uint64_t before = logged.ready;
      while (logged.ready == before &&
             std::chrono::steady_clock::now() - started < std::chrono::seconds(60)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        logged.readOn(log);
      }
      std::this_thread::sleep_for(std::chrono::microseconds(random.below(120'000)));
      ASSERT_EQ(::kill(pid, SIGKILL), 0);
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      ASSERT_TRUE(WIFSIGNALED(status))
          << "the writer ended by itself, seed " << seed << ", kill point " << k;

      logged.readOn(log);
      auto db = openBusinessDatabase(folder.path(), kBusinessId);
      const std::string failure = checkBooks(*db, logged);
      ASSERT_TRUE(failure.empty()) << "seed " << seed << ", kill point " << k << ": " << failure;
      if (k + 1 == std::min(kills, first + kKillsPerBusiness)) {
        bills += integer(*db, "SELECT count(*) FROM invoices WHERE created_by = 'u1'");
      }
    }
    saved += logged.bills.size();
    pages += logged.pages;
    pushed += logged.pushed.size();
  }
  EXPECT_GT(bills, 0) << "no kill point found any work done";
  std::printf(
      "%llu kill points (seed %llu): %lld bills saved, %zu of them logged before the kill, "
      "%lld pulled pages, %zu operations pushed\n",
      static_cast<unsigned long long>(kills), static_cast<unsigned long long>(seed),
      static_cast<long long>(bills), saved, static_cast<long long>(pages), pushed);
}

TEST(CrashSafety, ABusinessConnectionCommitsWithFullSyncInWriteAheadLogMode) {
  const TemporaryFolder folder;
  auto db = openBusinessDatabase(folder.path(), kBusinessId);
  EXPECT_EQ(integer(*db, "PRAGMA synchronous"), 2);  // FULL
  const auto mode = db->query("PRAGMA journal_mode");
  EXPECT_EQ(std::get<std::string>(mode.at(0).begin()->second), "wal");
}

}  // namespace
}  // namespace morvane::reliability
