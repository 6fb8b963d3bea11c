// What a journal was posted for. The code is the source_type column of every entry of the
// journal and the middle word of the journal's id key, so it is part of the stored format:
// sale bills post under "invoice", and no code may ever change.
#pragma once

#include <string_view>

namespace morvane {

class SourceType {
 public:
  enum Value {
    invoice,
    invoiceCancel,
    purchase,
    purchaseCancel,
    payment,
    paymentCancel,
    staffPayment,
    staffPaymentCancel,
    expense,
    expenseCancel,
    moneyMovement,
    moneyMovementCancel,
    creditNote,
    creditNoteCancel,
    debitNote,
    debitNoteCancel,
    commission,
    commissionCancel,
    tds,
    tdsCancel,
    tcs,
    tcsCancel,
    opening,
  };

  constexpr SourceType(Value v) : value_(v) {}
  constexpr operator Value() const { return value_; }

  // The stored code, e.g. "invoice_cancel".
  std::string_view code() const;

 private:
  Value value_;
};

}  // namespace morvane
