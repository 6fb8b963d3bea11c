// Every figure is worked out in paise, whole counts and basis points; the change against
// the comparison period is rounded half away from zero.
#include "features/reports/sales_reports.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>

#include "data/local/row_cursor.h"
#include "data/repositories/queries/product_line.h"
#include "data/repositories/reports/register_bills.h"
#include "domain/units/rounding.h"

namespace morvane {
namespace {

// A text that is not an ISO date gives an invalid QDate instead of an exception, so previousRange
// counts on both ends of its range being complete dates.
QDate dateOf(const std::string& text) {
  return QDate::fromString(QString::fromStdString(text), Qt::ISODate);
}

std::string textOf(QDate date) { return date.toString(Qt::ISODate).toStdString(); }

// Cuts the text by position, so "2025-04-05" becomes "05/04/2025". A text of any other length
// comes back as it is, which also keeps substr from starting past its end.
std::string shown(const std::string& date) {
  if (date.size() != 10) return date;
  return date.substr(8, 2) + "/" + date.substr(5, 2) + "/" + date.substr(0, 4);
}

// Any mode other than "upi" and "bank" is called cash, so two stored modes can end up with the
// same label.
std::string modeLabel(const AppLocalizations& t, const std::string& mode) {
  if (mode == "upi") return t.upi();
  if (mode == "bank") return t.bank();
  return t.cash();
}

std::string withCount(const std::string& label, std::int64_t count) {
  return label + " (" + std::to_string(count) + ")";
}

// Biggest total first; equal totals keep the order the query gave.
std::vector<Total> biggestFirst(std::vector<Total> totals) {
  // The list was taken by value, so sorting it leaves the report's own totals in the order they
  // were read.
  std::stable_sort(totals.begin(), totals.end(),
                   [](const Total& a, const Total& b) { return a.amountPaise > b.amountPaise; });
  return totals;
}

// What the register's bills bring in and leave owing, returns taken off.
struct RegisterMoney {
  // Both sums take each bill times its sign(), so a sale paid 1,000 and a return paid back 200
  // leave 800 here.
  std::int64_t paidPaise = 0;
  std::int64_t duePaise = 0;
};

// Holds the report by reference, so it must not outlive the SalesReport it was made with;
// registerDoc keeps both as locals and passes the Side down only.
struct Side {
  bool purchases;
  const SalesReport& report;
  std::int64_t previousNetPaise;  // of the period compared with
};

// The walk-in flag counts only on the sales side; a supplier's name is given as it stands, even
// when empty. A walk-in who left a name keeps it, with the walk-in words after it in brackets.
std::string partyOf(const AppLocalizations& t, const SaleTransaction& s, bool purchases) {
  if (purchases || !s.walkIn) return s.party;
  if (s.party.empty()) return t.walkIn();
  return s.party + " (" + t.walkIn() + ")";
}

std::string paidBy(const AppLocalizations& t, const SaleTransaction& s) {
  std::vector<std::string> labels;
  for (const auto& [mode, amount] : s.paidByMode) {
    // A mode with nothing paid in it is not named, so a bill paid in no mode at all gives an empty
    // text.
    if (amount == 0) continue;
    const std::string label = modeLabel(t, mode);
    // Different modes can share one label (see modeLabel), so a label already taken is passed
    // over: a bill paid in "cash" and in an unlisted mode says cash once.
    if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
  }
  std::string text;
  for (const auto& label : labels) text += (text.empty() ? "" : ", ") + label;
  return text;
}

// One row a bill of the register, packed as the bills are read; `money` sums what they were
// paid and still owe, and `report` is the period's summary read in the same pass.
ReportSection registerSection(const AppLocalizations& t, const ReportQueries& q,
                              const ReportParams& p, bool purchases, RegisterMoney& money,
                              SalesReport& report) {
  ReportSection s;
  s.title = purchases ? t.rPurchaseTransactions() : t.rSaleTransactions();
  // The seven headers stand in the order of the cells packed for each bill below; a column added
  // to one must be added to the other at the same place.
  s.headers = {t.date(),      t.colNumber(), t.colParty(),     t.colType(),
               t.colPaidBy(), t.total(),     t.colBalanceDue()};
  s.searchable = true;
  auto rows = std::make_shared<PackedRows>();
  const std::string returnType = purchases ? t.returnToSupplier() : t.customerReturn();
  const std::string billType = purchases ? t.typePurchase() : t.typeSale();
  // The callback gets one bill at a time, so only the packed rows and the two sums are kept here.
  // The sums are added to and never reset, so the caller must hand in a fresh RegisterMoney.
  report = readRegister(q, p.range, p.saleFilter, purchases, [&](const SaleTransaction& bill) {
    money.paidPaise += bill.sign() * bill.paidPaise;
    money.duePaise += bill.sign() * (bill.owedPaise - bill.paidPaise);
    // The cells take the bill's amounts without its sign; the type cell is what tells a return
    // from a bill.
    rows->add({DateCell{bill.date}, CodeCell{bill.number}, TextCell{partyOf(t, bill, purchases)},
               TextCell{bill.isReturn() ? returnType : billType}, TextCell{paidBy(t, bill)},
               MoneyCell{bill.totalPaise}, MoneyCell{bill.owedPaise - bill.paidPaise}},
              bill.id);
  });
  s.packed = std::move(rows);
  s.packedBills = true;
  return s;
}

// Every product's units and their sizes, all that its stock text is made from, without the
// rest of its row: a shop's whole list of products is read for them.
std::unordered_map<std::string, Item> productUnits(const ReportQueries& q) {
  std::unordered_map<std::string, Item> out;
  // The column numbers used in the callback follow the order of this SELECT, so a column put in
  // the middle shifts every number after it.
  q.database().forEachRow(
      "SELECT id, kind, unit, base_unit, base_size_milli, mid_unit, mid_size_milli FROM items", {},
      [&out](const RowCursor& r) {
        // Copies the column into a string of its own, since the item lives on after the row has
        // been read; a null column stays an empty optional.
        const auto text = [&r](int column) {
          const auto value = r.optText(column);
          return value ? std::optional<std::string>(*value) : std::nullopt;
        };
        Item item;
        item.id = r.text(0);
        item.kind = r.text(1);
        item.unit = r.text(2);
        item.baseUnit = text(3);
        item.baseSizeMilli = r.optInteger(4);
        item.midUnit = text(5);
        item.midSizeMilli = r.optInteger(6);
        // The id is copied out first, so that the map's key does not depend on an item which the
        // same call moves away.
        std::string id = item.id;
        out.emplace(std::move(id), std::move(item));
      });
  return out;
}

ReportSection productsSection(const AppLocalizations& t, const ReportQueries& q, const Side& side) {
  const auto products = productUnits(q);
  ReportSection s;
  s.title = t.secProducts();
  s.headers = {t.colItem(), t.colQty(), side.purchases ? t.gstPaid() : t.colGst(), t.total()};
  for (const auto& line : biggestFirst(side.report.byProduct)) {
    // For a product, count is a quantity and not a number of bills. The plain quantity cell stays
    // when the line has no item id or its item is not in the items table; otherwise the product's
    // own units put it into words.
    Cell qty = QtyCell{line.count};
    if (line.itemId)
      if (const auto it = products.find(*line.itemId); it != products.end())
        qty = TextCell{ProductLine(it->second).stockText(line.count)};
    s.rows.push_back(
        {TextCell{line.label}, qty, MoneyCell{line.taxPaise}, MoneyCell{line.amountPaise}});
  }
  return s;
}

// name column, bills, [GST,] total
ReportSection countsSection(std::string title, std::vector<std::string> headers,
                            const std::vector<Total>& totals, bool withGst,
                            const std::function<std::string(const Total&)>& name) {
  ReportSection s;
  s.title = std::move(title);
  s.headers = std::move(headers);
  for (const auto& total : biggestFirst(totals)) {
    std::vector<Cell> row = {TextCell{name(total)}, NumberCell{total.count}};
    // The tax cell sits between the count and the total, so callers pass four headers when withGst
    // is true and three when it is false.
    if (withGst) row.push_back(MoneyCell{total.taxPaise});
    row.push_back(MoneyCell{total.amountPaise});
    s.rows.push_back(std::move(row));
  }
  return s;
}

std::vector<SummaryLine> registerSummary(const AppLocalizations& t, const Side& side,
                                         const RegisterMoney& money,
                                         const DateRange& previousPeriod) {
  const SalesReport& r = side.report;
  const std::int64_t received = money.paidPaise;
  const std::int64_t pending = money.duePaise;
  // Starts the key of each main line, giving for example "sales-received" or "purchases-paid"; the
  // further lines from the bill count down have no key.
  const std::string key = side.purchases ? "purchases-" : "sales-";
  std::vector<SummaryLine> lines;
  lines.push_back({side.purchases ? t.totalPurchases() : t.totalSales(),
                   MoneyCell{r.netTotalPaise()}, true, Tone::normal, key + "total"});
  lines.push_back({side.purchases ? t.paid() : t.received(), MoneyCell{received}, false,
                   Tone::normal, key + (side.purchases ? "paid" : "received")});
  // One paisa still due is enough for the bad tone; zero, or a balance that returns have pushed
  // below zero, stays normal.
  lines.push_back({t.colBalanceDue(), MoneyCell{pending}, false,
                   pending >= 1 ? Tone::bad : Tone::normal, key + "pending"});
  const std::int64_t before = side.previousNetPaise;
  // A change needs a positive base: with nothing sold before, or returns equal to or above the
  // sales, there is no line at all instead of a division by zero or a misleading sign.
  if (before > 0) {
    // In basis points: 125,000 paise now against 100,000 before is 25,000 * 10,000 / 100,000 =
    // 2,500, that is 25%. A fall to 80,000 gives -2,000.
    const std::int64_t change = mulDivRoundAway(r.netTotalPaise() - before, 10000, before);
    // Buying more or less is neither good nor bad, so purchases stay neutral. For sales an
    // unchanged total counts as good.
    const Tone tone = side.purchases               ? Tone::normal
                      : r.netTotalPaise() < before ? Tone::bad
                                                   : Tone::good;
    lines.push_back({t.rChangeFrom(periodWords(t, previousPeriod)), PercentCell{change}, false,
                     tone, key + "change"});
  }
  lines.push_back({t.billsLabel(), NumberCell{r.billCount}});
  // Without returns these two lines would only repeat the total, so they are left out; the returns
  // are negated to read as an amount taken off the line above.
  if (r.returnsCount > 0) {
    lines.push_back({t.rBillsBeforeReturns(), MoneyCell{r.totalPaise}});
    lines.push_back(
        {withCount(side.purchases ? t.returnsToSupplier() : t.customerReturns(), r.returnsCount),
         MoneyCell{-r.returnsTotalPaise}});
  }
  lines.push_back({t.taxableValue(), MoneyCell{r.netTaxablePaise()}});
  lines.push_back({side.purchases ? t.gstPaid() : t.gstTotal(), MoneyCell{r.netTaxPaise()}});
  if (r.cancelledCount > 0)
    lines.push_back({withCount(t.cancelledBills(), r.cancelledCount), MoneyCell{r.cancelledPaise}});
  return lines;
}

ReportDoc registerDoc(const ReportQueries& q, const ReportParams& p, const AppLocalizations& t,
                      bool purchases) {
  const std::string type = purchases ? "purchase" : "sale";
  RegisterMoney money;
  SalesReport report;
  std::vector<ReportSection> sections;
  // Must come first: reading the register is what fills `money` and `report`, and the later
  // sections and the summary are all made from them.
  sections.push_back(registerSection(t, q, p, purchases, money, report));
  const DateRange before = previousRange(p.range);
  // The earlier period is read with the same filter, so that like is compared with like; only its
  // net total is needed, not its bills.
  const Side side{purchases, report, netSalesTotal(q, before, p.saleFilter, type)};
  if (purchases) {
    sections.push_back(countsSection(t.secSuppliers(),
                                     {t.colParty(), t.billsLabel(), t.gstPaid(), t.total()},
                                     report.byParty, true, [](const Total& s) { return s.label; }));
    sections.push_back(productsSection(t, q, side));
  } else {
    ReportSection days;
    days.title = t.secByDay();
    days.headers = {t.date(), t.billsLabel(), t.colGst(), t.total()};
    std::vector<Total> byDay = report.byDay;
    // Days run in calendar order, not biggest first like the other sections. Dates written
    // yyyy-MM-dd sort the same as text as they do as dates.
    std::sort(byDay.begin(), byDay.end(),
              [](const Total& a, const Total& b) { return a.label < b.label; });
    for (const auto& day : byDay)
      days.rows.push_back({DateCell{day.label}, NumberCell{day.count}, MoneyCell{day.taxPaise},
                           MoneyCell{day.amountPaise}});
    sections.push_back(std::move(days));
    sections.push_back(productsSection(t, q, side));
    sections.push_back(countsSection(
        t.secCustomers(), {t.colParty(), t.billsLabel(), t.total()}, report.byParty, false,
        [&t](const Total& c) { return c.label.empty() ? t.walkIn() : c.label; }));
    sections.push_back(countsSection(
        t.secPeople(), {t.colPerson(), t.billsLabel(), t.total()}, report.byPerson, false,
        [&t](const Total& c) { return c.label.empty() ? t.notRecorded() : c.label; }));
    sections.push_back(countsSection(t.secCounters(), {t.colCounter(), t.billsLabel(), t.total()},
                                     report.byCounter, false, [](const Total& c) {
                                       // Only the part after the first dash is shown: "A1-Front"
                                       // gives "Front" and "A1-Front-2" gives "Front-2". A label
                                       // without a dash is shown whole.
                                       const auto dash = c.label.find('-');
                                       return dash == std::string::npos ? c.label
                                                                        : c.label.substr(dash + 1);
                                     }));
  }
  const ReportDef* def = reportDef(purchases ? "purchases" : "sales");
  return ReportDoc(def->title(t), p.periodLabel, registerSummary(t, side, money, before),
                   std::move(sections), {});
}

// In one read of the business, so that the register's pages and its totals see the same bills.
ReportDoc buildRegister(const ReportQueries& q, const ReportParams& p, const AppLocalizations& t,
                        bool purchases) {
  return q.database().read([&] { return registerDoc(q, p, t, purchases); });
}

}  // namespace

DateRange previousRange(const DateRange& range) {
  const QDate from = dateOf(range.from);
  const QDate to = dateOf(range.to);
  // Only the start is tested, so a month still running counts as a month too: 1 to 15 April is
  // compared with 1 to 15 March.
  if (from.day() == 1) {
    // Both end months count: 1 January to 31 March gives 2 + 1 = 3 months, so the start moves to 1
    // October.
    const int months = (to.year() - from.year()) * 12 + (to.month() - from.month()) + 1;
    const QDate start = from.addMonths(-months);
    // Moves the first of the end month, so that a short target month cannot alter the day before
    // it is worked out below.
    const QDate endMonth = QDate(to.year(), to.month(), 1).addMonths(-months);
    const bool lastDay = to.day() == to.daysInMonth();
    // The whole of April, ending on the 30th, is compared with March up to the 31st. An end that
    // is not a month's last day keeps its number where it can: 1 to 30 March 2025 goes back to 1
    // to 28 February.
    const int day = lastDay ? endMonth.daysInMonth() : std::min(to.day(), endMonth.daysInMonth());
    return {textOf(start), textOf(QDate(endMonth.year(), endMonth.month(), day))};
  }
  // Both ends are included: 10 to 16 April is 7 days, so the earlier range is 3 to 9 April and
  // ends the day before this one starts.
  const qint64 days = from.daysTo(to) + 1;
  return {textOf(from.addDays(-days)), textOf(from.addDays(-1))};
}

std::string periodWords(const AppLocalizations& t, const DateRange& range) {
  if (range.from == range.to) return shown(range.from);
  return t.periodRange(shown(range.from), shown(range.to));
}

ReportDoc buildCounterReport(const ReportQueries& q, const ReportParams& p,
                             const AppLocalizations& t) {
  // All figures come from this one closing, narrowed by p.createdBy as well as by the period.
  const CounterClosing closing = q.counterClosing(p.range, p.createdBy);
  const auto amount = [](const std::map<std::string, std::int64_t>& byMode,
                         const std::string& mode) {
    // A mode without an entry counts as zero; find leaves the map as it is, where [] would need to
    // add one.
    const auto it = byMode.find(mode);
    return it == byMode.end() ? std::int64_t{0} : it->second;
  };
  // Sets both which modes get a line and their order, whatever order the maps hold them in.
  constexpr std::array<const char*, 3> kModes = {"cash", "upi", "bank"};
  std::vector<SummaryLine> lines;
  lines.push_back({t.billsLabel(), NumberCell{closing.bills}});
  lines.push_back({t.totalSales(), MoneyCell{closing.salesPaise}, true});
  for (const char* mode : kModes)
    lines.push_back(
        {t.moneyIn() + ": " + modeLabel(t, mode), MoneyCell{amount(closing.moneyIn, mode)}});
  // Money in is listed for every mode even at zero, but money out only where some went out.
  for (const char* mode : kModes)
    if (const std::int64_t out = amount(closing.moneyOut, mode); out != 0)
      lines.push_back({t.moneyOut() + ": " + modeLabel(t, mode), MoneyCell{out}});
  lines.push_back({t.cashToHandOver(), MoneyCell{closing.cashToHandOverPaise()}, true, Tone::normal,
                   "cash-to-hand-over"});
  // A person's label is used as it stands, without the "not recorded" words that the sales
  // register puts in place of an empty one.
  ReportSection people =
      countsSection(t.secPeople(), {t.colPerson(), t.billsLabel(), t.total()}, closing.byPerson,
                    false, [](const Total& c) { return c.label; });
  return ReportDoc(reportDef("counter")->title(t), p.periodLabel, std::move(lines),
                   {std::move(people)}, {});
}

ReportDoc buildSalesReport(const ReportQueries& q, const ReportParams& p,
                           const AppLocalizations& t) {
  return buildRegister(q, p, t, false);
}

// The purchase side has suppliers and products as its only sections after the register; the
// sections by day, person and counter belong to sales.
ReportDoc buildPurchasesReport(const ReportQueries& q, const ReportParams& p,
                               const AppLocalizations& t) {
  return buildRegister(q, p, t, true);
}

}  // namespace morvane
