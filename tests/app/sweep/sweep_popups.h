// The suggestion lists a window's boxes show as a person types: the bill page's party and
// product boxes and its own fields' past values (a list of entries of their own), and the
// boxes that complete from a list (a category, a party to report on, a product to print
// stickers for). Each box has a letter or two typed into it until its list shows; the list
// is judged as a window of its own with the checks of sweep_checks.h (its texts whole or
// ending in "…" with the whole text a hover away, their contrast, figures never cut) and
// its painted rows as sweep_painted.h judges them; then the list is closed and the box
// holds what it held before. A box is opened once per name, so that a table of like rows
// opens one list.
#pragma once

#include <vector>

#include "app/sweep/sweep_checks.h"

class QWidget;

namespace morvane {

std::vector<SweepFinding> checkSuggestionLists(QWidget& window, const SweepWindowFacts& facts);

}  // namespace morvane
