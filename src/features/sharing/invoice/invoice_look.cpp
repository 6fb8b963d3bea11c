// The table of looks, one line per design.
#include "features/sharing/invoice/invoice_look.h"

#include <cmath>

namespace morvane {

// Picks one row of values per design and blends colours toward white for the tints. The values
// fill InvoiceLook by position, so a field added or moved in the struct shifts each row here. A
// design without a row gets the classic one.
InvoiceLook InvoiceLook::of(RegularDesign design) {
  switch (design) {
    case RegularDesign::modern:
      return {false, true, false, true, true, false, 10, 4, false, false};
    case RegularDesign::simple:
      return {false, false, false, false, false, false, 10, 5, false, false};
    case RegularDesign::bold:
      return {false, false, true, true, false, true, 10, 4, false, false};
    case RegularDesign::compact:
      return {true, false, false, false, false, false, 8, 2.5, false, true};
    case RegularDesign::wide:
      return {true, false, false, false, false, false, 9, 4, true, true};
    default:
      return {true, false, false, false, false, false, 9.5, 4, false, true};
  }
}

// A channel of 255 stays as it is; a channel of 0 at fraction 0.95 becomes 0.95 * 255 = 242.25,
// rounded to 242.
QColor mixWithWhite(QColor colour, double fraction) {
  const auto mixed = [fraction](int c) {
    const double unit = c / 255.0;
    return static_cast<int>(std::lround((unit + (1 - unit) * fraction) * 255));
  };
  return QColor(mixed(colour.red()), mixed(colour.green()), mixed(colour.blue()));
}

}  // namespace morvane
