// The column the payment view and the money lists are laid out in: a scrolling area over
// the whole page holding one column at most 640 points wide, top-centred, and the way
// that column is emptied before it is drawn again.
#pragma once

class QLayout;
class QVBoxLayout;
class QWidget;

namespace morvane {

// Fills page with the scrolling area; returns the column's layout.
QVBoxLayout* narrowPageColumn(QWidget* page);
// Takes every item out; their widgets are hidden, detached and deleted later, so a button
// may redraw the page from its own click.
void clearColumn(QLayout* layout);

}  // namespace morvane
