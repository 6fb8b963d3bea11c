// Putting a part of a screen back in its place in the Tab order. Qt puts a widget made
// later at the end of its window's chain, so a part whose widgets are made again (or
// made one by one as its rows come) says itself in which order its widgets follow.
#pragma once

#include <vector>

class QWidget;

namespace morvane {

// The widgets of part that Tab stops at, part first, then its children in their order;
// those in another window (a suggestion list) are left out.
std::vector<QWidget*> tabStops(QWidget* part);
// Puts widgets one after the other in the Tab order, the first right after `after`; with
// no `after`, the first stays where it is.
void chainTabs(QWidget* after, const std::vector<QWidget*>& widgets);

}  // namespace morvane
