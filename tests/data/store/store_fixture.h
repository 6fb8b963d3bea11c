// A fresh in-memory business database with a local store whose clock stands still,
// and small builders of operations and bills shared by the operation-log tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/local/open_database.h"
#include "data/store/local_store.h"

namespace morvane::store_test {

inline std::int64_t asInt(const SqlValue& v) {
  return std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v) : 0;
}

class StoreTest : public ::testing::Test {
 protected:
  // 2023-11-14T22:13:20Z
  DateTime now{1'700'000'000};
  std::unique_ptr<AppDatabase> db = openInMemoryDatabase();
  LocalStore store{*db, [this] { return now; }};

  SyncOp op(std::string entity, std::string id, std::string type, Payload payload,
            std::string hlc = "0000000000001-0000-a",
            std::optional<std::string> user = std::string("u1")) {
    return SyncOp{"op-" + std::to_string(++opCounter_),
                  std::move(entity),
                  std::move(id),
                  std::move(type),
                  std::move(payload),
                  std::move(hlc),
                  std::move(user)};
  }

  // Applies inside a transaction, as the pull does.
  void apply(const SyncOp& o) {
    db->transaction([&] { store.apply(o); });
  }

  std::int64_t count(const std::string& sql, const SqlArgs& args = {}) {
    return asInt(db->query(sql, args).at(0).begin()->second);
  }
  SqlValue value(const std::string& sql, const SqlArgs& args = {}) {
    const auto rows = db->query(sql, args);
    if (rows.empty()) return SqlValue{};
    return rows.at(0).begin()->second;
  }
  std::optional<std::string> text(const std::string& sql, const SqlArgs& args = {}) {
    const SqlValue v = value(sql, args);
    if (!std::holds_alternative<std::string>(v)) return std::nullopt;
    return std::get<std::string>(v);
  }

  // Net debit minus credit of an account over the whole ledger.
  std::int64_t balance(const std::string& account) {
    return count(
        "SELECT coalesce(sum(debit_paise) - sum(credit_paise), 0) FROM ledger_entries "
        "WHERE account = ?",
        {account});
  }
  std::int64_t stock(const std::string& itemId) {
    return count("SELECT coalesce(sum(qty_delta_milli), 0) FROM stock_movements WHERE item_id = ?",
                 {itemId});
  }

  // Every row of every table, in table and insertion order.
  std::vector<std::vector<ResultRow>> everyTable() {
    std::vector<std::vector<ResultRow>> out;
    for (const TableDescription* t : db->allTables()) {
      const std::string order = t->tableName() == "outbox" ? "seq" : "rowid";
      out.push_back(
          db->query("SELECT * FROM " + std::string(t->tableName()) + " ORDER BY " + order));
    }
    return out;
  }

  // Whether every table holds what it held in `before`; names the first that differs.
  ::testing::AssertionResult unchanged(const std::vector<std::vector<ResultRow>>& before) {
    const auto now = everyTable();
    const auto tables = db->allTables();
    for (std::size_t t = 0; t < tables.size(); ++t) {
      if (now[t] != before[t]) {
        return ::testing::AssertionFailure()
               << std::string(tables[t]->tableName()) << " changed: " << before[t].size()
               << " rows before, " << now[t].size() << " after";
      }
    }
    return ::testing::AssertionSuccess();
  }

  // A tracked item.
  void addItem(const std::string& id, bool track = true) {
    apply(op("item", id, "create", {{"name", "Item " + id}, {"track_stock", track}}));
  }

 private:
  int opCounter_ = 0;
};

// One bill line of 2 units at 50.00 with 18 % GST split into CGST and SGST.
inline Payload line(const std::string& id, std::optional<std::string> itemId,
                    std::int64_t qtyMilli = 2000) {
  Payload l = {{"id", id},
               {"item_id", itemId ? Payload(*itemId) : Payload(nullptr)},
               {"name", "Line " + id},
               {"unit", "pcs"},
               {"qty_milli", qtyMilli},
               {"unit_price_paise", 5000},
               {"discount_paise", 0},
               {"price_includes_tax", false},
               {"tax_rate_bp", 1800},
               {"taxable_paise", 10000},
               {"cgst_paise", 900},
               {"sgst_paise", 900},
               {"igst_paise", 0},
               {"total_paise", 11800}};
  return l;
}

// A balanced bill payload: subtotal 10000 per line, 9 % CGST and 9 % SGST.
inline Payload bill(std::string type, std::vector<Payload> lines, std::string date = "2025-04-10",
                    std::string party = "party-1") {
  const std::int64_t n = static_cast<std::int64_t>(lines.size());
  Payload p = {{"type", std::move(type)},
               {"series_id", "series-1"},
               {"number", 7},
               {"finalized_at", "2025-04-10T10:00:00Z"},
               {"party_id", std::move(party)},
               {"invoice_date", std::move(date)},
               {"subtotal_paise", 10000 * n},
               {"cgst_paise", 900 * n},
               {"sgst_paise", 900 * n},
               {"igst_paise", 0},
               {"round_off_paise", 0},
               {"total_paise", 11800 * n},
               {"made_by_name", "Asha"}};
  p["lines"] = Payload::array();
  for (auto& l : lines) p["lines"].push_back(std::move(l));
  return p;
}

}  // namespace morvane::store_test
