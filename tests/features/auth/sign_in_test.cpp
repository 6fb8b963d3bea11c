// Sign-in, PIN setup and the lock page driven as a person would, through the routes.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

#include <QMenuBar>

#include "app/business/repository_provider.h"
#include "app/startup/test_app.h"
#include "core/ui/feedback/message_bar.h"
#include "features/auth/person_avatar.h"

namespace morvane {
namespace {

constexpr const char* kShopId = "0190a3b2-7c4d-7e8f-9a0b-1c2d3e4f5a6b";

// One business as the test server lists it. Its id comes back in the object name of its button on
// the start page, "business-" followed by the id.
Json shopEntry() {
  return {{"id", kShopId},
          {"name", "Asha Stores"},
          {"role", "owner"},
          {"rights", {"billing"}},
          {"device", nullptr}};
}

// Gives an empty string when the window has no message bar, so a comparison fails with a readable
// difference instead of crashing.
QString messageBarText(TestApp& app) {
  auto* bar = app.window().findChild<MessageBar*>();
  return bar ? bar->currentText() : QString();
}

TEST(SignIn, CodeThenPinThenBusinessLeadsHome) {
  TestComputer computer;
  computer.server->businessesList = Json::array({shopEntry()});
  TestApp app(computer);
  ASSERT_TRUE(app.waitFor("/login"));
  // Nobody has signed in on this computer yet, so there is no list of people to go back to and the
  // button stays hidden.
  EXPECT_FALSE(app.find("login-back")->isVisibleTo(&app.shell()));

  auto* phone = app.find<QLineEdit>("login-phone");
  // Five digits are refused on the page itself: the message appears and the server's list of calls
  // stays empty.
  phone->setText("98123");
  ASSERT_TRUE(app.click("login-send-code"));
  EXPECT_EQ(messageBarText(app), "Enter a 10-digit mobile number");
  EXPECT_TRUE(computer.server->calls().empty());

  phone->clear();
  // The paste goes through the clipboard and the key sequence, so the box handles it as it would a
  // person's paste and drops the +91 and the space.
  QGuiApplication::clipboard()->setText("+91 98123 45678");
  QTest::keySequence(phone, QKeySequence::Paste);
  EXPECT_EQ(phone->text(), "9812345678");
  ASSERT_TRUE(app.click("login-send-code"));
  ASSERT_TRUE(app.click("login-dev-code"));
  EXPECT_EQ(app.find<QLabel>("login-sent-to")->text(), "Sent by SMS to +919812345678");
  EXPECT_EQ(app.find<QLineEdit>("login-code")->text(), "123456");
  ASSERT_TRUE(app.click("login-verify"));

  ASSERT_TRUE(app.waitFor("/pin"));
  // Two different PINs in a row must lead back to the first step, with its title, instead of on to
  // the start page.
  ASSERT_TRUE(app.typePin("1111"));
  ASSERT_TRUE(app.typePin("2222"));
  // The title is looked up anew on each try, because the page may replace the label while the test
  // waits.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    auto* title = app.find<QLabel>("pin-title");
    return title && title->text() == "Choose a 4-digit PIN";
  }));
  // The pad was made again, empty, with the error under its dots.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    // Goes through all labels with this name and accepts one only if it is visible with the right
    // text, so the result does not hang on which pad's label is found first.
    for (auto* label : app.shell().findChildren<QLabel*>("pin-error"))
      if (label->isVisibleTo(&app.shell()) && label->text() == "The PINs did not match. Try again.")
        return true;
    return false;
  }));
  ASSERT_TRUE(app.typePin("2468"));
  ASSERT_TRUE(app.typePin("2468"));

  ASSERT_TRUE(app.waitFor("/start"));
  ASSERT_TRUE(app.click(QStringLiteral("business-") + kShopId));
  ASSERT_TRUE(app.waitFor("/"));
  const auto calls = computer.server->callNames();
  // Only the presence of a devices call is checked, so its place among the other calls may change
  // without breaking the test.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "devices"), calls.end());
  EXPECT_EQ(app.session()->business->id, kShopId);
}

