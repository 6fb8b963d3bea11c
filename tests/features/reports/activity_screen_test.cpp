// The change log page over the fake server: the lock for a person without "admin", the
// offline line without a token (no request sent), and a person given by the route.
#include "features/reports/activity_screen.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QToolButton>

#include "app/business/business_test_env.h"
#include "core/ui/l10n/text_scope.h"
#include "support/fake_server/fake_server.h"

namespace morvane::business_test {
namespace {

// Runs the activity screen against a fake server and checks both the requests that arrive and the
// child widgets that result. A test builds its environment with env(), constructs the screen on
// the shared page, waits for the load or for the environment to settle, then finds widgets by
// object name. The seat comes from the server, so the server has to be declared first. Screens are
// test locals parented to the fixture's page, so they are destroyed before it and the page never
// deletes them.
class ActivityScreenTest : public ::testing::Test {
 protected:
  FakeServer server;
  FakeServer::Seat seat = server.addSeat(kShopA, "9000000001");
  QWidget page;
  TextScope scope{&page, "en"};

  std::shared_ptr<ApiClient> client() {
    auto api = testClient(server.baseUrl());
    api->setToken(seat.token);
    return api;
  }
  // Clearing the person's token leaves the client's own token in place, because client() sets it
  // from the seat.
  std::unique_ptr<BusinessEnv> env(std::vector<std::string> rights, bool token = true) {
    DeviceUser me = person(seat.userId, {kShopA}, std::move(rights));
    if (!token) me.token.clear();
    return std::make_unique<BusinessEnv>(
        sessionWith({me}, seat.userId, shop(kShopA, true, seat.deviceId)),
        std::vector<Override>{BusinessEnv::withServer(client())});
  }
  std::size_t requests() const { return server.requestsTo("GET", "/activity").size(); }
};

TEST_F(ActivityScreenTest, WithoutAdminTheLockShowsAndNothingIsShared) {
  auto e = env({"reports"});
  // Despite its name, failNext() here queues a 200 answer. It has to be queued before the screen
  // is constructed, since the test makes no separate call to load.
  server.failNext(
      "GET", "/activity",
      FakeServer::answer(200, FakeServer::Json{{"entries",
                                                {{{"seq", 1},
                                                  {"hlc", "1-0-a"},
                                                  {"received_at", "2025-04-07T04:26:40Z"},
                                                  {"device_id", "d1"},
                                                  {"entity", "business"},
                                                  {"entity_id", "b"},
                                                  {"op_type", "update"}}}}}));
  ActivityScreen screen(e->container(), std::nullopt, std::nullopt, &page);
  ASSERT_TRUE(e->waitFor([&] { return !screen.model().loading(); }));
  EXPECT_EQ(requests(), 1u);
  // With an entry in the model, the missing "activity-1" row below comes from the lock and not
  // from an empty log.
  EXPECT_EQ(screen.model().entries().size(), 1u);
  EXPECT_NE(screen.findChild<QWidget*>("activity-locked"), nullptr);
  EXPECT_EQ(screen.findChild<QWidget*>("activity-1"), nullptr);
  // The page is never shown, so isVisible() would be false for any child. isVisibleTo() tells
  // whether the button itself is hidden.
  EXPECT_FALSE(screen.findChild<QToolButton*>("activity-csv")->isVisibleTo(&screen));
}

TEST_F(ActivityScreenTest, WithoutATokenNothingIsSentAndTheOfflineLineShows) {
  auto e = env({"admin"}, false);
  ActivityScreen screen(e->container(), std::nullopt, std::nullopt, &page);
  e->settle();
  EXPECT_EQ(requests(), 0u);
  auto* line = screen.findChild<QLabel*>("activity-error");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text().toStdString(), TextScope::of(&page).whoDidWhatOffline());
  // A failed load must not read as an empty log.
  EXPECT_EQ(screen.findChild<QWidget*>("activity-nothing"), nullptr);
}

TEST_F(ActivityScreenTest, APersonFromTheRouteIsChosenAndAsked) {
  auto e = env({"admin"});
  ActivityScreen screen(e->container(), std::string("u7"), std::nullopt, &page);
  ASSERT_TRUE(e->waitFor([&] { return !screen.model().loading(); }));
  EXPECT_EQ(server.requestsTo("GET", "/activity").at(0).query, "limit=100&user_id=u7");
  auto* person = screen.findChild<QComboBox*>("activity-person");
  ASSERT_NE(person, nullptr);
  // No entry has given a name for u7, so the choice shows an ellipsis.
  EXPECT_EQ(person->currentText(), QString("…"));
  EXPECT_NE(screen.findChild<QWidget*>("activity-nothing"), nullptr);
}

}  // namespace
}  // namespace morvane::business_test
