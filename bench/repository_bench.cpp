// Saving sale bills of 5 lines through the repository (checks, tax, numbering, the
// operation log and the postings, one transaction per bill) against plain SQLite inserting
// the rows one such bill leaves, one transaction per bill, into a file of the same schema,
// indexes and journal settings. Both sides alternate in batches within one run, into an
// empty business and into one of 100,000 bills; the plain side gives every bill fresh ids
// of the kinds the repository makes (time-ordered where it uses them, random where it
// derives them). Goal: at most 1.5x plain for both. A third benchmark saves into the
// 100,000-bill business one bill at a time with the home page's live queries listening and
// without, in turn (goal: at most 1.3x), and a fourth counts the temporary files SQLite
// creates during 100 saves (goal: 0).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/ids/uuid.h"
#include "core/time/business_date.h"
#include "core/time/civil.h"
#include "data/local/open_database.h"
#include "data/repositories/billing_repository.h"
#include "data/repositories/queries/live_clock.h"
#include "data/repositories/queries/queries.h"
#include "data/repositories/queries/stock_value_query.h"
#include "data/store/local_store.h"
#include "support/plain_sqlite.h"
#include "support/thread_scheduler.h"

namespace {

using namespace morvane;

constexpr const char* kBusiness = "0b1e5a7e-0000-4000-8000-0000000000be";
constexpr int kLines = 5;
constexpr int kBatch = 10;    // bills a side saves before the other side's turn
constexpr int kBatches = 60;  // turns of each side
constexpr int kPauseMs = 60;  // between two saves with the home page open
constexpr double kGoalRatio = 1.5;

struct Folder {
  std::filesystem::path path;
  explicit Folder(const std::string& name)
      : path(std::filesystem::temp_directory_path() /
             ("morvane-bench-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~Folder() { std::filesystem::remove_all(path); }
};

void seed(AppDatabase& db) {
  db.execute(
      "INSERT INTO business (id, name, state_code, gst_mode) VALUES (?, 'Bench', '07', "
      "'regular')",
      {std::string(kBusiness)});
  LocalStore store(db);
  db.transaction([&] {
    for (int i = 0; i < kLines; ++i) {
      store.apply(SyncOp{"seed-" + std::to_string(i),
                         "item",
                         "item-" + std::to_string(i),
                         "create",
                         {{"name", "Item " + std::to_string(i)}, {"track_stock", true}},
                         "0000000000001-0000-a",
                         std::nullopt});
    }
    store.apply(SyncOp{"seed-party",
                       "party",
                       "party-1",
                       "create",
                       {{"name", "Regular customer"}, {"state_code", "07"}},
                       "0000000000001-0000-a",
                       std::nullopt});
  });
}

std::vector<BillLine> billLines() {
  std::vector<BillLine> lines;
  for (int i = 0; i < kLines; ++i) {
    BillLine l;
    l.itemId = "item-" + std::to_string(i);
    l.name = "Item " + std::to_string(i);
    l.unit = "pcs";
    l.hsnSac = "3401";
    l.qtyMilli = 1000 + 500 * i;
    l.unitPricePaise = 4999 + 100 * i;
    l.taxRateBp = i % 2 == 0 ? 1800 : 500;
    lines.push_back(std::move(l));
  }
  return lines;
}

// To the party, paid in part: a bill, its lines, journal, movements and a payment.
BillOptions billOptions() {
  BillOptions o;
  o.partyId = "party-1";
  o.receivedNowPaise = 10000;
  return o;
}

bool isUuid(const std::string& s) {
  return s.size() == 36 && s[8] == '-' && s[13] == '-' && s[18] == '-' && s[23] == '-';
}

// One row a bill left: its table, columns and values.
struct TemplateRow {
  std::string table;
  std::vector<std::string> columns;
  std::vector<SqlValue> values;
};

// The rows one bill adds to every table, and the ids that were there before it (the series,
// the firm, the business), which later bills share.
struct OneBill {
  std::vector<TemplateRow> rows;
  std::set<std::string> sharedIds;
  std::string seriesId;
};

std::map<std::string, std::int64_t> lastRowids(AppDatabase& db) {
  std::map<std::string, std::int64_t> out;
  for (const auto* t : db.allTables()) {
    const std::string name(t->tableName());
    const auto r = db.query("SELECT coalesce(max(rowid), 0) AS n FROM " + name);
    out[name] = std::get<std::int64_t>(r.at(0).at("n"));
  }
  return out;
}

// The second bill of a business (the first also makes its series).
OneBill rowsOfOneBill(const std::filesystem::path& folder) {
  auto db = openBusinessDatabase(folder, kBusiness);
  seed(*db);
  BillingRepository repo(kBusiness, true, *db, "d1", "B", "Bench", {});
  repo.createBill(billLines(), billOptions());
  OneBill out;
  for (const auto* t : db->allTables()) {
    for (const auto& row : db->query("SELECT * FROM " + std::string(t->tableName()))) {
      for (const auto& [column, value] : row) {
        if (const auto* s = std::get_if<std::string>(&value); s && isUuid(*s)) {
          out.sharedIds.insert(*s);
        }
      }
    }
  }
  out.seriesId = std::get<std::string>(db->query("SELECT id FROM invoice_series").at(0).at("id"));
  const auto before = lastRowids(*db);
  repo.createBill(billLines(), billOptions());
  for (const auto* t : db->allTables()) {
    const std::string name(t->tableName());
    for (const auto& row :
         db->query("SELECT * FROM " + name + " WHERE rowid > ?", {before.at(name)})) {
      TemplateRow r{name, {}, {}};
      for (const auto& [column, value] : row) {
        if (name == "outbox" && column == "seq") continue;
        r.columns.push_back(column);
        r.values.push_back(value);
      }
      out.rows.push_back(std::move(r));
    }
  }
  db->close();
  return out;
}

// The key the `nth` change of a bill (its own, its payment's) waits under until the server
// confirms it; the bill's number makes it one no other bill of the run takes.
std::string unconfirmedKey(std::int64_t number, int nth) {
  char key[40];
  std::snprintf(key, sizeof key, "unconfirmed/%016lld", static_cast<long long>(number * 16 + nth));
  return key;
}

// Writes bills of the template's rows straight into one file: each bill gets fresh ids of
// the kinds the template's were (shared ids stay) and the next number of the series.
class PlainBills {
 public:
  PlainBills(const std::filesystem::path& file, const OneBill& bill, std::string seriesId,
             std::int64_t nextNumber)
      : bill_(bill), seriesId_(std::move(seriesId)), number_(nextNumber) {
    db_ = bench::openPlainConnection(file.c_str());
    sqlite3_exec(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;", nullptr, nullptr,
                 nullptr);
    for (const auto& row : bill_.rows) {
      const std::string sql = bench::insertStatement(row.table, row.columns);
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "baseline prepare failed: %s\n", sqlite3_errmsg(db_));
      }
      statements_.push_back(stmt);
    }
  }
  ~PlainBills() {
    for (auto* stmt : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }
  PlainBills(const PlainBills&) = delete;
  PlainBills& operator=(const PlainBills&) = delete;

  void synchronous(bool full) {
    sqlite3_exec(db_, full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF", nullptr,
                 nullptr, nullptr);
  }
  void begin() { sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr); }
  void commit() { sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); }

