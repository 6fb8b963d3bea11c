// The sight goes by the base grid, not the one narrowed to the current firm: a person sees
// the documents of every firm they may work in.
#include "app/business/list_scope.h"

#include "app/business/firm_providers.h"
#include "app/business/rights_providers.h"
#include "app/session/session_provider.h"

namespace morvane {

const Provider<BillSight> billSightProvider("billSightProvider", [](Ref& ref) {
  return ref.select(sessionProvider, [](const AsyncValue<Session>& value) {
    const auto session = loadedSession(value);
    if (!session || !session->business || !session->activeUser()) return BillSight();
    return BillSight::of(session->visibleRights(), session->grid(), session->activeUserId,
                         firstFirmId(session->business->id));
  });
});

}  // namespace morvane
