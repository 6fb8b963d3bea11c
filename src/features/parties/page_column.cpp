#include "features/parties/page_column.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "core/ui/views/narrow.h"

namespace morvane {

QVBoxLayout* narrowPageColumn(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(page);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* holder = new QWidget();
  auto* column = new QVBoxLayout(holder);
  scroll->setWidget(new Narrow(holder, 640));
  layout->addWidget(scroll, 1);
  return column;
}

void clearColumn(QLayout* layout) {
  while (QLayoutItem* old = layout->takeAt(0)) {
    if (QWidget* w = old->widget()) {
      w->hide();
      w->setParent(nullptr);
      w->deleteLater();
    }
    delete old;
  }
}

}  // namespace morvane
