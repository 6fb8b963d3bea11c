// Puts the party form behind "/party/new" (query "name") and "/party/:id/edit" of the
// route table; the form works with the given container.
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installPartyScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
