// Which saved documents and payments one person may see: the kinds their rights and grid
// allow (per firm when the grid has a firm's own rows), only their own with scope "own", and
// only the firms the grid lists. Every read that hands a document to a screen asks it, so
// the global search, a route that opens a document by id and the lists agree. The default
// sight sees everything. An immutable value; the query layer turns its fields into SQL.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/users/user_grid.h"

namespace morvane {

// What a document's visibility depends on.
struct BillOwner {
  std::string type;
  std::optional<std::string> firmId;  // none: the business's first firm
  std::optional<std::string> createdBy;
};

// What a payment's visibility depends on.
struct PaymentOwner {
  std::string direction;              // "in" or "out"
  std::optional<std::string> firmId;  // none: the business's first firm
};

class BillSight {
 public:
  BillSight() = default;
  // rights: the person's visible rights; userId: who they are (for scope "own"); firstFirmId:
  // the firm that owns documents without one.
  static BillSight of(const std::vector<std::string>& rights, const UserGrid& grid,
                      std::optional<std::string> userId, std::string firstFirmId);

  // Every document kind there is, in menu order.
  static const std::vector<std::string>& allKinds();
  // The rights any one of which lets a person see documents of the kind (none: no right
  // does), and those for payments in ("in") or out.
  static std::vector<std::string> kindRights(std::string_view kind);
  static std::vector<std::string> paymentRights(std::string_view direction);

  bool everything() const {
    return !kinds_ && firmKinds_.empty() && !createdBy_ && !firmIds_ &&
           paymentDirections_.size() == 2;
  }
  bool sees(const BillOwner& bill) const;
  // Some document of the kind can be seen (in some firm).
  bool seesKind(std::string_view kind) const;
  // A payment of the direction ("in" or "out") in its firm. The scope "own" limits bills
  // only, as the money lists do.
  bool seesPayment(std::string_view direction, const std::optional<std::string>& firmId) const;
  bool seesPayments(std::string_view direction) const;

  // The kinds seen outside the firms of firmKinds; none: every kind.
  const std::optional<std::vector<std::string>>& kinds() const { return kinds_; }
  // The kinds seen in a firm whose grid has its own rows, instead of kinds().
  const std::vector<std::pair<std::string, std::vector<std::string>>>& firmKinds() const {
    return firmKinds_;
  }
  const std::optional<std::string>& createdBy() const { return createdBy_; }
  const std::optional<std::vector<std::string>>& firmIds() const { return firmIds_; }
  const std::string& firstFirmId() const { return firstFirmId_; }

  bool operator==(const BillSight&) const = default;

 private:
  const std::vector<std::string>* kindsIn(const std::string& firm) const;
  bool seesFirm(const std::optional<std::string>& firmId) const;

  std::optional<std::vector<std::string>> kinds_;
  std::vector<std::pair<std::string, std::vector<std::string>>> firmKinds_;
  std::optional<std::string> createdBy_;
  std::optional<std::vector<std::string>> firmIds_;
  std::vector<std::string> paymentDirections_ = {"in", "out"};
  std::string firstFirmId_;
};

}  // namespace morvane
