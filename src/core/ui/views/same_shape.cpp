#include "core/ui/views/same_shape.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QWidget>

#include <vector>

namespace morvane {
namespace {

// Every widget below root, in creation order, depth first.
void collect(const QWidget* root, std::vector<QWidget*>& out) {
  for (QObject* child : root->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget || widget->isWindow()) continue;
    out.push_back(widget);
    if (!widget->property(kInPlaceOpaque).toBool()) collect(widget, out);
  }
}

bool sameEntries(const QComboBox* a, const QComboBox* b) {
  if (a->count() != b->count()) return false;
  for (int i = 0; i < a->count(); ++i)
    if (a->itemText(i) != b->itemText(i) || a->itemData(i) != b->itemData(i)) return false;
  return true;
}

void takeEntries(QComboBox* shown, const QComboBox* fresh) {
  if (shown->hasFocus() || shown->view()->isVisible()) return;  // the person is choosing
  const QSignalBlocker quiet(shown);
  if (!sameEntries(shown, fresh)) {
    shown->clear();
    for (int i = 0; i < fresh->count(); ++i)
      shown->addItem(fresh->itemIcon(i), fresh->itemText(i), fresh->itemData(i));
  }
  if (shown->currentIndex() != fresh->currentIndex()) shown->setCurrentIndex(fresh->currentIndex());
}

void takeActions(QWidget* shown, const QWidget* fresh) {
  const auto mine = shown->findChildren<QAction*>();
  for (const QAction* other : fresh->findChildren<QAction*>()) {
    if (other->objectName().isEmpty()) continue;
    for (QAction* action : mine) {
      if (action->objectName() != other->objectName()) continue;
      const QSignalBlocker quiet(action);
      action->setText(other->text());
      action->setChecked(other->isChecked());
      action->setEnabled(other->isEnabled());
    }
  }
}

// A flat button is drawn as a row, a raised one as chosen (a chip): the look reads it
// through a property rule, which holds only after the button is polished again. The shown
// button's own toggle handlers do not run here, their signals being held back.
void takeFlatness(QAbstractButton* shown, const QAbstractButton* fresh) {
  auto* button = qobject_cast<QPushButton*>(shown);
  const auto* other = qobject_cast<const QPushButton*>(fresh);
  if (!button || !other || button->isFlat() == other->isFlat()) return;
  button->setFlat(other->isFlat());
  button->style()->unpolish(button);
  button->style()->polish(button);
}

bool hiddenOnPurpose(const QWidget* w) {
  return w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden);
}

void take(QWidget* shown, const QWidget* fresh) {
  if (hiddenOnPurpose(shown) != hiddenOnPurpose(fresh)) shown->setVisible(!hiddenOnPurpose(fresh));
  if (shown->isEnabled() != fresh->isEnabled()) shown->setEnabled(fresh->isEnabled());
  if (shown->toolTip() != fresh->toolTip()) shown->setToolTip(fresh->toolTip());
  if (shown->styleSheet() != fresh->styleSheet()) shown->setStyleSheet(fresh->styleSheet());
  if (auto* label = qobject_cast<QLabel*>(shown)) {
    const auto* other = static_cast<const QLabel*>(fresh);
    if (label->text() != other->text()) label->setText(other->text());
  } else if (auto* button = qobject_cast<QAbstractButton*>(shown)) {
    const auto* other = static_cast<const QAbstractButton*>(fresh);
    const QSignalBlocker quiet(button);
    if (button->text() != other->text()) button->setText(other->text());
    if (button->isChecked() != other->isChecked()) button->setChecked(other->isChecked());
    takeFlatness(button, other);
  } else if (auto* box = qobject_cast<QComboBox*>(shown)) {
    takeEntries(box, static_cast<const QComboBox*>(fresh));
  } else if (auto* edit = qobject_cast<QLineEdit*>(shown)) {
    const auto* other = static_cast<const QLineEdit*>(fresh);
    if (edit->placeholderText() != other->placeholderText())
      edit->setPlaceholderText(other->placeholderText());
  }
}

}  // namespace

bool updateInPlace(QWidget* shown, const QWidget* fresh) {
  std::vector<QWidget*> mine, theirs;
  collect(shown, mine);
  collect(fresh, theirs);
  if (mine.size() != theirs.size()) return false;
  for (std::size_t i = 0; i < mine.size(); ++i) {
    if (mine[i]->metaObject() != theirs[i]->metaObject() ||
        mine[i]->objectName() != theirs[i]->objectName())
      return false;
  }
  for (std::size_t i = 0; i < mine.size(); ++i) take(mine[i], theirs[i]);
  takeActions(shown, fresh);
  return true;
}

}  // namespace morvane
