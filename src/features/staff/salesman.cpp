// Leaving dates are year-month-day text, so comparing them as text orders them in time.
#include "features/staff/salesman.h"

#include <algorithm>

#include "app/background/preference_writes_provider.h"
#include "app/business/business_services.h"
#include "app/live/live_family.h"
#include "app/live/setup_providers.h"
#include "app/session/session_provider.h"
#include "app/state/platform_providers.h"
#include "core/time/business_date.h"
#include "core/time/date_time.h"
#include "l10n/app_localizations.h"

namespace morvane {

std::vector<StaffMember> activeStaff(const std::vector<StaffMember>& staff,
                                     const std::string& today) {
  std::vector<StaffMember> out;
  std::copy_if(staff.begin(), staff.end(), std::back_inserter(out),
               [&](const StaffMember& s) { return !s.leftOn || *s.leftOn >= today; });
  return out;
}

std::string salesmanName(const std::vector<StaffMember>& staff, const std::string& staffId) {
  for (const auto& s : staff)
    if (s.id == staffId) return s.name;
  return {};
}

// The stored id is passed on unchecked; it may name somebody who has left or who belongs to
// another business, so defaultSalesman() looks it up among the active staff.
void LastSalesman::build(Ref& ref, AsyncSink<std::optional<std::string>> result) {
  result.data(ref.read(preferencesStoreProvider)->getString(kLastSalesmanKey));
}

void LastSalesman::set(const std::string& staffId) {
  setData(staffId);
  // The write captures the store and its own copy of the id, not this notifier, so it does not
  // depend on the notifier when it runs.
  ref()
      .read(preferenceWritesProvider)
      ->run([store = ref().read(preferencesStoreProvider), staffId] {
        store->setString(kLastSalesmanKey, staffId);
      });
}

const AsyncNotifierProvider<LastSalesman> lastSalesmanProvider("lastSalesmanProvider");

// Gives none until the staff list has loaded, as no id can be checked before that. Both
// candidates, the signed-in person first and the last choice second, must be among the active
// staff.
std::optional<std::string> defaultSalesman(ProviderContainer& container) {
  const auto staff = container.read(allStaffProvider);
  if (!staff.valueOrNull()) return std::nullopt;
  const std::string today =
      BusinessDate::of(DateTime::fromUnixMillis(container.read(schedulerProvider)->now()));
  const auto active = activeStaff(*staff.valueOrNull(), today);
  const auto session = loadedSession(container.read(sessionProvider));
  const auto me = session ? session->activeUserId : std::nullopt;
  // An empty user id must not reach the comparison, since two empty optionals compare equal.
  if (me) {
    for (const auto& s : active)
      if (s.userId == me) return s.id;
  }
  const auto last = container.read(lastSalesmanProvider);
  // Two levels of absence: the pointer is null while no value is loaded, and the optional it
  // points to is empty when no salesman has been stored.
  if (const auto* id = last.valueOrNull(); id && *id) {
    if (std::any_of(active.begin(), active.end(),
                    [&](const StaffMember& s) { return s.id == **id; }))
      return *id;
  }
  return std::nullopt;
}

// Only answers what to show and leaves the caller's value alone, so a chosen id shows again once
// its member is in the list.
std::optional<std::string> offeredSalesman(const std::vector<StaffMember>& active,
                                           const std::optional<std::string>& value) {
  if (!value) return std::nullopt;
  for (const auto& s : active)
    if (s.id == *value) return s.id;
  return std::nullopt;
}

std::vector<SalesmanEntry> salesmanEntries(const AppLocalizations& texts,
                                           const std::vector<StaffMember>& active) {
  // The first entry carries an empty id, which is how the dropdown finds "No salesman" when nobody
  // is offered.
  std::vector<SalesmanEntry> out{{std::nullopt, texts.noSalesman()}};
  for (const auto& s : active) out.emplace_back(s.id, s.name);
  return out;
}

}  // namespace morvane
