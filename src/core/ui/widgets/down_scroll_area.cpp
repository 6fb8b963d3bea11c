/*
 * Reports size hints drawn from the contents, so that the surrounding layout gives them enough
 * width while the height may scroll. Both hints share contentsWidth(), and the event filter has
 * them asked for again when the contents change. addScrollingBody puts such an area with an empty
 * body into a dialog's column.
 */
#include "core/ui/widgets/down_scroll_area.h"

#include <QEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace morvane {

DownScrollArea::DownScrollArea(QWidget* parent) : QScrollArea(parent) {
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The contents' wish changes as they are filled and restyled.
  viewport()->installEventFilter(this);
}

int DownScrollArea::contentsWidth() const {
  const QWidget* contents = widget();
  if (!contents) return 0;
  const int least = std::max(contents->minimumSizeHint().width(), contents->minimumWidth());
  // The scroll bar's width is counted even while it is hidden, so its appearing cuts nothing off:
  // contents of 300 with a frame of 1 and a bar of 14 ask for 316.
  return least + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

QSize DownScrollArea::minimumSizeHint() const {
  const QSize plain = QScrollArea::minimumSizeHint();
  // The height stays QScrollArea's own small minimum, since scrolling makes up for a lack of it.
  return {std::max(plain.width(), contentsWidth()), plain.height()};
}

void DownScrollArea::setAsksWholeHeight(bool on) {
  wholeHeight_ = on;
  // Layouts keep the hints they have read; without this call the new height would go unnoticed.
  updateGeometry();
}

QSize DownScrollArea::sizeHint() const {
  const QSize plain = QScrollArea::sizeHint();
  // QScrollArea keeps the first size its contents asked for; a list filled later asks anew.
  const int height =
      wholeHeight_ && widget() ? widget()->sizeHint().height() + 2 * frameWidth() : plain.height();
  return {std::max(plain.width(), contentsWidth()), height};
}

bool DownScrollArea::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::ChildAdded)
    updateGeometry();
  // The event still goes to the base class, whose own filter keeps the scroll bars and the
  // contents' size in step.
  return QScrollArea::eventFilter(watched, event);
}

QWidget* addScrollingBody(QWidget* dialog, QVBoxLayout* column) {
  auto* scroll = new DownScrollArea(dialog);
  auto* body = new QWidget(scroll);
  scroll->setWidget(body);
  column->addWidget(scroll, 1);
  return body;
}

}  // namespace morvane
