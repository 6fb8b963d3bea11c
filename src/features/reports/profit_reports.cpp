// Costs and outgoings are shown as negative amounts; margins are exact integer ratios in
// basis points, rounded half away from zero.
#include "features/reports/profit_reports.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "domain/units/rounding.h"
#include "features/money/expense_categories.h"

namespace morvane {
namespace {

// Empty when the cost is unknown, so that a missing cost is never taken as zero, which would turn
// the whole sale into profit.
std::optional<std::int64_t> profitOf(const BillProfit& bill) {
  if (!bill.costPaise) return std::nullopt;
  return bill.salesPaise - *bill.costPaise;
}

// Gives the first line with the key, or null when there is none. The result points at the report's
// own line, so it is copied while the report still exists.
const SummaryLine* keyedLine(const ReportDoc& doc, std::string_view key) {
  for (const auto& line : doc.summary())
    if (line.key == key) return &line;
  return nullptr;
}

}  // namespace

ReportDoc buildProfitReport(const ReportQueries& q, const ReportParams& p,
                            const AppLocalizations& t) {
  const ProfitReport r = q.profit(p.range);
  // With net sales of 100000 and goods costing 60000, the lines read 100000, -60000 and a gross of
  // 40000.
  const std::int64_t gross = r.netSalesPaise - r.costOfGoodsPaise;
  std::vector<SummaryLine> lines = {
      {t.salesExGst(), MoneyCell{r.netSalesPaise}},
      {t.costOfGoods(), MoneyCell{-r.costOfGoodsPaise}},
      {t.grossProfit(), MoneyCell{gross}, true},
      {t.salaries(), MoneyCell{-r.salariesPaise}},
  };
  for (const auto& [category, amount] : r.expensesByCategory)
    lines.push_back({expenseCategoryLabel(t, category), MoneyCell{-amount}});
  // Discounts and commission get a line only when they are not zero, so a lookup of
  // "pl-commission" can find nothing.
  if (r.discountsGivenPaise != 0)
    lines.push_back({t.discountsGiven(), MoneyCell{-r.discountsGivenPaise}});
  if (r.discountsReceivedPaise != 0)
    lines.push_back({t.discountsReceived(), MoneyCell{r.discountsReceivedPaise}});
  if (r.commissionPaise != 0)
    lines.push_back(
        {t.plCommission(), MoneyCell{-r.commissionPaise}, false, Tone::normal, "pl-commission"});
  // The net comes from the query result, not from adding up the lines above, so a new line here
  // does not change it by itself.
  const std::int64_t net = r.netProfitPaise();
  // The label carries the sign: a net of -5000 is shown as a loss of 5000, and zero counts as
  // profit. Both branches use one key, so the year-end report finds the line either way.
  if (net < 0)
    lines.push_back({t.netLoss(), MoneyCell{-net}, true, Tone::bad, "net-profit"});
  else
    lines.push_back({t.netProfit(), MoneyCell{net}, true, Tone::good, "net-profit"});

  ReportSection unknown{t.secUnknownCost(), {t.colItem(), t.colQty(), t.salesExGst()}};
  for (const auto& line : r.unknownCostLines)
    unknown.rows.push_back(
        {TextCell{line.label}, QtyCell{line.count}, MoneyCell{line.amountPaise}});
  ReportSection typed{t.secTypedCost(), {t.colItem(), t.colQty(), t.costOfGoods()}};
  for (const auto& line : r.typedCostLines)
    typed.rows.push_back({TextCell{line.label + " (" + t.typedMark() + ")"}, QtyCell{line.count},
                          MoneyCell{line.amountPaise}});
  std::vector<std::string> notes;
  // The rows are tested here, before the sections are moved away below. An empty section is still
  // handed over, but without its note.
  if (!unknown.rows.empty()) notes.push_back(t.unknownCostNote());
  if (!typed.rows.empty()) notes.push_back(t.typedCostNote());
  return ReportDoc(reportTitle("profit", t), p.periodLabel, std::move(lines),
                   {std::move(unknown), std::move(typed)}, std::move(notes));
}

namespace {

// Takes the bare amounts, so that the sort and the totals work alike on full bills and on figures
// without texts.
std::optional<std::int64_t> profitOf(std::int64_t sales, const std::optional<std::int64_t>& cost) {
  if (!cost) return std::nullopt;
  return sales - *cost;
}

// Lowest profit first, the bills without a known cost last; equal ones keep their order.
template <class Bill>
void lowestProfitFirst(std::vector<Bill>& bills) {
  std::stable_sort(bills.begin(), bills.end(), [](const Bill& a, const Bill& b) {
    const auto pa = profitOf(a.salesPaise, a.costPaise);
    const auto pb = profitOf(b.salesPaise, b.costPaise);
    // Two unknown costs compare as equal, which a sort's ordering must allow. Profits of 500,
    // unknown and -200 come out as -200, 500, unknown.
    if (!pa || !pb) return pa.has_value() && !pb.has_value();
    return *pa < *pb;
  });
}

// The cells follow the column order set in billProfitReport, so the two change together. A bill
// without a cost shows a short text in place of the cost and a blank profit.
std::vector<Cell> billProfitCells(const AppLocalizations& t, const BillProfit& bill) {
  const auto billProfit = profitOf(bill);
  return {TextCell{bill.number},
          DateCell{bill.date},
          TextCell{bill.party.empty() ? t.walkIn() : bill.party},
          MoneyCell{bill.salesPaise},
          bill.costPaise ? Cell(MoneyCell{*bill.costPaise}) : Cell(TextCell{t.costUnknownShort()}),
          billProfit ? Cell(MoneyCell{*billProfit}) : Cell(TextCell{""}),
          PercentCell{bill.marginBp()}};
}

// What the summary shows of the bills.
struct BillProfitTotals {
  // Counts the bills without a known cost too, unlike the sales, profit and losses below.
  std::int64_t bills = 0;
  std::int64_t sales = 0;
  std::int64_t profit = 0;
  std::int64_t losses = 0;
  // Set once a bill had no known cost; it brings the note that explains the gap.
  bool uncosted = false;

