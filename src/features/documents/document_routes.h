// Puts the saved-document pages over their stand-in routes: the saved-bill view at
// "/bill/:id" (sharing once with "?share=1"), the documents list at "/documents/:type" and
// the return screen at "/return/:billId".
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installDocumentScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
