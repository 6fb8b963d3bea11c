// What the saved-bill view offers for one document: which of its actions show, from the
// document's kind and state, the viewer's visible rights, their permission grid narrowed
// to the document's firm and whether this computer may write. Plain rules, no widgets;
// the view, its keyboard shortcuts and its "share once" request all ask the same object,
// so a shortcut never does what the action row does not offer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/repositories/queries/bill_records.h"
#include "domain/users/user_grid.h"

namespace morvane {

// Who is looking: the visible rights, the whole grid (not yet narrowed to a firm) and
// whether this computer may write.
struct BillViewer {
  std::vector<std::string> rights;
  UserGrid grid;
  bool canWrite = false;
  // The business's closed-books date: nothing dated on or before it can be changed.
  std::optional<std::string> booksClosedUntil = std::nullopt;
};

class BillActions {
 public:
  BillActions(const BillSummary& bill, BillViewer viewer);

  const std::string& kind() const { return kind_; }
  bool purchase() const { return kind_ == "purchase"; }
  bool carriesMoney() const { return kind_ == "sale" || kind_ == "purchase"; }
  bool closed() const;
  bool binned() const;
  bool cancelled() const { return closed() && !binned(); }

  bool kindRight() const;
  bool conversionRight() const;
  bool collectionRight() const;
  // An owner, or a grid with its own permissions that grants the action on a bill row; a
  // user without a grid who is not an owner has neither.
  bool deleteRight() const { return ownerOrGrants("delete"); }
  bool editRight() const { return ownerOrGrants("edit"); }

  bool share() const;
  bool print() const { return !binned(); }
  bool preview() const { return true; }
  bool edit() const;
  // The closed books hold the document: it could be edited otherwise, so the view shows
  // the lock where Edit would be.
  bool editLocked() const;
  bool versions() const { return bill_.invoice.version > 1; }
  bool orderButton() const;
  bool makeBill() const;
  bool makeSaleOrder() const;
  bool goodsReturn() const;
  bool sourceBill() const;
  bool payment() const;
  bool cancel() const;
  bool remove() const;
  bool restore() const;

 private:
  bool has(const std::string& right) const;
  bool ownerOrGrants(const char* action) const;
  bool grants(const char* action) const;
  bool notYetBilled() const { return !bill_.billedAs.has_value(); }
  bool editable() const;
  bool inClosedBooks() const;

  BillSummary bill_;
  BillViewer viewer_;
  UserGrid grid_;  // narrowed to the bill's firm
  std::vector<std::string> rows_;
  std::string kind_;
};

}  // namespace morvane