  // Bills of 1000 costing 700, 500 of unknown cost and 200 costing 260 give 3 bills, sales of
  // 1200, a profit of 240 and 1 loss. Leaving the 500 out of the sales keeps the margin a ratio
  // over the same bills.
  void add(std::int64_t salesPaise, const std::optional<std::int64_t>& costPaise) {
    ++bills;
    const auto billProfit = profitOf(salesPaise, costPaise);
    if (!billProfit) {
      uncosted = true;
      return;
    }
    sales += salesPaise;
    profit += *billProfit;
    if (*billProfit < 0) ++losses;
  }
};

// The list held whole: a year's bills are kept packed, not as cells, and searched there.
std::shared_ptr<const PackedRows> heldBillProfits(const ReportQueries& q, const ReportParams& p,
                                                  const AppLocalizations& t,
                                                  BillProfitTotals& totals) {
  std::vector<BillProfit> bills = q.billProfits(p.range.to, p.range);
  lowestProfitFirst(bills);
  auto rows = std::make_shared<PackedRows>();
  for (const auto& bill : bills) {
    totals.add(bill.salesPaise, bill.costPaise);
    rows->add(billProfitCells(t, bill));
  }
  return rows;
}

// A download's or a screen's list: each bill's figures are kept in the list's order, and the
// bills' texts are read a page at a time as the file is written or the screen shows them.
std::shared_ptr<const RowPages> pagedBillProfits(const ReportQueries& q, const ReportParams& p,
                                                 const AppLocalizations& t, std::size_t pageBills,
                                                 BillProfitTotals& totals) {
  // Figures for the whole period are read at once, because the order and the totals need every
  // bill before the first page can be made.
  auto figures =
      std::make_shared<std::vector<BillProfitFigures>>(q.billProfitFigures(p.range.to, p.range));
  lowestProfitFirst(*figures);
  for (const auto& bill : *figures) totals.add(bill.salesPaise, bill.costPaise);
  std::vector<std::size_t> pageRows;
  // 2500 bills at 1000 a page give pages of 1000, 1000 and 500. pageBills must be above zero, or
  // this loop would never move on.
  for (std::size_t first = 0; first < figures->size(); first += pageBills)
    pageRows.push_back(std::min(pageBills, figures->size() - first));
  const auto source = p.pageSource(q);
  // The function kept here runs after this one has returned, so it holds its own source, texts and
  // share of the figures and captures nothing by reference.
  return std::make_shared<const RowPages>(
      std::move(pageRows), [source, t, pageBills,
                            figures = std::shared_ptr<const std::vector<BillProfitFigures>>(
                                figures)](std::size_t page, PackedRows& into) {
        const auto first = figures->begin() + static_cast<std::ptrdiff_t>(page * pageBills);
        // The last page may be short: with 2500 bills, page 2 runs from 2000 to 2500, not to 3000.
        const auto last = figures->begin() + static_cast<std::ptrdiff_t>(
                                                 std::min(figures->size(), (page + 1) * pageBills));
        // The rows keep the sorted order only if the bills come back in the order of the figures
        // passed in.
        for (const BillProfit& bill : source->billProfitsOf({first, last}))
          into.add(billProfitCells(t, bill));
      });
}

}  // namespace

ReportDoc buildBillProfitReport(const ReportQueries& q, const ReportParams& p,
                                const AppLocalizations& t) {
  return billProfitReport(q, p, t, 1000);
}

ReportDoc billProfitReport(const ReportQueries& q, const ReportParams& p, const AppLocalizations& t,
                           std::size_t pageBills) {
  ReportSection s{t.secBills(),
                  {t.colNumber(), t.date(), t.colParty(), t.salesExGst(), t.costOfGoods(),
                   t.colProfit(), t.colMargin()}};
  BillProfitTotals totals;
  // Either way the totals are filled before the return, even when the rows are read later, so the
  // summary below must come after this.
  if (p.pagesRows()) {
    s.paged = pagedBillProfits(q, p, t, pageBills, totals);
  } else {
    s.packed = heldBillProfits(q, p, t, totals);
  }
  const std::int64_t sales = totals.sales;
  const std::int64_t profit = totals.profit;
  // Profit less sales is the cost already negated: 240 - 1200 = -960, the costs of 700 and 260
  // together.
  std::vector<SummaryLine> lines = {
      {t.billsLabel(), NumberCell{totals.bills}},
      {t.salesExGst(), MoneyCell{sales}},
      {t.costOfGoods(), MoneyCell{profit - sales}},
      {t.grossProfit(), MoneyCell{profit}, true, profit < 0 ? Tone::bad : Tone::good,
       "bill-profit-total"},
  };
  // Guards the division. A profit of 240 on sales of 1200 gives 2000 basis points, which is 20%.
  if (sales != 0)
    lines.push_back({t.averageMargin(), PercentCell{mulDivRoundAway(profit, 10000, sales)}});
  if (totals.losses > 0)
    lines.push_back({t.lossBills(), NumberCell{totals.losses}, false, Tone::bad, "loss-bills"});
  std::vector<std::string> notes = {t.billProfitNote()};
  if (totals.uncosted) notes.push_back(t.unknownCostNote());
  return ReportDoc(reportTitle("bill-profit", t), p.periodLabel, std::move(lines), {std::move(s)},
                   std::move(notes));
}

ReportDoc buildYearEndReport(const ReportQueries& q, const ReportParams& p,
                             const AppLocalizations& t) {
  // Finds each builder by its catalogue key, which must exist there, and gives it this report's
  // own period.
  const auto run = [&](std::string_view key) { return reportDef(key)->build(q, p, t); };
  const ReportDoc profit = run("profit");
  const ReportDoc position = run("position");
  const ReportDoc stock = run("stock");
  const ReportDoc ageing = run("ageing");

  std::vector<SummaryLine> lines;
  // Copies the line, and skips a key the report does not have.
  const auto take = [&](const ReportDoc& doc, std::string_view key) {
    if (const SummaryLine* line = keyedLine(doc, key)) lines.push_back(*line);
  };
  take(profit, "net-profit");
  take(position, "pos-owners");
  take(stock, "stock-value");
  take(ageing, "youll-get");
  // Taken by its place and not by a key, so the ageing summary must hold at least two lines and
  // keep this one second.
  lines.push_back(ageing.summary().at(1));

  std::vector<ReportSection> sections;
  // The profit report's summary lines become the rows of a section here; its own sections are left
  // out.
  ReportSection pl{t.rProfit(), {t.colDetails(), t.amount()}};
  for (const auto& line : profit.summary()) pl.rows.push_back({TextCell{line.label}, line.value});
  sections.push_back(std::move(pl));
  for (const auto& section : position.sections()) sections.push_back(section);
  // Only the last of the stock sections is taken.
  if (!stock.sections().empty()) sections.push_back(stock.sections().back());
  // Each section is copied, since its title is changed to start with the report's name.
  for (ReportSection section : ageing.sections()) {
    section.title = t.rAgeing() + ": " + section.title;
    sections.push_back(std::move(section));
  }

  // Notes keep their first place and appear once, even when two reports give the same text. The
  // ageing report's notes are not taken.
  std::vector<std::string> notes;
  for (const ReportDoc* doc : {&profit, &position, &stock})
    for (const auto& note : doc->notes())
      if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
  return ReportDoc(reportTitle("year-end", t), p.periodLabel, std::move(lines), std::move(sections),
                   std::move(notes));
}

}  // namespace morvane
