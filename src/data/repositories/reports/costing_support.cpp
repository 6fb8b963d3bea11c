// The shared pieces of the costing reports; see costing_support.h.
#include "data/repositories/reports/costing_support.h"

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

std::string lineAmount(const std::string& gstMode, std::string_view lineAlias) {
  const std::string l(lineAlias);
  if (gstMode != "regular") return l + ".total_paise";
  return "(CASE WHEN " + l + ".total_paise <> " + l +
         ".taxable_paise AND EXISTS (SELECT 1 FROM invoices b WHERE b.id = " + l +
         ".invoice_id AND b.tax_in_cost = 1) THEN " + l + ".total_paise ELSE " + l +
         ".taxable_paise END)";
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
  std::vector<std::pair<std::string, ItemBookFigures>> out;
  for (std::string& item : book.items()) {
    ItemBookFigures figures = book.figuresOf(item);
    out.emplace_back(std::move(item), figures);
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
