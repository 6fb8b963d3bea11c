// Why stock moved. The code is the kind column of a stock movement and the middle word of
// the movement's id key, so it is part of the stored format: a delivery challan moves stock
// under "challan". Stock adjustments, written by the local store itself, use "adjustment".
#pragma once

#include <string_view>

namespace morvane {

class StockKind {
 public:
  enum Value {
    invoice,
    invoiceCancel,
    purchase,
    purchaseCancel,
    challan,
    challanCancel,
    creditNote,
    creditNoteCancel,
    debitNote,
    debitNoteCancel,
    opening,
    transferOut,
    transferIn,
    transferOutCancel,
    transferInCancel,
    containerIn,
  };

  constexpr StockKind(Value v) : value_(v) {}
  constexpr operator Value() const { return value_; }

  // The stored code, e.g. "transfer_out_cancel".
  std::string_view code() const;

 private:
  Value value_;
};

}  // namespace morvane
