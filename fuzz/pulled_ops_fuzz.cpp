// Fuzzes a pulled page of operations: JSON text as the server might send it, read with
// SyncOp::fromJson and applied with LocalStore::apply in one transaction on a small
// business held in memory. Only the engine's named errors may come out; an operation
// applied a second time changes no table, and every journal balances after the page.
// Each page is rolled back, so every input meets the same business.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "core/errors/morvane_error.h"
#include "data/local/open_database.h"
#include "data/store/local_store.h"
#include "fuzz_checks.h"

namespace {

using namespace morvane;

struct RollBack {};

SyncOp op(std::string entity, std::string id, std::string type, Payload payload) {
  static int counter = 0;
  return SyncOp{"seed-" + std::to_string(++counter),
                std::move(entity),
                std::move(id),
                std::move(type),
                std::move(payload),
                "0001700000000000-0000-s",
                "u1"};
}

Payload line(const std::string& id, const std::string& item) {
  return {{"id", id},
          {"item_id", item},
          {"name", "Line"},
          {"unit", "pcs"},
          {"qty_milli", 2000},
          {"unit_price_paise", 5000},
          {"discount_paise", 0},
          {"price_includes_tax", false},
          {"tax_rate_bp", 1800},
          {"taxable_paise", 10000},
          {"cgst_paise", 900},
          {"sgst_paise", 900},
          {"igst_paise", 0},
          {"total_paise", 11800}};
}

// Two tracked items, a customer, two godowns, a bill and a payment against it: enough
// for edits, cancels and bins in a page to find what they change.
void seedBusiness(AppDatabase& db, LocalStore& store) {
  const std::vector<SyncOp> ops = {
      op("item", "i1", "create", {{"name", "Tea"}, {"track_stock", true}}),
      op("item", "i2", "create", {{"name", "Soap"}, {"track_stock", true}}),
      op("party", "p1", "create", {{"name", "Asha"}}),
      op("godown", "A", "create", {{"name", "Shop"}}),
      op("godown", "B", "create", {{"name", "Store"}}),
      op("invoice", "b1", "finalize",
         {{"type", "sale"},
          {"series_id", "series-1"},
          {"number", 1},
          {"finalized_at", "2025-04-10T10:00:00Z"},
          {"party_id", "p1"},
          {"invoice_date", "2025-04-10"},
          {"subtotal_paise", 10000},
          {"cgst_paise", 900},
          {"sgst_paise", 900},
          {"igst_paise", 0},
          {"round_off_paise", 0},
          {"total_paise", 11800},
          {"lines", Payload::array({line("l1", "i1")})}}),
      op("payment", "pay1", "create",
         {{"party_id", "p1"},
          {"direction", "in"},
          {"mode", "cash"},
          {"amount_paise", 1000},
          {"paid_on", "2025-04-10"},
          {"allocations", {{{"id", "a1"}, {"invoice_id", "b1"}, {"amount_paise", 1000}}}}}),
  };
  db.transaction([&] {
    for (const auto& o : ops) store.apply(o);
  });
}

struct Business {
  std::unique_ptr<AppDatabase> db = openInMemoryDatabase();
  LocalStore store{*db, [] { return DateTime(1'750'000'000); }};
  Business() { seedBusiness(*db, store); }
};

// Every row of every table but the computer's own state, hashed.
std::size_t digest(AppDatabase& db) {
  std::size_t h = 0;
  const auto mix = [&h](std::size_t v) { h ^= v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2); };
  for (const TableDescription* t : db.allTables()) {
    const std::string name(t->tableName());
    if (name == "outbox" || name == "local_state") continue;
    mix(std::hash<std::string>{}(name));
    for (const auto& row : db.query("SELECT * FROM " + name + " ORDER BY rowid")) {
      for (const auto& [column, value] : row) {
        mix(std::hash<std::string>{}(column));
        mix(std::visit(
            [](const auto& v) -> std::size_t {
              using V = std::decay_t<decltype(v)>;
              if constexpr (std::is_same_v<V, std::monostate>) {
                return 7;
              } else if constexpr (std::is_same_v<V, SqlBlob>) {
                return std::hash<std::string>{}(std::string(v.bytes.begin(), v.bytes.end()));
              } else {
                return std::hash<V>{}(v);
              }
            },
            value));
      }
    }
  }
  return h;
}

void checkJournalsBalance(AppDatabase& db) {
  const auto rows = db.query(
      "SELECT journal_id FROM ledger_entries GROUP BY journal_id "
      "HAVING sum(debit_paise) != sum(credit_paise)");
  fuzz::check(rows.empty(), "a journal does not balance");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Business business;
  const auto page = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
  if (page.is_discarded()) return 0;
  AppDatabase& db = *business.db;
  try {
    db.transaction([&] {
      const auto applyOne = [&](const nlohmann::ordered_json& json) {
        const SyncOp o = SyncOp::fromJson(json);
        business.store.apply(o);
        const std::size_t once = digest(db);
        business.store.apply(o);
        fuzz::check(digest(db) == once, "applying an operation again changed a table");
      };
      if (page.is_array()) {
        for (const auto& json : page) applyOne(json);
      } else {
        applyOne(page);
      }
      checkJournalsBalance(db);
      throw RollBack{};
    });
  } catch (const RollBack&) {
  } catch (const MorvaneError&) {
  }
  return 0;
}
