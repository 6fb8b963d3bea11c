// Retired widgets wait in one hidden holder under their parent: a retired widget that
// shows itself again on a late change stays out of sight, and the holder's parent deletes
// it at the latest when it goes itself.
#include "core/ui/widgets/retire_later.h"

#include <QWidget>

namespace morvane {
namespace {

constexpr const char* kHolderProperty = "morvane-retired-holder";

bool isHolder(const QWidget& widget) { return widget.property(kHolderProperty).toBool(); }

QWidget* holderUnder(QWidget& parent) {
  for (QObject* child : parent.children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget != nullptr && isHolder(*widget)) return widget;
  }
  auto* holder = new QWidget(&parent);
  holder->setProperty(kHolderProperty, true);
  holder->setFixedSize(0, 0);
  holder->hide();
  return holder;
}

// Hidden and nameless, so that a lookup by key finds only what replaced it.
void takeOffScreen(QWidget& widget) {
  widget.hide();
  widget.setObjectName(QString());
  for (QObject* part : widget.findChildren<QObject*>()) part->setObjectName(QString());
}

}  // namespace

void retirePageLater(QWidget* page) {
  if (page == nullptr) return;
  takeOffScreen(*page);
  page->deleteLater();
}

void retireLater(QWidget* widget) {
  if (widget == nullptr) return;
  takeOffScreen(*widget);
  if (QWidget* parent = widget->parentWidget(); parent != nullptr && !isHolder(*parent))
    widget->setParent(holderUnder(*parent));
  widget->deleteLater();
}

void retireLater(QWidget* widget, QWidget& owner) {
  if (widget == nullptr) return;
  if (widget->parentWidget() == nullptr) widget->setParent(&owner);
  retireLater(widget);
}

}  // namespace morvane
