/*
 * Chooses the texts that name a bill on its page and in the tab strip, with the kind's title as
 * the last resort when nothing more particular is known.
 */
#include "features/bill_page/tab_titles.h"

#include "data/repositories/billing/trimmed.h"

namespace morvane {

// A kind not listed here, "sale" included, gets the sale title.
std::string TabTitles::kindTitle(const AppLocalizations& texts, const std::string& kind) {
  if (kind == "purchase") return texts.newPurchase();
  if (kind == "quotation") return texts.newQuotation();
  if (kind == "sale_order") return texts.newSaleOrder();
  if (kind == "delivery_challan") return texts.newChallan();
  if (kind == "purchase_order") return texts.newSupplierOrder();
  if (kind == "proforma") return texts.newAdvanceBill();
  return texts.typeSale();
}

std::string TabTitles::pageTitle(const AppLocalizations& texts, const BillDraft& bill) {
  if (bill.editing) return texts.editBillTitle(bill.editingNumber.value_or(""));
  return kindTitle(texts, bill.kind);
}

std::string TabTitles::chip(const AppLocalizations& texts, const BillDraft& bill,
                            const std::optional<std::string>& partyName) {
  if (bill.editing) return texts.editBillTitle(bill.editingNumber.value_or(""));
  // A chosen party whose name is not known yet falls through to the typed name.
  if (bill.partyId && partyName) return *partyName;
  // Trimmed first, so a name of blanks counts as none.
  const std::string typed = trimmed(bill.partyName);
  if (!typed.empty()) return typed;
  return kindTitle(texts, bill.kind) + " " + std::to_string(bill.number);
}

}  // namespace morvane
