// Labels by source type as a small table; the cancellation of a TDS or TCS cut reads as the
// cancellation of its bill, since that is what the party sees.
#include "features/sharing/statements/statement_texts.h"

#include <cstdlib>

#include "core/money/money.h"
#include "features/sharing/documents/shop_text.h"

namespace morvane {

// Turns stored codes and signed paise into the wording printed on statements and receipts. mode
// and label compare the code in turn and end in a catch-all, so an unknown code still prints
// something. amount and balance show the sign as a mark or word and format the absolute value.
std::string StatementTexts::mode(std::string_view mode) {
  if (mode == "upi") return "UPI";
  if (mode == "bank") return "Bank transfer";
  return "Cash";
}

std::string StatementTexts::label(std::string_view sourceType, std::string_view reference,
                                  bool refund) {
  const std::string r(reference);
  if (sourceType == "invoice") return "Bill " + r;
  if (sourceType == "invoice_cancel" || sourceType == "tds_cancel" || sourceType == "tcs_cancel") {
    return "Bill " + r + " cancelled";
  }
  if (sourceType == "purchase") return "Purchase " + r;
  if (sourceType == "purchase_cancel") return "Purchase " + r + " cancelled";
  // Here reference holds the payment mode instead of a document number, so it goes through mode;
  // refund matters for this type alone.
  if (sourceType == "payment")
    return (refund ? "Money back (" : "Payment (") + mode(reference) + ")";
  if (sourceType == "payment_cancel") return "Payment cancelled";
  if (sourceType == "tds") return "TDS cut on bill " + r;
  if (sourceType == "tcs") return "TCS on bill " + r;
  if (sourceType == "credit_note") return "Return " + r;
  if (sourceType == "debit_note") return "Return to supplier " + r;
  if (sourceType == "credit_note_cancel" || sourceType == "debit_note_cancel") {
    return "Return " + r + " cancelled";
  }
  return "Opening balance";
}

std::string StatementTexts::amount(std::int64_t paise) {
  return std::string(paise > 0 ? "+ " : "- ") + Money(std::llabs(paise)).format();
}

std::string StatementTexts::balance(std::int64_t paise) {
  if (paise == 0) return "Settled";
  if (paise > 0) return Money(paise).format() + " due";
  return Money(std::llabs(paise)).format() + " advance";
}

// Ten characters cover year-month-day, so "2025-06-30T09:15" is cut to "2025-06-30"; a shorter
// text passes through whole.
std::string StatementTexts::date(std::string_view ymd) { return ShopText::date(ymd.substr(0, 10)); }

}  // namespace morvane
