// The spinner sits on a transparent holder that follows the page's size, so it stays in
// the middle when the window is resized, and lets every click through to the page.
#include "core/ui/views/busy_mark.h"

#include <QEvent>
#include <QGridLayout>

#include "core/ui/views/spinner.h"

namespace morvane {
namespace {

class BusyHolder : public QWidget {
 public:
  explicit BusyHolder(QWidget* page) : QWidget(page) {
    setObjectName(QStringLiteral("busy-mark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new Spinner(this), 0, 0, Qt::AlignCenter);
    page->installEventFilter(this);
    setGeometry(page->rect());
    raise();
    show();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::Resize)
      setGeometry(static_cast<QWidget*>(watched)->rect());
    return false;
  }
};

}  // namespace

QPointer<QWidget> showBusy(QWidget* page) {
  if (page == nullptr) return {};
  return new BusyHolder(page);
}

}  // namespace morvane
