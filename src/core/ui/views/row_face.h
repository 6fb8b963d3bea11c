// What one row of a list page shows, as plain values: a leading icon or initials, a title
// over smaller lines, a figure over a caption at the right, and buttons of its own beyond
// them (one may drop down choices). A screen makes these from its model's rows and hands them to a
// FaceList, which paints them with no widget per row; two faces that compare equal paint alike.
#pragma once

#include <QString>

#include <string>
#include <vector>

namespace morvane {

// The colour of a part of a row's text, taken from the look each time the row is painted,
// so an open list follows a change of look: the text colour, the quiet grey, or the
// look's colour of money coming in or going out.
enum class FaceTone { text, muted, gain, loss };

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
  FaceTone accentTone = FaceTone::text;
  bool accentBold = false;
  QString figure;
  FaceTone figureTone = FaceTone::text;
  bool figureBold = false;
  bool figureStruck = false;
  QString caption;
  FaceTone captionTone = FaceTone::text;
  bool captionLarge = false;  // the caption at the figure's size (a lone "Settled")
  std::vector<RowButton> buttons;
  bool card = false;  // drawn as a card with a rounded edge
  bool opens = true;  // a tap or Enter opens the row
  bool operator==(const RowFace&) const = default;
};

}  // namespace morvane