  // One bill's rows, without a transaction of its own.
  void rowsOfNextBill() {
    // Derived ids take the bill's number, which no other bill of the series has: the
    // filler and the measured side then never derive one id twice.
    const std::int64_t number = number_++;
    const std::string salt = std::to_string(number) + ":";
    std::map<std::string, std::string> fresh;
    const auto idFor = [&](const std::string& id) -> const std::string& {
      auto [it, added] = fresh.try_emplace(id);
      if (added) it->second = id[14] == '7' ? Uuid::v7() : Uuid::v5(kBusiness, salt + id);
      return it->second;
    };
    int changes = 0;
    for (std::size_t r = 0; r < bill_.rows.size(); ++r) {
      const TemplateRow& row = bill_.rows[r];
      sqlite3_stmt* stmt = statements_[r];
      for (std::size_t c = 0; c < row.values.size(); ++c) {
        const SqlValue& v = row.values[c];
        const int index = static_cast<int>(c + 1);
        if (row.table == "invoices" && row.columns[c] == "number") {
          sqlite3_bind_int64(stmt, index, number);
        } else if (row.table == "local_state" && row.columns[c] == "key") {
          // The change kept until the server confirms it, under a key of its own.
          bench::bindValue(stmt, index, unconfirmedKey(number, changes++));
        } else if (const auto* s = std::get_if<std::string>(&v);
                   s && isUuid(*s) && !bill_.sharedIds.contains(*s)) {
          bench::bindValue(stmt, index, idFor(*s));
        } else if (s && *s == bill_.seriesId) {
          bench::bindValue(stmt, index, seriesId_);
        } else {
          bench::bindValue(stmt, index, v);
        }
      }
      if (sqlite3_step(stmt) != SQLITE_DONE) {
        std::fprintf(stderr, "baseline insert into %s failed: %s\n", row.table.c_str(),
                     sqlite3_errmsg(db_));
      }
      sqlite3_reset(stmt);
    }
  }

