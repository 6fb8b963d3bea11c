// The products the bill page's product boxes offer, shared by every row of every bill page
// while one is open. They come from the whole product list that the home page's tiles and
// the item list watch too (itemsProvider of no search), so one reading after each change of
// the products or their stock serves them all; each list is cut to the products sold
// themselves and lowered for matching off the UI thread, and a list made from an older
// reading never replaces one made from a newer. It is kept a few seconds after the last
// page lets go of it, so that the next bill opened at once finds it ready.
#pragma once

#include "app/state/providers.h"
#include "features/bill_page/entry_suggestions.h"

namespace morvane {

extern const StreamProvider<OfferedProductsPtr> offeredProductsProvider;

}  // namespace morvane
