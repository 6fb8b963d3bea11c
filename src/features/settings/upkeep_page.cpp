/*
 * Keeps a stretch at the end of the column and swaps bodies in above it, so short content stays at
 * the top.
 */
#include "features/settings/upkeep_page.h"

#include <QVBoxLayout>
#include <QWidget>

#include "features/parties/page_column.h"

namespace morvane {

QVBoxLayout* addScrollingColumn(QWidget* page) {
  QVBoxLayout* column = narrowPageColumn(page);
  column->addStretch(1);
  return column;
}

QVBoxLayout* freshBody(QVBoxLayout* column, QWidget*& body) {
  if (body) {
    // Hidden at once but deleted later, since the redraw may come from a widget inside it.
    body->hide();
    body->deleteLater();
  }
  body = new QWidget(column->parentWidget());
  auto* own = new QVBoxLayout(body);
  own->setContentsMargins(0, 0, 0, 0);
  column->insertWidget(0, body);
  return own;
}

}  // namespace morvane
