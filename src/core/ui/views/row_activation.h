// Opening a row of an item view once per gesture. Qt reports a double click as a click
// followed by an activation, and some styles activate on every single click as well, so a
// list that listened to both would open a row twice (or tick and untick it in a selection).
// Here the mouse acts through clicks alone and the keyboard (Enter on the current row)
// through activations alone.
#pragma once

#include <QModelIndex>

#include <functional>

class QAbstractItemView;

namespace morvane {

void onRowActivated(QAbstractItemView* view, std::function<void(const QModelIndex&)> open);

}  // namespace morvane
