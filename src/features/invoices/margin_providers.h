// Whether the cost and margin view is on: the user must be allowed to see purchase
// prices, and this computer's "bill_show_margin" switch (true when never set) must not
// hide it. Every open bill follows the one switch that ShowMargins holds.
#pragma once

#include <memory>

#include "app/state/providers.h"
#include "features/invoices/cost_margin.h"

namespace morvane {

inline constexpr const char* kShowMarginKey = "bill_show_margin";

// The grid allows "view" on "item_purchase_price" and the rights hold "purchases" or
// "reports".
extern const Provider<bool> seesCostProvider;

// The device preference, read off the UI thread; true when absent or unreadable.
class ShowMargins : public AsyncNotifier<bool> {
 public:
  void build(Ref& ref, AsyncSink<bool> result) override;
  // Flips the value (one not loaded yet counts as true), publishes it and stores it.
  void toggle();

 private:
  // Set by a toggle: it wins over the reading of the same build that arrives after it.
  std::shared_ptr<bool> toggled_;
};
extern const AsyncNotifierProvider<ShowMargins> showMarginsProvider;

// seesCostProvider and the switch (on while it loads).
extern const Provider<bool> marginsOnProvider;

// The items' average costs, an empty map while they load or when they failed: every line
// then has no margin and the bill bar stays hidden.
extern const Provider<AverageCosts> knownAverageCostsProvider;

}  // namespace morvane
