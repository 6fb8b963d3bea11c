// The locations the sweep visits: every framed and tab route of the application's route
// table, with the ids of the open sample business where a route takes one. The entry
// routes (splash, sign-in, test copy, start, PIN set-up, lock) are left out: a signed-in
// person is redirected away from them, and the program passes through them on its way in.
#pragma once

#include <string>
#include <vector>

#include "app/state/container.h"

namespace morvane {

struct SweepLocation {
  std::string pattern;  // the route, as the route table writes it
  std::string uri;      // a location of it in the sample business
  // Opened over the home tab, as the side menu, the shortcuts and the home page's tiles
  // open a page that is not a tab of its own.
  bool overHome = false;
};

// The locations in route-table order; a route with a parameter the sweep has no value for
// fails the calling test, so that a new route is never left out unnoticed. With every
// set, each report and each document list is visited, else one of each report group
// and three document lists.
std::vector<SweepLocation> sweepLocations(ProviderContainer& container, bool every);

}  // namespace morvane
