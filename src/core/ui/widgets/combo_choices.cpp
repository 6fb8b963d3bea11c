#include "core/ui/widgets/combo_choices.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QSignalBlocker>

namespace morvane {

namespace {

bool listsThese(const QComboBox* box, const std::vector<Choice>& entries) {
  if (box->count() != static_cast<int>(entries.size())) return false;
  for (int i = 0; i < box->count(); ++i) {
    const Choice& entry = entries[static_cast<std::size_t>(i)];
    if (box->itemText(i) != entry.label || box->itemData(i) != entry.data) return false;
  }
  return true;
}

// Whether the box's list is open. view() would make the list (a styled popup window) on a
// box whose list was never opened, so the popup is looked for among its children instead.
bool listOpen(const QComboBox* box) {
  for (const QFrame* child : box->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
    if (child->isWindow() && child->isVisible()) return true;
  return false;
}

}  // namespace

void showChoices(QComboBox* box, const std::vector<Choice>& entries, int current) {
  if (!box) return;
  const bool open = listOpen(box);
  const QSignalBlocker quiet(box);
  if (!listsThese(box, entries)) {
    const int kept = box->currentIndex();
    box->clear();
    for (const Choice& entry : entries) box->addItem(entry.label, entry.data);
    // An open list keeps the row it stood on while its entries changed under it.
    if (open) {
      box->setCurrentIndex(std::min(kept, box->count() - 1));
      return;
    }
  }
  if (!open && box->currentIndex() != current) box->setCurrentIndex(current);
}

}  // namespace morvane
