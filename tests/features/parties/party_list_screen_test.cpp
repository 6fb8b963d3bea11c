// The party list on an in-memory business, offscreen: the live search, the chips over the
// rows, opening a party, and the buttons on a computer that may not write.
#include "features/parties/party_list_screen.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/business/repository_provider.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "features/parties/party_shop_fixture.h"

namespace morvane::business_test {
namespace {

// A router of two stand-in pages, to see where a tap goes.
std::shared_ptr<Router> twoPageRouter() {
  std::vector<Route> routes(2);
  routes[0].pattern = "/";
  routes[1].pattern = "/party/:id";
  for (auto& r : routes) r.build = [](const RouteState&) -> QWidget* { return new QWidget; };
  return std::make_shared<Router>(std::move(routes),
                                  [](std::string_view) { return std::optional<std::string>(); });
}

class PartyListScreenTest : public PartyShopTest {
 protected:
  PartyListScreenTest()
      : PartyShopTest({"billing", "parties"}, "{}",
                      {overrideWithValue(routerProvider, twoPageRouter())}) {}

  void SetUp() override {
    PartyShopTest::SetUp();
    add("Ravi", 50000, "Retail");
    add("Asha", -20000, std::nullopt);
    add("Kavita", 0, "Retail");
  }
  void add(const std::string& name, std::int64_t opening, std::optional<std::string> category) {
    PartyInput in;
    in.name = name;
    in.openingYouGetPaise = opening;
    in.category = std::move(category);
    c.read(repositoryProvider)->addParty(in);
  }
  static std::vector<std::string> shown(QWidget* screen) {
    std::vector<std::string> names;
    for (auto* label : screen->findChildren<QLabel*>("party-row-name"))
      if (label->isVisibleTo(screen)) names.push_back(label->text().toStdString());
    return names;
  }
  template <class W = QPushButton>
  W* find(QWidget* in, const char* key) {
    return in->findChild<W*>(QLatin1String(key));
  }
};

TEST_F(PartyListScreenTest, SearchAndChipsNarrowTheLiveRows) {
  PartiesScreen screen(c, &page);
  screen.show();
  ASSERT_TRUE(env.waitFor([&] { return shown(&screen).size() == 3; }));
  EXPECT_EQ(shown(&screen), (std::vector<std::string>{"Asha", "Kavita", "Ravi"}));
  find<QLineEdit>(&screen, "parties-search")->setText("AV");
  EXPECT_TRUE(env.waitFor([&] {
    return shown(&screen) == std::vector<std::string>{"Kavita", "Ravi"};
  }));
  QPushButton* retail = nullptr;
  ASSERT_TRUE(env.waitFor([&] { return (retail = find(&screen, "parties-category-Retail")); }));
  find(&screen, "parties-filter-1")->click();
  // New rows show once the event loop has run.
  EXPECT_TRUE(env.waitFor([&] { return shown(&screen) == std::vector<std::string>{"Ravi"}; }));
  EXPECT_TRUE(find(&screen, "parties-filter-1")->isChecked());
  EXPECT_EQ(find(&screen, "parties-over-limit"), nullptr) << "no party has a limit";
  find(&screen, "parties-filter--1")->click();
  EXPECT_TRUE(env.waitFor([&] { return screen.findChild<QWidget*>("parties-empty") != nullptr; }));
  EXPECT_TRUE(shown(&screen).empty());

  find(&screen, "parties-filter-0")->click();
  add("Mavi", 100, std::nullopt);
  EXPECT_TRUE(env.waitFor([&] {
    return shown(&screen) == std::vector<std::string>{"Kavita", "Mavi", "Ravi"};
  }));
}

TEST_F(PartyListScreenTest, TappingARowOpensThePartyPage) {
  PartiesScreen screen(c, &page);
  screen.show();
  ASSERT_TRUE(env.waitFor([&] { return shown(&screen).size() == 3; }));
  QPushButton* row = nullptr;
  for (auto* name : screen.findChildren<QLabel*>("party-row-name"))
    if (name->text() == "Asha") row = qobject_cast<QPushButton*>(name->parentWidget());
  ASSERT_NE(row, nullptr);
  row->click();
  EXPECT_EQ(c.read(routerProvider)->currentPath(),
            "/party/" + row->objectName().mid(10).toStdString());
}

TEST_F(PartyListScreenTest, ButtonsFollowRightsAndWritePermission) {
  PartiesScreen screen(c, &page);
  screen.show();
  EXPECT_TRUE(find(&screen, "parties-add")->isVisibleTo(&screen));
  EXPECT_TRUE(find(&screen, "parties-import")->isVisibleTo(&screen));
  EXPECT_TRUE(find(&screen, "open-reminders")->isVisibleTo(&screen));
  env.publish(sessionWith({person("u1", {kShopA}, {"billing"})}, "u1", shop(kShopA)));
  ASSERT_TRUE(env.waitFor([&] { return !find(&screen, "parties-import")->isVisibleTo(&screen); }));
  EXPECT_TRUE(find(&screen, "parties-add")->isVisibleTo(&screen));
  env.publish(
      sessionWith({person("u1", {kShopA}, {"billing", "parties"})}, "u1", shop(kShopA, false)));
  ASSERT_TRUE(env.waitFor([&] { return !find(&screen, "parties-add")->isVisibleTo(&screen); }));
  EXPECT_FALSE(find(&screen, "parties-import")->isVisibleTo(&screen));
  EXPECT_TRUE(find(&screen, "open-reminders")->isVisibleTo(&screen));
}

}  // namespace
}  // namespace morvane::business_test
