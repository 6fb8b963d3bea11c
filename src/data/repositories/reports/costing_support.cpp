// The shared pieces of the costing reports; see costing_support.h.
#include "data/repositories/reports/costing_support.h"

#include <unordered_map>

#include "core/money/int_math.h"
#include "data/local/database_errors.h"
#include "data/repositories/queries/query_errors.h"
#include "data/repositories/queries/sql_rows.h"
#include "domain/ids/deterministic_id.h"
#include "domain/units/rounding.h"

namespace morvane::costing {

BusinessFacts businessFacts(AppDatabase& db) {
  BusinessFacts facts;
  const auto found = db.query("SELECT id, gst_mode FROM business LIMIT 1");
  if (found.empty()) return facts;
  facts.gstMode = sql::optTextOf(found.front(), "gst_mode").value_or("none");
  facts.firstFirmId = DeterministicId::firm(sql::textOf(found.front(), "id"));
  return facts;
}

std::string amountColumn(const std::string& gstMode) {
  return gstMode == "regular" ? "taxable_paise" : "total_paise";
}

std::int64_t share(std::int64_t a, std::int64_t b, std::int64_t d) {
  return mulDivRoundAway(a, b, d);
}

void requireFirmScope(const ReportQueries& reports) {
  const auto& scope = reports.scope();
  if (!scope || scope->empty()) return;  // none, or the main shop (refused by the rewrite)
  if (scope->starts_with("firm:") || scope->starts_with("firm1:")) return;
  throw QueryArgumentError("Not available for a godown: " + *scope);
}

}  // namespace morvane::costing

namespace morvane::costing {

std::vector<std::pair<std::string, ItemBookFigures>> itemFigures(const FifoBook& book) {
  struct Gathered {
    ItemBookFigures figures;
    std::vector<const CostLot*> lots;
    std::vector<std::string> keys;  // in FifoBook::keysOf order
  };
  std::vector<std::pair<std::string, Gathered>> items;
  std::unordered_map<std::string, std::size_t> index;
  auto entry = [&](const std::string& key) -> Gathered& {
    std::string item = FifoBook::itemOf(key);
    const auto found = index.find(item);
    if (found != index.end()) return items[found->second].second;
    index.emplace(item, items.size());
    items.emplace_back(std::move(item), Gathered{});
    return items.back().second;
  };
  for (const auto& [key, lots] : book.lots()) {
    Gathered& g = entry(key);
    g.keys.push_back(key);
    for (const CostLot& lot : lots) {
      g.lots.push_back(&lot);
      g.figures.heldMilli = IntMath::add(g.figures.heldMilli, lot.qtyMilli);
    }
  }
  for (const auto& entryOfCost : book.lastUnitCost()) entry(entryOfCost.first);
  for (const auto& [key, owed] : book.shortages()) {
    Gathered& g = entry(key);
    if (!book.lots().contains(key)) g.keys.push_back(key);
    for (const Shortage& s : owed)
      g.figures.stockMilli = IntMath::sub(g.figures.stockMilli, s.qtyMilli);
  }

  std::vector<std::pair<std::string, ItemBookFigures>> out;
  out.reserve(items.size());
  for (auto& [item, g] : items) {
    ItemBookFigures& f = g.figures;
    f.stockMilli = IntMath::add(f.stockMilli, f.heldMilli);
    std::optional<std::int64_t> value = 0;
    for (const CostLot* lot : g.lots) {
      if (lot->qtyMilli < 1) continue;
      if (!lot->costPaise) {
        value.reset();
        break;
      }
      *value = IntMath::add(*value, *lot->costPaise);
    }
    f.valuePaise = value;
    for (const CostLot* lot : g.lots) {
      if (lot->qtyMilli >= 1 && lot->costPaise) {
        f.nextUnitCost = lot->unitCostPaise();
        break;
      }
    }
    if (!f.nextUnitCost) {
      if (const std::int64_t* own = book.lastUnitCost().get(item)) {
        f.nextUnitCost = *own;
      } else {
        for (const std::string& key : g.keys) {
          if (const std::int64_t* unit = book.lastUnitCost().get(key)) {
            f.nextUnitCost = *unit;
            break;
          }
        }
      }
    }
    out.emplace_back(item, f);
  }
  return out;
}

std::optional<std::int64_t> heldUnitCost(const ItemBookFigures& figures) {
  if (figures.heldMilli <= 0) return figures.nextUnitCost;
  if (!figures.valuePaise) return std::nullopt;
  return share(*figures.valuePaise, 1000, figures.heldMilli);
}

std::string requiredText(const ResultRow& row, std::string_view column) {
  const auto text = sql::optTextOf(row, column);
  if (!text) throw DatabaseError("Missing value in column " + std::string(column));
  return *text;
}

}  // namespace morvane::costing
