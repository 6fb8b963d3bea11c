// The set-up of a list that sits in a scrolling page and is as tall as its rows: no scroll
// bars or frame of its own, no selection or editing, and the hovered row followed. The
// statement, the product lines and the face lists of the list pages share it.
#pragma once

class QListView;

namespace morvane {

void setUpPageList(QListView* view);

}  // namespace morvane
