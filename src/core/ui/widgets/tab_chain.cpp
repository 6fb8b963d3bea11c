/*
 * Collects the widgets that take Tab focus and links a list of them pair by pair.
 */
#include "core/ui/widgets/tab_chain.h"

#include <QWidget>

namespace morvane {

std::vector<QWidget*> tabStops(QWidget* part) {
  std::vector<QWidget*> stops;
  if (part->focusPolicy() & Qt::TabFocus) stops.push_back(part);
  for (QWidget* inner : part->findChildren<QWidget*>()) {
    if ((inner->focusPolicy() & Qt::TabFocus) && inner->window() == part->window())
      stops.push_back(inner);
  }
  return stops;
}

void chainTabs(QWidget* after, const std::vector<QWidget*>& widgets) {
  QWidget* before = after;
  // With A as after and B, C as widgets, this links A to B, then B to C.
  for (QWidget* next : widgets) {
    if (before) QWidget::setTabOrder(before, next);
    before = next;
  }
}

}  // namespace morvane
