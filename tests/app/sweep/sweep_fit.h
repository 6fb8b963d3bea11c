// Whether every text of a window fits where a person reads it: each label, button,
// drop-down (its shown entry, and each entry of its list as the list opens), box (its text
// and its placeholder), tab and cell of a table or list in view shows its whole text, or
// ends in "…" with the whole text as its tooltip; a drop-down holds its longest entry's
// short form ("pcs" for "Pieces (pcs)"); a figure (money, a percentage, a quantity) shows
// whole, never cut by a pixel nor standing behind a list's sideways scroll; and nothing
// needs a sideways scroll (a scroll bar across a page or a list that can move, or a control
// that reaches past the window's right edge).
#pragma once

#include <QString>

#include <vector>

#include "app/sweep/sweep_checks.h"

class QWidget;

namespace morvane {

std::vector<SweepFinding> checkFit(QWidget& window);

// Whether a text is a figure (money, a percentage, a quantity): digits of any script and the
// marks written between them, nothing else.
bool isFigure(const QString& text);

}  // namespace morvane
