// Tab numbers are counted per kind: the lowest number from 1 that no open bill of the
// same kind holds. Closing a tab at or before the active one moves the active index
// down so that the same bill stays shown, or the one before a closed last tab.
#include "features/bill_page/open_bills.h"

#include <algorithm>
#include <set>

#include "app/session/session_provider.h"

namespace morvane {

const NotifierProvider<OpenBills> openBillsProvider("openBillsProvider");

std::vector<BillDraftPtr> OpenBills::build(Ref& ref) {
  auto businessId = ref.select(activeBusinessProvider, [](const std::optional<ActiveBusiness>& b) {
    return b ? std::optional<std::string>(b->id) : std::nullopt;
  });
  auto person =
      ref.select(sessionProvider,
                 [](const AsyncValue<Session>& value) -> std::optional<std::optional<std::string>> {
                   auto session = loadedSession(value);
                   if (!session) return std::nullopt;
                   return session->activeUserId;
                 });
  // While the session loads nobody is known, and the bills stay as they are.
  if (!person) return bills_;
  const Owner now{businessId, *person};
  if (owner_ && *owner_ != now) {
    bills_.clear();
    activeIndex_ = 0;
  }
  owner_ = now;
  return bills_;
}

BillDraftPtr OpenBills::open(std::optional<bool> cash, const std::string& kind,
                             std::optional<std::string> fromDocumentId,
                             std::optional<std::string> partyId) {
  std::set<int> taken;
  for (const auto& bill : bills_)
    if (bill->kind == kind) taken.insert(bill->number);
  int number = 1;
  while (taken.count(number)) ++number;
  const bool isCash = cash.value_or(kind == "sale" && !partyId);
  auto bill = std::make_shared<BillDraft>(isCash, kind, number);
  bill->partyId = std::move(partyId);
  bill->fromDocumentId = std::move(fromDocumentId);
  bills_.push_back(bill);
  activeIndex_ = static_cast<int>(bills_.size()) - 1;
  setState(bills_);
  return bill;
}

void OpenBills::select(int index) {
  if (index < 0 || index >= static_cast<int>(bills_.size())) return;
  activeIndex_ = index;
  setState(bills_);
}

void OpenBills::close(const BillDraft& bill) {
  auto it = std::find_if(bills_.begin(), bills_.end(),
                         [&](const BillDraftPtr& b) { return b.get() == &bill; });
  if (it == bills_.end()) return;
  const int removed = static_cast<int>(it - bills_.begin());
  // Whoever still shows the closed bill holds its own reference until it lets go.
  bills_.erase(it);
  if (activeIndex_ >= removed && activeIndex_ > 0) --activeIndex_;
  setState(bills_);
}

void OpenBills::touch() { setState(bills_); }

bool OpenBills::isOpen(const BillDraft& bill) const {
  return std::any_of(bills_.begin(), bills_.end(),
                     [&](const BillDraftPtr& b) { return b.get() == &bill; });
}

}  // namespace morvane
