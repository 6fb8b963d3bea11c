// The shared pieces of the costing reports; see costing_support.h.
#include "data/repositories/reports/costing_support.h"

#include <algorithm>

#include "core/money/int_math.h"
#include "data/local/database_errors.h"
#include "data/repositories/queries/query_errors.h"
#include "data/repositories/queries/sql_rows.h"
#include "domain/ids/deterministic_id.h"
#include "domain/units/rounding.h"

namespace morvane::costing {

// Builds the SQL and does the arithmetic that the costing reports share, so that they agree on
// what a line cost and which lines were sold. The sold-lines path starts in soldLinesSql, which
// joins sales and their credit notes into one statement; eachSoldLineRow steps it. From there
// eachSoldLine costs a row while the statement is still open, whereas heldSoldLines copies the
// rows so that their items can be known first and costed afterwards. Both ways end in a SoldLine
// handed to the caller's function. SQL fragments passed in are pasted as text, while values travel
// separately as bound arguments.
BusinessFacts businessFacts(AppDatabase& db) {
  BusinessFacts facts;
  const auto found = db.query("SELECT id, gst_mode FROM business LIMIT 1");
  if (found.empty()) return facts;
  // A null mode reads as "none", the same as a missing business row, and lineAmount then takes the
  // total with GST.
  facts.gstMode = sql::optTextOf(found.front(), "gst_mode").value_or("none");
  facts.businessId = sql::textOf(found.front(), "id");
  return facts;
}

// The optional tells "not yet derived" from "derived and empty", so a missing business is settled
// once too. The reference points into this object and lasts no longer than it.
const std::string& BusinessFacts::firstFirmId() const {
  if (!firstFirmId_) {
    firstFirmId_ = businessId.empty() ? std::string() : DeterministicId::firm(businessId);
  }
  return *firstFirmId_;
}

// A line whose total equals its taxable value gives the same figure either way, so the bill
// matters only for a line that carries tax. With 10000 taxable and 11800 in total, a regular
// business gets 11800 if the bill has tax_in_cost = 1, else 10000. The alias must not be "b",
// which the subquery uses for the bill.
std::string lineAmount(const std::string& gstMode, std::string_view lineAlias) {
  const std::string l(lineAlias);
  if (gstMode != "regular") return l + ".total_paise";
  return "(CASE WHEN " + l + ".total_paise <> " + l +
         ".taxable_paise AND EXISTS (SELECT 1 FROM invoices b WHERE b.id = " + l +
         ".invoice_id AND b.tax_in_cost = 1) THEN " + l + ".total_paise ELSE " + l +
         ".taxable_paise END)";
}

// If the bill is left-joined and absent, tax_in_cost is null, the test fails and the taxable value
// is taken.
std::string lineAmountOf(const std::string& gstMode, std::string_view lineAlias,
                         std::string_view billAlias) {
  const std::string l(lineAlias);
  if (gstMode != "regular") return l + ".total_paise";
  return "(CASE WHEN " + l + ".total_paise <> " + l + ".taxable_paise AND " +
         std::string(billAlias) + ".tax_in_cost = 1 THEN " + l + ".total_paise ELSE " + l +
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
    // The figures are looked up before the item's id is moved into the result; the other way round
    // the lookup would get a moved-from string.
    ItemBookFigures figures = book.figuresOf(item);
    out.emplace_back(std::move(item), figures);
  }
  return out;
}

// With nothing held, the next unit's cost stands in. Held stock without a known value gives no
// cost rather than zero. Otherwise the value is scaled to 1000 milli, one unit: 12500 paise over
// 3000 milli gives 4167.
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

// Marks and arguments grow in step, so the list must stand in the statement where these arguments
// fall in binding order. No ids give an empty string and leave args as they were; a repeated id
// gets a mark each time.
std::string boundList(const std::vector<std::string>& ids, SqlArgs& args) {
  std::string marks;
  for (const std::string& id : ids) {
    marks += marks.empty() ? "?" : ", ?";
    args.emplace_back(id);
  }
  return marks;
}

std::string soldLinesSql(std::string_view keyColumn, std::string_view condition, NotesFound notes) {
  // Adding 500 before the integer division rounds a half up for quantities of zero or more: 333 x
  // 1500 = 499500 becomes 500, not 499.
  const std::string baseQty = "((l.qty_milli * l.unit_size_milli + 500) / 1000)";
  const std::string key(keyColumn);
  const std::string where(condition);
  // Among the notes, the notes come first (CROSS JOIN keeps that order): left to itself the
  // planner walks the period's bills and looks each one's notes up, a search per bill for
  // the few bills that have one. By the bills, the note's type is kept off the index of
  // types ("+"), which leaves the planner the bills' own index and then each bill's notes
  // by their source.
  const std::string notesJoined =
      notes == NotesFound::byBills
          ? "invoice_lines l JOIN invoices c ON c.id = l.invoice_id JOIN invoices i ON i.id = "
            "c.source_document_id WHERE +c.type"
          : "invoices c CROSS JOIN invoices i ON i.id = c.source_document_id JOIN "
            "invoice_lines l ON l.invoice_id = c.id WHERE c.type";
  // In both halves "i" is the sale bill, so the key and the condition mean the same for a sale and
  // for its notes; a note's own date plays no part. The second half lists its columns in the
  // first's order, since a union takes names from the first. The condition follows a bare AND, so
  // one with a top-level OR needs its own parentheses.
  return "SELECT " + key + " AS k, l.id, l.item_id, l.source_line_id AS src, 'sale' AS type, " +
         baseQty +
         " AS q, l.taxable_paise AS t, i.id AS b FROM invoice_lines l JOIN invoices i ON i.id = "
         "l.invoice_id WHERE i.type = 'sale' AND i.status = 'final' AND " +
         where + " UNION ALL SELECT " + key +
         ", l.id, l.item_id, l.source_line_id, 'credit_note', " + baseQty +
         ", l.taxable_paise, i.id FROM " + notesJoined +
         " = 'credit_note' AND c.status = 'final' AND i.type = 'sale' AND i.status = 'final' "
         "AND " +
         where;
}

