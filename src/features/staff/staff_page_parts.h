// Small pieces the staff pages share: a colour as style-sheet text, the text colour that
// reads on a status fill, and the scrolling column at most 640 wide that holds a page's body.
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

}  // namespace morvane
