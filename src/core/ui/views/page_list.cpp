#include "core/ui/views/page_list.h"

#include <QListView>

namespace morvane {

void setUpPageList(QListView* view) {
  view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  view->setFrameShape(QFrame::NoFrame);
  view->setSelectionMode(QAbstractItemView::NoSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setMouseTracking(true);
}

}  // namespace morvane
