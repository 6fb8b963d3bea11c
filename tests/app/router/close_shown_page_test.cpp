// Closing a page from its own finished work: only the page in view (or a widget inside
// it) goes back; a page already under another, or already taken off, closes nothing.
#include "app/router/close_shown_page.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include <any>
#include <optional>
#include <string>

#include "app/router/route_table.h"
#include "app/router/router.h"

namespace morvane {
namespace {

TEST(CloseShownPage, OnlyThePageInViewGoesBack) {
  Router router(appRoutes(), [](std::string_view) { return std::optional<std::string>(); });
  router.go("/");
  router.push("/party/p1");
  QPointer<QWidget> party = router.currentPage();
  router.push("/item/i3");
  QWidget* product = router.currentPage();
  auto* inside = new QWidget(product);

  EXPECT_FALSE(closeShownPage(router, party));  // under the product page
  EXPECT_EQ(router.currentLocation(), "/item/i3");
  EXPECT_FALSE(closeShownPage(router, nullptr));
  EXPECT_TRUE(closeShownPage(router, inside));
  EXPECT_EQ(router.currentLocation(), "/party/p1");

  // The party page taken off by going elsewhere, then another page pushed: the party
  // page's late work leaves that page alone.
  router.go("/");
  router.push("/items");
  ASSERT_TRUE(party);  // deleted later, not yet
  EXPECT_FALSE(closeShownPage(router, party));
  EXPECT_EQ(router.currentLocation(), "/items");
  EXPECT_TRUE(closeShownPage(router, router.currentPage(), std::any(std::string("id"))));
  EXPECT_EQ(router.currentLocation(), "/");
}

}  // namespace
}  // namespace morvane
