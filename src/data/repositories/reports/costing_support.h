// Small helpers shared by the costing, profit, position, stock and day-book reports: the
// business row's GST mode and first firm, exact rounded shares, and the refusal of a
// godown scope by reports that read journal lines, payments or expenses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/repositories/reports/report_queries.h"

namespace morvane::costing {

struct BusinessFacts {
  std::string gstMode = "none";  // "none" when there is no business row
  std::string firstFirmId;       // empty when there is no business row
};

// Read straight from the database, never narrowed to a scope.
BusinessFacts businessFacts(AppDatabase& db);

// The line amount column of the amount basis: taxable value for a GST-regular business,
// the total with GST otherwise.
std::string amountColumn(const std::string& gstMode);

// a x b / d rounded, halves away from zero, over the exact product; d must not be 0.
std::int64_t share(std::int64_t a, std::int64_t b, std::int64_t d);

// Journal lines, payments and expenses carry no godown: a report over them refuses a
// godown scope with QueryArgumentError before it reads anything.
void requireFirmScope(const ReportQueries& reports);

}  // namespace morvane::costing

namespace morvane::costing {

// Every item of a book (the item parts of the keys of its lots, of its last known unit
// costs and of its shortages, in the order first met) with what the per-item readers of the
// book would give, found in one pass over the book instead of one pass per item.
struct ItemBookFigures {
  std::int64_t stockMilli = 0;               // FifoBook::stockMilli
  std::int64_t heldMilli = 0;                // the sum of the held lots' quantities
  std::optional<std::int64_t> valuePaise;    // FifoBook::stockValue
  std::optional<std::int64_t> nextUnitCost;  // FifoBook::nextUnitCost
};
std::vector<std::pair<std::string, ItemBookFigures>> itemFigures(const FifoBook& book);

// The unit cost of an item's held stock from its figures (ReportQueries::stockLotsUnitCost).
std::optional<std::int64_t> heldUnitCost(const ItemBookFigures& figures);

// A text column that must be present; a null fails the report with DatabaseError.
std::string requiredText(const ResultRow& row, std::string_view column);

}  // namespace morvane::costing
