// What one row of a list page shows, as plain values: a leading icon or initials, a title
// over smaller lines, a figure over a caption at the right, and buttons of its own beyond
// them (one may drop down choices). A screen makes these from its model's rows and hands them to a
// FaceList, which paints them with no widget per row; two faces that compare equal paint alike.
#pragma once

#include <QColor>
#include <QString>

#include <string>
#include <vector>

namespace morvane {

// One choice of a row button's drop-down.
struct RowChoice {
  std::string key;  // what the list reports as pressed
  QString text;
  bool operator==(const RowChoice&) const = default;
};

struct RowButton {
  std::string key;  // names the button to the screen and to tests
  QString text;     // empty for a button that shows only its icon
  int icon = -1;    // into the list's icons; -1 for none
  QString toolTip;  // what a button without text is called
  // A button with choices drops them down instead of pressing itself, and the row's
  // context menu offers the choices in its place.
  std::vector<RowChoice> choices = {};
  bool operator==(const RowButton&) const = default;
};

struct RowFace {
  std::string key;  // the row's identity, unique in its list
  int icon = -1;    // into the list's icons; -1 for none
  QString avatar;   // initials in a circle, when there is no icon
  QString title;
  bool titleStruck = false;    // struck through, as a cancelled entry's
  std::vector<QString> lines;  // the smaller lines under the title
  // Written after the last line in its own colour and weight (an overdue mark).
  QString accent;
  QColor accentColour;
  bool accentBold = false;
  QString figure;
  QColor figureColour;  // invalid: the text colour
  bool figureBold = false;
  bool figureStruck = false;
  QString caption;
  QColor captionColour;       // invalid: the text colour
  bool captionLarge = false;  // the caption at the figure's size (a lone "Settled")
  std::vector<RowButton> buttons;
  bool card = false;  // drawn as a card with a rounded edge
  bool opens = true;  // a tap or Enter opens the row
  bool operator==(const RowFace&) const = default;
};

}  // namespace morvane
