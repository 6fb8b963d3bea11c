// Reading from a screenshot whether a control stands out and whether a chosen control can
// be told from an unchosen one: the colour around a rectangle, its fill, how its edge
// stands out, and what tells two choices apart beyond their colours; and how a button's
// text reads under the pointer. Rectangles are in the
// coordinates of the window the screenshot is of.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <optional>
#include <string>

class QAbstractButton;
class QWidget;

namespace morvane {

// A contrast ratio as the findings write it: "3.21:1".
std::string ratioText(double ratio);

// The part of the shot that the rectangle covers.
QImage partOf(const QImage& shot, const QRect& rect);

// Where a button's text lies clear of its frame and rounded corners: the middle half of its
// height, 6 px in from either side.
QRect textBandOf(const QRect& rect);

// The commonest colour of a ring from 2 to 5 px outside the rectangle: what lies behind
// the control. Invalid when the ring lies outside the shot.
QColor colourAround(const QImage& shot, const QRect& rect);

// The commonest colour inside the rectangle, insets away from its edge and corners.
QColor fillOf(const QImage& shot, const QRect& rect, int insetX, int insetY);

// How the weakest side of the rectangle's edge (its outer 3 px) stands out from the colour.
double edgeContrast(const QImage& shot, const QRect& rect, const QColor& against);

// One choice as the screenshot shows it.
struct ShownChoice {
  QRect rect;
  QString text;
};

// Nothing when the chosen one can be told from the other without telling colours apart: a
// fill 3:1 from the other's, a band along one side that stands out 3:1 from its own fill
// on one of them only (an edge, an underline, a side bar), or a check mark in the chosen
// one's text. Otherwise what was measured.
std::optional<std::string> sameButForColour(const QImage& shot, const ShownChoice& chosen,
                                            const ShownChoice& other);

// The contrast of the button's text (in its text band) with the pointer over it: the
// pointer is moved there, as a person's is, and stays until takePointerAway. Moving it
// lets the window handle its events.
double hoveredTextContrast(QWidget& window, QAbstractButton& button);
void takePointerAway(QWidget& window);

}  // namespace morvane
