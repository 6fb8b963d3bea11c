// The fixed English texts that party statements and payment receipts write the same way:
// a payment mode's name, a statement line's label, signed amounts and running balances.
// Used by StatementPdf and PaymentReceiptPdf; amounts are paise.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace morvane {

class StatementTexts {
 public:
  // "UPI" for "upi", "Bank transfer" for "bank", "Cash" for anything else.
  static std::string mode(std::string_view mode);
  // "Bill X", "Purchase X cancelled", "Payment (UPI)", "Return X", … ; "Opening balance" for
  // other types. A payment that gives money back reads "Money back (UPI)".
  static std::string label(std::string_view sourceType, std::string_view reference,
                           bool refund = false);
  // "+ ₹10.00" above 0, else "- ₹10.00" (zero prints with a minus).
  static std::string amount(std::int64_t paise);
  // "Settled", "₹10.00 due" or "₹10.00 advance".
  static std::string balance(std::int64_t paise);
  // A year-month-day text (or the date part of a longer one) as day/month/year.
  static std::string date(std::string_view ymd);
};

}  // namespace morvane
