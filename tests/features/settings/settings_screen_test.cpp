// The settings hub on the real route table: tiles open their pages, a test copy keeps
// the server's tiles away, the language choice goes to the session and relabels the
// hub, Log out runs only once confirmed, and a live change leaves the tiles in place.
// Before any Qt header (the engine's headers use Qt keywords as names).
#include "app/business/sync_providers.h"
// (the business test environment brings Qt in)
#include "app/business/business_test_env.h"

#include "features/settings/settings_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "app/business/repository_provider.h"
#include "app/router/route_table.h"
#include "app/router/router_provider.h"
#include "core/ui/l10n/text_scope.h"
#include "features/settings/device_tiles.h"
#include "features/settings/settings_hub_routes.h"
#include "support/qt/face_list_taps.h"
#include "support/qt/widgets_made.h"

namespace morvane::business_test {
namespace {

// Shows the hub inside a real router and clicks its tiles, with the session's actions replaced by
// recorders that note the language codes and count the log-outs. open() builds the environment,
// the router and the text scope in that order, goes to the hub and hands it back. Tiles are then
// found by object name, where null means that the tile is not there. The live tests write to the
// database under the open hub and wait for it to follow.
const std::vector<std::string> kOwner = {"billing",  "stock", "parties", "items",
                                         "settings", "users", "owner"};

// Members are destroyed from the last to the first: the test's hold on the router, then the text
// scope, then the environment. The two records stand above the environment because the actions
// stored in it write to them.
class SettingsHub : public ::testing::Test {
 protected:
  std::vector<std::string> locales;
  int logouts = 0;
  std::unique_ptr<BusinessEnv> env;
  std::unique_ptr<TextScope> scope;
  std::shared_ptr<Router> router;

  // Returns null, with a failure already recorded, when the hub does not appear in time, so
  // callers check the result before use. A fatal assertion cannot stand here because the method
  // returns a value. The syncs flag is fixed for the whole test through the override below.
  SettingsScreen* open(DeviceUser user, bool syncs = false) {
    HubSessionActions actions;
    actions.setLocale = [this](const std::string& code) { locales.push_back(code); };
    actions.logout = [this] { ++logouts; };
    env = std::make_unique<BusinessEnv>(
        sessionWith({user}, user.id, shop(kShopA)),
        std::vector<Override>{
            overrideWith(routerProvider, Provider<std::shared_ptr<Router>>(
                                             "routerProvider",
                                             [](Ref& ref) {
                                               auto routes = appRoutes();
                                               installSettingsHubScreens(routes, ref.container());
                                               return std::make_shared<Router>(
                                                   std::move(routes), [](std::string_view) {
                                                     return std::optional<std::string>();
                                                   });
                                             })),
            overrideWithValue(hubSessionActionsProvider, actions),
            overrideWithValue(syncAvailableProvider, syncs)});
    router = env->container().read(routerProvider);
    // The view gets its language before the hub is opened, so the first texts are the English ones
    // the tests compare with.
    scope = std::make_unique<TextScope>(router->view(), "en");
    router->view()->resize(900, 700);
    // Shown before the navigation, since visibility checks on child widgets are true only inside a
    // visible window.
    router->view()->show();
    router->go("/settings");
    SettingsScreen* hub = nullptr;
    EXPECT_TRUE(env->waitFor([&] {
      hub = router->view()->findChild<SettingsScreen*>();
      return hub != nullptr;
    }));
    return hub;
  }
  // The type has to match as well as the name: the language tile is a QComboBox and would not be
  // found with the default type.
  template <class W = QPushButton>
  W* tile(SettingsScreen* hub, const char* key) {
    return hub->findChild<W*>(key);
  }
  // The search is repeated on each poll because the dialog may be made after the click, and one
  // that exists but is still hidden does not end the wait.
  QDialog* question() {
    QDialog* found = nullptr;
    env->waitFor([&] {
      found = router->view()->findChild<QDialog*>("logoutQuestion");
      return found && found->isVisible();
    });
    return found;
  }
};

TEST_F(SettingsHub, TilesPushTheirRoutesOnTopOfTheHub) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"productSettings", "/settings/products"}, {"theme", "/settings/theme"},
      {"trTitle", "/settings/transactions"},     {"tgTitle", "/settings/taxes"},
      {"devices", "/settings/devices"},          {"backupTitle", "/settings/backup"}};
  SettingsScreen* hub = open(person("u1", {kShopA}, kOwner));
  ASSERT_NE(hub, nullptr);
  for (const auto& [key, route] : cases) {
    auto* button = tile(hub, key);
    ASSERT_NE(button, nullptr) << key;
    button->click();
    EXPECT_EQ(router->currentLocation(), route) << key;
    // Coming back to the hub proves that the page was put on top of it and did not replace it. The
    // next round needs the same hub again.
    router->pop();
    ASSERT_EQ(router->currentLocation(), "/settings");
  }
}

