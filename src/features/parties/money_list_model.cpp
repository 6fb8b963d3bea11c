// The search compares lower-cased texts: the name shown (so "walk-in" finds payments
// without a party), the receipt number and the amount as Money formats it, with Indian
// grouping, so "1,500" finds ₹1,500 and "1500" does not.
#include "features/parties/money_list_model.h"

#include <QString>

#include <algorithm>

#include "core/money/money.h"
#include "features/parties/payment_view_model.h"

namespace morvane {

namespace {

std::string lower(const std::string& text) {
  return QString::fromStdString(text).toLower().toStdString();
}

// part must already be in lower case, since only text is lowered here; rows() prepares it once for
// the whole list.
bool contains(const std::string& text, const std::string& part) {
  return lower(text).find(part) != std::string::npos;
}

}  // namespace

std::string MoneyListModel::title(const AppLocalizations& t) const {
  return isIn() ? t.receivePayment() : t.payOut();
}

// A computer that may not write is refused before the rights are looked at, whatever they hold.
bool MoneyListModel::offersAdd(const std::vector<std::string>& rights, bool canWrite) const {
  if (!canWrite) return false;
  const auto holds = [&](const char* right) {
    return std::find(rights.begin(), rights.end(), right) != rights.end();
  };
  return isIn() ? holds("billing") || holds("collection") : holds("purchases");
}

MoneyRow MoneyListModel::row(const AppLocalizations& t, const PaymentSummary& s) const {
  const Payment& p = s.payment;
  MoneyRow r;
  r.id = p.id;
  r.name = s.partyName ? *s.partyName : t.walkIn();
  r.cancelled = p.status == "cancelled";
  // The parts are gathered first so that the separator goes only between them: without a receipt
  // number the line starts with the date, not with a stray dot.
  std::vector<std::string> parts;
  if (p.receiptNumber && !p.receiptNumber->empty()) parts.push_back(*p.receiptNumber);
  parts.push_back(p.paidOn);
  parts.push_back(paymentModeLabel(t, p.mode));
  if (r.cancelled) parts.push_back(t.cancelled());
  for (const auto& part : parts) {
    if (!r.details.empty()) r.details += " · ";
    r.details += part;
  }
  r.amount = Money(p.amountPaise).format();
  return r;
}

std::vector<MoneyRow> MoneyListModel::rows(const AppLocalizations& t,
                                           const std::vector<PaymentSummary>& payments) const {
  // Trimmed, so a search of blanks alone counts as none and shows every payment.
  const std::string wanted = QString::fromStdString(search).trimmed().toLower().toStdString();
  std::vector<MoneyRow> shown;
  for (const auto& payment : payments) {
    // The row is built before the test because the search runs on the name and amount as shown;
    // the date, the mode and the cancelled mark are not searched.
    MoneyRow r = row(t, payment);
    const auto& number = payment.payment.receiptNumber;
    if (!wanted.empty() && !contains(r.name, wanted) && !(number && contains(*number, wanted)) &&
        !contains(r.amount, wanted))
      continue;
    shown.push_back(std::move(r));
  }
  return shown;
}

}  // namespace morvane
