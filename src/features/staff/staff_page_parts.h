// Small pieces the staff pages share: a colour as style-sheet text, the scrolling column
// at most 640 wide that holds a page's body, and the swap of the part of a page that is
// made again whenever its live value changes.
#pragma once

#include <QColor>
#include <QString>

class QVBoxLayout;
class QWidget;

namespace morvane {

// "rgba(r, g, b, alpha)".
QString cssColor(const QColor& colour);
// White or near-black, whichever reads better on the fill (white on the status green, red and
// blue; dark on the half-day amber).
QColor textOn(const QColor& fill);
// Adds the scrolling column to the page's layout and answers the column's own layout.
QVBoxLayout* addScrollingColumn(QWidget* page, QVBoxLayout* pageLayout);
// Puts part in place of shown (deleted later, so that a click of its own may cause the
// swap) and remembers it as shown.
void replacePart(QVBoxLayout* content, QWidget*& shown, QWidget* part);

}  // namespace morvane
