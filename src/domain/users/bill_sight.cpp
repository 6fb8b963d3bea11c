// The kinds a person sees are those whose rights they hold (the same table the menus
// follow) and whose grid rows allow "view"; a grid with a firm's own rows gives that firm
// its own kinds. A limit is kept only where it narrows, so an owner's sight is everything.
#include "domain/users/bill_sight.h"

#include <algorithm>

namespace morvane {
namespace {

// Turns a person's rights and grid into a set of limits, then tests documents and payments against
// them. Building computes the general kinds, the kinds for firms with their own rows, the creator,
// the firms and the payment directions. An absent optional means no limit, whereas a present but
// empty list lets nothing through, and the checks rely on that difference. A document must pass
// the firm, creator and kind tests together.
bool holdsAny(const std::vector<std::string>& rights, const std::vector<std::string>& wanted) {
  return std::any_of(wanted.begin(), wanted.end(), [&](const std::string& right) {
    return std::find(rights.begin(), rights.end(), right) != rights.end();
  });
}

bool listed(const std::vector<std::string>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

std::vector<std::string> kindsSeen(const std::vector<std::string>& rights, const UserGrid& grid) {
  std::vector<std::string> out;
  // Walking allKinds keeps the result in menu order and free of duplicates, which the size
  // comparison in of depends on.
  for (const auto& kind : BillSight::allKinds()) {
    if (holdsAny(rights, BillSight::kindRights(kind)) &&
        grid.canAny(UserGrid::documentRows(kind), "view"))
      out.push_back(kind);
  }
  return out;
}

}  // namespace

const std::vector<std::string>& BillSight::allKinds() {
  static const std::vector<std::string> kinds = {
      "sale",     "credit_note", "quotation",  "sale_order",    "delivery_challan",
      "proforma", "purchase",    "debit_note", "purchase_order"};
  return kinds;
}

std::vector<std::string> BillSight::kindRights(std::string_view kind) {
  if (kind == "sale") return {"billing", "collection", "reports"};
  if (kind == "credit_note") return {"billing", "reports"};
  if (kind == "quotation" || kind == "sale_order" || kind == "proforma")
    return {"orders", "billing"};
  if (kind == "delivery_challan") return {"billing"};
  if (kind == "purchase" || kind == "debit_note" || kind == "purchase_order") return {"purchases"};
  // An unknown kind has no rights, and holdsAny over an empty list is false, so it stays hidden.
  return {};
}

std::vector<std::string> BillSight::paymentRights(std::string_view direction) {
  if (direction == "in") return {"billing", "collection", "reports"};
  if (direction == "out") return {"purchases"};
  return {};
}

BillSight BillSight::of(const std::vector<std::string>& rights, const UserGrid& grid,
                        std::optional<std::string> userId, std::string firstFirmId) {
  BillSight s;
  s.firstFirmId_ = std::move(firstFirmId);
  auto kinds = kindsSeen(rights, grid);
  // The list is a subset of allKinds, so equal sizes mean nothing was removed and kinds_ can stay
  // absent.
  if (kinds.size() != allKinds().size()) s.kinds_ = std::move(kinds);
  for (const auto& [firm, rows] : grid.firmPermissions()) {
    (void)rows;
    // Stored even when the firm sees all kinds, because kindsIn would otherwise fall back to a
    // possibly narrower kinds_.
    s.firmKinds_.emplace_back(firm, kindsSeen(rights, grid.forFirm(firm)));
  }
  // Someone with an unknown identity under scope "own" made nothing they could see.
  if (grid.ownOnly()) s.createdBy_ = userId.value_or(std::string());
  s.firmIds_ = grid.firmIds();
  // The default holds both directions; without clearing, they would remain allowed whatever the
  // rights say.
  s.paymentDirections_.clear();
  for (const char* direction : {"in", "out"})
    if (holdsAny(rights, paymentRights(direction))) s.paymentDirections_.emplace_back(direction);
  return s;
}

// A firm's own rows replace the general kinds and are not merged with them. Null means no limit;
// the pointer refers into this object and must not outlive it.
const std::vector<std::string>* BillSight::kindsIn(const std::string& firm) const {
  for (const auto& [id, kinds] : firmKinds_)
    if (id == firm) return &kinds;
  return kinds_ ? &*kinds_ : nullptr;
}

bool BillSight::seesFirm(const std::optional<std::string>& firmId) const {
  // A document without a firm is judged as the first firm's, so it is hidden when the list leaves
  // that firm out.
  return !firmIds_ || listed(*firmIds_, firmId.value_or(firstFirmId_));
}

bool BillSight::sees(const BillOwner& bill) const {
  if (!seesFirm(bill.firmId)) return false;
  // Both sides are optional, so under a creator limit a bill with no recorded creator is refused.
  if (createdBy_ && bill.createdBy != createdBy_) return false;
  const auto* kinds = kindsIn(bill.firmId.value_or(firstFirmId_));
  return !kinds || listed(*kinds, bill.type);
}

bool BillSight::seesKind(std::string_view kind) const {
  if (!kinds_ || listed(*kinds_, kind)) return true;
  // A kind missing from the general list may still be allowed by one firm's own rows, which count
  // only if that firm is itself visible.
  return std::any_of(firmKinds_.begin(), firmKinds_.end(), [&](const auto& firm) {
    return seesFirm(firm.first) && listed(firm.second, kind);
  });
}

bool BillSight::seesPayment(std::string_view direction,
                            const std::optional<std::string>& firmId) const {
  return seesPayments(direction) && seesFirm(firmId);
}

bool BillSight::seesPayments(std::string_view direction) const {
  return listed(paymentDirections_, direction);
}

}  // namespace morvane
