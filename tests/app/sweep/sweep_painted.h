// The texts a widget paints itself rather than through a label or a button: the rows a
// list's own delegate draws (the money accounts', the parties'), and what a widget of the
// program draws in its own paint event (a chart's labels and axis, a look's sample). Each
// is recorded as it is painted, not read from a screenshot, and judged as a person reads
// it: within its cell or the widget, and within what it was clipped to; a text that ends
// in "…" carries its whole text a hover away (the cell's tooltip, or the widget's at that
// spot); a figure (money, a percentage, a quantity) is never cut at all.
#pragma once

#include <vector>

#include "app/sweep/sweep_checks.h"

class QAbstractItemView;
class QWidget;

namespace morvane {

// The painted texts of the window's visible item views with a delegate of their own and of
// its visible widgets that paint themselves.
std::vector<SweepFinding> checkPaintedTexts(QWidget& window);

// The painted texts of each cell of the view in view, whatever its delegate (a popup's list).
std::vector<SweepFinding> checkPaintedCells(QAbstractItemView& view);

}  // namespace morvane