TEST_F(SettingsHub, ATestCopyShowsNoServerTiles) {
  DeviceUser owner = person("u1", {kShopA}, kOwner);
  // Cleared before open(), because the session is built there from this user. The missing token is
  // what makes it a test copy.
  owner.token.clear();
  SettingsScreen* hub = open(owner);
  ASSERT_NE(hub, nullptr);
  // This tile being present shows that the hub has been filled, so the nulls below mean tiles left
  // out and not tiles still to come.
  EXPECT_NE(tile(hub, "backupTitle"), nullptr);
  for (const char* key : {"devices", "users", "switchBusiness", "syncNow"}) {
    EXPECT_EQ(tile(hub, key), nullptr) << key;
  }
}

TEST_F(SettingsHub, ChoosingALanguageGoesToTheSessionAndRelabelsTheHub) {
  SettingsScreen* hub = open(person("u1", {kShopA}, kOwner));
  ASSERT_NE(hub, nullptr);
  auto* language = tile<QComboBox>(hub, "language");
  ASSERT_NE(language, nullptr);
  EXPECT_EQ(language->currentText(), "English");
  const int hindi = language->findText(QString::fromUtf8("हिन्दी"));
  ASSERT_GE(hindi, 0);
  language->setCurrentIndex(hindi);
  // Setting the index from code does not emit activated, which Qt keeps for a choice by the user,
  // so the test emits it. The record must then hold one entry: the change of index alone may not
  // report a second time.
  emit language->activated(hindi);
  EXPECT_EQ(locales, std::vector<std::string>{"hi"});

  scope->setLanguage("hi");  // as the application frame does for the session's language
  const auto hi = lookupAppLocalizations("hi");
  ASSERT_TRUE(env->waitFor([&] {
    // Looked up again on each poll, so the test passes whether the label is kept or made anew.
    auto* title = hub->findChild<QLabel*>("settings");
    return title && title->text().toStdString() == hi.settings();
  }));
  auto* products = tile<SettingsTileButton>(hub, "productSettings");
  ASSERT_TRUE(env->waitFor([&] {
    products = tile<SettingsTileButton>(hub, "productSettings");
    return products && products->titleText().toStdString() == hi.productSettings();
  }));
}

TEST_F(SettingsHub, LogOutRunsOnlyWhenConfirmed) {
  SettingsScreen* hub = open(person("u1", {kShopA}, kOwner));
  ASSERT_NE(hub, nullptr);
  tile(hub, "logout")->click();
  QDialog* ask = question();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->findChild<QLabel*>("logoutText")->text().toStdString(),
            lookupAppLocalizations("en").logoutConfirm());
  ask->findChild<QPushButton*>("cancel")->click();
  // Gives a log-out wrongly started by Cancel time to show up in the count.
  env->settle();
  EXPECT_EQ(logouts, 0);

  tile(hub, "logout")->click();
  ask = question();
  ASSERT_NE(ask, nullptr);
  ask->findChild<QPushButton*>("logout")->click();
  ASSERT_TRUE(env->waitFor([&] { return logouts > 0; }));
  env->settle();  // room for a second log-out
  EXPECT_EQ(logouts, 1);
}

