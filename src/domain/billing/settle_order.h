// The order in which a payment settles a party's open bills. The payment dialog's preview
// and the repository that records the payment both sort by it, so the bills the dialog
// shows settled are the bills that are stored settled.
#pragma once

#include "data/local/tables.h"

namespace morvane {

// The older bill date first (year-month-day text); on one day the lower number, compared
// as the whole number it is, so the series' prefixes and the width of the digits play no
// part ("A-10000" after "A-9999"); then the bill finalised first, then the id, so that
// two bills never tie and every computer settles them alike.
bool settlesBefore(const Invoice& a, const Invoice& b);

}  // namespace morvane
