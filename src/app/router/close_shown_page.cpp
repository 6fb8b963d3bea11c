/*
 * Pops the router only when the given widget is the current page or lies inside it; a null page or
 * an empty router counts as not in view.
 */
#include "app/router/close_shown_page.h"

#include <QWidget>

#include "app/router/router.h"

namespace morvane {

bool isPageInView(const Router& router, const QWidget* page) {
  const QWidget* shown = router.currentPage();
  return page && shown && (shown == page || shown->isAncestorOf(page));
}

bool closeShownPage(Router& router, const QWidget* page, std::any result) {
  if (!isPageInView(router, page)) return false;
  return router.pop(std::move(result));
}

}  // namespace morvane
