/*
 * Answers the questions of one party's page from a party, a viewer and a day fixed at
 * construction, while bills, statement rows and containers are handed in with each call and not
 * kept. The overdue text and the balance after each statement row both pass through
 * balanceVisible(); the amounts of the rows do not. For the PDF, statementPeriods() offers the
 * periods and statementFrom() knows the all-time one by its start date, so both have to use
 * ReportDates::first(). The live provider of held containers is defined here as well.
 */
#include "features/parties/party_page_model.h"

#include <algorithm>
#include <cstdlib>

#include "app/business/list_scope.h"
#include "app/live/live_family.h"
#include "core/money/int_math.h"
#include "core/money/money.h"
#include "domain/billing/calendar_day.h"
#include "domain/units/quantity.h"
#include "features/parties/party_page_rights.h"
#include "features/reports/report_dates.h"

namespace morvane {
namespace {

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The padding makes text order equal date order, on which the std::min in statementFrom() relies:
// unpadded, "2024-4-1" would sort after "2024-12-01".
std::string ymd(int year, int month, int day) {
  return std::to_string(year) + "-" + twoDigits(month) + "-" + twoDigits(day);
}

// A cancellation opens the same page as the entry it cancels, and the tds and tcs rows open a bill
// by their source id. Other sources, such as credit notes and the opening balance, have no route,
// so a tap on them leads nowhere.
std::optional<std::string> opensFor(const StatementRow& row) {
  static const char* const kBillSources[] = {
      "invoice", "invoice_cancel", "purchase", "purchase_cancel",
      "tds",     "tds_cancel",     "tcs",      "tcs_cancel"};
  for (const char* source : kBillSources)
    if (row.sourceType == source) return "/bill/" + row.sourceId;
  if (row.sourceType == "payment" || row.sourceType == "payment_cancel")
    return "/payment/" + row.sourceId;
  return std::nullopt;
}

}  // namespace

// The party id is the family's key, so each party has its own stream; the bill sight is watched
// inside instead of being part of the key.
const Family<StreamProvider<std::vector<ContainerHeld>>, std::string> partyContainersProvider =
    liveFamily<std::vector<ContainerHeld>, std::string>(
        "partyContainersProvider", [](Ref& ref, const Queries& q, const std::string& partyId) {
          return q.containersHeld(partyId, ref.watch(billSightProvider));
        });

PartyPageModel::PartyPageModel(PartyBalance party, PartyViewer viewer, std::string today)
    : party_(std::move(party)), viewer_(std::move(viewer)), today_(std::move(today)) {}

// Looking back needs only a visible right. The buttons below that change something test editRights
// and need canWrite as well, so a user who may only view parties gets the history but not the edit
// button.
bool PartyPageModel::showsHistory() const {
  return holdsAnyRight(viewer_.rights, {"reports", "parties"});
}

bool PartyPageModel::showsEdit() const {
  return viewer_.canWrite && holdsAnyRight(viewer_.editRights, {"parties"});
}

bool PartyPageModel::showsNewBill() const {
  return viewer_.canWrite && holdsAnyRight(viewer_.editRights, {"billing"});
}

bool PartyPageModel::showsMoneyIn() const {
  return viewer_.canWrite && holdsAnyRight(viewer_.editRights, {"billing", "collection"});
}

bool PartyPageModel::showsMoneyOut() const {
  return viewer_.canWrite && holdsAnyRight(viewer_.editRights, {"purchases"});
}

std::int64_t PartyPageModel::overduePaise(const std::vector<BillSummary>& bills) const {
  std::int64_t total = 0;
  for (const BillSummary& bill : bills) {
    if (bill.invoice.status != "final" || !bill.overdueOn(today_)) continue;
    total = IntMath::add(total, bill.duePaise());
  }
  return total;
}

std::optional<std::string> PartyPageModel::overdueText(
    const AppLocalizations& t, const std::vector<BillSummary>& bills) const {
  // Tested before the bills are added up, so a hidden balance is not given away through its
  // overdue part.
  if (!balanceVisible()) return std::nullopt;
  const std::int64_t overdue = overduePaise(bills);
  if (overdue <= 0) return std::nullopt;
  return t.overdueAmount(Money(overdue).format());
}

// Only the available points are valued: 120 points at 25 paise each make 3000 paise.
std::string PartyPageModel::pointsText(const AppLocalizations& t, const LoyaltyBalance& balance,
                                       const LoyaltySettings& settings) {
  const std::int64_t points = balance.available();
  return t.pointsBalance(points, Money(IntMath::mul(points, settings.pointValuePaise)).format());
}

std::string PartyPageModel::containersText(const AppLocalizations& t,
                                           const std::vector<ContainerHeld>& held) {
  if (held.empty()) return t.noContainersHeld();
  std::string list;
  for (const ContainerHeld& h : held) {
    if (!list.empty()) list += ", ";
    list += Quantity::format(h.qtyMilli) + " " + h.itemName;
  }
  return t.containersHeld(list);
}

// Typed "2.5" gives 2500. Unreadable text and zero both come out as none, so the caller has one
// case to test.
std::optional<std::int64_t> PartyPageModel::containerQty(const std::string& typed) {
  const auto milli = Quantity::parseMilli(typed);
  if (!milli || *milli <= 0) return std::nullopt;
  return milli;
}

std::string PartyPageModel::statementTitle(const AppLocalizations& t, const StatementRow& row) {
  const std::string& source = row.sourceType;
  if (source == "invoice") return t.billRow(row.reference);
  if (source == "invoice_cancel" || source == "purchase_cancel" || source == "tds_cancel" ||
      source == "tcs_cancel")
    return t.billCancelledRow(row.reference);
  if (source == "purchase") return t.purchaseRow(row.reference);
  if (source == "payment") {
    // For a payment the reference holds its mode, not a bill's reference; any mode other than
    // "upi" and "bank" reads as cash.
    const std::string mode =
        row.reference == "upi" ? t.upi() : (row.reference == "bank" ? t.bank() : t.cash());
    return row.refund ? t.refundRow(mode) : t.paymentRow(mode);
  }
  if (source == "payment_cancel") return t.paymentCancelledRow();
  if (source == "tds") return t.ttTdsRow(row.reference);
  if (source == "tcs") return t.ttTcsRow(row.reference);
  if (source == "credit_note") return t.returnRow(row.reference);
  if (source == "debit_note") return t.supplierReturnRow(row.reference);
  if (source == "credit_note_cancel" || source == "debit_note_cancel")
    return t.returnCancelledRow(row.reference);
  // Reached by every source type not named above, so a new type needs its own branch or it will be
  // titled as an opening balance.
  return t.openingBalance();
}

std::vector<StatementView> PartyPageModel::statement(const AppLocalizations& t,
                                                     const std::vector<StatementRow>& rows) const {
  std::vector<StatementView> views;
  views.reserve(rows.size());
  // Expects the rows oldest first. Each row already carries the balance after it, so walking
  // backwards needs no recount.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    StatementView v;
    // The id alone would not do: an invoice and its cancellation can carry the same one.
    v.key = it->sourceType + ":" + it->sourceId;
    v.title = statementTitle(t, *it);
    v.date = it->date;
    // The sign is written separately, so the amount is formatted without its own: -45000 paise
    // becomes U+2212, a space and the text for 45000.
    v.amount = std::string(it->amountPaise > 0 ? "+" : "\u2212") + " " +
               Money(std::llabs(it->amountPaise)).format();
    if (balanceVisible()) v.balance = t.balanceAfter(Money(std::llabs(it->balancePaise)).format());
    v.opens = opensFor(*it);
    views.push_back(std::move(v));
  }
  return views;
}

