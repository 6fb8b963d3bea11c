// Puts the item tools over their stand-in routes: the barcode and label generator at
// "/items/barcodes" and the bulk product editor at "/items/bulk-update", whose back
// requests go to the router once nothing is pending. The router provider calls it once
// with the full route table.
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/providers.h"

namespace morvane {

void installItemToolScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
