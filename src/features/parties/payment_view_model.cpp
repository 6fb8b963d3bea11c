// A user may delete (and restore) only with a change right for money and, unless an owner,
// a grid that allows "delete" on one of the rows of sale and purchase documents: the same
// rule the repository applies, so the page never offers what would be refused.
#include "features/parties/payment_view_model.h"

#include <algorithm>

#include "core/money/money.h"

namespace morvane {

namespace {

// True when at least one wanted name is among the rights, compared exactly; a viewer with no
// rights gets false.
bool holdsAny(const std::vector<std::string>& rights, std::initializer_list<const char*> wanted) {
  return std::any_of(wanted.begin(), wanted.end(), [&](const char* right) {
    return std::find(rights.begin(), rights.end(), right) != rights.end();
  });
}

// Empty parts are skipped before the separator is added, so none is doubled or left at an end:
// "UPI", "" and "77" give "UPI · 77".
std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const auto& part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += " · ";
    text += part;
  }
  return text;
}

}  // namespace

std::string paymentModeLabel(const AppLocalizations& t, const std::string& mode) {
  if (mode == "upi") return t.upi();
  if (mode == "bank") return t.bank();
  return t.cash();
}

PaymentViewModel::PaymentViewModel(PaymentDetail detail, PaymentViewer viewer)
    : detail_(std::move(detail)), viewer_(std::move(viewer)) {}

// Any status other than these two counts as open, and so can still offer cancel and delete.
bool PaymentViewModel::closed() const {
  return detail_.payment.status == "cancelled" || detail_.payment.status == "deleted";
}

bool PaymentViewModel::binned() const { return detail_.payment.status == "deleted"; }

// Looks at the visible rights, whereas mayDelete starts from the change rights, so a viewer may be
// offered one button without the other.
bool PaymentViewModel::mayCancel() const {
  return viewer_.canWrite && holdsAny(viewer_.rights, {"billing", "collection", "purchases"});
}

// The change right is tested first, so even an owner without one is refused. After that an owner
// passes without the grid.
bool PaymentViewModel::mayDelete() const {
  if (!viewer_.canWrite || !holdsAny(viewer_.editRights, {"billing", "collection", "purchases"}))
    return false;
  if (holdsAny(viewer_.rights, {"owner"})) return true;
  // A grid with no permissions set counts as a refusal here, so it has to be tested before canAny
  // is asked.
  return viewer_.grid.permissions().has_value() &&
         viewer_.grid.canAny({"sale_invoice", "sale_docs", "counter", "purchase_docs"}, "delete");
}

std::string PaymentViewModel::heading(const AppLocalizations& t) const {
  return detail_.party ? detail_.party->name : t.walkIn();
}

std::string PaymentViewModel::subheading(const AppLocalizations& t) const {
  const Payment& p = detail_.payment;
  std::vector<std::string> parts;
  if (p.receiptNumber && !p.receiptNumber->empty())
    parts.push_back((isIn() ? t.receiptNo() : t.voucherNo()) + " " + *p.receiptNumber);
  parts.push_back(p.paidOn);
  if (p.createdByName && !p.createdByName->empty()) parts.push_back(t.madeBy(*p.createdByName));
  return joined(parts);
}

std::string PaymentViewModel::amountLine(const AppLocalizations& t) const {
  return (isIn() ? t.received() : t.paidOut()) + ": " + Money(detail_.payment.amountPaise).format();
}

// Zero and negative amounts give no line; 5000 paise gives one for ₹50.
std::optional<std::string> PaymentViewModel::discountLine(const AppLocalizations& t) const {
  const std::int64_t discount = detail_.payment.discountPaise;
  if (discount <= 0) return std::nullopt;
  return t.discount() + ": " + Money(discount).format();
}

// A missing reference becomes an empty part, which joined drops, leaving the label alone.
std::string PaymentViewModel::modeLine(const AppLocalizations& t) const {
  return joined({paymentModeLabel(t, detail_.payment.mode),
                 detail_.payment.reference.value_or(std::string())});
}

// Keeps the order of the bills as stored in the detail. A bill S-7 settled with 150000 paise
// becomes the pair "S-7" and "₹1,500".
std::vector<std::pair<std::string, std::string>> PaymentViewModel::billLines() const {
  std::vector<std::pair<std::string, std::string>> lines;
  for (const auto& [number, paise] : detail_.bills)
    lines.emplace_back(number, Money(paise).format());
  return lines;
}

// Without a receipt number, or with an empty one, the title is the bare label with no trailing
// space.
std::string PaymentViewModel::previewTitle(const AppLocalizations& t) const {
  std::string title = isIn() ? t.receiptNo() : t.voucherNo();
  if (const auto& n = detail_.payment.receiptNumber; n && !n->empty()) title += " " + *n;
  return title;
}

}  // namespace morvane