// The condition stands once in each half of the union, so values {from, to} are bound as from, to,
// from, to.
SqlArgs soldLinesArgs(const SqlArgs& values) {
  SqlArgs twice = values;
  twice.insert(twice.end(), values.begin(), values.end());
  return twice;
}

SoldLineColumns::SoldLineColumns(const RowCursor& r, std::string_view extraColumn)
    : id(r.column("id")),
      itemId(r.column("item_id")),
      src(r.column("src")),
      type(r.column("type")),
      q(r.column("q")),
      t(r.column("t")),
      extra(r.column(extraColumn)) {}

SoldLineColumns::SoldLineColumns(const RowCursor& r, std::string_view extraColumn,
                                 std::string_view billColumn)
    : SoldLineColumns(r, extraColumn) {
  bill = r.column(billColumn);
}

namespace {

// Steps soldLinesSql, each row with its columns' positions.
void eachSoldLineRow(const ReportQueries& reports, std::string_view keyColumn,
                     std::string_view condition, const SqlArgs& values, NotesFound notes,
                     const std::function<void(const RowCursor&, const SoldLineColumns&)>& use) {
  std::optional<SoldLineColumns> at;
  reports.eachRow(soldLinesSql(keyColumn, condition, notes), soldLinesArgs(values),
                  [&](const RowCursor& r) {
                    // Positions are looked up by name once and hold for every row of the
                    // statement, credit notes included; without rows, no lookup is made.
                    if (!at) at.emplace(r, "k", "b");
                    use(r, *at);
                  });
}

std::int64_t signOf(std::string_view type) { return type == "credit_note" ? -1 : 1; }

}  // namespace

// The coster works while the statement is still being stepped, so it must have read its averages
// at once. The key and bill are views of the current row: `use` must copy whatever it keeps.
void eachSoldLine(const ReportQueries& reports, const LineCoster& coster,
                  std::string_view keyColumn, std::string_view condition, const SqlArgs& values,
                  const std::function<void(const SoldLine&)>& use, NotesFound notes) {
  eachSoldLineRow(reports, keyColumn, condition, values, notes,
                  [&](const RowCursor& r, const SoldLineColumns& at) {
                    const std::string_view type = r.text(at.type);
                    SoldLine line;
                    line.key = r.optText(at.extra);
                    line.bill = r.text(at.bill);
                    line.sign = signOf(type);
                    // The taxable value is passed as stored, with the sign beside it, so a sum
                    // over the lines has to apply the sign itself.
                    line.taxablePaise = r.integer(at.t);
                    line.cost = coster.costOf(r.text(at.id), r.optText(at.itemId), r.integer(at.q),
                                              type, r.text(at.src));
                    use(line);
                  });
}

// Call items() on the result to learn which items need a book, build the coster from that book,
// then call cost(). The statement is finished by then, so the coster may still run one of its own.
HeldSoldLines heldSoldLines(const ReportQueries& reports, std::string_view keyColumn,
                            std::string_view condition, const SqlArgs& values, NotesFound notes) {
  HeldSoldLines held;
  eachSoldLineRow(reports, keyColumn, condition, values, notes,
                  [&held](const RowCursor& r, const SoldLineColumns& at) { held.hold(r, at); });
  return held;
}

// The row's texts are views that do not outlast the step, so each is copied. A null key or item
// stays null, apart from an empty text.
void HeldSoldLines::hold(const RowCursor& r, const SoldLineColumns& at) {
  const auto owned = [](std::optional<std::string_view> text) {
    return text ? std::optional<std::string>(*text) : std::nullopt;
  };
  // The values are matched to Line's fields by position. Several neighbours are plain strings, so
  // a swapped pair would still compile.
  lines_.push_back(Line{owned(r.optText(at.extra)), std::string(r.text(at.bill)),
                        std::string(r.text(at.id)), owned(r.optText(at.itemId)),
                        std::string(r.text(at.src)), std::string(r.text(at.type)), r.integer(at.q),
                        r.integer(at.t)});
}

// Lines without an item are left out. Sorting comes first because unique drops only neighbouring
// repeats: b, a, b becomes a, b.
std::vector<std::string> HeldSoldLines::items() const {
  std::vector<std::string> out;
  for (const Line& line : lines_) {
    if (line.itemId) out.push_back(*line.itemId);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// The key and bill handed to `use` are views into the held lines, valid while this object lives
// and no further line is held. Nothing is consumed, so the lines can be costed again.
void HeldSoldLines::cost(const LineCoster& coster,
                         const std::function<void(const SoldLine&)>& use) const {
  for (const Line& held : lines_) {
    SoldLine line;
    line.key = held.key;
    line.bill = held.bill;
    line.sign = signOf(held.type);
    line.taxablePaise = held.taxablePaise;
    line.cost = coster.costOf(held.id, held.itemId, held.q, held.type, held.src);
    use(line);
  }
}

}  // namespace morvane::costing
