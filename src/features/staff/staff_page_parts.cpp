#include "features/staff/staff_page_parts.h"

#include <cmath>

#include <QFrame>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/ui/views/narrow.h"

namespace morvane {

QColor textOn(const QColor& fill) {
  // Relative luminance as the contrast rule counts it; white wins above 0.179.
  const auto channel = [](double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double luminance = 0.2126 * channel(fill.redF()) + 0.7152 * channel(fill.greenF()) +
                           0.0722 * channel(fill.blueF());
  return luminance > 0.179 ? QColor(0x1C, 0x1B, 0x1F) : QColor(Qt::white);
}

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

}  // namespace morvane
