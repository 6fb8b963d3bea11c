// What the active person may see of the saved documents and payments of the open business,
// for every read that hands them to a screen: the lists, the global search and the routes
// that open one by id. Followed by the provider so that those reads are made again when the
// person, their rights or grid, or the open business changes.
#pragma once

#include "app/state/providers.h"
#include "domain/users/bill_sight.h"

namespace morvane {

// Everything without an open business or person (nothing is read then).
extern const Provider<BillSight> billSightProvider;

}  // namespace morvane
