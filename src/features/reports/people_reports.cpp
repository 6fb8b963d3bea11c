// Money in paise and counts as whole numbers throughout; an incentive is the exact
// integer share of the sales, rounded half away from zero (SalesmanTotal::incentivePaise).
#include "features/reports/people_reports.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "core/time/business_date.h"
#include "data/repositories/queries/queries.h"
#include "domain/billing/bill_fields.h"
#include "domain/loyalty/loyalty_settings.h"
#include "features/money/expense_categories.h"

namespace morvane {
namespace {

// Lays out the reports on salesmen, commission, goods by bill field, bill changes, staff pay,
// expenses and loyalty points. A builder fetches its rows, writes a row of cells for each, adds up
// its totals and returns them as the summary lines of a ReportDoc. The builders share no state and
// can run in any order. Cells are matched to headers by position alone, so the two lists must
// change together. Missing values become blank cells or a short text instead of zero, so that
// unknown is not read as nothing; the dates of edits and cancellations follow this too.
std::string dayOf(const std::optional<DateTime>& moment) {
  return moment ? BusinessDate::of(*moment) : std::string();
}

// One layout serves both the list of all edited bills and the part edited after filing. It takes
// pointers to avoid copying bills, and the records they point to must outlive the call.
ReportSection editedSection(const AppLocalizations& t, std::string title,
                            const std::vector<const EditedBill*>& bills) {
  ReportSection s{std::move(title),
                  {t.date(), t.colBillNo(), t.colParty(), t.bhFirstTotal(), t.bhNowTotal(),
                   t.bhVersion(), t.bhEditedOn(), t.bhEditedBy()}};
  // A first total that was not kept gives a blank cell, since 0 would read as a bill that began at
  // nothing.
  for (const EditedBill* bill : bills)
    s.rows.push_back(
        {DateCell{bill->date}, TextCell{bill->number}, TextCell{bill->party},
         bill->firstTotalPaise ? Cell(MoneyCell{*bill->firstTotalPaise}) : Cell(TextCell{""}),
         MoneyCell{bill->totalPaise}, NumberCell{bill->version}, TextCell{dayOf(bill->editedAt)},
         TextCell{bill->editedBy}});
  return s;
}

}  // namespace

ReportDoc buildSalesmenReport(const ReportQueries& q, const ReportParams& p,
                              const AppLocalizations& t) {
  const std::vector<SalesmanTotal> totals = q.salesBySalesman(p.range);
  ReportSection s{t.rSalesmen(),
                  {t.salesman(), t.billsLabel(), t.salesExGst(), t.colProfit(), t.colIncentive()}};
  std::int64_t bills = 0;
  std::int64_t sales = 0;
  std::int64_t incentive = 0;
  for (const auto& man : totals) {
    bills += man.bills;
    sales += man.salesPaise;
    // The share is optional. Without one the cell stays blank and the total is not touched, which
    // keeps "no incentive set" apart from an incentive of 0.
    const std::optional<std::int64_t> share = man.incentivePaise();
    if (share) incentive += *share;
    // A row without a staff id gathers the sales that have no salesman and is labelled so. Profit
    // is sales less cost, such as 90000 - 65000 = 25000; when the cost is unknown a short text
    // takes its place.
    s.rows.push_back({TextCell{man.staffId ? man.name : t.noSalesman()}, NumberCell{man.bills},
                      MoneyCell{man.salesPaise},
                      man.costPaise ? Cell(MoneyCell{man.salesPaise - *man.costPaise})
                                    : Cell(TextCell{t.costUnknownShort()}),
                      share ? Cell(MoneyCell{*share}) : Cell(TextCell{""})});
  }
  std::vector<SummaryLine> lines = {{t.billsLabel(), NumberCell{bills}},
                                    {t.salesExGst(), MoneyCell{sales}, true}};
  // The incentive line is left out when the shares add up to nothing.
  if (incentive > 0)
    lines.push_back(
        {t.colIncentive(), MoneyCell{incentive}, false, Tone::normal, "salesmen-incentive"});
  return ReportDoc(reportTitle("salesmen", t), p.periodLabel, std::move(lines), {std::move(s)},
                   {t.salesmenNote()});
}

ReportDoc buildCommissionReport(const ReportQueries& q, const ReportParams& p,
                                const AppLocalizations& t) {
  const std::vector<CommissionTotal> totals = q.commissions(p.range);
  ReportSection s{
      t.rCommission(),
      {t.colParty(), t.billsLabel(), t.salesExGst(), t.colCommission(), t.colYoullGive()}};
  std::int64_t bills = 0;
  std::int64_t earned = 0;
  for (const auto& referrer : totals) {
    bills += referrer.bills;
    earned += referrer.earnedPaise;
    // A negative balance is what we owe the referrer: -4500 shows 4500. A zero or positive balance
    // shows 0, because nothing is due to them.
    const std::int64_t owed = referrer.balancePaise < 0 ? -referrer.balancePaise : 0;
    s.rows.push_back({TextCell{referrer.name}, NumberCell{referrer.bills},
                      MoneyCell{referrer.salesPaise}, MoneyCell{referrer.earnedPaise},
                      MoneyCell{owed}});
  }
  std::vector<SummaryLine> lines = {
      {t.billsLabel(), NumberCell{bills}},
      {t.colCommission(), MoneyCell{earned}, true, Tone::normal, "commission-earned"}};
  return ReportDoc(reportTitle("commission", t), p.periodLabel, std::move(lines), {std::move(s)},
                   {t.commissionNote()});
}

ReportDoc buildByFieldReport(const ReportQueries& q, const ReportParams& p,
                             const AppLocalizations& t) {
  // Without a chosen field the query is not run, and the report comes out with no sections and
  // zero totals.
  const std::vector<FieldGoods> goods =
      p.fieldKey ? q.goodsByField(p.range, *p.fieldKey) : std::vector<FieldGoods>{};
  std::vector<std::string> values;
  // Maps a raw field value to the index of its section. An index stays valid when sections grows,
  // while a pointer or reference to a section could be left dangling by push_back.
  std::map<std::string, std::size_t> sectionOf;
  std::vector<ReportSection> sections;
  std::int64_t sales = 0;
  // Points into p, or is null when no field is given; it serves only to turn raw values into
  // headings.
  const BillField* field = p.field ? &*p.field : nullptr;
  for (const auto& row : goods) {
    // sections.size() is the index the new section is about to get. The first value gets 0; when
    // it comes again, emplace keeps the old entry, added is false and the row joins section 0.
    // Rows of one value therefore need not be adjacent, and sections stand in order of first
    // appearance. Grouping goes by the raw value, so two values with the same displayed text stay
    // apart.
    auto [it, added] = sectionOf.emplace(row.value, sections.size());
    if (added)
      sections.push_back({BillFields::display(field, row.value),
                          {t.colItem(), t.qty(), t.unit(), t.salesExGst()}});
    sections[it->second].rows.push_back({TextCell{row.name}, QtyCell{row.qtyMilli},
                                         TextCell{row.unit}, MoneyCell{row.taxablePaise}});
    sales += row.taxablePaise;
  }
  // There is one section per distinct value, so their number is the count of values.
  std::vector<SummaryLine> lines = {
      {t.rByFieldValues(), NumberCell{static_cast<std::int64_t>(sections.size())}},
      {t.salesExGst(), MoneyCell{sales}, true}};
  return ReportDoc(reportTitle("by-field", t), p.periodLabel, std::move(lines), std::move(sections),
                   {t.rByFieldNote()});
}

ReportDoc buildBillHistoryReport(const ReportQueries& q, const ReportParams& p,
                                 const AppLocalizations& t) {
  const std::vector<EditedBill> edited = q.editedBills(p.range);
  const std::vector<CancelledBill> cancelled = q.cancelledBills(p.range);
  const std::vector<FiledMonth> filed = q.filedMonths(p.range);
  // Both lists point into edited, which is const and lives until the function ends, so the
  // pointers stay valid while the sections are built.
  std::vector<const EditedBill*> all;
  std::vector<const EditedBill*> afterFiling;
  for (const auto& bill : edited) {
    all.push_back(&bill);
    // A bill edited after filing is in both lists, so it appears in two tables and in two of the
    // counts; the counts are not meant to be added together.
    if (bill.afterFiling) afterFiling.push_back(&bill);
  }
  // The cast is needed because brace initialisation rejects the narrowing from size_t to a signed
  // 64-bit number.
  const auto count = [](std::size_t n) { return NumberCell{static_cast<std::int64_t>(n)}; };
  // The lines stand in the same order as the sections below. The count after filing turns to the
  // bad tone as soon as there is one such bill.
  std::vector<SummaryLine> lines = {
      {t.bhEdited(), count(all.size()), false, Tone::normal, "bh-edited"},
      {t.bhAfterFiling(), count(afterFiling.size()), false,
       afterFiling.empty() ? Tone::normal : Tone::bad, "bh-after-filing"},
      {t.bhFiledMonths(), count(filed.size()), false, Tone::normal, "bh-filed"},
      {t.bhCancelledBills(), count(cancelled.size()), false, Tone::normal, "bh-cancelled"},
  };

  std::vector<ReportSection> sections;
  sections.push_back(editedSection(t, t.bhEdited(), all));
  sections.push_back(editedSection(t, t.bhAfterFiling(), afterFiling));
  ReportSection months{
      t.bhFiledMonths(),
      {t.bhMonth(), t.bhReturn(), t.bhFiledOn(), "ARN", t.billsLabel(), t.totalSales()}};
  // Any return type other than "gstr1" is labelled GSTR-3B, so a further type would need its own
  // case here. A month without an ARN shows a blank.
  for (const auto& month : filed)
    months.rows.push_back({TextCell{month.period},
                           TextCell{month.returnType == "gstr1" ? "GSTR-1" : "GSTR-3B"},
                           DateCell{month.filedOn}, TextCell{month.arn.value_or("")},
                           NumberCell{month.bills}, MoneyCell{month.totalPaise}});
  sections.push_back(std::move(months));
  ReportSection gone{
      t.bhCancelledBills(),
      {t.date(), t.colBillNo(), t.colParty(), t.total(), t.bhCancelledOn(), t.bhReason()}};
  // The reason and the moment of cancelling may both be missing; each then leaves its cell blank
  // and the bill is still listed.
  for (const auto& bill : cancelled)
    gone.rows.push_back({DateCell{bill.date}, TextCell{bill.number}, TextCell{bill.party},
                         MoneyCell{bill.totalPaise}, TextCell{dayOf(bill.cancelledAt)},
                         TextCell{bill.reason.value_or("")}});
  sections.push_back(std::move(gone));
  return ReportDoc(reportTitle("bill-history", t), p.periodLabel, std::move(lines),
                   std::move(sections), {t.bhNote()});
}

ReportDoc buildStaffReport(const ReportQueries& q, const ReportParams& p,
                           const AppLocalizations& t) {
  const std::vector<StaffMonthRow> rows = q.staffMonth(p.month(), p.today);
  ReportSection s{t.staff(),
                  {t.colName(), t.present(), t.halfDay(), t.absent(), t.leaveDay(),
                   t.colWeeklyOff(), t.colSalary(), t.salaryPaid(), t.advanceLeft(), t.toPay()}};
  std::int64_t earned = 0;
  std::int64_t paid = 0;
  std::int64_t toPay = 0;
  for (const auto& row : rows) {
    const SalaryResult& r = row.salary;
    // Pay beyond what was earned counts as nothing due, not as a negative amount: earned 1000 and
    // paid 1200 gives 0. The type is spelled out because the literal 0 is an int and std::max
    // needs both arguments alike.
    const std::int64_t due = std::max<std::int64_t>(r.payPaise - row.paidPaise, 0);
    earned += r.payPaise;
    paid += row.paidPaise;
    // Summing the floored amounts keeps one person's overpayment from hiding what another is owed.
    // With earned 1000, paid 1200 and earned 1000, paid 500, this gives 500, while total earned
    // less total paid would give 300.
    toPay += due;
    s.rows.push_back({TextCell{row.name}, NumberCell{r.present}, NumberCell{r.halfDays},
                      NumberCell{r.absent}, NumberCell{r.leave}, NumberCell{r.weeklyOffs},
                      MoneyCell{r.payPaise}, MoneyCell{row.paidPaise},
                      MoneyCell{row.advanceDuePaise}, MoneyCell{due}});
  }
  std::vector<SummaryLine> lines = {{t.salaryEarned(), MoneyCell{earned}},
                                    {t.salaryPaid(), MoneyCell{paid}},
                                    {t.toPay(), MoneyCell{toPay}, true}};
  return ReportDoc(reportTitle("staff", t), p.periodLabel, std::move(lines), {std::move(s)}, {});
}

ReportDoc buildExpensesReport(const ReportQueries& q, const ReportParams& p,
                              const AppLocalizations& t) {
  // The grand total and the category table come from these sums; the month table and the full list
  // come from the expenses read next. Both queries take the same range so that the tables agree.
  const CategoryTotals totals = q.expenseTotals(p.range);
  const std::vector<Expense> expenses = q.expenseList(p.range);
  std::int64_t total = 0;
  ReportSection byCategory{t.secByCategory(), {t.colType(), t.total()}};
  for (const auto& [category, amount] : totals) {
    total += amount;
    byCategory.rows.push_back({TextCell{expenseCategoryLabel(t, category)}, MoneyCell{amount}});
  }
  // A vector searched from the start keeps the order of the expense list, which a map sorted by
  // key would not promise.
  std::vector<std::pair<std::string, std::int64_t>> months;  // in the order they first occur
  ReportSection list{t.secAllExpenses(), {t.date(), t.colType(), t.note(), t.colMode(), t.total()}};
  for (const auto& e : expenses) {
    // In a yyyy-mm-dd date the first seven characters are the year and month, so the same month of
    // two years stays apart.
    const std::string month = e.paidOn.substr(0, 7);
    const auto it =
        std::find_if(months.begin(), months.end(), [&](const auto& m) { return m.first == month; });
    if (it == months.end())
      months.emplace_back(month, e.amountPaise);
    else
      it->second += e.amountPaise;
    list.rows.push_back({DateCell{e.paidOn}, TextCell{expenseCategoryLabel(t, e.category)},
                         TextCell{e.note.value_or("")}, TextCell{expenseModeLabel(t, e.mode)},
                         MoneyCell{e.amountPaise}});
  }
  std::vector<ReportSection> sections;
  sections.push_back(std::move(byCategory));
  // With a single month the table would only repeat the grand total, so it is left out.
  if (months.size() > 1) {
    ReportSection byMonth{t.secByMonth(), {t.date(), t.total()}};
    for (const auto& [month, amount] : months)
      byMonth.rows.push_back({TextCell{month}, MoneyCell{amount}});
    sections.push_back(std::move(byMonth));
  }
  sections.push_back(std::move(list));
  return ReportDoc(reportTitle("expenses", t), p.periodLabel,
                   {{t.total(), MoneyCell{total}, true, Tone::normal, "expenses-total"}},
                   std::move(sections), {});
}

ReportDoc buildLoyaltyReport(const ReportQueries& q, const ReportParams& p,
                             const AppLocalizations& t) {
  AppDatabase& db = q.database();
  // Without a business row the default loyalty settings are used, so the report can still be
  // built.
  const std::vector<BusinessData> business = db.select(db.business(), "LIMIT 1");
  const LoyaltySettings settings = business.empty()
                                       ? LoyaltySettings()
                                       : LoyaltySettings::parse(business.front().loyaltySettings);
  const std::map<std::string, LoyaltyBalance> balances = Queries(db).loyaltyTotals(settings);
  std::map<std::string, std::string> names;
  // All names are read in one statement, which saves a query per party in the loop below.
  db.forEachRow("SELECT id, name FROM parties", {},
                [&names](const RowCursor& party) { names.emplace(party.text(0), party.text(1)); });

  // The balances are copied into a vector because a map is fixed in key order and cannot be sorted
  // by points.
  std::vector<std::pair<std::string, LoyaltyBalance>> rows(balances.begin(), balances.end());
  // The sort, the cells and the total all use this one rule, so they cannot disagree: 120 earned
  // and 45 used leaves 75.
  const auto left = [](const LoyaltyBalance& b) { return b.pointsEarned - b.pointsUsed; };
  // Most points first. A stable sort leaves parties with equal points in the map's order, by party
  // id, so equal data gives the same list each time.
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const auto& a, const auto& b) { return left(a.second) > left(b.second); });
  ReportSection s{t.rLoyalty(),
                  {t.colParty(), t.colSpend(), t.colEarned(), t.colUsed(), t.colLeft()}};
  std::int64_t total = 0;
  for (const auto& [partyId, balance] : rows) {
    total += left(balance);
    // A balance whose party is not found keeps its row with a blank name; dropping it would make
    // the rows fall short of the total.
    const auto name = names.find(partyId);
    s.rows.push_back({TextCell{name == names.end() ? std::string() : name->second},
                      MoneyCell{balance.spendPaise}, NumberCell{balance.pointsEarned},
                      NumberCell{balance.pointsUsed}, NumberCell{left(balance)}});
  }
  return ReportDoc(reportTitle("loyalty", t), p.periodLabel,
                   {{t.colLeft(), NumberCell{total}, true}}, {std::move(s)}, {t.loyaltyNote()});
}

}  // namespace morvane