  // A bill in its own transaction, as a save commits.
  void saveOne() {
    begin();
    rowsOfNextBill();
    commit();
  }

 private:
  const OneBill& bill_;
  std::string seriesId_;
  std::int64_t number_;
  sqlite3* db_ = nullptr;
  std::vector<sqlite3_stmt*> statements_;
};

// A seeded business with `bills` bills already in its series, through the repository's
// first bill and then plain rows (fast); the series id and its next number.
struct Business {
  std::unique_ptr<AppDatabase> db;
  std::unique_ptr<BillingRepository> repo;
  std::string seriesId;
  std::int64_t next = 0;
};

Business business(const std::filesystem::path& folder, const OneBill& bill, int bills) {
  Business b;
  b.db = openBusinessDatabase(folder, kBusiness);
  seed(*b.db);
  b.repo = std::make_unique<BillingRepository>(kBusiness, true, *b.db, "d1", "B", "Bench",
                                               RepositoryOptions{});
  b.repo->createBill(billLines(), billOptions());
  b.seriesId = std::get<std::string>(b.db->query("SELECT id FROM invoice_series").at(0).at("id"));
  if (bills > 1) {
    PlainBills fill(businessDatabasePath(folder, kBusiness), bill, b.seriesId, 2);
    fill.synchronous(false);
    fill.begin();
    for (int i = 1; i < bills; ++i) fill.rowsOfNextBill();
    fill.commit();
  }
  // The filler writes without syncing: its pages go from the log into the file and reach
  // the disk here, so that no timed save pays for copying or flushing them.
  b.db->run([&] { b.db->query("PRAGMA wal_checkpoint(TRUNCATE)"); });
  const int file = ::open(businessDatabasePath(folder, kBusiness).c_str(), O_RDONLY);
  ::fsync(file);
  ::close(file);
  b.next = bills + 1;
  return b;
}

// The share of the file's pages the system holds in memory, from 0 to 1.
double residentShare(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY);
  const auto size = static_cast<std::size_t>(std::filesystem::file_size(file));
  void* mapped = size == 0 ? MAP_FAILED : ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
  ::close(fd);
  if (mapped == MAP_FAILED) return 0;
  const long page = ::sysconf(_SC_PAGESIZE);
  std::vector<unsigned char> pages((size + page - 1) / page);
  ::mincore(mapped, size, pages.data());
  ::munmap(mapped, size);
  const auto held =
      std::count_if(pages.begin(), pages.end(), [](unsigned char p) { return p & 1; });
  return static_cast<double>(held) / static_cast<double>(pages.size());
}

// Reads the whole file once, so that the system holds its pages in memory.
void readThrough(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY);
  std::vector<char> buffer(1 << 20);
  while (::read(fd, buffer.data(), buffer.size()) > 0) {
  }
  ::close(fd);
}

