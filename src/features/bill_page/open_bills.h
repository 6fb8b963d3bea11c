// The bills open on the bill page, one tab each, in tab order, and which one is shown.
// They outlive the page (leaving it and coming back shows the same tabs) but are never
// stored. They belong to the open business and to the person who typed them: a change
// of business, or another person unlocking, discards them all; the same person locking
// and unlocking keeps them. Every change publishes a new list holding the same drafts,
// which are themselves changed in place. UI thread only.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/state/providers.h"
#include "features/bill_page/bill_draft.h"

namespace morvane {

class OpenBills : public Notifier<std::vector<BillDraftPtr>> {
 public:
  std::vector<BillDraftPtr> build(Ref& ref) override;

  // Opens a bill with the lowest tab number free among the open bills of its kind and
  // makes it active. Without `cash`, a sale without a party is a cash bill.
  BillDraftPtr open(std::optional<bool> cash, const std::string& kind,
                    std::optional<std::string> fromDocumentId = std::nullopt,
                    std::optional<std::string> partyId = std::nullopt);
  void select(int index);
  void close(const BillDraft& bill);
  void touch();

  const std::vector<BillDraftPtr>& bills() const { return bills_; }
  int activeIndex() const { return activeIndex_; }
  // Only while a bill is open.
  BillDraft& active() const { return *bills_.at(static_cast<std::size_t>(activeIndex_)); }
  BillDraftPtr activePtr() const {
    return bills_.empty() ? nullptr : bills_.at(static_cast<std::size_t>(activeIndex_));
  }
  bool isOpen(const BillDraft& bill) const;

 private:
  // The business id and the person the open bills were typed for.
  using Owner = std::pair<std::optional<std::string>, std::optional<std::string>>;

  std::vector<BillDraftPtr> bills_;
  int activeIndex_ = 0;
  std::optional<Owner> owner_;
};

extern const NotifierProvider<OpenBills> openBillsProvider;

}  // namespace morvane
