/*
 * Answers which actions one viewer may be offered on one bill. The constructor copies the bill and
 * narrows the viewer's grid to the bill's firm; the methods are all const and work from that, so
 * they can be asked in any order. The answers combine the document's kind and state, the visible
 * rights and the grid.
 */
#include "features/documents/bill_actions.h"

#include <algorithm>

namespace morvane {

// grid_ is made from viewer_ after the move, so viewer_ must stay declared before it in the class.
BillActions::BillActions(const BillSummary& bill, BillViewer viewer)
    : bill_(bill),
      viewer_(std::move(viewer)),
      grid_(viewer_.grid.forFirm(bill.invoice.firmId)),
      rows_(UserGrid::documentRows(bill.invoice.type)),
      kind_(bill.invoice.type) {}

bool BillActions::has(const std::string& right) const {
  return std::find(viewer_.rights.begin(), viewer_.rights.end(), right) != viewer_.rights.end();
}

bool BillActions::grants(const char* action) const { return grid_.canAny(rows_, action); }

// An owner passes without the grid. share() and cancel() call grants() directly, so there the grid
// decides for an owner too.
bool BillActions::ownerOrGrants(const char* action) const {
  if (has("owner")) return true;
  return grid_.permissions().has_value() && grants(action);
}

bool BillActions::closed() const {
  return bill_.invoice.status == "cancelled" || bill_.invoice.status == "deleted";
}

bool BillActions::binned() const { return bill_.invoice.status == "deleted"; }

// Sales, credit notes and delivery challans fall through to the billing right.
bool BillActions::kindRight() const {
  if (!viewer_.canWrite) return false;
  if (kind_ == "purchase" || kind_ == "purchase_order" || kind_ == "debit_note")
    return has("purchases");
  if (kind_ == "quotation" || kind_ == "proforma" || kind_ == "sale_order")
    return has("orders") || has("billing");
  return has("billing");
}

// Narrower than kindRight: "orders" alone is enough there for a quotation, but not for turning it
// into a bill.
bool BillActions::conversionRight() const {
  if (!viewer_.canWrite) return false;
  return has(kind_ == "purchase_order" ? "purchases" : "billing");
}

bool BillActions::collectionRight() const {
  return viewer_.canWrite && (has("billing") || has("collection"));
}

bool BillActions::share() const { return !binned() && grants("share"); }

bool BillActions::editable() const {
  return !closed() && editRight() && viewer_.canWrite && kind_ != "credit_note" &&
         kind_ != "debit_note" && bill_.returnedPaise == 0 && notYetBilled();
}

bool BillActions::inClosedBooks() const {
  const auto& until = viewer_.booksClosedUntil;
  // The cut to ten characters drops whatever follows the date. A bill of the closing day then
  // compares equal and counts as closed; with a time left on, the longer text would sort after it.
  return until && !until->empty() && bill_.invoice.invoiceDate.substr(0, 10) <= *until;
}

bool BillActions::edit() const { return editable() && !inClosedBooks(); }

// Differs from edit() only in the closed-books test, so the two are never true together.
bool BillActions::editLocked() const { return editable() && inClosedBooks(); }

bool BillActions::orderButton() const {
  return kind_ == "sale_order" && !closed() && conversionRight();
}

bool BillActions::makeBill() const {
  const bool convertible = kind_ == "quotation" || kind_ == "delivery_challan" ||
                           kind_ == "proforma" || kind_ == "purchase_order";
  return convertible && !closed() && notYetBilled() && conversionRight();
}

bool BillActions::makeSaleOrder() const {
  return kind_ == "quotation" && !closed() && notYetBilled() && conversionRight();
}

bool BillActions::goodsReturn() const { return carriesMoney() && !closed() && kindRight(); }

bool BillActions::sourceBill() const {
  return (kind_ == "credit_note" || kind_ == "debit_note") &&
         bill_.invoice.sourceDocumentId.has_value();
}

// Needs a party and an amount still due. For a sale the "collection" right is enough, while a
// purchase needs "purchases".
bool BillActions::payment() const {
  if (closed() || !carriesMoney() || !bill_.invoice.partyId || bill_.duePaise() <= 0) return false;
  return purchase() ? kindRight() : collectionRight();
}

bool BillActions::cancel() const { return !closed() && kindRight() && grants("cancel"); }

bool BillActions::remove() const { return !closed() && kindRight() && deleteRight(); }

// Asks for binned, not closed: a cancelled bill cannot be restored.
bool BillActions::restore() const { return binned() && deleteRight() && kindRight(); }

}  // namespace morvane