void BM_SaveBillOverPlainSqlite(benchmark::State& state) {
  const int bills = static_cast<int>(state.range(0));
  Folder scratch("save");
  const OneBill bill = rowsOfOneBill(scratch.path / "template");
  Business app = business(scratch.path / "app", bill, bills);
  Business plainFile = business(scratch.path / "plain", bill, bills);
  plainFile.repo.reset();
  plainFile.db->close();
  PlainBills plain(businessDatabasePath(scratch.path / "plain", kBusiness), bill,
                   plainFile.seriesId, plainFile.next);
  // The file filled first is the one the system drops from memory first while the second is
  // filled: the 100,000-bill files are 2 GB each, and a side whose pages are on the disk
  // reads what the other finds in memory. Both are read through before the saves.
  const auto appFile = businessDatabasePath(scratch.path / "app", kBusiness);
  const auto plainPath = businessDatabasePath(scratch.path / "plain", kBusiness);
  state.counters["app_file_resident_before"] = residentShare(appFile);
  state.counters["plain_file_resident_before"] = residentShare(plainPath);
  readThrough(appFile);
  readThrough(plainPath);
  state.counters["app_file_resident"] = residentShare(appFile);
  state.counters["plain_file_resident"] = residentShare(plainPath);
  const auto lines = billLines();
  // Each turn's time on either side, for the middle turn's ratio: a commit that waits on
  // the disk behind other programs moves the ratio of the sums, the middle one shows the
  // work alone.
  std::vector<double> appTurns;
  std::vector<double> plainTurns;
  const auto timed = [](std::vector<double>& turns, const auto& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    turns.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  };
  bench::compareToPlain(
      state,
      [&] {
        timed(appTurns, [&] {
          for (int i = 0; i < kBatch; ++i) app.repo->createBill(lines, billOptions());
        });
      },
      [&] {
        timed(plainTurns, [&] {
          for (int i = 0; i < kBatch; ++i) plain.saveOne();
        });
      });
  std::vector<double> turnRatios;
  for (std::size_t i = 0; i < appTurns.size(); ++i)
    turnRatios.push_back(appTurns[i] / plainTurns[i]);
  std::sort(turnRatios.begin(), turnRatios.end());
  state.counters["median_turn_ratio"] = turnRatios[turnRatios.size() / 2];
  state.counters["rows_per_bill"] = static_cast<double>(bill.rows.size());
  bench::setGoal(state, kGoalRatio);
  std::printf("bill save into %d bills: ratio %.2f (goal: at most %.1f) %s\n", bills,
              static_cast<double>(state.counters["ratio"]), kGoalRatio,
              state.counters["ratio"] <= kGoalRatio ? "met" : "NOT MET");
  app.repo.reset();
  app.db->close();
}
BENCHMARK(BM_SaveBillOverPlainSqlite)
    ->Arg(0)
    ->Arg(100000)
    ->Iterations(kBatches)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The home page's live queries over the whole business, this month, for a person who sees
// every tile: the dashboard and its cards, the pending changes, the product tiles (the
// whole product list), the stock value tile (the stock report of every item) and the
// batches that expire within the warning days.
std::vector<LiveSubscription> homePage(AppDatabase& db, Queries& q) {
  const std::string today = BusinessDate::today();
  const std::string month = today.substr(0, 8) + "01";
  std::vector<LiveSubscription> out;
  out.push_back(q.dashboard(today, std::nullopt).listen([](const Dashboard&) {}));
  out.push_back(q.howPaid(month, today, std::nullopt).listen([](const auto&) {}));
  out.push_back(q.salesBy(month, today, std::nullopt, true).listen([](const auto&) {}));
  out.push_back(q.salesBy(month, today, std::nullopt).listen([](const auto&) {}));
  out.push_back(q.dailyTrade(month, today, std::nullopt).listen([](const auto&) {}));
  out.push_back(q.pendingChanges().listen([](const std::int64_t&) {}));
  out.push_back(q.items().listen([](const auto&) {}));
  out.push_back(stockValueQuery(db, today, std::nullopt).listen([](const std::int64_t&) {}));
  const std::int64_t warningDays = 30;
  const std::string lastExpiry = civil::formatYmd(civil::civilFromDays(
      civil::daysFromCivil(std::stoi(today.substr(0, 4)), std::stoi(today.substr(5, 2)),
                           std::stoi(today.substr(8, 2))) +
      warningDays));
  out.push_back(q.expiringBatches(lastExpiry).listen([](const auto&) {}));
  return out;
}

