/*
 * Finds the localized name of a document kind by comparing its key with eleven fixed ones, without
 * keeping any state.
 */
#include "features/settings/kind_name.h"

#include "l10n/app_localizations.h"

namespace morvane {

std::string kindName(const AppLocalizations& texts, std::string_view kind) {
  if (kind == "sale") return texts.saleBill();
  if (kind == "credit_note") return texts.trKind_credit_note();
  if (kind == "quotation") return texts.trKind_quotation();
  if (kind == "sale_order") return texts.saleOrderLabel();
  if (kind == "purchase_order") return texts.trKind_purchase_order();
  if (kind == "proforma") return texts.trKind_proforma();
  if (kind == "delivery_challan") return texts.trKind_delivery_challan();
  if (kind == "purchase") return texts.purchaseBill();
  if (kind == "debit_note") return texts.trKind_debit_note();
  if (kind == "payment_in") return texts.receivePayment();
  if (kind == "payment_out") return texts.payOut();
  // The match is exact, so "Sale" with a capital comes back unchanged. The text is copied because
  // a string_view does not own its characters.
  return std::string(kind);
}

}  // namespace morvane
