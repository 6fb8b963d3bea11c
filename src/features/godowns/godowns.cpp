// The counter godown is checked against the active godowns of the moment on every read,
// so a godown deactivated or moved to another firm since it was stored sells from the
// shop again without the stored choice being lost.
#include "features/godowns/godowns.h"

#include <algorithm>

#include "app/background/preference_writes_provider.h"
#include "app/business/business_row_providers.h"
#include "app/business/firm_providers.h"
#include "app/live/live_family.h"
#include "app/session/session_provider.h"
#include "app/state/platform_providers.h"
#include "l10n/app_localizations.h"

namespace morvane {

namespace {

std::string openBusinessId(Ref& ref) {
  return ref.select(activeBusinessProvider, [](const std::optional<ActiveBusiness>& b) {
    return b ? b->id : std::string();
  });
}

// The firm of the godown with that id among the list, none when absent or without one.
std::optional<std::string> firmOfGodown(const std::vector<Godown>& godowns,
                                        const std::string& godownId) {
  for (const auto& g : godowns)
    if (g.id == godownId) return g.firmId;
  return std::nullopt;
}

// Without sameFirmAs the whole list passes. Otherwise the firms are compared as optionals, so a
// reference godown without a firm keeps just the godowns without one. With A of firm f1, B of f2
// and C of none, naming A keeps A, and naming C keeps C.
std::vector<Godown> keptGodowns(const std::vector<Godown>& godowns, const GodownChoice& choice) {
  if (!choice.sameFirmAs) return godowns;
  const auto firm = firmOfGodown(godowns, *choice.sameFirmAs);
  std::vector<Godown> kept;
  std::copy_if(godowns.begin(), godowns.end(), std::back_inserter(kept),
               [&](const Godown& g) { return g.firmId == firm; });
  return kept;
}

}  // namespace

const StreamProvider<std::vector<Godown>> godownsProvider(
    "godownsProvider", [](Ref& ref, AsyncSink<std::vector<Godown>> sink) {
      // A business row without a value, or holding no business, counts as not having several
      // godowns.
      const bool several =
          ref.select(businessProvider, [](const AsyncValue<std::optional<BusinessData>>& row) {
            const auto* data = row.valueOrNull();
            return data && *data && (*data)->multiGodown;
          });
      if (!several) {
        // An empty list is published rather than nothing, so readers get a value: counterGodown
        // then finds no match and godownToSave falls back to the shop.
        sink.data({});
        return;
      }
      auto queries = ref.watch(queriesProvider);
      followLive(ref, std::move(sink), queries->godowns(false), queries);
    });

const StreamProvider<std::vector<Godown>> allGodownsProvider = liveStream<std::vector<Godown>>(
    "allGodownsProvider", [](Ref&, const Queries& q) { return q.godowns(true); });

std::string counterGodownKey(const std::string& businessId) {
  return "counter_godown." + businessId;
}

// The stored id is published unchecked. Whether that godown can still be used is decided in
// counterGodown, at the moment of reading.
void CounterGodown::build(Ref& ref, AsyncSink<std::optional<std::string>> result) {
  const std::string key = counterGodownKey(openBusinessId(ref));
  result.data(ref.read(preferencesStoreProvider)->getString(key));
}

void CounterGodown::set(const std::optional<std::string>& godownId) {
  auto preferences = ref().read(preferencesStoreProvider);
  const std::string key = counterGodownKey(openBusinessId(ref()));
  // The store, the key and the id are captured by value, so the write needs neither this notifier
  // nor the same business to be open when it runs.
  ref().read(preferenceWritesProvider)->run([preferences, key, godownId] {
    if (godownId) {
      preferences->setString(key, *godownId);
    } else {
      preferences->remove(key);
    }
  });
  // Published as soon as the write is handed over, so listeners see the new choice without reading
  // the store again.
  setData(godownId);
}

const AsyncNotifierProvider<CounterGodown> counterGodownProvider("counterGodownProvider");

const Family<StreamProvider<std::map<std::string, std::int64_t>>, std::string>
    stockInPlaceProvider = liveFamily<std::map<std::string, std::int64_t>, std::string>(
        "stockInPlaceProvider",
        [](Ref&, const Queries& q, const std::string& scope) { return q.stockInPlace(scope); });

const Family<StreamProvider<StockByPlace>, std::string> stockByFirmProvider =
    liveFamily<StockByPlace, std::string>(
        "stockByFirmProvider",
        [](Ref&, const Queries& q, const std::string& itemId) { return q.stockByFirm(itemId); });

const Family<StreamProvider<StockByPlace>, std::string> stockByGodownProvider =
    liveFamily<StockByPlace, std::string>(
        "stockByGodownProvider",
        [](Ref&, const Queries& q, const std::string& itemId) { return q.stockByGodown(itemId); });

// The answer depends on the list passed in: an inactive godown is named from the list of
// allGodownsProvider, but gives "" with that of godownsProvider.
std::string godownName(const AppLocalizations& texts, const std::vector<Godown>& godowns,
                       const std::optional<std::string>& godownId) {
  if (!godownId) return texts.godownShop();
  for (const auto& g : godowns)
    if (g.id == *godownId) return g.name;
  return {};
}

std::optional<std::string> counterGodown(ProviderContainer& container,
                                         std::optional<std::string> firmId) {
  const auto stored = container.read(counterGodownProvider);
  const auto* id = stored.valueOrNull();
  // Two cases end here: no value has come yet, or the value is there and says that no godown is
  // stored.
  if (!id || !*id) return std::nullopt;
  const auto firm = firmId ? firmId : container.read(currentFirmIdProvider);
  const auto godowns = container.read(godownsProvider);
  const auto* list = godowns.valueOrNull();
  if (!list) return std::nullopt;
  for (const auto& g : *list) {
    if (g.id != **id) continue;
    // With a firm to compare, a godown without a firm does not match it and the shop is used. With
    // neither an argument nor a current firm, the stored godown passes whatever its firm.
    if (firm && g.firmId != firm) return std::nullopt;
    return g.id;
  }
  return std::nullopt;
}

const Provider<std::vector<PlaceEntry>> firmPlacesProvider("firmPlacesProvider", [](Ref& ref) {
  const std::string first = firstFirmId(openBusinessId(ref));
  const std::vector<Firm> firms = ref.watch(myFirmsProvider);
  std::vector<PlaceEntry> out;
  if (firms.size() < 2) return out;
  // The prefix tells a reader of the value whether this is the first firm. With firms a and b,
  // where a is the first, the values are "firm1:a" and "firm:b".
  for (const auto& f : firms) out.emplace_back((f.id == first ? "firm1:" : "firm:") + f.id, f.name);
  return out;
});

// Only value and sameFirmAs count here; leaveOut is not looked at. A caller that must keep two
// places apart compares them itself, as TransferFormModel::shownDestination does.
std::optional<std::string> offeredGodown(const std::vector<Godown>& godowns,
                                         const GodownChoice& choice) {
  if (!choice.value) return std::nullopt;
  for (const auto& g : keptGodowns(godowns, choice))
    if (g.id == *choice.value) return g.id;
  return std::nullopt;
}

std::optional<std::string> godownToSave(ProviderContainer& container, const GodownChoice& choice) {
  if (!choice.value) return std::nullopt;
  const auto godowns = container.read(godownsProvider);
  const auto* list = godowns.valueOrNull();
  // Before the list has come nothing is known to be gone.
  return list ? offeredGodown(*list, choice) : choice.value;
}

std::vector<PlaceEntry> godownEntries(const AppLocalizations& texts,
                                      const std::vector<Godown>& godowns,
                                      const GodownChoice& choice) {
  std::vector<PlaceEntry> out;
  // leaveOut has three states: none drops nothing, "" drops the shop, and an id drops that godown
  // in the loop below. An unset leaveOut differs from every id, so the loop then keeps the whole
  // list.
  if (choice.leaveOut != std::optional<std::string>(""))
    out.emplace_back(std::nullopt, texts.godownShop());
  for (const auto& g : keptGodowns(godowns, choice))
    if (g.id != choice.leaveOut) out.emplace_back(g.id, g.name);
  return out;
}

}  // namespace morvane
