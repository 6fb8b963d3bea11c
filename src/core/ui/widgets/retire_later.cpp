// A retired widget stays where it is in the tree, hidden and out of its parent's layout,
// with a small guard of its own that hides it again should a late change show it. It is
// not moved under another parent: with a style sheet in use, a move polishes the whole
// subtree again, which for a page costs more than building it did.
#include "core/ui/widgets/retire_later.h"

#include <QEvent>
#include <QLayout>
#include <QObject>
#include <QWidget>

namespace morvane {
namespace {

// Hides the retired widget it watches whenever that is shown again.
class KeepHidden : public QObject {
 public:
  explicit KeepHidden(QWidget* retired) : QObject(retired) { retired->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched == parent())
      static_cast<QWidget*>(watched)->hide();
    return QObject::eventFilter(watched, event);
  }
};

bool guarded(const QWidget& widget) {
  for (QObject* child : widget.children())
    if (dynamic_cast<KeepHidden*>(child)) return true;
  return false;
}

}  // namespace

void retireLater(QWidget* widget) {
  if (widget == nullptr) return;
  widget->hide();
  widget->setObjectName(QString());
  for (QObject* part : widget->findChildren<QObject*>()) part->setObjectName(QString());
  if (QWidget* parent = widget->parentWidget(); parent != nullptr && parent->layout() != nullptr)
    parent->layout()->removeWidget(widget);
  if (!guarded(*widget)) new KeepHidden(widget);
  widget->deleteLater();
}

bool isRetired(const QWidget& widget) {
  for (const QWidget* w = &widget; w != nullptr; w = w->parentWidget())
    if (guarded(*w)) return true;
  return false;
}

void retireLater(QWidget* widget, QWidget& owner) {
  if (widget == nullptr) return;
  if (widget->parentWidget() == nullptr) widget->setParent(&owner);
  retireLater(widget);
}

}  // namespace morvane
