// The process that the crash-safety test kills: it opens a business database the way
// the application does and, until it is killed, saves bills through the repository,
// applies pages of operations pulled from another computer (each page with its cursor
// in one transaction) and pushes outbox rows. After every commit it appends one line to
// a log, so the test knows what was committed before the kill; a kill between a commit
// and its line only leaves the log behind the database, never ahead of it.
// Usage: morvane_crash_writer <folder> <business id> <seed> <log file>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/local/open_database.h"
#include "data/repositories/billing_repository.h"
#include "reliability/bill_ops.h"
#include "reliability/sync_simulation.h"

namespace {

using namespace morvane;
using namespace morvane::reliability;

constexpr const char* kPageKey = "crash_test_pages";

class Log {
 public:
  explicit Log(const char* path) : fd_(::open(path, O_WRONLY | O_CREAT | O_APPEND, 0644)) {
    if (fd_ < 0) std::exit(3);
  }
  ~Log() { ::close(fd_); }
  // One write per line: a kill leaves a line whole or absent.
  void line(const std::string& text) {
    const std::string l = text + "\n";
    if (::write(fd_, l.data(), l.size()) != static_cast<ssize_t>(l.size())) std::exit(4);
  }

 private:
  int fd_;
};

std::int64_t pages(AppDatabase& db) {
  const auto text = db.stateValue(kPageKey);
  return text ? std::stoll(*text) : 0;
}

// Page n of another computer: a new customer and a bill to them on the shop's items.
std::vector<SyncOp> pulledPage(std::int64_t n) {
  const std::string p = std::to_string(n);
  const std::string party = "pulled-party-" + p;
  const std::string bill = "pulled-bill-" + p;
  const std::string hlc = Hlc::format(1'744'000'000'000 + n, 0, "z");
  return {SyncOp{"pulled-op-" + p + "-1",
                 "party",
                 party,
                 "create",
                 {{"name", "Customer " + p}},
                 hlc,
                 "u2"},
          SyncOp{"pulled-op-" + p + "-2", "invoice", bill, "finalize",
                 billPayload(
                     {{bill + "-l1", "item-1", 2000, 5000}, {bill + "-l2", "item-2", 1000, 800}},
                     "series-z", n + 1, party, "2025-04-10", "2025-04-10T10:00:00Z"),
                 hlc, "u2"}};
}

BillLine saleLine(const std::string& item, std::int64_t qtyMilli) {
  BillLine l;
  l.itemId = item;
  l.name = "Soap";
  l.unit = "pcs";
  l.qtyMilli = qtyMilli;
  l.unitPricePaise = 5000;
  l.taxRateBp = 1800;
  return l;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <folder> <business id> <seed> <log file>\n", argv[0]);
    return 2;
  }
  const std::string businessId = argv[2];
  Random random(std::strtoull(argv[3], nullptr, 10));
  Log log(argv[4]);
  auto db = openBusinessDatabase(std::filesystem::path(argv[1]), businessId);

  db->transaction([&] {
    db->execute(
        "INSERT OR IGNORE INTO business (id, name, state_code, gst_mode) VALUES (?, ?, ?, ?)",
        {businessId, std::string("Asha Stores"), std::string("07"), std::string("regular")});
    LocalStore store(*db);
    for (const char* item : {"item-1", "item-2"}) {
      store.apply(SyncOp{std::string("seed-") + item,
                         "item",
                         item,
                         "create",
                         {{"name", item}, {"track_stock", true}},
                         "0000000000001-0000-a",
                         std::nullopt});
    }
  });
  log.line("ready");

  RepositoryOptions options;
  options.userId = "u1";
  BillingRepository repository(businessId, true, *db, "device-1", "B", "Asha", options);
  LocalStore store(*db);

  for (;;) {
    const auto action = random.below(10);
    if (action < 6) {
      std::vector<BillLine> lines;
      for (std::int64_t k = 0, n = 1 + random.below(3); k < n; ++k) {
        lines.push_back(
            saleLine(random.percent(50) ? "item-1" : "item-2", 1000 * (1 + random.below(4))));
      }
      log.line("bill " + repository.createBill(lines));
    } else if (action < 8) {
      db->transaction([&] {
        const std::int64_t n = pages(*db);
        for (const SyncOp& op : pulledPage(n)) store.apply(overTheWire(op));
        db->setState(kPageKey, std::to_string(n + 1));
      });
      log.line("page " + std::to_string(pages(*db)));
    } else {
      // The server has answered for these before they leave the outbox.
      const auto rows = db->query("SELECT * FROM outbox ORDER BY seq LIMIT ?",
                                  {static_cast<std::int64_t>(1 + random.below(5))});
      for (const auto& row : rows) {
        log.line("pushed " + std::get<std::string>(row.at("op_id")) + " " +
                 std::get<std::string>(row.at("entity_id")));
      }
      db->transaction([&] {
        for (const auto& row : rows) {
          db->execute("DELETE FROM outbox WHERE op_id = ?", {row.at("op_id")});
        }
      });
    }
  }
}
