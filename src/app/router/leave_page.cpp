/*
 * Puts a question, where one is needed, between a request to leave and the navigation itself. The
 * page in view is asked through its AsksBeforeLeaving interface, while a form states by holdsWork
 * whether it has something to lose. The navigation travels as a callback that may run much later,
 * so it checks again what still exists.
 */
#include "app/router/leave_page.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include "app/router/close_shown_page.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "app/state/container.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/navigation/asks_before_leaving.h"
#include "core/ui/navigation/leave_question.h"

namespace morvane {

void leaveCurrentPageThen(Router& router, std::function<void()> go) {
  if (auto* page = dynamic_cast<AsksBeforeLeaving*>(router.currentPage())) {
    page->leaveThen(std::move(go));
  } else {
    go();
  }
}

void goBackAsking(Router& router) {
  if (!router.canPop()) return;
  // The router may be destroyed while the question is open; the guarded pointer then turns the
  // answer into a no-op.
  QPointer<Router> guarded(&router);
  leaveCurrentPageThen(router, [guarded] {
    if (guarded) guarded->pop();
  });
}

void leaveFormThen(ProviderContainer& container, QWidget* form, bool holdsWork, const QString& key,
                   std::function<void()> next) {
  const QPointer<QWidget> self(form);
  // A given next runs even if the form is gone by then; without one, the form must still exist and
  // be in view. The container is captured by reference, so it must outlive the question.
  auto leave = [&container, self, next = std::move(next)] {
    if (next) return next();
    if (!self) return;
    if (auto router = container.read(routerProvider)) closeShownPage(*router, self);
  };
  if (!holdsWork) return leave();
  const auto& t = TextScope::ofOrEnglish(form);
  askBeforeLeaving(
      form,
      {key, QString::fromStdString(t.unsavedLeaveTitle()),
       QString::fromStdString(t.unsavedLeaveBody()), QString::fromStdString(t.leave())},
      std::move(leave));
}

}  // namespace morvane
