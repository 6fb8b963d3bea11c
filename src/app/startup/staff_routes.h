// Puts the staff pages over their stand-in routes: the day register at "/staff", the form
// at "/staff/new" and "/staff/:id/edit", a member's month at "/staff/:id".
#pragma once

#include <vector>

#include "app/router/route.h"
#include "app/state/container.h"

namespace morvane {

void installStaffScreens(std::vector<Route>& routes, ProviderContainer& container);

}  // namespace morvane
