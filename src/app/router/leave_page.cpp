#include "app/router/leave_page.h"

#include <QPointer>
#include <QWidget>

#include "app/router/router.h"
#include "core/ui/navigation/asks_before_leaving.h"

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
  QPointer<Router> guarded(&router);
  leaveCurrentPageThen(router, [guarded] {
    if (guarded) guarded->pop();
  });
}

}  // namespace morvane
