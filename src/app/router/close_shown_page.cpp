#include "app/router/close_shown_page.h"

#include <QWidget>

#include "app/router/router.h"

namespace morvane {

bool closeShownPage(Router& router, const QWidget* page, std::any result) {
  const QWidget* shown = router.currentPage();
  if (!page || !shown || (shown != page && !shown->isAncestorOf(page))) return false;
  return router.pop(std::move(result));
}

}  // namespace morvane
