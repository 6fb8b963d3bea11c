// Payment rows beyond the first carry their own typed amounts; with a single row the
// totals block's received box is the amount, so the rules here read the draft's
// paymentParts over what is paid now and never keep any figure of their own.
#include "features/bill_page/payment_block_model.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "core/money/money.h"
#include "data/repositories/billing/trimmed.h"

namespace morvane {

PaymentBlockModel::Shape PaymentBlockModel::shape(const BillDraft& bill) {
  if (!bill.carriesMoney()) return Shape::noteOnly;
  if (bill.editing) return Shape::editNote;
  return Shape::rows;
}

void PaymentBlockModel::add(BillDraft& bill) {
  if (!canAdd(bill)) return;
  const bool upiTaken = std::any_of(bill.payments.begin(), bill.payments.end(),
                                    [](const BillPayment& p) { return p.mode == "upi"; });
  bill.payments.push_back(BillPayment{upiTaken ? "bank" : "upi", std::nullopt, {}});
}

void PaymentBlockModel::setMode(BillDraft& bill, std::size_t row, const std::string& mode) {
  assert(row < bill.payments.size());
  auto& payment = bill.payments.at(row);
  payment.mode = mode.empty() ? "cash" : mode;
  payment.accountId.reset();
}

void PaymentBlockModel::setAccount(BillDraft& bill, std::size_t row,
                                   std::optional<std::string> accountId) {
  bill.payments.at(row).accountId = std::move(accountId);
}

void PaymentBlockModel::setAmount(BillDraft& bill, std::size_t row, std::string text) {
  bill.payments.at(row).amount = std::move(text);
}

void PaymentBlockModel::remove(BillDraft& bill, std::size_t row) {
  if (bill.payments.size() < 2 || row >= bill.payments.size()) return;
  bill.payments.erase(bill.payments.begin() + static_cast<std::ptrdiff_t>(row));
}

bool PaymentBlockModel::showsRest(const BillDraft& bill, std::size_t row) {
  return bill.cash && bill.split() && row + 1 == bill.payments.size();
}

std::optional<std::int64_t> PaymentBlockModel::rest(const BillDraft& bill,
                                                    std::int64_t paidNowPaise) {
  const auto parts = bill.paymentParts(paidNowPaise);
  if (!parts || parts->empty()) return std::nullopt;
  return parts->back().second;
}

std::string PaymentBlockModel::restText(const BillDraft& bill, std::int64_t paidNowPaise) {
  const auto amount = rest(bill, paidNowPaise);
  return amount ? Money(*amount).format() : "\u2014";
}

PaymentBlockModel::Hint PaymentBlockModel::hint(const BillDraft& bill, std::int64_t paidNowPaise) {
  if (shape(bill) != Shape::rows || !bill.split()) return Hint::none;
  if (bill.paymentParts(paidNowPaise)) return Hint::none;
  return bill.cash ? Hint::cash : Hint::credit;
}

void PaymentBlockModel::setNote(BillDraft& bill, const std::string& text) {
  auto note = trimmed(text);
  if (note.empty()) {
    bill.notes.reset();
  } else {
    bill.notes = std::move(note);
  }
}

PaymentBlockModel::WhoOwes PaymentBlockModel::whoOwes(const BillDraft& bill,
                                                      std::optional<std::int64_t> shortCash) {
  if (!shortCash) return {};
  const bool blank = trimmed(bill.receivedText).empty();
  if (!bill.partyId && trimmed(bill.partyName).empty()) return WhoOwes{true, blank, false};
  // An edit has no received box: what it leaves owed is asked about as a blank box is, so
  // the rest is either paid now or stays pending on the customer named.
  if ((blank || bill.editing) && !bill.pendingKept) return WhoOwes{true, true, true};
  return {};
}

std::optional<std::int64_t> PaymentBlockModel::paidBeyond(const BillDraft& bill,
                                                          std::int64_t owedPaise) {
  if (!bill.editing || !bill.carriesMoney() || !bill.partyId) return std::nullopt;
  if (bill.editingPaidPaise <= owedPaise) return std::nullopt;
  return bill.editingPaidPaise - owedPaise;
}

void PaymentBlockModel::payInFull(BillDraft& bill, std::int64_t owedPaise) {
  bill.receivedText = rupeesText(owedPaise);
}

std::string PaymentBlockModel::rupeesText(std::int64_t paise) {
  const std::int64_t whole = std::llabs(paise);
  std::string cents = std::to_string(whole % 100);
  if (cents.size() < 2) cents.insert(0, "0");
  return (paise < 0 ? "-" : "") + std::to_string(whole / 100) + "." + cents;
}

}  // namespace morvane
