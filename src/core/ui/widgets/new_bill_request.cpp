// The request is a plain event sent straight to the page: no page needs to be known to the
// frame that sends it.
#include "core/ui/widgets/new_bill_request.h"

#include <QCoreApplication>
#include <QVariant>
#include <QWidget>

namespace morvane {

QEvent::Type newBillRequestType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

namespace {

constexpr const char* kTakes = "takesNewBillRequests";

bool ask(QWidget* widget) {
  if (!widget->property(kTakes).toBool() || !widget->isVisible()) return false;
  QEvent request(newBillRequestType());
  return QCoreApplication::sendEvent(widget, &request);
}

}  // namespace

void takeNewBillRequests(QWidget* widget) { widget->setProperty(kTakes, true); }

bool askPageForNewBill(QWidget* page) {
  if (!page) return false;
  if (ask(page)) return true;
  for (QWidget* inside : page->findChildren<QWidget*>())
    if (ask(inside)) return true;
  return false;
}

}  // namespace morvane
