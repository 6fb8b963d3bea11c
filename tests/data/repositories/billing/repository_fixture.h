// A business in memory for the repository tests: the business row (Delhi, regular GST),
// a helper that applies master rows through the local store, a repository with a clock
// that stands still, and readers of counts and texts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/local/open_database.h"
#include "data/repositories/billing_repository.h"

namespace morvane::repo_test {

// Gives each test a fresh in-memory database that holds one business row, and lets tests write
// through a BillingRepository or through LocalStore and read the result back with plain SQL.
// Repositories made from `options()` share one Hlc, one NumberingLock and the database, so a test
// can act as several users of the same shop. SetUp has to run before a repository is used, so a
// derived fixture that overrides it calls this one first. The free helpers build bill options and
// lines with known amounts.
inline constexpr const char* kBusinessId = "0b1e5a7e-0000-4000-8000-000000000001";
// 2025-04-10T05:30:00Z, 11:00 in India.
inline constexpr std::int64_t kNowMillis = 1744263000000;

class RepositoryTest : public ::testing::Test {
 protected:
  // A test that puts a new database here has to call SetUp again for the business row and make a
  // new repository, as the old one was built over the old database.
  std::unique_ptr<AppDatabase> db = openInMemoryDatabase();
  std::shared_ptr<Hlc> hlc = std::make_shared<Hlc>("B", [] { return kNowMillis; });
  std::shared_ptr<NumberingLock> lock = std::make_shared<NumberingLock>();

  // State 07 is also the default of `party`, so a bill between the two stays within one state and
  // its GST splits into CGST and SGST.
  void SetUp() override {
    db->execute("INSERT INTO business (id, name, state_code, gst_mode) VALUES (?, ?, ?, ?)",
                {std::string(kBusinessId), std::string("Asha Stores"), std::string("07"),
                 std::string("regular")});
  }

  // Returned by value, so a test can change rights or the grid for one repository without touching
  // the next.
  RepositoryOptions options() {
    RepositoryOptions o;
    o.hlc = hlc;
    o.numberingLock = lock;
    o.userId = "u1";
    o.nowMillis = [] { return kNowMillis; };
    return o;
  }
  std::unique_ptr<BillingRepository> make(RepositoryOptions o, bool canWrite = true,
                                          std::string seriesCode = "B") {
    return std::make_unique<BillingRepository>(kBusinessId, canWrite, *db, "device-1",
                                               std::move(seriesCode), "Asha", std::move(o));
  }
  std::unique_ptr<BillingRepository> make() { return make(options()); }

  // Applies a master row as a pulled operation would.
  void master(const std::string& entity, const std::string& id, Payload payload) {
    // The operation id comes from `id` alone, so a party and an item with the same id would share
    // it; ids are kept distinct across entities.
    db->transaction([&] {
      LocalStore(*db).apply(SyncOp{"m-" + id, entity, id, "create", std::move(payload),
                                   "0000000000001-0000-a", std::nullopt});
    });
  }
  void party(const std::string& id, const std::string& state = "07") {
    master("party", id, {{"name", "Party " + id}, {"state_code", state}});
  }
  void item(const std::string& id) {
    master("item", id, {{"name", "Item " + id}, {"track_stock", true}});
  }

  // Reads one column of the first row. NULL and text both come back as 0, and a plain SELECT that
  // finds no row throws at `at(0)`, while an aggregate yields its row even over nothing.
  std::int64_t count(const std::string& sql, const SqlArgs& args = {}) {
    const auto v = db->query(sql, args).at(0).begin()->second;
    return std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v) : 0;
  }
  // No row, NULL and a number all give nullopt, so callers that dereference the result at once
  // rely on the row being there.
  std::optional<std::string> text(const std::string& sql, const SqlArgs& args = {}) {
    const auto rows = db->query(sql, args);
    if (rows.empty()) return std::nullopt;
    const auto& v = rows.at(0).begin()->second;
    if (!std::holds_alternative<std::string>(v)) return std::nullopt;
    return std::get<std::string>(v);
  }
  // The text is pasted into the SQL, so a caller may add a condition, as in "items WHERE name =
  // 'Marker'".
  std::int64_t rows(const std::string& table) { return count("SELECT count(*) FROM " + table); }
  std::int64_t balance(const std::string& account) {
    return count(
        "SELECT coalesce(sum(debit_paise) - sum(credit_paise), 0) FROM ledger_entries "
        "WHERE account = ?",
        {account});
  }
  // The payload of the n-th outbox row (from 0, oldest first).
  Payload outboxPayload(int n) {
    // The newest row is at `rows("outbox") - 1`, as the offset starts from 0.
    const auto r =
        db->query("SELECT payload FROM outbox ORDER BY seq LIMIT 1 OFFSET ?", {std::int64_t{n}});
    return Payload::parse(std::get<std::string>(r.at(0).begin()->second));
  }
  std::string numberOf(const std::string& billId) {
    // A prefix "CRN-B" with number 2 reads "CRN-B-0002".
    return *text(
        "SELECT s.prefix || '-' || printf('%04d', i.number) FROM invoices i JOIN invoice_series "
        "s ON s.id = i.series_id WHERE i.id = ?",
        {billId});
  }
};

// Bill options changed by `set`.
inline BillOptions bill(const std::function<void(BillOptions&)>& set) {
  BillOptions o;
  set(o);
  return o;
}

// A line of 2 at 50.00 with 18 % GST on top.
inline BillLine saleLine(std::optional<std::string> itemId = std::nullopt,
                         std::int64_t qtyMilli = 2000) {
  // By default 2000 thousandths at 5000 paise make 10000, and 1800 basis points add 1800, so the
  // bill comes to 11800.
  BillLine l;
  l.itemId = std::move(itemId);
  l.name = "Soap";
  l.unit = "pcs";
  l.hsnSac = "3401";
  l.qtyMilli = qtyMilli;
  l.unitPricePaise = 5000;
  l.taxRateBp = 1800;
  return l;
}

}  // namespace morvane::repo_test
