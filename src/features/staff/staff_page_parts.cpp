#include "features/staff/staff_page_parts.h"

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/ui/views/narrow.h"

namespace morvane {

QString cssColor(const QColor& c) {
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(c.red())
      .arg(c.green())
      .arg(c.blue())
      .arg(c.alphaF());
}

QVBoxLayout* addScrollingColumn(QWidget* page, QVBoxLayout* pageLayout) {
  auto* scroll = new QScrollArea(page);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget();
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  scroll->setWidget(new Narrow(body, 640));
  pageLayout->addWidget(scroll, 1);
  return column;
}

void replacePart(QVBoxLayout* content, QWidget*& shown, QWidget* part) {
  if (shown) {
    content->removeWidget(shown);
    shown->hide();
    shown->deleteLater();
  }
  content->addWidget(part);
  shown = part;
}

}  // namespace morvane
