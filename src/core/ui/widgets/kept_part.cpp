/*
 * Searches nested layouts depth first for the item that holds a widget, since retireLater clears
 * only the parent's own layout.
 */
#include "core/ui/widgets/kept_part.h"

#include <QLayout>
#include <QWidget>

#include "core/ui/widgets/retire_later.h"

namespace morvane {

namespace {

bool takeOut(QLayout* layout, QWidget* part) {
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == part) {
      // takeAt hands the item over, so it is deleted here; the widget itself lives on.
      delete layout->takeAt(i);
      return true;
    }
    if (item->layout() && takeOut(item->layout(), part)) return true;
  }
  return false;
}

}  // namespace

void retirePart(QWidget* part) {
  if (!part) return;
  if (QWidget* parent = part->parentWidget(); parent && parent->layout())
    takeOut(parent->layout(), part);
  retireLater(part);
}

}  // namespace morvane
