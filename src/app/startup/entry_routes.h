// Puts the real pages behind the entry routes ("/login", "/test-copy", "/start", "/pin",
// "/lock") of the route table; the pages work with the given container.
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installEntryScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
