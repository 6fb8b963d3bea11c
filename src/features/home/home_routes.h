// The home area's part of the router: the frames around the shell's pages (the desktop
// frame, and the phone shell around the six branches) and the pages of the branches
// that live here, installed over their stand-ins.
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/router/router.h"

namespace morvane {

class ProviderContainer;

// The desktop frame and the phone shell; frameMade stays for the caller to set.
Router::Shells homeShells(ProviderContainer& container);

void installHomeScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
