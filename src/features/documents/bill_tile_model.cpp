/*
 * Works out the texts and choices of a list tile from its own copies of the bill summary, the
 * settings text and today's date. Nothing is cached, so each call computes its answer again. The
 * status text and its colour are decided in separate methods that test the same cancelled state
 * and due amount, and they have to be changed together.
 */
#include "features/documents/bill_tile_model.h"

#include <utility>

#include "core/money/money.h"
#include "data/local/values/json_text.h"
#include "domain/billing/calendar_day.h"
#include "domain/billing/transaction_prefixes.h"

namespace morvane {

namespace {

// For these kinds the status tells whether the document has been billed, not whether it is paid.
bool isOrderLike(const std::string& kind) {
  return kind == "quotation" || kind == "delivery_challan" || kind == "purchase_order" ||
         kind == "proforma" || kind == "sale_order";
}

}  // namespace

// A purchase numbered "P-12" with supplier number "S88" shows "P-12" when the business uses its
// own purchase numbers and "S88" otherwise. Callers must expect the empty text when the supplier's
// number is missing.
std::string shownBillNumber(const BillSummary& bill,
                            std::optional<std::string_view> transactionSettings) {
  if (bill.invoice.type != "purchase") return bill.number;
  if (TransactionPrefixes::ownPurchaseNumber(transactionSettings)) return bill.number;
  return bill.invoice.supplierBillNumber.value_or(std::string());
}

std::optional<std::string> walkInName(const Invoice& invoice) {
  std::string name = json_text::trimmed(invoice.cashCustomerName.value_or(std::string()));
  if (name.empty()) return std::nullopt;
  return name;
}

BillTileModel::BillTileModel(BillSummary bill, std::optional<std::string> transactionSettings,
                             std::string today)
    : bill_(std::move(bill)), settings_(std::move(transactionSettings)), today_(std::move(today)) {}

std::string BillTileModel::title(const AppLocalizations& t) const {
  if (bill_.partyName) return *bill_.partyName;
  if (auto name = walkInName(bill_.invoice)) return *name;
  return t.walkIn();
}

bool BillTileModel::walkInLine() const {
  return !bill_.partyName && walkInName(bill_.invoice).has_value();
}

std::string BillTileModel::numberAndDate() const {
  // The view points into settings_, so no copy is made and it stays valid for the call.
  const std::string number =
      shownBillNumber(bill_, settings_ ? std::optional<std::string_view>(*settings_)
                                       : std::optional<std::string_view>());
  if (number.empty()) return bill_.invoice.invoiceDate;
  return number + " · " + bill_.invoice.invoiceDate;
}

std::optional<BillTileModel::DueMark> BillTileModel::dueMark(const AppLocalizations& t) const {
  // A settled bill gets no mark, even when its due date has passed.
  if (!bill_.invoice.dueDate || bill_.duePaise() <= 0) return std::nullopt;
  if (bill_.overdueOn(today_)) return DueMark{t.overdue(), true};
  return DueMark{t.dueBy(CalendarDay::dayMonthYear(*bill_.invoice.dueDate)), false};
}

std::string BillTileModel::total() const { return Money(bill_.invoice.totalPaise).format(); }

// The order of the tests matters: cancelled hides everything else, and returns and order-like
// kinds leave before the due amount is read as paid or owing.
std::string BillTileModel::status(const AppLocalizations& t) const {
  const std::string& kind = bill_.invoice.type;
  if (bill_.invoice.status == "cancelled") return t.cancelled();
  if (kind == "credit_note" || kind == "debit_note") {
    return bill_.sourceNumber ? t.againstBill(*bill_.sourceNumber) : t.customerReturn();
  }
  if (isOrderLike(kind)) return bill_.billedAs ? t.billedAs(*bill_.billedAs) : t.notBilledYet();
  if (bill_.duePaise() < 1) return t.paid();
  return t.dueAmount(Money(bill_.duePaise()).format());
}

StatusColour BillTileModel::statusColour() const {
  if (bill_.invoice.status == "cancelled") return StatusColour::outline;
  // Uses the same limit as status(): nothing due, or less than nothing, counts as settled.
  return bill_.duePaise() < 1 ? StatusColour::settled : StatusColour::due;
}

}  // namespace morvane
