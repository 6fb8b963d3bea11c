// The two limits of document lists, called by list providers while they build; what
// they read is watched by the calling provider. firmScope: none (every firm), or the
// first firm's id with the firms the grid allows. ownOnly: the active person's id when
// the grid lets them see only their own documents, else none.
#pragma once

#include <optional>
#include <string>

#include "app/state/providers.h"
#include "data/repositories/queries/queries.h"

namespace morvane {

std::optional<FirmsScope> firmScope(Ref& ref);
std::optional<std::string> ownOnly(Ref& ref);

}  // namespace morvane
