// The locations that visit every installed route once: each pattern's parameters filled
// from the open business (the first bill, party, product... it holds) or from the fixed
// choices a parameter has (a report's key, a document type). A pattern whose parameter the
// business has no row for is left out; entry pages (sign-in, PIN, lock) are not visited, as
// they would end the session the visit runs in.
#pragma once

#include <string>
#include <vector>

#include "app/router/route.h"

namespace morvane {

class AppDatabase;

std::vector<std::string> routeVisits(const std::vector<Route>& routes, AppDatabase& database);

}  // namespace morvane
