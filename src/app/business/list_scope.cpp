// Both limits go by the base grid, not the one narrowed to the current firm: a person
// sees the documents of every firm they may work in.
#include "app/business/list_scope.h"

#include "app/business/firm_providers.h"
#include "app/business/rights_providers.h"
#include "app/session/session_provider.h"

namespace morvane {

std::optional<FirmsScope> firmScope(Ref& ref) {
  const UserGrid grid = ref.select(baseGridProvider, [](const UserGrid& g) { return g; });
  const auto businessId = ref.select(activeBusinessProvider, [](const auto& b) {
    return b ? std::optional<std::string>(b->id) : std::nullopt;
  });
  if (!grid.firmIds() || !businessId) return std::nullopt;
  return FirmsScope{firstFirmId(*businessId), *grid.firmIds()};
}

std::optional<std::string> ownOnly(Ref& ref) {
  const bool own = ref.select(baseGridProvider, [](const UserGrid& g) { return g.ownOnly(); });
  if (!own) return std::nullopt;
  return ref.select(sessionProvider, [](const AsyncValue<Session>& value) {
    const auto session = loadedSession(value);
    return session ? session->activeUserId : std::nullopt;
  });
}

}  // namespace morvane
