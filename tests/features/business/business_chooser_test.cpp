/*
 * Checks the business form first as plain data and then through the running start page. The page
 * tests share one order: sign in on a test computer, start the app on it, unlock with the PIN, and
 * wait for the start page. From there one test sends the form through its errors until a business
 * opens, and the other brings the list back after a failed load. The computer outlives the app and
 * holds the stored sign-in and the fake server, whose recorded calls and planned failures the
 * tests use.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "app/startup/test_app.h"
#include "core/ui/views/elided_label.h"
#include "features/business/business_form.h"

namespace morvane {
namespace {

// A signed-in, unlocked person with no business open: the start page shows.
void signIn(TestComputer& computer) {
  // The service is local and gone when this returns; what remains is the sign-in kept in the
  // computer's stores. It therefore has to run before the TestApp is made, and the PIN set here is
  // the one typed at the lock page.
  SessionService service(std::make_shared<SessionStore>(computer.prefs, computer.secrets),
                         computer.prefs, computer.server);
  service.load();
  service.verifyOtp("+919812345678", "123456");
  service.setPin("1234");
}

TEST(BusinessForm, SendsGstinOnlyWhenRegisteredAndSelectsItsState) {
  // The number is filled in but the box is off, so it must not be sent. A state that is not chosen
  // is left out of the fields too, and not sent as blank.
  const BusinessForm off{"  Asha Stores ", QString("24"), false, "27AAPFU0939F1ZV"};
  EXPECT_EQ(off.fields(),
            (Json{{"name", "Asha Stores"}, {"state_code", "24"}, {"gst_mode", "none"}}));
  const BusinessForm on{"Asha", std::nullopt, true, " 27aapfu0939f1zv "};
  EXPECT_EQ(on.fields(),
            (Json{{"name", "Asha"}, {"gst_mode", "regular"}, {"gstin", "27AAPFU0939F1ZV"}}));
  // The first two digits of the number give the state. Nullopt means there is nothing to change:
  // the state is selected already, or the text is no valid number.
  EXPECT_EQ(stateToSelect("27AAPFU0939F1ZV", QString("24")), QString("27"));
  EXPECT_EQ(stateToSelect("27AAPFU0939F1ZV", QString("27")), std::nullopt);
  EXPECT_EQ(stateToSelect("not a gstin", std::nullopt), std::nullopt);
}

TEST(BusinessChooser, PersonWithoutBusinessesCreatesOneFromTheForm) {
  TestComputer computer;
  signIn(computer);
  TestApp app(computer);
  ASSERT_TRUE(app.waitFor("/lock"));
  ASSERT_TRUE(app.click("lock-person-u-1"));
  ASSERT_TRUE(app.typePin("1234"));
  ASSERT_TRUE(app.waitFor("/start"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.find("business-name") != nullptr; }));
  // With no business to go back to, the form offers no cancel.
  EXPECT_EQ(app.find("cancel-create"), nullptr);

  // The click itself succeeds; the missing name keeps the form open and shows the error.
  ASSERT_TRUE(app.click("create-business"));
  EXPECT_EQ(app.find<QLabel>("business-name-error")->text(), "Required");
  app.find<QLineEdit>("business-name")->setText(" Asha Stores ");
  app.find<QCheckBox>("gst-registered")->setChecked(true);
  ASSERT_TRUE(app.click("create-business"));
  // isVisibleTo asks about the label relative to the shell, so it works even when the window is
  // not on screen.
  EXPECT_TRUE(app.find<QLabel>("gstin-error")->isVisibleTo(&app.shell()));
  app.find<QCheckBox>("gst-registered")->setChecked(false);
  ASSERT_TRUE(app.click("create-business"));
  ASSERT_TRUE(app.waitFor("/"));
  // One copy of the calls is kept so that begin and end belong to the same container.
  const auto created = computer.server->calls();
  const auto it = std::find_if(created.begin(), created.end(),
                               [](const auto& c) { return c.name == "businesses"; });
  ASSERT_NE(it, created.end());
  EXPECT_EQ(it->body["name"], "Asha Stores");
  EXPECT_EQ(it->body["gst_mode"], "none");
  EXPECT_FALSE(it->body.contains("gstin"));
  EXPECT_EQ(app.session()->business->name, "Asha Stores");
}

TEST(BusinessChooser, LoadFailureOffersTryAgain) {
  TestComputer computer;
  signIn(computer);
  computer.server->businessesList =
      Json::array({{{"id", "0190a3b2-7c4d-7e8f-9a0b-1c2d3e4f5a6b"},
                    {"name", "Asha Stores"},
                    {"role", "staff"},
                    {"device", {{"id", "d"}, {"can_write", false}, {"series_code", "B"}}}}});
  TestApp app(computer);
  ASSERT_TRUE(app.waitFor("/lock"));
  ASSERT_TRUE(app.click("lock-person-u-1"));
  // Set after the lock page is up and before the PIN, so that the requests following the unlock
  // meet the two failures. Both are then used up and the retry succeeds.
  computer.server->failNext("me", 0, 2);  // the rights refresh and the list both fail
  ASSERT_TRUE(app.typePin("1234"));
  ASSERT_TRUE(app.waitFor("/start"));
  ASSERT_TRUE(app.click("chooser-retry"));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return app.find("business-0190a3b2-7c4d-7e8f-9a0b-1c2d3e4f5a6b") != nullptr; }));
  auto* card = app.find<QAbstractButton>("business-0190a3b2-7c4d-7e8f-9a0b-1c2d3e4f5a6b");
  ASSERT_TRUE(card);
  auto* device = card->findChild<ElidedLabel*>("business-card-device");
  ASSERT_TRUE(device);
  // can_write is false for this device. The full text is read because the label may show a
  // shortened one.
  EXPECT_TRUE(device->fullText().contains("View only"));
}

}  // namespace
}  // namespace morvane
