/*
 * Decides what a person sees of the deleted records and words the cards for them. The rights list,
 * permission grid and write flag are fixed when the model is made, and visible() applies them to a
 * full set of lists, giving a reduced copy. Items, parties and staff each hang on one right, while
 * bills and payments ask for the owner right first and then the grid. The title and subtitle
 * methods are static and use only the record and the texts passed in.
 */
#include "features/settings/recycle_bin_model.h"

#include <algorithm>

#include "core/money/money.h"
#include "core/ui/format/medium_date.h"
#include "domain/billing/calendar_day.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// A date that cannot be turned into a calendar day is shown as its plain text, so the card still
// says when.
std::string mediumOf(const AppLocalizations& t, const DateTime& at) {
  const auto day = businessDateToQDate(at.localDate());
  if (!day) return at.localDate();
  return mediumDate(*day, QString::fromStdString(t.localeCode())).toStdString();
}

// The separator depends on the text so far, not on the position: an empty first part leaves no
// leading dot, but an empty later part still gets one.
std::string joinedByDots(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& part : parts) {
    if (!out.empty()) out += " · ";
    out += part;
  }
  return out;
}

}  // namespace

RecycleBinModel::RecycleBinModel(std::vector<std::string> rights, UserGrid grid, bool canWrite)
    : rights_(std::move(rights)), grid_(std::move(grid)), canWrite_(canWrite) {}

bool RecycleBinModel::has(const char* right) const {
  return std::find(rights_.begin(), rights_.end(), right) != rights_.end();
}

// The grid is narrowed to the bill's own firm and to the rows for its document type, so two bills
// in one list can get different answers.
bool RecycleBinModel::billShown(const BillSummary& bill) const {
  if (owner()) return true;
  if (!grid_.permissions()) return false;
  return grid_.forFirm(bill.invoice.firmId)
      .canAny(UserGrid::documentRows(bill.invoice.type), "delete");
}

// One answer for the whole list: the delete permission on any of the four rows shows every
// payment, with no look at the firm.
bool RecycleBinModel::paymentsShown() const {
  if (owner()) return true;
  return grid_.permissions() &&
         grid_.canAny({"sale_invoice", "sale_docs", "counter", "purchase_docs"}, "delete");
}

RecycleBinLists RecycleBinModel::visible(const RecycleBinLists& all) const {
  RecycleBinLists out;
  if (paymentsShown()) out.payments = all.payments;
  for (const auto& bill : all.bills) {
    if (billShown(bill)) out.bills.push_back(bill);
  }
  if (showsItems()) out.items = all.items;
  if (showsParties()) out.parties = all.parties;
  if (showsStaff()) out.staff = all.staff;
  return out;
}

bool RecycleBinModel::empty(const RecycleBinLists& lists) {
  return lists.payments.empty() && lists.bills.empty() && lists.items.empty() &&
         lists.parties.empty() && lists.staff.empty();
}

std::string RecycleBinModel::paymentTitle(const AppLocalizations& t,
                                          const PaymentSummary& payment) {
  std::vector<std::string> parts{payment.payment.direction == "in" ? t.moneyIn() : t.moneyOut()};
  if (payment.payment.receiptNumber && !payment.payment.receiptNumber->empty()) {
    parts.push_back(*payment.payment.receiptNumber);
  }
  parts.push_back(payment.partyName.value_or(t.walkIn()));
  return joinedByDots(parts);
}

std::string RecycleBinModel::paymentSubtitle(const PaymentSummary& payment) {
  return CalendarDay::dayMonthYear(payment.payment.paidOn) + " · " +
         Money(payment.payment.amountPaise).format();
}

// The party's name wins whenever there is one, then a cash customer's name that is not empty, then
// the walk-in text.
std::string RecycleBinModel::billTitle(const AppLocalizations& t, const BillSummary& bill) {
  std::string name = t.walkIn();
  if (bill.partyName) {
    name = *bill.partyName;
  } else if (bill.invoice.cashCustomerName && !bill.invoice.cashCustomerName->empty()) {
    name = *bill.invoice.cashCustomerName;
  }
  return joinedByDots({bill.number, name});
}

std::string RecycleBinModel::billSubtitle(const AppLocalizations& t, const BillSummary& bill) {
  std::string out = CalendarDay::dayMonthYear(bill.invoice.invoiceDate) + " · " +
                    Money(bill.invoice.totalPaise).format();
  if (bill.invoice.binnedAt) {
    // With a known time but no name, or an empty one, a dash stands for the person.
    const auto& who = bill.invoice.binnedByName;
    out += "\n" + t.binDeletedBy(mediumOf(t, *bill.invoice.binnedAt),
                                 who && !who->empty() ? *who : std::string("-"));
  }
  return out;
}

std::string RecycleBinModel::deletedOn(const AppLocalizations& t,
                                       const std::optional<DateTime>& at) {
  return at ? t.binDeletedOn(mediumOf(t, *at)) : std::string();
}

}  // namespace morvane
