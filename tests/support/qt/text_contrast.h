// Reading text contrast from screenshots: the contrast ratio of two colours, a widget's
// area in a window's screenshot, and the contrast of the text drawn in such an area
// against its commonest colour (taken as what lies behind the text).
#pragma once

#include <QColor>
#include <QImage>

class QWidget;

namespace morvane {

// The contrast ratio of two colours, 1 to 21.
double contrast(const QColor& a, const QColor& b);

// The widget's area in a screenshot of window (an ancestor of the widget).
QImage areaOf(const QImage& shot, const QWidget& window, const QWidget& widget);

// The commonest colour of the area is the background; the text is the colour that
// stands out most from it. 1 for a single-coloured area, 0 for an empty one.
double textContrast(const QImage& area);

// Whether some pixel of the area is within a small distance of the colour.
bool holdsColour(const QImage& area, const QColor& want);

// The share of the area's opaque pixels within that distance of the colour, 0 to 1.
double shareOfColour(const QImage& area, const QColor& want);

}  // namespace morvane
