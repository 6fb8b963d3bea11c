/*
 * Keeps one text per bill, in step with the bill list by position, and works the linked amounts
 * out of those texts again on each call, so no stored total can go stale. Typing, tick(),
 * autoLink() and reset() change the texts; linkedOn() parses them, and the totals, the firm, the
 * problem and result() are built on it. Amounts are whole paise in 64-bit integers.
 */
#include "features/parties/link_payment_model.h"

#include <algorithm>

#include "core/money/money.h"
#include "core/ui/format/rupee_input.h"

namespace morvane {

namespace {

// Text that can't be parsed counts as 0, so a half-typed amount links nothing rather than failing.
std::int64_t readOrZero(const QString& text) {
  return Money::parsePaise(text.toStdString()).value_or(0);
}

}  // namespace

QString linkText(std::int64_t paise) { return paise == 0 ? QString() : rupeeInputText(paise); }

LinkPaymentModel::LinkPaymentModel(std::string partyName, bool isIn, std::vector<BillSummary> bills,
                                   std::int64_t amountPaise, std::int64_t extraPaise,
                                   const BillLinks& linked, std::string defaultFirmId)
    : amount(linkText(amountPaise)),
      partyName_(std::move(partyName)),
      isIn_(isIn),
      bills_(std::move(bills)),
      extraPaise_(extraPaise),
      defaultFirmId_(std::move(defaultFirmId)) {
  for (const auto& bill : bills_) {
    const auto it = std::find_if(linked.begin(), linked.end(),
                                 [&](const auto& l) { return l.first == bill.invoice.id; });
    // One text is pushed per bill, linked or not, because typed_ is indexed by the bill's
    // position.
    typed_.push_back(it == linked.end() ? QString() : linkText(it->second));
  }
}

std::int64_t LinkPaymentModel::linkedOn(std::size_t bill) const {
  return readOrZero(typed_.at(bill));
}

std::int64_t LinkPaymentModel::linkedTotal() const {
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < bills_.size(); ++i) sum += linkedOn(i);
  return sum;
}

std::int64_t LinkPaymentModel::available() const { return readOrZero(amount) + extraPaise_; }

std::string LinkPaymentModel::firmOf(std::size_t bill) const {
  return bills_.at(bill).invoice.firmId.value_or(defaultFirmId_);
}

std::optional<std::string> LinkPaymentModel::firm() const {
  for (std::size_t i = 0; i < bills_.size(); ++i)
    if (linkedOn(i) > 0) return firmOf(i);
  return std::nullopt;
}

// While nothing is linked there is no firm to differ from, so the answer is false; it is also
// false for a bill that has a link of its own.
bool LinkPaymentModel::otherFirm(std::size_t bill) const {
  const auto linkedFirm = firm();
  return linkedFirm && linkedOn(bill) <= 0 && firmOf(bill) != *linkedFirm;
}

bool LinkPaymentModel::overDue(std::size_t bill) const {
  return linkedOn(bill) > bills_.at(bill).duePaise();
}

// A bill over its due is reported before an overrun total, so one text is given at a time.
// canFinish() makes the same two tests and must change along with this.
std::optional<std::string> LinkPaymentModel::problem(const AppLocalizations& texts) const {
  for (std::size_t i = 0; i < bills_.size(); ++i)
    if (overDue(i)) return texts.lpOverDue();
  if (unused() < 0) return texts.lpOverTotal();
  return std::nullopt;
}

bool LinkPaymentModel::canFinish() const {
  for (std::size_t i = 0; i < bills_.size(); ++i)
    if (overDue(i)) return false;
  return unused() >= 0;
}

std::string LinkPaymentModel::billNo(std::size_t bill) const {
  const BillSummary& b = bills_.at(bill);
  if (isIn_) return b.number;
  const std::string theirs =
      QString::fromStdString(b.invoice.supplierBillNumber.value_or("")).trimmed().toStdString();
  if (theirs.empty() || theirs == b.number) return b.number;
  return b.number + " · " + theirs;
}

bool LinkPaymentModel::shown(std::size_t bill) const {
  const QString needle = search.trimmed().toLower();
  if (needle.isEmpty() || linkedOn(bill) >= 1) return true;
  const BillSummary& b = bills_.at(bill);
  auto has = [&](const std::string& text) {
    return QString::fromStdString(text).toLower().contains(needle);
  };
  return has(billNo(bill)) || has(Money(b.duePaise()).format()) ||
         has(Money(b.invoice.totalPaise).format());
}

void LinkPaymentModel::tick(std::size_t bill, bool on) {
  if (!on) {
    typed_.at(bill).clear();
    return;
  }
  const std::int64_t due = bills_.at(bill).duePaise();
  // With 50000 paise available, 30000 linked on other bills and 40000 due, 20000 is linked. The
  // clamp keeps the share between 0 and the due.
  const std::int64_t share = std::clamp<std::int64_t>(available() - linkedTotal(), 0, due);
  // With nothing left the whole due is linked, and the problem line says so.
  typed_.at(bill) = share > 0 ? linkText(share) : linkText(due);
}

// Rewrites the text of every bill, so earlier links are lost. With 100000 paise available and dues
// of 60000 and 70000 in the first bill's firm, these get 60000 and 40000; a bill of another firm
// is emptied and uses up nothing.
void LinkPaymentModel::autoLink() {
  if (bills_.empty()) return;
  const std::string firstFirm = firmOf(0);
  std::int64_t left = available();
  for (std::size_t i = 0; i < bills_.size(); ++i) {
    std::int64_t share = 0;
    if (firmOf(i) == firstFirm && left > 0) share = std::min(left, bills_[i].duePaise());
    typed_[i] = linkText(share);
    left -= share;
  }
}

void LinkPaymentModel::reset() {
  for (auto& text : typed_) text.clear();
}

LinkResult LinkPaymentModel::result() const {
  LinkResult r;
  // The money field alone is handed back; extraPaise_ counts only towards what can be linked.
  r.amountPaise = readOrZero(amount);
  for (std::size_t i = 0; i < bills_.size(); ++i)
    if (linkedOn(i) >= 1) r.linked.emplace_back(bills_[i].invoice.id, linkedOn(i));
  return r;
}

}  // namespace morvane
