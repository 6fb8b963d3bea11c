// Updating a block of controls in place from a fresh build of it. A screen that builds a
// block (a report's filters, a bar of chips) from its model builds it again off screen
// after a change; when the fresh block has the same shape (the same kinds of widgets
// with the same object names, in the same order), the shown block takes over its texts,
// choices, entries and states and the fresh one is dropped, so the box being typed in,
// an open drop-down, the focus and the scroll are left alone. A text box keeps what was
// typed in it: what it shows belongs to the person, and the screen's model follows it.
// A widget whose property kInPlaceOpaque is true is compared by its kind and name only:
// what it holds is not the block's (a header handed in by another page).
#pragma once

class QWidget;

namespace morvane {

inline constexpr const char* kInPlaceOpaque = "inPlaceOpaque";

// True when fresh has the shape of shown and shown now shows what fresh does; false
// (shown untouched) when the shape differs and fresh must take its place.
bool updateInPlace(QWidget* shown, const QWidget* fresh);

}  // namespace morvane
