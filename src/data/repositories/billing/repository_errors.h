// The refusals of the document repository. Each carries the code by which the screens
// pick their text (the codes the error display matches), and the details that text
// needs. Conditions the pages check before saving fail with RepositoryArgumentError,
// whose English message is for the log; the screens show their generic text for it.
#pragma once

#include <string>
#include <vector>

#include "core/errors/morvane_error.h"
#include "domain/tax/tax_groups.h"

namespace morvane {

// This computer may only look at the business.
class ReadOnlyDevice : public MorvaneError {
 public:
  ReadOnlyDevice() : MorvaneError("read_only_device", "This device can't make changes.") {}
};

// The user holds none of the rights, or the grid allows none of the rows, in `needed`.
class NotAllowed : public MorvaneError {
 public:
  explicit NotAllowed(std::vector<std::string> needed);
  const std::vector<std::string>& needed() const { return needed_; }

 private:
  std::vector<std::string> needed_;
};

// The operation's date lies on or before the closed-books date (detail "date").
class PeriodClosed : public MorvaneError {
 public:
  explicit PeriodClosed(std::string closedUntil)
      : MorvaneError("period_closed", "The books are closed up to " + closedUntil,
                     {{"date", closedUntil}}),
        closedUntil_(std::move(closedUntil)) {}
  const std::string& closedUntil() const { return closedUntil_; }

 private:
  std::string closedUntil_;
};

// A computer restored from a backup makes documents again only after its first sync.
class WaitingForRestoreSync : public MorvaneError {
 public:
  WaitingForRestoreSync()
      : MorvaneError("waiting_for_restore_sync", "Waiting for the first sync after a restore.") {}
};

// Shared numbering could not get a number from the server.
class NeedsInternetToNumber : public MorvaneError {
 public:
  NeedsInternetToNumber()
      : MorvaneError("needs_internet_to_number", "Shared numbering needs the server.") {}
};

// A condition the pages check before they call; the message is fixed English text.
class RepositoryArgumentError : public MorvaneError {
 public:
  explicit RepositoryArgumentError(const std::string& message)
      : MorvaneError("invalid_argument", message) {}
};

// Another kind already uses (or overlaps) the prefix; detail "kind".
class PrefixInUse : public MorvaneError {
 public:
  explicit PrefixInUse(std::string kind)
      : MorvaneError("prefix_in_use", "Prefix already used for " + kind, {{"kind", kind}}),
        kind_(std::move(kind)) {}
  const std::string& kind() const { return kind_; }

 private:
  std::string kind_;
};

// Products still have the tax group; detail "items" joins their names with ", ".
class TaxGroupInUse : public MorvaneError {
 public:
  explicit TaxGroupInUse(std::vector<std::string> items);
  const std::vector<std::string>& items() const { return items_; }

 private:
  std::vector<std::string> items_;
};

// The parts do not form a valid group; detail "problem" names it.
class TaxGroupRefused : public MorvaneError {
 public:
  explicit TaxGroupRefused(TaxGroupProblem problem, std::int64_t rateBp = 0);
  TaxGroupProblem problem() const { return problem_; }

 private:
  TaxGroupProblem problem_;
};

// Active groups contain the component; detail "groups" joins their labels with ", ".
class TaxRateInUse : public MorvaneError {
 public:
  explicit TaxRateInUse(std::vector<std::string> groups);
  const std::vector<std::string>& groups() const { return groups_; }

 private:
  std::vector<std::string> groups_;
};

// An active component of the same kind and rate exists; detail "label".
class TaxRateExists : public MorvaneError {
 public:
  explicit TaxRateExists(std::string label)
      : MorvaneError("tax_rate_exists", label + " already exists", {{"label", label}}),
        label_(std::move(label)) {}
  const std::string& label() const { return label_; }

 private:
  std::string label_;
};

// Final returns name the bill; detail "delete" is "true" when a bin was refused.
class BillHasReturns : public MorvaneError {
 public:
  explicit BillHasReturns(bool forDelete)
      : MorvaneError("bill_has_returns", "This bill has returns.",
                     {{"delete", forDelete ? "true" : "false"}}),
        forDelete_(forDelete) {}
  bool forDelete() const { return forDelete_; }

 private:
  bool forDelete_;
};

// The payment is the money of a walk-in bill that still stands: it goes back only through
// that bill's edit or cancel.
class WalkInBillMoney : public MorvaneError {
 public:
  WalkInBillMoney()
      : MorvaneError("walk_in_bill_money",
                     "The money of a walk-in bill goes back only by editing or cancelling the "
                     "bill.") {}
};

// A final sale bill was made from the delivery slip.
class SlipBilled : public MorvaneError {
 public:
  SlipBilled() : MorvaneError("slip_billed", "This delivery slip has been made into a bill.") {}
};

}  // namespace morvane
