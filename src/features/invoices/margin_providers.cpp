/*
 * Decides whether cost and profit may be shown and supplies the costs for them. The user's
 * permissions and the stored switch are separate providers that marginsOnProvider joins, so a
 * change in either reaches what watches it. The switch is read in the background and can be
 * flipped before that reading arrives, which a flag shared by the notifier and the pending reading
 * settles.
 */
#include "features/invoices/margin_providers.h"

#include <algorithm>

#include "app/background/preference_writes_provider.h"
#include "app/business/rights_providers.h"
#include "app/live/item_providers.h"
#include "app/session/session_services.h"
#include "app/state/platform_providers.h"

namespace morvane {

const Provider<bool> seesCostProvider("seesCostProvider", [](Ref& ref) {
  const bool gridAllows = ref.select(
      gridProvider, [](const UserGrid& grid) { return grid.can("item_purchase_price", "view"); });
  const auto rights = ref.watch(rightsProvider);
  const bool rightAllows = std::any_of(rights.begin(), rights.end(), [](const std::string& r) {
    return r == "purchases" || r == "reports";
  });
  return gridAllows && rightAllows;
});

void ShowMargins::build(Ref& ref, AsyncSink<bool> result) {
  // Each build makes a new flag, and its callback holds that same one, so a toggle marks only the
  // reading of the latest build.
  auto toggled = toggled_ = std::make_shared<bool>(false);
  auto store = ref.watch(preferencesStoreProvider);
  ref.read(backgroundRunnerProvider)
      ->runInBackground([store] { return store->getBool(kShowMarginKey).value_or(true); },
                        [toggled, result](BackgroundResult<bool>& read) {
                          bool shown = true;
                          try {
                            shown = read.value();
                          } catch (...) {
                            // An unreadable preference shows the view, as while it loads.
                          }
                          // A reading that arrives after a toggle is dropped; otherwise the older
                          // stored value would undo the user's choice on screen.
                          if (!*toggled) result.data(shown);
                        });
}

// While the value is still loading it counts as true, so a first toggle then gives false. The new
// value is published before its write is handed over, so the view does not wait for the store.
void ShowMargins::toggle() {
  const auto current = state();
  const bool next = !(current.valueOrNull() ? *current.valueOrNull() : true);
  if (toggled_) *toggled_ = true;
  setData(next);
  // The task captures the store and the value, not the notifier, so it does not depend on the
  // notifier's lifetime.
  ref().read(preferenceWritesProvider)->run([store = ref().read(preferencesStoreProvider), next] {
    store->setBool(kShowMarginKey, next);
  });
}

const AsyncNotifierProvider<ShowMargins> showMarginsProvider("showMarginsProvider");

const Provider<bool> marginsOnProvider("marginsOnProvider", [](Ref& ref) {
  // Permission comes first: without it the switch is not consulted at all.
  if (!ref.watch(seesCostProvider)) return false;
  const auto shown = ref.watch(showMarginsProvider);
  const bool* value = shown.valueOrNull();
  return value ? *value : true;
});

const Provider<AverageCosts> knownAverageCostsProvider(
    "knownAverageCostsProvider",
    [](Ref& ref) {
      const auto costs = ref.watch(averageCostsProvider);
      const auto* known = costs.valueOrNull();
      return known ? *known : AverageCosts{};
    },
    Retention::released);

}  // namespace morvane
