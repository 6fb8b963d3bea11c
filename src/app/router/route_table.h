// The application's route table, in matching order. Screen issues replace the stand-in
// builders here with their screens.
#pragma once

#include <vector>

#include "app/router/route.h"

namespace morvane {

std::vector<Route> appRoutes();

}  // namespace morvane
