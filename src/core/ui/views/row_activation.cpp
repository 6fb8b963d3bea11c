// The mouse's own gesture is remembered until the events it sent are handled: an activation
// of that row in the meantime came from the same gesture and is dropped.
#include "core/ui/views/row_activation.h"

#include <QAbstractItemView>
#include <QPersistentModelIndex>
#include <QTimer>

#include <memory>

namespace morvane {

void onRowActivated(QAbstractItemView* view, std::function<void(const QModelIndex&)> open) {
  auto mouseRow = std::make_shared<QPersistentModelIndex>();
  const auto remember = [view, mouseRow](const QModelIndex& index) {
    *mouseRow = index;
    QTimer::singleShot(0, view, [mouseRow] { *mouseRow = QPersistentModelIndex(); });
  };
  QObject::connect(view, &QAbstractItemView::clicked, view,
                   [remember, open](const QModelIndex& index) {
                     remember(index);
                     open(index);
                   });
  QObject::connect(view, &QAbstractItemView::doubleClicked, view, remember);
  QObject::connect(view, &QAbstractItemView::activated, view,
                   [mouseRow, open](const QModelIndex& index) {
                     if (mouseRow->isValid() && *mouseRow == index) return;
                     open(index);
                   });
}

}  // namespace morvane
