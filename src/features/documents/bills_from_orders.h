// Turning open sale orders into sale bills at once: the open orders are read once off the
// UI thread and offered in a dialog with a tick box each (all ticked); "Make N bills" asks
// the repository for one bill per ticked order still open, and the page then says how many
// were made. No open order is a message, not a dialog.
#pragma once

#include "app/state/container.h"

class QWidget;

namespace morvane {

void billsFromOrders(QWidget* page, ProviderContainer& container);

}  // namespace morvane
