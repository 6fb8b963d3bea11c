// Both notifiers read their key through the open business's id, so they build again
// with the new business's preferences when another business opens. The preference
// reads are quick local reads and are published while the notifier builds.
#include "app/business/firm_providers.h"

#include <algorithm>

#include "app/business/business_row_providers.h"
#include "app/business/rights_providers.h"
#include "app/session/session_provider.h"
#include "app/state/platform_providers.h"
#include "domain/ids/deterministic_id.h"

namespace morvane {
namespace {

// The open business's id, empty text when none is open.
const Provider<std::string> openBusinessIdProvider("openBusinessIdProvider", [](Ref& ref) {
  // Depends on the id alone, not on the rest of the active business.
  return ref.select(activeBusinessProvider, [](const std::optional<ActiveBusiness>& b) {
    return b ? b->id : std::string();
  });
});

// A list with no value yet reads as empty, so the callers below need no loading case of their own.
template <class T>
std::vector<T> loadedOrEmpty(const AsyncValue<std::vector<T>>& value) {
  const auto* list = value.valueOrNull();
  return list ? *list : std::vector<T>{};
}

}  // namespace

// The id in the key gives each business its own stored choice: business "b7" uses
// "counter_firm.b7". Changing the prefix would lose the choices already stored.
std::string counterFirmKey(const std::string& businessId) { return "counter_firm." + businessId; }
std::string firmViewAllKey(const std::string& businessId) { return "firm_view_all." + businessId; }
// Derived from the business id alone, so the same business gives the same firm id wherever it is
// computed, with no lookup.
std::string firstFirmId(const std::string& businessId) {
  return DeterministicId::uuid5("firm:" + businessId);
}

const Provider<std::vector<Firm>> myFirmsProvider("myFirmsProvider", [](Ref& ref) {
  const UserGrid grid = ref.watch(baseGridProvider);
  const std::vector<Firm> firms = loadedOrEmpty(ref.watch(firmsProvider));
  // A grid without a firm list restricts nothing. Otherwise the allowed firms keep the order of
  // firmsProvider, which decides the fallback in currentFirmIdProvider.
  if (!grid.firmIds()) return firms;
  std::vector<Firm> allowed;
  for (const auto& firm : firms)
    if (grid.canFirm(firm.id)) allowed.push_back(firm);
  return allowed;
});

// Publishes the stored choice as it stands, without checking that the firm still exists or is
// allowed; currentFirmIdProvider does that.
void CounterFirm::build(Ref& ref, AsyncSink<std::optional<std::string>> result) {
  const std::string key = counterFirmKey(ref.watch(openBusinessIdProvider));
  result.data(ref.read(preferencesStoreProvider)->getString(key));
}

// An empty firmId removes the key, so the next build finds no choice instead of an empty text.
void CounterFirm::set(const std::optional<std::string>& firmId) {
  auto preferences = ref().read(preferencesStoreProvider);
  const std::string key = counterFirmKey(ref().read(openBusinessIdProvider));
  if (firmId)
    preferences->setString(key, *firmId);
  else
    preferences->remove(key);
  // Published after the write, so a store that throws leaves the shown choice unchanged.
  setData(firmId);
}

const AsyncNotifierProvider<CounterFirm> counterFirmProvider("counterFirmProvider");

void FirmViewAll::build(Ref& ref, AsyncSink<bool> result) {
  const std::string key = firmViewAllKey(ref.watch(openBusinessIdProvider));
  // A business for which this was never set starts with false, the view of a single firm.
  result.data(ref.read(preferencesStoreProvider)->getBool(key).value_or(false));
}

void FirmViewAll::set(bool all) {
  ref()
      .read(preferencesStoreProvider)
      ->setBool(firmViewAllKey(ref().read(openBusinessIdProvider)), all);
  setData(all);
}

const AsyncNotifierProvider<FirmViewAll> firmViewAllProvider("firmViewAllProvider");

const Provider<std::optional<std::string>> currentFirmIdProvider(
    "currentFirmIdProvider", [](Ref& ref) -> std::optional<std::string> {
      // A business row that is still loading, or absent, counts as not multi-firm, so the result
      // is then empty.
      const bool multiFirm =
          ref.select(businessProvider, [](const AsyncValue<std::optional<BusinessData>>& row) {
            const auto* data = row.valueOrNull();
            return data && *data && (*data)->multiFirm;
          });
      if (!multiFirm) return std::nullopt;
      const std::vector<Firm> allowed = ref.watch(myFirmsProvider);
      const auto counter = ref.watch(counterFirmProvider);
      // Two checks: the pointer is null until the choice has a value, and the optional inside is
      // empty when no firm was chosen.
      if (const auto* chosen = counter.valueOrNull(); chosen && *chosen) {
        // The stored firm may since have become inactive or not allowed. With A and B allowed, a
        // stored B gives B, while a stored C gives A, the first allowed. The stored choice is not
        // erased, so C counts again once it is allowed.
        const bool ok = std::any_of(allowed.begin(), allowed.end(),
                                    [&](const Firm& f) { return f.id == **chosen; });
        if (ok) return **chosen;
      }
      if (allowed.empty()) return std::nullopt;
      return allowed.front().id;
    });

const Provider<std::optional<std::string>> homeFirmProvider(
    "homeFirmProvider", [](Ref& ref) -> std::optional<std::string> {
      const auto current = ref.watch(currentFirmIdProvider);
      const auto allowed = ref.watch(myFirmsProvider).size();
      const auto viewAll = ref.watch(firmViewAllProvider);
      const std::string businessId = ref.watch(openBusinessIdProvider);
      const bool* all = viewAll.valueOrNull();
      // Empty means no narrowing to one firm: no current firm, fewer than two allowed, the
      // view-all choice not yet read, or view-all switched on.
      if (!current || allowed < 2 || !all || *all) return std::nullopt;
      // The prefix marks whether the current firm is the one whose id derives from the business.
      // If that id is F1, a current F1 gives "firm1:F1" and a current F2 gives "firm:F2".
      return (*current == firstFirmId(businessId) ? "firm1:" : "firm:") + *current;
    });

const Family<Provider<GstMode>, std::optional<std::string>> firmGstModeProvider(
    "firmGstModeProvider", [](const std::optional<std::string>& firmId) {
      return Provider<GstMode>([firmId](Ref& ref) -> GstMode {
        const std::string text =
            ref.select(businessProvider, [](const AsyncValue<std::optional<BusinessData>>& row) {
              const auto* data = row.valueOrNull();
              return data && *data ? (*data)->gstMode : std::string("none");
            });
        GstMode mode = GstMode::none;
        try {
          mode = GstMode::from(text);
        } catch (const UnknownGstMode&) {
          // A mode this build does not know bills as unregistered rather than failing.
        }
        // Without a firm the answer is the mode of the business as a whole.
        if (!firmId) return mode;
        // Reads all firms, not just the active ones, so that an inactive firm is still judged by
        // its own GSTIN.
        const std::vector<Firm> firms = loadedOrEmpty(ref.watch(allFirmsProvider));
        const auto firm = std::find_if(firms.begin(), firms.end(),
                                       [&](const Firm& f) { return f.id == *firmId; });
        // A firm found without a GSTIN gets none, whatever the business's mode. A firm not in the
        // list, as while the firms load, keeps the business's mode.
        if (firm != firms.end() && (!firm->gstin || firm->gstin->empty())) return GstMode::none;
        return mode;
      });
    });

}  // namespace morvane
