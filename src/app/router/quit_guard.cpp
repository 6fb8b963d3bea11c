#include "app/router/quit_guard.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QWidget>

#include <functional>

#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/navigation/asks_before_leaving.h"
#include "core/ui/navigation/leave_question.h"
#include "features/bill_page/open_bills.h"
#include "features/bill_page/tab_titles.h"

namespace morvane {

QuitGuard::QuitGuard(QWidget& window, ProviderContainer& container)
    : QObject(&window), window_(&window), container_(container) {
  window.installEventFilter(this);
}

int QuitGuard::unsavedBills(ProviderContainer& container) {
  int count = 0;
  for (const BillDraftPtr& bill : container.read(openBillsProvider)) {
    if (bill && TabTitles::asksToClose(*bill)) ++count;
  }
  return count;
}

bool QuitGuard::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_ || event->type() != QEvent::Close || closing_) {
    return QObject::eventFilter(watched, event);
  }
  const auto router = container_.read(routerProvider);
  auto* page = router ? dynamic_cast<AsksBeforeLeaving*>(router->currentPage()) : nullptr;
  if (page == nullptr && unsavedBills(container_) == 0) return QObject::eventFilter(watched, event);
  // Held back while the questions are asked; closeNow closes the window for good.
  event->ignore();
  if (QApplication::activeModalWidget() != nullptr) return true;  // a question is open
  const QPointer<QuitGuard> self(this);
  if (page == nullptr) {
    askAboutBills();
  } else {
    page->leaveThen([self] {
      if (self) self->askAboutBills();
    });
  }
  return true;
}

void QuitGuard::askAboutBills() {
  const int bills = unsavedBills(container_);
  if (bills == 0) return closeNow();
  // Asked from the window's content, which holds the texts and the look as every other
  // question does; the window itself sits above both.
  auto* main = qobject_cast<QMainWindow*>(window_.data());
  QWidget* over = main && main->centralWidget() ? main->centralWidget() : window_.data();
  const AppLocalizations& t = TextScope::ofOrEnglish(over);
  const QPointer<QuitGuard> self(this);
  askBeforeLeaving(
      over,
      {QStringLiteral("quit-ask"), QString::fromStdString(t.unsavedQuitTitle()),
       QString::fromStdString(t.unsavedBills(bills)), QString::fromStdString(t.quitProgram())},
      [self] {
        if (self) self->closeNow();
      });
}

// Queued: the answer may come while the held-back close is still being handled, and a
// window does not close from inside its own close.
void QuitGuard::closeNow() {
  const QPointer<QuitGuard> self(this);
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (!self || !self->window_) return;
        self->closing_ = true;
        self->window_->close();
        if (self) self->closing_ = false;
      },
      Qt::QueuedConnection);
}

void installQuitGuard(QWidget& window, ProviderContainer& container) {
  new QuitGuard(window, container);
}

}  // namespace morvane