// Saves a turn of bills one at a time, as at a counter: after each save a pause in which
// the live queries' re-runs it sets off begin (they wait 50 ms for the burst to settle),
// so that they read while the next bill is saved. Only the saves are timed.
double savesWithPauses(BillingRepository& repo) {
  using Clock = std::chrono::steady_clock;
  const auto lines = billLines();
  double seconds = 0;
  for (int i = 0; i < kBatch; ++i) {
    const auto start = Clock::now();
    repo.createBill(lines, billOptions());
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs));
  }
  return seconds;
}

void BM_SaveWithTheHomePageListening(benchmark::State& state) {
  Folder scratch("listening");
  const OneBill bill = rowsOfOneBill(scratch.path / "template");
  Business app = business(scratch.path / "app", bill, 100000);
  // As in the program, the live queries wait out a burst of saves on a real-time clock.
  setLiveClock(*app.db, std::make_shared<bench::ThreadScheduler>());
  Queries q(*app.db);
  double listening = 0;
  double quiet = 0;
  for (auto _ : state) {
    auto subscriptions = homePage(*app.db, q);  // their first readings are not timed
    const double a = savesWithPauses(*app.repo);
    // Releasing the queries stops those still reading, so that on the quiet side nothing
    // listens and nothing reads.
    subscriptions.clear();
    const double b = savesWithPauses(*app.repo);
    listening += a;
    quiet += b;
    state.SetIterationTime(a + b);
  }
  const double n = static_cast<double>(state.iterations()) * kBatch;
  state.counters["listening_ms"] = listening / n * 1000;
  state.counters["quiet_ms"] = quiet / n * 1000;
  state.counters["ratio"] = listening / quiet;
  bench::setGoal(state, 1.3);
  std::printf("save with the home page listening: ratio %.2f (goal: at most 1.3) %s\n",
              listening / quiet, listening / quiet <= 1.3 ? "met" : "NOT MET");
  setLiveClock(*app.db, nullptr);
  app.repo.reset();
  app.db->close();
}
BENCHMARK(BM_SaveWithTheHomePageListening)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// SQLite creates its temporary files in this folder and unlinks them at once, so they are
// caught by inotify, not by listing the folder.
void BM_TemporaryFilesDuringAHundredSaves(benchmark::State& state) {
  Folder scratch("temporary");
  const OneBill bill = rowsOfOneBill(scratch.path / "template");
  Business app = business(scratch.path / "app", bill, 1);
  const std::filesystem::path folder =
      sqlite3_temp_directory ? sqlite3_temp_directory : std::filesystem::temp_directory_path();
  const int watch = inotify_init1(IN_NONBLOCK);
  inotify_add_watch(watch, folder.c_str(), IN_CREATE);
  const auto lines = billLines();
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) app.repo->createBill(lines, billOptions());
  }
  int created = 0;
  alignas(inotify_event) char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(watch, buffer, sizeof buffer);
    if (n <= 0) break;
    for (char* p = buffer; p < buffer + n;) {
      const auto* event = reinterpret_cast<inotify_event*>(p);
      // Other programs' files in a shared folder are not SQLite's.
      if (event->len > 0 && std::string(event->name).starts_with("etilqs_")) ++created;
      p += sizeof(inotify_event) + event->len;
    }
  }
  close(watch);
  state.counters["temporary_files"] = created;
  state.counters["goal_files"] = 0;
  state.counters["met"] = created == 0 ? 1 : 0;
  std::printf("temporary files during 100 saves: %d (goal: 0) %s\n", created,
              created == 0 ? "met" : "NOT MET");
  app.repo.reset();
  app.db->close();
}
BENCHMARK(BM_TemporaryFilesDuringAHundredSaves)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