TEST_F(SettingsHub, TheNeedsAttentionTileOpensAndClosesItsRows) {
  SettingsScreen* hub = open(person("u1", {kShopA}, kOwner), true);
  ASSERT_NE(hub, nullptr);
  // With sync available but nothing refused, the tile is missing altogether and not just hidden.
  EXPECT_EQ(tile(hub, "needsAttention"), nullptr);
  // Writes the refusals straight into the table. The hub is not told, so it has to notice the
  // change itself.
  env->container()
      .read(databaseProvider)
      ->execute(
          "INSERT INTO sync_rejections (op_id, entity, entity_id, op_type, reason, at) VALUES "
          "('o1', 'invoices', 'b1', 'insert', 'Number already used', 1700000000), "
          "('o2', 'parties', 'p1', 'update', 'Not allowed', 1700000060)");
  ASSERT_TRUE(env->waitFor([&] { return tile(hub, "needsAttention") != nullptr; }));
  env->settle();
  // The rows are filled before the tile is first clicked; the click just shows or hides them.
  auto* rows = hub->findChild<FaceList*>("needsAttentionRows");
  ASSERT_TRUE(rows);
  EXPECT_FALSE(rows->isVisible());
  EXPECT_EQ(faceTitles(rows),
            (std::vector<std::string>{"invoices \u00B7 insert", "parties \u00B7 update"}));
  // Rows are looked up by op_id. The title joins entity and operation, and the reason is the line
  // below it.
  EXPECT_EQ(faceOf(rows, "o1").lines, std::vector<QString>{"Number already used"});
  tile(hub, "needsAttention")->click();
  EXPECT_TRUE(rows->isVisible());
  tile(hub, "needsAttention")->click();
  EXPECT_FALSE(rows->isVisible());
}

// Another counter's sale changes the outbox count and the sync refuses a change: the hub
// keeps its tiles, the focus, the scroll and the dialog a tile opened, with what was typed.
TEST_F(SettingsHub, ASaleAndARefusalLeaveTheTilesFocusScrollAndAnOpenDialog) {
  SettingsScreen* hub = open(person("u1", {kShopA}, kOwner), true);
  ASSERT_NE(hub, nullptr);
  // A low window makes the tiles overflow, which gives the scroll bar a range to test.
  router->view()->resize(900, 400);
  QApplication::setActiveWindow(router->view());
  // Held weakly: a tile made again leaves these null.
  QPointer<SettingsTileButton> sync = tile<SettingsTileButton>(hub, "syncNow");
  QPointer<QPushButton> products = tile(hub, "productSettings");
  QPointer<QComboBox> language = tile<QComboBox>(hub, "language");
  ASSERT_TRUE(sync && products && language);
  QScrollBar* bar = hub->findChild<QScrollArea*>()->verticalScrollBar();
  // With more than 100 to scroll, the halfway point lies well away from both ends: a maximum of
  // 101 gives 50. A jump to the top or bottom would be noticed.
  ASSERT_TRUE(env->waitFor([&] { return bar->maximum() > 100; }));
  language->setFocus();
  bar->setValue(bar->maximum() / 2);
  const int scrolled = bar->value();
  const QString before = sync->subtitleText();
  {
    // Counts the widgets made within this block. The refusal further down stays outside it,
    // because that one rightly adds a tile.
    WidgetsMade made;
    env->container().read(repositoryProvider)->createBill({soap()});
    ASSERT_TRUE(env->waitFor(
        [&] { return tile<SettingsTileButton>(hub, "syncNow")->subtitleText() != before; }));
    // The subtitle has changed by now; the extra time lets a later rebuild happen while the
    // counter still runs.
    env->settle(300);
    EXPECT_EQ(made.count, 0);
  }
  EXPECT_TRUE(sync);
  EXPECT_TRUE(products);
  ASSERT_TRUE(language);
  EXPECT_TRUE(language->hasFocus());
  EXPECT_EQ(bar->value(), scrolled);

  tile(hub, "scaleTitle")->click();
  QPointer<QDialog> dialog;
  ASSERT_TRUE(env->waitFor([&] {
    dialog = router->view()->findChild<QDialog*>("ScaleDialog");
    return dialog && dialog->isVisible();
  }));
  auto* prefix = dialog->findChild<QLineEdit*>("scalePrefix");
  // Typed but not saved, so this text exists only in the dialog and would be lost if the dialog
  // were made again.
  prefix->setText("2");
  env->container()
      .read(databaseProvider)
      ->execute(
          "INSERT INTO sync_rejections (op_id, entity, entity_id, op_type, reason, at) VALUES "
          "('o1', 'invoices', 'b1', 'insert', 'Number already used', 1700000000)");
  ASSERT_TRUE(env->waitFor([&] { return tile(hub, "needsAttention") != nullptr; }));
  env->settle(300);
  EXPECT_TRUE(sync);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(prefix->text(), "2");
  dialog->reject();
}

}  // namespace
}  // namespace morvane::business_test