// For "2025-01-15" last month runs from 2024-12-01 to 2024-12-31, and the financial year starts on
// 2024-04-01.
std::vector<StatementPeriod> PartyPageModel::statementPeriods(const AppLocalizations& t,
                                                              const std::string& today) {
  const civil::Ymd day = CalendarDay::require(today);
  const int year = static_cast<int>(day.year);
  const int month = static_cast<int>(day.month);
  const int lastYear = month == 1 ? year - 1 : year;
  const int lastMonth = month == 1 ? 12 : month - 1;
  // The day before the first of this month is the last day of the previous one.
  const std::string lastMonthEnd = CalendarDay::text(
      CalendarDay::ofDays(CalendarDay::daysOf(CalendarDay::require(ymd(year, month, 1))) - 1));
  // The financial year starts in April: a day in March 2025 still belongs to the year begun in
  // 2024, one in April 2025 to that of 2025.
  const int fyStart = month >= 4 ? year : year - 1;
  const std::string fyLabel = std::to_string(fyStart) + "-" + std::to_string((fyStart + 1) % 100);
  return {{t.thisMonth(), ymd(year, month, 1), today},
          {t.lastMonth(), ymd(lastYear, lastMonth, 1), lastMonthEnd},
          {t.financialYear(fyLabel), ymd(fyStart, 4, 1), today},
          {t.allTime(), ReportDates::first(), today}};
}

std::string PartyPageModel::statementFrom(const StatementPeriod& period,
                                          const std::vector<StatementLine>& lines) {
  // Recognised by its date and not by its label, which changes with the language.
  if (period.from != ReportDates::first()) return period.from;
  // Starting from the last day covers the empty list and keeps the result from falling after the
  // period's end; the lines may come in any order.
  std::string first = period.to;
  for (const StatementLine& line : lines) first = std::min(first, line.date);
  return first;
}

}  // namespace morvane
