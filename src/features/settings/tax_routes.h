// Puts the taxes page and the GST-filed months page behind their stand-in routes
// "/settings/taxes" and "/settings/gst-filed"; the pages work with the given container.
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installTaxScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
