// Queued through the application object: it lives on the UI thread for the whole run,
// and Qt delivers queued calls to one object in the order they were posted.
#include "app/business/ui_thread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace morvane {

void postToUiThread(std::function<void()> work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  if (QThread::currentThread() == app->thread()) {
    work();
    return;
  }
  QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

}  // namespace morvane
