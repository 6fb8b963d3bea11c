// The look of the six page designs drawn by the one invoice layout: which parts are boxed,
// banded or tinted, the base text size and the cell inset, and the colours made from the
// setup's accent. Read by the invoice page layout; pure values.
#pragma once

#include <QColor>

#include "domain/printing/print_setup.h"

namespace morvane {

struct InvoiceLook {
  bool fullGrid = false;
  bool headerBand = false;
  bool centredHeader = false;
  bool colouredTableHead = false;
  bool zebra = false;
  bool totalBar = false;
  double baseSize = 10;
  double cellPad = 4;
  bool landscape = false;
  bool hsnColumn = false;

  // The look of classic, modern, simple, bold, compact or wide; classic for any other.
  static InvoiceLook of(RegularDesign design);
};

// Moves each of red, green and blue the fraction of the way to white; opaque.
QColor mixWithWhite(QColor colour, double fraction);

}  // namespace morvane
