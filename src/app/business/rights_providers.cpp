// Selections of the session: while it loads (or failed to load) every value is its
// default, the same as without an open business.
#include "app/business/rights_providers.h"

#include "app/business/firm_providers.h"
#include "app/session/session_provider.h"

namespace morvane {

const Provider<std::vector<std::string>> rightsProvider("rightsProvider", [](Ref& ref) {
  return ref.select(sessionProvider, [](const AsyncValue<Session>& value) {
    const auto session = loadedSession(value);
    return session ? session->visibleRights() : std::vector<std::string>{};
  });
});

const Provider<std::vector<std::string>> editRightsProvider("editRightsProvider", [](Ref& ref) {
  return ref.select(sessionProvider, [](const AsyncValue<Session>& value) {
    const auto session = loadedSession(value);
    return session ? session->rights() : std::vector<std::string>{};
  });
});

const Provider<UserGrid> baseGridProvider("baseGridProvider", [](Ref& ref) {
  return ref.select(sessionProvider, [](const AsyncValue<Session>& value) {
    const auto session = loadedSession(value);
    return session && session->business ? session->grid() : UserGrid();
  });
});

const Provider<UserGrid> gridProvider("gridProvider", [](Ref& ref) {
  const UserGrid base = ref.watch(baseGridProvider);
  return base.forFirm(ref.watch(currentFirmIdProvider));
});

const Provider<bool> canWriteProvider("canWriteProvider", [](Ref& ref) {
  return ref.select(activeBusinessProvider,
                    [](const std::optional<ActiveBusiness>& b) { return b && b->canWrite; });
});

}  // namespace morvane
