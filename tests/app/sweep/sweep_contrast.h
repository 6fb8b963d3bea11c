// The sweep's contrast checks of a window's controls beyond the plain text of its labels
// and buttons (sweep_checks.h judges that), read from a screenshot of the window: every
// enabled box (a line, number, date or text box, a drop-down) stands out from the page
// around it by its edge or its fill, 3:1; the text or placeholder shown in a box reads
// 4.5:1 on it (3:1 in a disabled box); the chosen one of a group of choice buttons (chips,
// segments, tabs, the side menu's entries) differs from an unchosen one by 3:1 between their fills
// or by a mark of its own; and a button's text still reads 4.5:1 under the pointer.
#pragma once

#include <QImage>

#include <string>
#include <vector>

#include "app/sweep/sweep_checks.h"

class QAbstractItemView;
class QWidget;

namespace morvane {

// Appends the findings of these checks on the window's visible widgets; the screenshot
// is of the window. The pointer is put over each button in turn, and taken away again.
void addContrastFindings(QWidget& window, const QImage& shot, std::vector<SweepFinding>& findings);

// Appends a finding for each cell of the list or table in view whose text reads below 4.5:1
// on its own fill (3:1 for an entry that cannot be chosen), read from a screenshot of the
// window that holds it (a drop-down's or a box's popup, a date picker's days).
void addListContrastFindings(QAbstractItemView& list, QWidget& window, const QImage& shot,
                             const std::string& name, std::vector<SweepFinding>& findings);

}  // namespace morvane
