// Small helpers shared by the costing, profit, position, stock and day-book reports: the
// business row's GST mode and first firm, exact rounded shares, and the refusal of a
// godown scope by reports that read journal lines, payments or expenses.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/repositories/reports/report_queries.h"

namespace morvane::costing {

struct BusinessFacts {
  std::string gstMode = "none";  // "none" when there is no business row
  std::string businessId;        // empty when there is no business row

  // The first firm's id (empty when there is no business row), derived from the business's
  // id on the first call: a hash that only a movement carrying a firm needs.
  const std::string& firstFirmId() const;

 private:
  mutable std::optional<std::string> firstFirmId_;
};

// Read straight from the database, never narrowed to a scope.
BusinessFacts businessFacts(AppDatabase& db);

// What line `lineAlias` cost, as SQL: its taxable value for a GST-regular business, but the
// total with GST for a line of a bill whose GST went into the cost (no credit from it), and
// the total with GST otherwise.
std::string lineAmount(const std::string& gstMode, std::string_view lineAlias);
// The same where the line's own bill is joined in as `billAlias`, read without a subquery.
std::string lineAmountOf(const std::string& gstMode, std::string_view lineAlias,
                         std::string_view billAlias);

// a x b / d rounded, halves away from zero, over the exact product; d must not be 0.
std::int64_t share(std::int64_t a, std::int64_t b, std::int64_t d);

// Journal lines, payments and expenses carry no godown: a report over them refuses a
// godown scope with QueryArgumentError before it reads anything.
void requireFirmScope(const ReportQueries& reports);

}  // namespace morvane::costing

namespace morvane::costing {

// What the per-item readers of the book give for one item (FifoBook::figuresOf).
using ItemBookFigures = FifoBook::ItemFigures;
// Every item of a book (FifoBook::items) with its figures.
std::vector<std::pair<std::string, ItemBookFigures>> itemFigures(const FifoBook& book);

// The unit cost of an item's held stock from its figures (ReportQueries::stockLotsUnitCost).
std::optional<std::int64_t> heldUnitCost(const ItemBookFigures& figures);

// When a LineCoster reads the average purchase costs: as it is made, or at the first line the
// book does not cost, which only a coster of lines already read may do (it runs a
// statement of its own in the middle of costing).
enum class AverageRead { atOnce, atFirstUse };

// The cost of sold and returned lines one line at a time (ReportQueries::lineCosts), with
// the average and typed purchase costs read once.
class LineCoster {
 public:
  LineCoster(const ReportQueries& reports, const std::string& date, const FifoBook& book);
  // The same with the dated book of the date, whose pass gives the opening stock and the
  // typed prices.
  LineCoster(const ReportQueries& reports, const std::string& date,
             const ReportQueries::DatedBook& book, AverageRead read = AverageRead::atOnce);
  // A line with its "id", "item_id", "q", "type" and "src" columns.
  LineCost costOf(std::string_view id, std::optional<std::string_view> itemId, std::int64_t q,
                  std::string_view type, std::string_view src) const;

 private:
  using Costs = std::map<std::string, std::int64_t, std::less<>>;
  const Costs& averages() const;

  const ReportQueries* reports_;
  std::string date_;
  const FifoBook* book_;
  const ReportQueries::DatedBook* dated_ = nullptr;
  mutable std::optional<Costs> average_;
  Costs typed_;
};

// A text column that must be present; a null fails the report with DatabaseError.
std::string requiredText(const ResultRow& row, std::string_view column);

// "?, ?, ..." with one mark per id, the ids appended to args: a list of bound values for IN.
std::string boundList(const std::vector<std::string>& ids, SqlArgs& args);

// How the credit notes of soldLinesSql are found: among the business's credit notes, when
// the condition picks many bills (a period's), or by the bills themselves, when it picks a
// few (one party's, one bill).
enum class NotesFound { amongNotes, byBills };

// The lines of the final sale bills that `condition` picks (over the bills as "i"), then
// those of the final credit notes made from them, whenever made: each line's "id",
// "item_id", "src", "type", base quantity "q" and taxable value "t", the bill's
// `keyColumn` as "k" and the bill's id as "b". The condition's values are bound for each half
// in turn.
std::string soldLinesSql(std::string_view keyColumn, std::string_view condition,
                         NotesFound notes = NotesFound::amongNotes);
SqlArgs soldLinesArgs(const SqlArgs& values);

// The positions of a sold-lines statement's columns, found at its first row: the line's
// "id", "item_id", "src", "type", base quantity "q" and taxable value "t", and one more
// column of the statement's own (soldLinesSql's key "k"); and, where asked for, soldLinesSql's
// bill id "b" (else -1).
struct SoldLineColumns {
  int id, itemId, src, type, q, t, extra, bill = -1;
  SoldLineColumns(const RowCursor& r, std::string_view extraColumn);
  SoldLineColumns(const RowCursor& r, std::string_view extraColumn, std::string_view billColumn);
};

// A line of soldLinesSql as it is read: its bill's key and id (the sale bill's, for a line of
// a credit note), its sign (-1 for a credit note), taxable value and cost.
struct SoldLine {
  std::optional<std::string_view> key;
  std::string_view bill;
  std::int64_t sign = 1;
  std::int64_t taxablePaise = 0;
  LineCost cost;
};
// Streams the lines of soldLinesSql, each costed by `coster`; no line is held.
void eachSoldLine(const ReportQueries& reports, const LineCoster& coster,
                  std::string_view keyColumn, std::string_view condition, const SqlArgs& values,
                  const std::function<void(const SoldLine&)>& use,
                  NotesFound notes = NotesFound::amongNotes);

// The lines of soldLinesSql read once and held, for a few bills whose items must be known
// before their lines can be costed.
class HeldSoldLines {
 public:
  bool empty() const { return lines_.empty(); }
  // The items of the lines, each once, in order.
  std::vector<std::string> items() const;
  // Each line in the order read, costed by `coster`.
  void cost(const LineCoster& coster, const std::function<void(const SoldLine&)>& use) const;
  // Holds the line of a row with a sold-lines statement's columns.
  void hold(const RowCursor& r, const SoldLineColumns& at);

 private:
  struct Line {
    std::optional<std::string> key;
    std::string bill;
    std::string id;
    std::optional<std::string> itemId;
    std::string src, type;
    std::int64_t q = 0;
    std::int64_t taxablePaise = 0;
  };
  std::vector<Line> lines_;
};
HeldSoldLines heldSoldLines(const ReportQueries& reports, std::string_view keyColumn,
                            std::string_view condition, const SqlArgs& values, NotesFound notes);

}  // namespace morvane::costing