TEST(SignIn, APersonSignsInAfterATestCopyWhoseOwnerOpensItAgainWithItsBills) {
  TestComputer computer;
  // Set before the TestApp is made, since the app is built from what the computer holds at that
  // moment.
  computer.steps = std::make_shared<DefaultBusinessBootstrap>(computer.paths);
  computer.server->businessesList = Json::array({shopEntry()});
  TestApp app(computer);
  ASSERT_TRUE(app.waitFor("/login"));
  app.window().menuBar()->findChild<QAction*>("try-test-copy")->trigger();
  ASSERT_TRUE(app.click("test-copy-empty"));
  ASSERT_TRUE(app.waitFor("/"));
  // Reaching "/" is not enough: the business is usable here only once businessReadyProvider holds
  // the same id as the session's business. The wait may take up to 30 seconds.
  const auto ready = [&] {
    return QTest::qWaitFor(
        [&] {
          const auto s = app.session();
          return s && s->business && app.container().read(businessReadyProvider) == s->business->id;
        },
        30000);
  };
  ASSERT_TRUE(ready());
  // These are copies, because the session moves on to another person below and the test needs the
  // first business and owner again at the end.
  const ActiveBusiness test = *app.session()->business;
  const std::string owner = app.session()->users.at(0).id;
  BillLine line;
  line.name = "Soap";
  line.unit = "pcs";
  // Quantities count thousandths and prices count paise, so this is one piece at ₹38.00.
  line.qtyMilli = 1000;
  line.unitPricePaise = 3800;
  const std::string billId = app.container().read(repositoryProvider)->createBill({line});
  // Reads from whichever database is open at the time of the call. If the bill is not in it, at(0)
  // throws, so a reopened test copy without its bills fails the test.
  const auto numberOf = [&] {
    return app.container()
        .read(databaseProvider)
        ->query("SELECT number FROM invoices WHERE id = ?", {billId})
        .at(0)
        .at("number");
  };
  const SqlValue number = numberOf();
  // Locks through the session's service instead of a button, so it works from whatever page is
  // showing.
  const auto lock = [&] { app.container().notifier(sessionProvider).service()->lock(); };
  lock();
  ASSERT_TRUE(app.waitFor("/lock"));

  // Another person signs in with the server and reaches their own businesses.
  ASSERT_TRUE(app.click("lock-add-person"));
  ASSERT_TRUE(app.waitFor("/login"));
  app.find<QLineEdit>("login-phone")->setText("9812345678");
  ASSERT_TRUE(app.click("login-send-code"));
  ASSERT_TRUE(app.click("login-dev-code"));
  ASSERT_TRUE(app.click("login-verify"));
  ASSERT_TRUE(app.waitFor("/pin"));
  ASSERT_TRUE(app.typePin("2468"));
  ASSERT_TRUE(app.typePin("2468"));
  ASSERT_TRUE(app.waitFor("/start"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.find(QStringLiteral("business-") + kShopId); }));
  // The owner of the test copy stays on the computer beside the person who has just signed in.
  EXPECT_EQ(app.session()->users.size(), 2u);

  // The owner, without a PIN, opens the test copy again from the start page.
  lock();
  ASSERT_TRUE(app.waitFor("/lock"));
  // No PIN is typed after this click: the owner has none, so choosing the card goes straight to
  // the start page.
  ASSERT_TRUE(app.click(QString::fromStdString("lock-person-" + owner)));
  ASSERT_TRUE(app.waitFor("/start"));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return app.find(QString::fromStdString("business-" + test.id)); }));
  EXPECT_EQ(app.find("new-business"), nullptr) << "the owner has no sign-in to create one with";
  ASSERT_TRUE(app.click(QString::fromStdString("business-" + test.id)));
  ASSERT_TRUE(app.waitFor("/"));
  ASSERT_TRUE(ready());
  // Compares the whole business with the copy taken before the lock, not just its id.
  EXPECT_EQ(app.session()->business, test);
  EXPECT_EQ(numberOf(), number);
  // The server heard only the sign-in and the person's own list, never the test copy.
  EXPECT_EQ(computer.server->callNames(),
            (std::vector<std::string>{"otp/request", "otp/verify", "me"}));
  // The last call is the one for the person's own list, and it must carry the token of their
  // sign-in.
  EXPECT_EQ(computer.server->calls().back().token, "token-1");
}

