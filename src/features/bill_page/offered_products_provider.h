// The products the bill page's product boxes offer, shared by every row of every bill page
// while one is open. The list is read, cut to the products sold themselves and lowered for
// matching on a read connection, again after each change of the products or their stock;
// the UI thread only receives the finished list. It is kept a few seconds after the last
// page lets go of it, so that the next bill opened at once finds it ready.
#pragma once

#include "app/state/providers.h"
#include "features/bill_page/entry_suggestions.h"

namespace morvane {

extern const StreamProvider<OfferedProductsPtr> offeredProductsProvider;

}  // namespace morvane
