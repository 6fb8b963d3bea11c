// The devices page against the fake server: the cards read from the list, each change one
// request with only its own key followed by a fresh list, and a refused change that leaves
// the switch as it was and reads nothing.
#include "app/business/business_test_env.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

#include "core/ui/l10n/text_scope.h"

#include "core/ui/feedback/message_bar.h"
#include "data/remote/api_exception.h"
#include "features/settings/devices_screen.h"
#include "l10n/app_localizations.h"
#include "support/fake_server/fake_server.h"
#include "support/qt/dialog_answerer.h"

namespace morvane::business_test {
namespace {

using Json = FakeServer::Json;

// A fake server with one seat and a client for it, plus a second device. The order of the members
// matters: the seat and the client's address are both taken from the server, so it has to be
// declared first.
struct Devices {
  FakeServer server;
  FakeServer::Seat seat = server.addSeat(kShopA, "9000000001");
  std::shared_ptr<ApiClient> api = testClient(server.baseUrl());
  std::string other;
  Devices() {
    // The token must be set before joining, since the client makes that request for this seat. The
    // id in the reply names the second device in the tests.
    api->setToken(seat.token);
    other = api->joinBusiness(kShopA, "Office Mac", "macos")["device"]["id"];
  }
  // The model receives the seat's device id and uses it to tell which card is this device.
  DevicesPageModel model() const { return DevicesPageModel({kShopA, seat.deviceId}); }
  // Counts the list requests so far. Tests compare the number before and after a change to see
  // whether the list was fetched again.
  std::size_t lists() const { return server.requestsTo("GET", "/devices").size(); }
};

TEST(DevicesPageModel, CardsShowThisDeviceAndOtherDevicesApart) {
  Devices d;
  const auto cards = d.model().cards(d.model().load(*d.api));
  ASSERT_EQ(cards.size(), 2u);
  const auto texts = lookupAppLocalizations("en");
  EXPECT_TRUE(cards[0].thisDevice);
  EXPECT_EQ(DevicesPageModel::title(texts, cards[0]), "Linux device · this device");
  // The own card offers neither removal nor a usable switch; the other device's card further down
  // offers both.
  EXPECT_FALSE(cards[0].showsRemove());
  EXPECT_FALSE(cards[0].switchEnabled());
  EXPECT_EQ(DevicesPageModel::details(texts, cards[0]),
            "Bills INV-" + d.seat.seriesCode + " · 1 person");
  EXPECT_EQ(cards[1].name, "Office Mac");
  EXPECT_FALSE(cards[1].phone()) << "macos is a computer";
  EXPECT_TRUE(cards[1].showsRemove());
  EXPECT_TRUE(cards[1].switchEnabled());
}

TEST(DevicesPageModel, EachChangeSendsOnlyItsKeyThenReadsTheList) {
  Devices d;
  const std::size_t before = d.lists();
  // The change returns the freshly read list, and the cards are made from that answer. This is why
  // exactly one more list request is expected, and why canWrite is already false.
  auto cards = d.model().cards(d.model().setCanWrite(*d.api, d.other, false));
  auto patches = d.server.requestsTo("PATCH", "/devices/" + d.other);
  ASSERT_EQ(patches.size(), 1u);
  // The whole body is compared, so any additional key would fail the test.
  EXPECT_EQ(patches[0].body, R"({"can_write":false})");
  EXPECT_EQ(d.lists(), before + 1);
  EXPECT_FALSE(cards[1].canWrite);

  // Removing is also a PATCH, with revoked set, and not a DELETE. The server keeps all earlier
  // requests, so this one is the second, at index 1.
  cards = d.model().cards(d.model().remove(*d.api, d.other));
  patches = d.server.requestsTo("PATCH", "/devices/" + d.other);
  ASSERT_EQ(patches.size(), 2u);
  EXPECT_EQ(patches[1].body, R"({"revoked":true})");
  EXPECT_TRUE(cards[1].revoked);
  EXPECT_FALSE(cards[1].showsSwitch());
  EXPECT_FALSE(cards[1].showsRemove());

  // The next change is answered with 403. The exception must come out of setCanWrite itself,
  // before any list is read, so the count taken here has to stay the same.
  d.server.failNext("PATCH", "/devices/" + d.other,
                    FakeServer::answer(403, Json{{"message", "No"}}));
  const std::size_t lists = d.lists();
  try {
    d.model().setCanWrite(*d.api, d.other, true);
    FAIL() << "the refusal reaches the page";
  } catch (const ApiException& e) {
    EXPECT_EQ(e.statusCode(), 403);
  }
  EXPECT_EQ(d.lists(), lists) << "nothing fetched after a refusal";
}

TEST(DevicesPageModel, ARemovedDeviceHasNoButtonsAndPeopleAreCounted) {
  const DevicesPageModel model({kShopA, "me"});
  // The first entry has no can_write and the second no revoked, so cards() must cope with either
  // key missing. The id "me" makes the first card this device.
  const auto cards = model.cards(Json::parse(
      R"([{"id":"me","name":"A","platform":"linux","series_code":"A","users":[],"revoked":true},
          {"id":"p","name":"B","platform":"android","series_code":"B","users":["u"],
           "can_write":true}])"));
  const auto texts = lookupAppLocalizations("en");
  EXPECT_FALSE(cards[0].showsRemove());
  EXPECT_FALSE(cards[0].showsSwitch()) << "removed, even this one";
  EXPECT_EQ(DevicesPageModel::details(texts, cards[0]), "Bills INV-A · 0 people");
  EXPECT_TRUE(cards[1].phone());
  EXPECT_EQ(DevicesPageModel::details(texts, cards[1]), "Bills INV-B · 1 person");
}

TEST(DevicesScreen, ARefusedSwitchShowsTheErrorAndTheOldValue) {
  Devices d;
  // The session carries the seat's device id, so the screen recognises its own card, and the
  // screen's requests go to the fake server through the same client.
  BusinessEnv server(
      sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA, true, d.seat.deviceId)),
      {BusinessEnv::withServer(d.api)});
  QWidget page;
  TextScope scope(&page, "en");
  page.resize(700, 600);
  page.show();
  auto* s = new DevicesScreen(server.container(), &page);
  s->show();
  ASSERT_TRUE(server.waitFor([&] { return s->cards().size() == 2; }));
  auto* other = s->findChild<QWidget*>(QString::fromStdString("device-" + d.other));
  ASSERT_TRUE(other);
  EXPECT_FALSE(s->findChild<QWidget*>(QString::fromStdString("device-" + d.seat.deviceId))
                   ->findChild<QCheckBox*>("canBill")
                   ->isEnabled());
  d.server.failNext("PATCH", "/devices/" + d.other,
                    FakeServer::answer(403, Json{{"message", "No"}}));
  // Counted before the click, so a list fetched after the refusal would show up as a difference.
  const std::size_t lists = d.lists();
  other->findChild<QCheckBox*>("canBill")->click();
  ASSERT_TRUE(server.waitFor([&] { return !MessageBar::of(s)->currentText().isEmpty(); }));
  // Lets outstanding work finish, so that a late rebuild or an unwanted request has happened
  // before the checks.
  server.settle();
  auto* shown = s->findChild<QWidget*>(QString::fromStdString("device-" + d.other));
  // More than one card may carry this name once the page has redrawn itself, so the visible one is
  // chosen.
  for (auto* card : s->findChildren<QWidget*>(QString::fromStdString("device-" + d.other))) {
    if (card->isVisibleTo(s)) shown = card;
  }
  // The click cleared the box. Finding it checked again means that the page went back to the value
  // the server still holds.
  EXPECT_TRUE(shown->findChild<QCheckBox*>("canBill")->isChecked());
  EXPECT_EQ(d.lists(), lists);

  DialogAnswerer answerer;
  answerer.then(DialogAnswerer::click("removeDevice"));
  shown->findChild<QToolButton*>("removeDevice")->click();
  ASSERT_TRUE(answerer.waitAnswered());
  // A removed device stays in the list, so there are still two cards and the second is marked
  // revoked. Only one request was set to fail, so this change goes through.
  ASSERT_TRUE(server.waitFor([&] { return s->cards().size() == 2 && s->cards()[1].revoked; }));
  EXPECT_EQ(d.server.requestsTo("PATCH", "/devices/" + d.other).back().body, R"({"revoked":true})");
}

}  // namespace
}  // namespace morvane::business_test