TEST(SignIn, LockPageCountsWrongPinsAndTheFifthTakesThePersonOff) {
  TestComputer computer;
  {
    // Puts a person with a PIN into the computer's stores before the app exists. The service is
    // gone at the end of the block, so the app can learn of the person only from what was stored.
    auto service = std::make_unique<SessionService>(
        std::make_shared<SessionStore>(computer.prefs, computer.secrets), computer.prefs,
        computer.server);
    service->load();
    service->verifyOtp("+919812345678", "123456");
    service->setPin("1234");
  }
  TestApp app(computer);
  ASSERT_TRUE(app.waitFor("/lock"));
  EXPECT_EQ(app.find<QLabel>("lock-title")->text(), "Morvane");
  ASSERT_TRUE(app.click("lock-person-u-1"));
  EXPECT_EQ(app.find<QLabel>("lock-line")->text(), "Enter the PIN for Asha");
  // Five tries in all: the first wrong PIN leaves 4 and the fourth leaves 1. Waiting for each
  // message makes sure that the answer is in before the next PIN is typed.
  for (int left = 4; left >= 1; --left) {
    ASSERT_TRUE(app.typePin("0000"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
      auto* error = app.find<QLabel>("pin-error");
      return error && error->text() == QString("Wrong PIN. %1 tries left.").arg(left);
    })) << left;
  }
  ASSERT_TRUE(app.typePin("0000"));
  ASSERT_TRUE(app.waitFor("/login"));  // nobody is left on the computer
  EXPECT_TRUE(app.session()->users.empty());
}

TEST(PersonAvatar, HoldsTheFirstGraphemeClusterOfTheName) {
  // The avatar takes the first character as a reader sees it, not the first code unit: "a" with
  // its combining accent is two units and still one letter. Letters are put in upper case, and a
  // name of spaces alone falls back to the person icon.
  const std::vector<std::pair<QString, QString>> cases = {
      {"asha", "A"},
      {QStringLiteral("a\u0301sha"), QStringLiteral("A\u0301")},      // a combining accent
      {QStringLiteral("👍🏽 Ravi"), QStringLiteral("👍🏽")},  // an emoji with its skin tone
      {QStringLiteral("रमेश"), QStringLiteral("र")},
      {"  ", QStringLiteral("👤")},
  };
  for (const auto& [name, shown] : cases) EXPECT_EQ(avatarText(name), shown) << name.toStdString();
}

TEST(SignIn, NotMeReturnsToTheListAndAddPersonOpensSignIn) {
  TestComputer computer;
  {
    SessionService service(std::make_shared<SessionStore>(computer.prefs, computer.secrets),
                           computer.prefs, computer.server);
    service.load();
    // Must come before verifyOtp, which brings the person in, so that they are stored without a
    // name.
    computer.server->userName = std::nullopt;
    service.verifyOtp("+919812345678", "123456");
    service.setPin("1234");
  }
  TestApp app(computer);
  ASSERT_TRUE(app.waitFor("/lock"));
  auto* card = app.find<QAbstractButton>("lock-person-u-1");
  ASSERT_NE(card, nullptr);
  // Without a name: the phone as title, no subtitle, a person icon in the avatar.
  EXPECT_EQ(card->findChild<QLabel*>("lock-person-lines")->text(), "+919812345678");
  EXPECT_EQ(card->findChild<PersonAvatar*>()->text(), "👤");
  ASSERT_TRUE(app.click("lock-person-u-1"));
  // Leaves the PIN step for the list of people, where the button for adding a person is clicked
  // next.
  ASSERT_TRUE(app.click("lock-not-me"));
  ASSERT_TRUE(app.click("lock-add-person"));
  ASSERT_TRUE(app.waitFor("/login"));
  auto* back = app.find<QAbstractButton>("login-back");
  // Checks only the end of the text, which leaves room for something in front of the word.
  EXPECT_TRUE(back->text().endsWith("Back"));
  EXPECT_EQ(back->toolTip(), "Back to the people on this computer");
  ASSERT_TRUE(app.click("login-back"));
  ASSERT_TRUE(app.waitFor("/lock"));
}

}  // namespace
}  // namespace morvane
