// The profit of a period and the profit of each sale bill. The period counts credit notes
// by their own date; a bill's profit takes off every credit note made from it, whenever
// it was made. Lines are costed from the FIFO book of the costing date, else from the
// average or typed purchase cost; a line that none of them knows leaves its cost unknown.
#include <algorithm>
#include <optional>
#include <unordered_map>

#include "core/money/int_math.h"
#include "data/repositories/queries/query_errors.h"
#include "data/repositories/queries/sql_rows.h"
#include "data/repositories/reports/costing_support.h"
#include "data/repositories/reports/report_queries.h"
#include "domain/costing/text_ids.h"
#include "domain/units/rounding.h"

namespace morvane {
namespace {

const std::string kBaseQty = "((l.qty_milli * l.unit_size_milli + 500) / 1000)";

// The most items a few bills' own book is read for; more read the whole book.
constexpr std::size_t kItemsBookLimit = 500;

std::int64_t signOf(std::string_view type) { return type == "credit_note" ? -1 : 1; }

std::int64_t balanceIn(const ReportQueries& reports, const std::string& account,
                       const DateRange& range) {
  const auto found = reports.rows(
      "SELECT coalesce(sum(debit_paise - credit_paise), 0) AS b FROM ledger_entries WHERE "
      "account = ? AND entry_date BETWEEN ? AND ?",
      {account, range.from, range.to});
  return found.empty() ? 0 : ReportQueries::intOf(found.front(), "b");
}

}  // namespace

std::int64_t ProfitReport::expensesPaise() const {
  std::int64_t total = 0;
  for (const auto& [category, paise] : expensesByCategory) total = IntMath::add(total, paise);
  return total;
}

std::int64_t ProfitReport::netProfitPaise() const {
  std::int64_t p = IntMath::add(netSalesPaise, discountsReceivedPaise);
  for (const std::int64_t cost :
       {costOfGoodsPaise, salariesPaise, expensesPaise(), discountsGivenPaise, commissionPaise}) {
    p = IntMath::sub(p, cost);
  }
  return p;
}

std::optional<std::int64_t> BillProfit::marginBp() const {
  if (!costPaise || salesPaise == 0) return std::nullopt;
  return divRoundAway(IntMath::product(IntMath::sub(salesPaise, *costPaise), 10000), salesPaise);
}

ProfitReport ReportQueries::profit(const DateRange& range) const {
  costing::requireFirmScope(*this);
  const std::string lines =
      "SELECT l.id, l.item_id, l.source_line_id AS src, i.type, l.name, " + kBaseQty +
      " AS q, l.taxable_paise AS t FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id "
      "WHERE i.type IN ('sale', 'credit_note') AND i.status = 'final' AND i.invoice_date "
      "BETWEEN ? AND ?";
  const SqlArgs period{range.from, range.to};

  struct Group {
    std::string name;
    std::int64_t cost = 0;
    std::int64_t qty = 0;
    std::int64_t taxable = 0;
    bool typed = false;
    bool unknown = false;
  };
  std::vector<Group> groups;
  // A period without a sold line costs nothing: the book is not built for it.
  if (anyRow(lines, period)) {
    const auto book = datedBook(range.to);
    const costing::LineCoster coster(*this, range.to, *book);
    TextIds keys;  // a group's index is its key's id
    std::optional<costing::SoldLineColumns> at;
    eachRow(lines, period, [&](const RowCursor& r) {
      if (!at) at.emplace(r, "name");
      const std::string_view name = r.text(at->extra);
      const auto item = r.optText(at->itemId);
      const std::uint32_t key = keys.intern(item.value_or(name));
      if (key == groups.size()) groups.push_back(Group{std::string(name)});
      Group& g = groups[key];
      const std::string_view type = r.text(at->type);
      const std::int64_t sign = signOf(type);
      g.qty = IntMath::add(g.qty, sign * r.integer(at->q));
      g.taxable = IntMath::add(g.taxable, sign * r.integer(at->t));
      const LineCost cost =
          coster.costOf(r.text(at->id), item, r.integer(at->q), type, r.text(at->src));
      if (cost.typed) g.typed = true;
      if (cost.costPaise) {
        g.cost = IntMath::add(g.cost, sign * *cost.costPaise);
      } else {
        g.unknown = true;
      }
    });
  }

  ProfitReport report;
  for (const Group& g : groups) {
    report.netSalesPaise = IntMath::add(report.netSalesPaise, g.taxable);
    if (g.unknown) {
      report.unknownCostLines.push_back(Total{g.name, std::nullopt, g.qty, g.taxable, 0});
      continue;
    }
    report.costOfGoodsPaise = IntMath::add(report.costOfGoodsPaise, g.cost);
    if (g.typed) report.typedCostLines.push_back(Total{g.name, std::nullopt, g.qty, g.cost, 0});
  }
  std::stable_sort(report.unknownCostLines.begin(), report.unknownCostLines.end(),
                   [](const Total& a, const Total& b) { return a.amountPaise > b.amountPaise; });

  report.salariesPaise = balanceIn(*this, "salary", range);
  for (const auto& [category, paise] : expenseTotals(range)) {
    report.expensesByCategory.emplace_back(category, paise);
  }
  report.discountsGivenPaise = balanceIn(*this, "discount_given", range);
  report.discountsReceivedPaise = -balanceIn(*this, "discount_received", range);
  report.commissionPaise = balanceIn(*this, "commission", range);
  return report;
}

namespace {

// The sale bills `condition` picks among those `bills` (the bills as "i") gives: id, number,
// date, party and the bill's row number.
std::string billRowsSql(const std::string& condition, const std::string& bills = "invoices i") {
  return "SELECT i.id, " + sql::billNumber() +
         " AS number, i.invoice_date, coalesce(p.name, '') AS party, i.rowid FROM " + bills +
         " JOIN invoice_series s ON s.id = i.series_id "
         "LEFT JOIN parties p ON p.id = i.party_id WHERE i.type = "
         "'sale' AND i.status = 'final' AND " +
         condition;
}

}  // namespace

std::vector<BillProfit> ReportQueries::billProfits(const std::string& costDate,
                                                   const std::optional<DateRange>& r,
                                                   const std::optional<std::string>& billId) const {
  if (r.has_value() == billId.has_value()) {
    throw QueryArgumentError("Bill profits need either a period or a bill id");
  }
  if (r)
    return billProfitsWhere(costDate, "i.invoice_date BETWEEN ? AND ?", {r->from, r->to}, false);
  return billProfitsWhere(costDate, "i.id = ?", {*billId}, true);
}

namespace {

// The party's bills of the period; the date is kept off the index ("+"), so that they are
// found by the party, not among every sale of the period.
const std::string kPartyBills = "i.party_id = ? AND +i.invoice_date BETWEEN ? AND ?";

}  // namespace

std::vector<BillProfit> ReportQueries::partyBillProfits(const std::string& costDate,
                                                        const DateRange& r,
                                                        const std::string& partyId) const {
  return billProfitsWhere(costDate, kPartyBills, {partyId, r.from, r.to}, true);
}

std::unordered_map<std::string, BillCostFigures> ReportQueries::partyBillFigures(
    const std::string& costDate, const DateRange& r, const std::string& partyId) const {
  return billFiguresWhere(costDate, kPartyBills, {partyId, r.from, r.to}, true);
}

std::vector<BillProfit> ReportQueries::billProfitsWhere(const std::string& costDate,
                                                        const std::string& condition,
                                                        const SqlArgs& values,
                                                        bool itemsBookOnly) const {
  std::vector<BillProfit> out;
  eachBillProfitWhere(
      costDate, condition, values, itemsBookOnly, [&out](std::size_t bills) { out.reserve(bills); },
      [&out](const RowCursor& r, std::int64_t sales, std::optional<std::int64_t> cost) {
        out.push_back(BillProfit{std::string(r.text(0)), std::string(r.text(1)),
                                 std::string(r.text(2)), std::string(r.text(3)), sales, cost});
      });
  return out;
}

std::vector<BillProfitFigures> ReportQueries::billProfitFigures(const std::string& costDate,
                                                                const DateRange& r) const {
  std::vector<BillProfitFigures> out;
  eachBillProfitWhere(
      costDate, "i.invoice_date BETWEEN ? AND ?", {r.from, r.to}, false,
      [&out](std::size_t bills) { out.reserve(bills); },
      [&out](const RowCursor& row, std::int64_t sales, std::optional<std::int64_t> cost) {
        out.push_back(BillProfitFigures{row.integer(4), sales, cost});
      });
  return out;
}

std::vector<BillProfit> ReportQueries::billProfitsOf(
    const std::vector<BillProfitFigures>& figures) const {
  std::unordered_map<std::int64_t, std::size_t> placeOf;
  std::vector<std::int64_t> billRows;
  billRows.reserve(figures.size());
  for (std::size_t i = 0; i < figures.size(); ++i) {
    placeOf.emplace(figures[i].billRow, i);
    billRows.push_back(figures[i].billRow);
  }
  // Looked up in the table's order, each bill near the one before.
  std::sort(billRows.begin(), billRows.end());
  std::string list = "[";
  for (const std::int64_t row : billRows)
    list += (list.size() == 1 ? "" : ",") + std::to_string(row);
  list += "]";
  std::vector<std::optional<BillProfit>> placed(figures.size());
  // The listed rows drive the statement, each bill found by its row number: a page costs its
  // own bills, not a pass over the period's.
  eachRow(billRowsSql("1 = 1", "json_each(?) j CROSS JOIN invoices i ON i.rowid = j.value"), {list},
          [&](const RowCursor& r) {
            const auto found = placeOf.find(r.integer(4));
            if (found == placeOf.end()) return;
            const BillProfitFigures& f = figures[found->second];
            placed[found->second] =
                BillProfit{std::string(r.text(0)), std::string(r.text(1)), std::string(r.text(2)),
                           std::string(r.text(3)), f.salesPaise,           f.costPaise};
          });
  std::vector<BillProfit> out;
  out.reserve(figures.size());
  for (auto& bill : placed)
    if (bill) out.push_back(std::move(*bill));
  return out;
}

void ReportQueries::eachBillProfitWhere(
    const std::string& costDate, const std::string& condition, const SqlArgs& values,
    bool itemsBookOnly, const std::function<void(std::size_t)>& sized,
    const std::function<void(const RowCursor&, std::int64_t, std::optional<std::int64_t>)>& use)
    const {
  const auto perBill = billFiguresWhere(costDate, condition, values, itemsBookOnly);
  if (perBill.empty()) return;
  sized(perBill.size());
  // The bills are given as they are stepped: a year's bills are never held twice.
  eachRow(billRowsSql(condition), values, [&](const RowCursor& r) {
    const auto found = perBill.find(std::string(r.text(0)));
    if (found == perBill.end()) return;
    use(r, found->second.salesPaise, found->second.costPaise);
  });
}

namespace {

// Adds a sold line to its bill's figures; a line without a cost leaves the bill's unknown.
void addSoldLine(std::unordered_map<std::string, BillCostFigures>& perBill,
                 const costing::SoldLine& line) {
  BillCostFigures& f = perBill[std::string(line.key.value_or(""))];
  f.salesPaise = IntMath::add(f.salesPaise, line.sign * line.taxablePaise);
  if (f.costPaise && line.cost.costPaise) {
    f.costPaise = IntMath::add(*f.costPaise, line.sign * *line.cost.costPaise);
  } else {
    f.costPaise.reset();
  }
}

}  // namespace

std::unordered_map<std::string, BillCostFigures> ReportQueries::heldBillFigures(
    const std::string& costDate, const costing::HeldSoldLines& lines) const {
  std::unordered_map<std::string, BillCostFigures> perBill;
  if (lines.empty()) return perBill;
  const std::vector<std::string> items = lines.items();
  const auto book = items.size() <= kItemsBookLimit
                        ? std::make_shared<const DatedBook>(loadItemsBook(costDate, items))
                        : datedBook(costDate);
  lines.cost(costing::LineCoster(*this, costDate, *book, costing::AverageRead::atFirstUse),
             [&perBill](const costing::SoldLine& line) { addSoldLine(perBill, line); });
  return perBill;
}

std::unordered_map<std::string, BillCostFigures> ReportQueries::billFiguresWhere(
    const std::string& costDate, const std::string& condition, const SqlArgs& values,
    bool itemsBookOnly) const {
  if (itemsBookOnly) {
    // A few bills: their lines are read once and held, and costed from their own items'
    // movements, not from the whole book.
    return heldBillFigures(costDate, costing::heldSoldLines(*this, "i.id", condition, values,
                                                            costing::NotesFound::byBills));
  }
  const std::string lines = costing::soldLinesSql("i.id", condition);
  if (!anyRow(lines, costing::soldLinesArgs(values))) return {};
  const auto book = datedBook(costDate);
  std::unordered_map<std::string, BillCostFigures> perBill;
  costing::eachSoldLine(*this, costing::LineCoster(*this, costDate, *book), "i.id", condition,
                        values,
                        [&perBill](const costing::SoldLine& line) { addSoldLine(perBill, line); });
  return perBill;
}

}  // namespace morvane
