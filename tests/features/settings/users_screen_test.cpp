// The team page over the fake server: the failure state and Try again, the page of a
// build without a server, a refused role save shown in the dialog with the list kept, and
// a dialog closed while its save runs.
#include "features/settings/users_screen.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "app/business/business_test_env.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "support/fake_server/fake_server.h"

namespace morvane::business_test {
namespace {

// Runs the team page against a fake server that holds one seated user, with the session naming
// that same user, shop and device. The page asks for the team by itself once built, so a failure
// meant for that first request must be queued before screen() is called. Tests then click real
// widgets, wait for the answer to show, and count the requests received to prove what was or
// wasn't sent. The members depend on their order: each is built from those above it and destroyed
// before them.
class UsersScreenTest : public ::testing::Test {
 protected:
  FakeServer server;
  FakeServer::Seat seat = server.addSeat(kShopA, "9000000001");
  std::shared_ptr<ApiClient> api = withToken(testClient(server.baseUrl()), seat.token);
  BusinessEnv env{sessionWith({person(seat.userId, {kShopA}, {"users", "admin", "settings"})},
                              seat.userId, shop(kShopA, true, seat.deviceId)),
                  {BusinessEnv::withServer(api)}};
  QWidget page;
  TextScope scope{&page, "en"};

  // Hands back the same client it was given, so the token can be set inside a member initialiser.
  static std::shared_ptr<ApiClient> withToken(std::shared_ptr<ApiClient> client,
                                              const std::string& token) {
    client->setToken(token);
    return client;
  }
  template <class W>
  W* find(QObject& parent, const QString& key) {
    return parent.findChild<W*>(key);
  }
  // Tells a widget that is absent or hidden from one that would show with the page.
  bool shows(QObject& parent, const QString& key) {
    auto* w = parent.findChild<QWidget*>(key);
    return w != nullptr && w->isVisibleTo(&page);
  }
  // The page is the parent, yet the pointer deletes the screen first; Qt then takes it off the
  // parent's list, so it isn't deleted twice.
  std::unique_ptr<UsersScreen> screen() {
    auto s = std::make_unique<UsersScreen>(env.container(), &page);
    page.show();
    return s;
  }
  QString ownCard() const { return QString::fromStdString("user-" + seat.userId); }
};

TEST_F(UsersScreenTest, AFailedOverviewOffersTryAgain) {
  // Only the next matching request fails, which is why the click on retry below succeeds with no
  // further setup.
  server.failNext("GET", "/users", FakeServer::answer(500, FakeServer::Json{{"message", "down"}}));
  auto s = screen();
  ASSERT_TRUE(env.waitFor([&] { return find<QPushButton>(*s, "retry") != nullptr; }));
  EXPECT_FALSE(s->findChild<QPushButton*>("addUser")->isVisible());
  QTest::mouseClick(find<QPushButton>(*s, "retry"), Qt::LeftButton);
  ASSERT_TRUE(env.waitFor([&] { return shows(*s, ownCard()); }));
  EXPECT_TRUE(s->findChild<QPushButton*>("addUser")->isVisible());
  EXPECT_FALSE(s->findChild<QPushButton*>("rolesTitle")->isVisible());  // only "staff" or none
  // The signed-in owner's own card starts the renaming.
  QTest::mouseClick(s->findChild<QWidget*>(ownCard()), Qt::LeftButton);
  EXPECT_NE(s->findChild<QDialog*>("YourNameDialog"), nullptr);
}

TEST(UsersScreenWithoutServer, SaysPeopleAndRolesNeedTheServerAndOffersNoRetry) {
  // No server is passed in, unlike in the fixture above.
  BusinessEnv env{sessionWith({person("u1", {kShopA}, {"users", "admin"})}, "u1", shop(kShopA))};
  QWidget page;
  TextScope scope{&page, "en"};
  UsersScreen screen(env.container(), &page);
  page.show();
  // Looked up without waiting: the error is there as soon as the screen is built.
  auto* error = screen.findChild<QWidget*>("users-error");
  ASSERT_NE(error, nullptr);
  QStringList texts;
  for (const auto* label : error->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains(
      "People and roles are kept on the server, and this copy of Morvane has no server set up."))
      << texts.join(" | ").toStdString();
  EXPECT_EQ(screen.findChild<QPushButton*>("retry"), nullptr);
}

TEST_F(UsersScreenTest, ARefusedRoleSaveKeepsTheDialogAndTheList) {
  // Stores a role on the server before the page loads, which is what makes the roles button
  // visible; in the first test it stays hidden.
  api->saveRole({kShopA, seat.deviceId}, "billing", FakeServer::Json::object(), "all");
  auto s = screen();
  ASSERT_TRUE(env.waitFor([&] { return shows(*s, ownCard()); }));
  ASSERT_TRUE(s->findChild<QPushButton*>("rolesTitle")->isVisible());
  QTest::mouseClick(s->findChild<QPushButton*>("rolesTitle"), Qt::LeftButton);
  auto* dialog = s->findChild<QDialog*>("RolesDialog");
  ASSERT_NE(dialog, nullptr);
  server.failNext("PUT", "/users/roles/billing",
                  FakeServer::answer(403, FakeServer::Json{{"message", "Only the owner can"}}));
  QTest::mouseClick(dialog->findChild<QPushButton*>("save"), Qt::LeftButton);
  // The refusal must appear in the dialog's own message bar, not in the page's.
  ASSERT_TRUE(env.waitFor(
      [&] { return MessageBar::of(dialog)->currentText() == QString("Only the owner can"); }));
  EXPECT_TRUE(dialog->isVisible());
  // Save works again after the refusal, so the person can try once more without reopening.
  EXPECT_TRUE(dialog->findChild<QPushButton*>("save")->isEnabled());
  EXPECT_TRUE(shows(*s, ownCard()));
  EXPECT_EQ(server.requestsTo("GET", "/users").size(), 1u);  // not read again
}

TEST_F(UsersScreenTest, ClosingTheDialogWhileItSavesShowsNothing) {
  auto s = screen();
  ASSERT_TRUE(env.waitFor([&] { return shows(*s, ownCard()); }));
  s->openPerson(std::nullopt);
  // Becomes null when the dialog is destroyed, which the wait after close() relies on.
  QPointer<QDialog> dialog = s->findChild<QDialog*>("UserDialog");
  ASSERT_TRUE(dialog);
  find<QLineEdit>(*dialog, "partyName")->setText("Asha");
  // setText doesn't send textEdited but a typed key does, so the space makes the dialog take
  // notice of the name.
  QTest::keyClicks(find<QLineEdit>(*dialog, "partyName"), " ");
  QTest::keyClicks(find<QLineEdit>(*dialog, "phoneLabel"), "9812345678");
  auto* role = find<QComboBox>(*dialog, "roleLabel");
  role->setCurrentIndex(1);
  // setCurrentIndex doesn't send activated, the signal of a choice made by the user, so it is sent
  // by hand.
  emit role->activated(1);
  server.failNext("POST", "/users", FakeServer::delay(std::chrono::milliseconds(400)));
  QTest::mouseClick(find<QPushButton>(*dialog, "addUser"), Qt::LeftButton);
  // A disabled button shows that the save is under way before the dialog is closed.
  ASSERT_FALSE(find<QPushButton>(*dialog, "addUser")->isEnabled());
  dialog->close();
  ASSERT_TRUE(env.waitFor([&] { return dialog.isNull(); }));
  ASSERT_TRUE(env.waitFor([&] { return server.requestsTo("POST", "/users").size() == 1; }));
  // Waits longer than the 400 ms delay, so the late answer has arrived before the checks that
  // nothing came of it.
  env.settle(600);
  EXPECT_TRUE(MessageBar::of(s.get())->currentText().isEmpty());
  EXPECT_EQ(server.requestsTo("GET", "/users").size(), 1u);  // a dismissed dialog reloads nothing
}

}  // namespace
}  // namespace morvane::business_test
