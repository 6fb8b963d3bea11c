// The open bills are kept in the order in which the repository settles them (settlesBefore),
// so the preview and the recorded payment agree.
#include "features/parties/payment_dialog_model.h"

#include <algorithm>

#include "core/money/money.h"
#include "core/ui/format/rupee_input.h"
#include "domain/billing/settle_order.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

std::optional<std::int64_t> read(const QString& text) {
  return Money::parsePaise(text.toStdString());
}

std::int64_t readOrZero(const QString& text) { return read(text).value_or(0); }

}  // namespace

PaymentDialogModel::PaymentDialogModel(bool isIn, std::optional<std::string> forBill,
                                       std::string today, std::optional<std::string> currentFirmId,
                                       std::string defaultFirmId)
    : date(std::move(today)),
      isIn_(isIn),
      forBill_(std::move(forBill)),
      currentFirmId_(std::move(currentFirmId)),
      defaultFirmId_(std::move(defaultFirmId)) {}

void PaymentDialogModel::setMode(const std::string& mode) {
  mode_ = mode;
  accountId.reset();
}

void PaymentDialogModel::proposeReceipt(const std::string& number) {
  if (receiptNumber.isEmpty()) receiptNumber = q(number);
}

void PaymentDialogModel::setBills(const std::vector<BillSummary>& bills) {
  if (billsLoaded_) return;
  billsLoaded_ = true;
  for (const auto& bill : bills)
    if (bill.duePaise() > 0) open_.push_back(bill);
  std::sort(open_.begin(), open_.end(), [](const BillSummary& a, const BillSummary& b) {
    return settlesBefore(a.invoice, b.invoice);
  });
  const auto forBill = std::find_if(open_.begin(), open_.end(), [&](const BillSummary& b) {
    return forBill_ && b.invoice.id == *forBill_;
  });
  if (forBill != open_.end()) {
    ticked_.insert(forBill->invoice.id);
    if (amount.isEmpty()) amount = rupeeInputText(forBill->duePaise());
    return;
  }
  for (const auto& bill : open_) ticked_.insert(bill.invoice.id);
}

void PaymentDialogModel::setTicked(const std::string& billId, bool on) {
  if (on) {
    ticked_.insert(billId);
  } else {
    ticked_.erase(billId);
  }
}

std::int64_t PaymentDialogModel::amountPaise() const { return readOrZero(amount); }

std::int64_t PaymentDialogModel::discountPaise() const {
  return discountShown_ ? readOrZero(discount) : 0;
}

std::int64_t PaymentDialogModel::withheldPaise() const {
  return withholds_ ? readOrZero(withheld) : 0;
}

std::int64_t PaymentDialogModel::settlesPaise() const {
  const std::int64_t base = amountPaise() + discountPaise();
  return isIn_ ? base + withheldPaise() : base - withheldPaise();
}

std::optional<std::vector<std::string>> PaymentDialogModel::namedBills() const {
  if (!billsLoaded_ || ticked_.size() == open_.size()) return std::nullopt;
  std::vector<std::string> ids;
  for (const auto& bill : open_)
    if (ticked(bill.invoice.id)) ids.push_back(bill.invoice.id);
  return ids;
}

std::vector<std::int64_t> PaymentDialogModel::preview() const {
  std::vector<std::int64_t> shares(open_.size(), 0);
  // The payment's firm, as the repository finds it from the bills it is given.
  std::optional<std::string> firm;
  const auto named = namedBills();
  if (named && !named->empty()) {
    for (const auto& bill : open_)
      if (bill.invoice.id == named->front()) firm = bill.invoice.firmId;
  }
  if (!firm) firm = currentFirmId_;
  std::int64_t left = settlesPaise();
  for (std::size_t i = 0; i < open_.size() && left >= 1; ++i) {
    const BillSummary& bill = open_[i];
    if (!ticked(bill.invoice.id)) continue;
    if (firm && bill.invoice.firmId.value_or(defaultFirmId_) != *firm) continue;
    shares[i] = std::min(left, bill.duePaise());
    left -= shares[i];
  }
  return shares;
}

void PaymentDialogModel::setLinks(BillLinks links, std::int64_t paise) {
  links_ = std::move(links);
  if (paise != amountPaise()) amount = rupeeInputText(paise);
}

std::int64_t PaymentDialogModel::linkedPaise() const {
  std::int64_t sum = 0;
  if (links_)
    for (const auto& [id, paise] : *links_) sum += paise;
  return sum;
}

std::string PaymentDialogModel::linkSummary(const AppLocalizations& texts) const {
  if (!links_) return texts.lpNotLinked();
  return texts.lpSummary(Money(linkedPaise()).format(),
                         Money(settlesPaise() - linkedPaise()).format());
}

PaymentDialogErrors PaymentDialogModel::check(const AppLocalizations& texts) const {
  PaymentDialogErrors e;
  const auto invalid = q(texts.invalidAmount());
  const auto money = read(amount);
  const bool mayBeZero = (discountShown_ && discountPaise() > 0) || (isIn_ && withheldPaise() > 0);
  if (!mayBeZero && !(money && *money > 0)) e.amount = invalid;
  if (discountShown_ && !discount.trimmed().isEmpty() && !read(discount)) e.discount = invalid;
  if (withholds_ && !withheld.trimmed().isEmpty()) {
    const auto tax = read(withheld);
    if (!tax) {
      e.withheld = invalid;
    } else if (!isIn_ && *tax > amountPaise()) {
      e.withheld = q(texts.ttTcsMoreThanPaid());
    }
  }
  return e;
}

std::optional<std::string> PaymentDialogModel::saveProblem(const AppLocalizations& texts) const {
  if (linking_ && links_ && linkedPaise() > settlesPaise()) return texts.lpOverTotal();
  return std::nullopt;
}

PaymentDialogResult PaymentDialogModel::result() const {
  PaymentDialogResult r;
  r.amountPaise = amountPaise();
  r.discountPaise = discountPaise();
  r.withheldPaise = withheldPaise();
  r.mode = mode_;
  // A reference typed under UPI or bank is not sent once the mode is cash again.
  if (mode_ != "cash") r.reference = reference.trimmed().toStdString();
  r.bills = namedBills();
  if (linking_) r.linked = links_;
  r.receiptNumber = receiptNumber.trimmed().toStdString();
  r.date = date;
  if (r.amountPaise >= 1) r.accountId = accountId;
  return r;
}

}  // namespace morvane
