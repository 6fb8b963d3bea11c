// The wheel of a box without focus goes to the viewport of the nearest scroll area around
// it, mapped to the viewport's coordinates; with no scroll area around it, it is ignored
// and Qt passes it on to the parents as for any widget that does not want it.
#include "core/ui/input/wheel_needs_focus.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QWheelEvent>

namespace morvane {
namespace {

QWidget* valueBox(QObject* object) {
  if (auto* combo = qobject_cast<QComboBox*>(object)) return combo;
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(object)) return spin;
  return nullptr;
}

QAbstractScrollArea* scrollAreaAround(QWidget* widget) {
  for (QWidget* at = widget->parentWidget(); at && !at->isWindow(); at = at->parentWidget())
    if (auto* area = qobject_cast<QAbstractScrollArea*>(at)) return area;
  return nullptr;
}

}  // namespace

void WheelNeedsFocus::install(QObject& owner) {
  if (QCoreApplication* application = QCoreApplication::instance())
    application->installEventFilter(new WheelNeedsFocus(&owner));
}

bool WheelNeedsFocus::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Polish && event->type() != QEvent::Wheel) return false;
  QWidget* box = valueBox(watched);
  if (!box) return false;
  if (event->type() == QEvent::Polish) {
    if (box->focusPolicy() == Qt::WheelFocus) box->setFocusPolicy(Qt::StrongFocus);
    return false;
  }
  if (box->hasFocus()) return false;
  auto* wheel = static_cast<QWheelEvent*>(event);
  QAbstractScrollArea* area = scrollAreaAround(box);
  if (!area) {
    wheel->ignore();
    return true;
  }
  QWidget* viewport = area->viewport();
  const QPointF at = viewport->mapFromGlobal(wheel->globalPosition());
  QWheelEvent passed(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(),
                     wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                     Qt::MouseEventNotSynthesized, wheel->pointingDevice());
  QCoreApplication::sendEvent(viewport, &passed);
  wheel->accept();
  return true;
}

}  // namespace morvane
