// The checks the sweep makes on one window of the assembled program (the main window or
// a dialog over it), from the widgets and a screenshot of the window: no error view and
// no "Something went wrong"; no plain button that shows neither a text nor an icon;
// every visible enabled button, box and list inside the window or inside a scroll area
// that reaches it, and the widget under its own centre;
// no text cut without an ellipsis, whether a widget shows it or paints it itself (a list's
// delegate, a chart); in another language, no English word left in any text of the
// program's own that a widget shows or lists (a drop-down's entries, a box's placeholder,
// tabs, column headings); text contrast of at least 4.5:1 against what is painted behind
// it, and 3:1 for the dimmer text of a disabled control.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace morvane {

struct SweepFinding {
  std::string check;
  std::string objectName;
  std::string detail;
};

struct SweepWindowFacts {
  std::string language;
  // The language's "Something went wrong" text.
  std::string somethingWrong;
};

// The checks of the window's visible widgets; the screenshot is of the window.
std::vector<SweepFinding> checkWindow(QWidget& window, const QImage& shot,
                                      const SweepWindowFacts& facts);

// Turns the mouse wheel down and up over every visible drop-down and number box of the
// window that has no focus, and reports each that took the wheel (its value changed or it
// takes the focus from the wheel); the scroll bars are put back where they were.
std::vector<SweepFinding> wheelOverValueBoxes(QWidget& window);

// Reports every visible control of the window outside the overlay (a message bar, a sheet)
// that the overlay lies over, and each of the overlay's own controls that something else
// covers.
std::vector<SweepFinding> controlsUnderOverlay(QWidget& window, QWidget& overlay);

// The check's name for a finding of the error log.
inline constexpr const char* kErrorLogCheck = "error log";

// Whether the widget is a part of another control of the window (the line edit of a
// number box, the buttons of a scroll bar, a drop-down's list), judged as that control.
bool isPartOfAnotherControl(const QWidget* widget, const QWidget* window);

// The part of the widget that its ancestors up to the window leave visible, in window
// coordinates.
QRect visibleInWindow(const QWidget* widget, const QWidget* window);

// The plain text a label or button shows, or empty for none (or rich text).
QString shownText(const QWidget* widget);
// Whether a label's or button's shown text fits it; the detail says by how much it does not.
std::optional<std::string> cutText(const QWidget* widget, const QString& text);

// How a finding names a widget: its objectName, else its class inside the nearest named
// ancestor.
std::string sweepName(const QWidget* widget);

}  // namespace morvane
