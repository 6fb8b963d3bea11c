/*
 * Clicks a PinPad's key buttons and checks when it hands over a PIN and what an answer does to its
 * digits. The callbacks keep the answer function instead of calling it, so each test picks the
 * moment of the verdict and can look at the busy pad before it.
 */
#include "features/auth/pin_pad.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

namespace morvane {
namespace {

// The key must name an existing button, because the result of the lookup is used unchecked.
void press(PinPad& pad, const QString& key) {
  pad.findChild<QPushButton*>(QStringLiteral("pin-key-") + key)->click();
}

TEST(PinPad, AsksOnceWithFourDigitsAndEmptiesWhenRefused) {
  std::vector<QString> asked;
  std::function<void(bool)> pending;
  PinPad pad(
      [&](const QString& pin, std::function<void(bool)> answer) {
        asked.push_back(pin);
        pending = std::move(answer);
      },
      QString());
  auto* backspace = pad.findChild<QPushButton*>("pin-backspace");
  EXPECT_FALSE(backspace->isEnabled());
  press(pad, "1");
  EXPECT_TRUE(backspace->isEnabled());
  backspace->click();
  EXPECT_EQ(pad.digits(), "");
  for (const char* key : {"4", "3", "2", "1", "9"}) press(pad, key);  // the fifth is ignored
  // The fourth digit asks by itself, and the 9 comes while the pad is waiting, so there is one
  // entry.
  ASSERT_EQ(asked, std::vector<QString>{"4321"});
  EXPECT_TRUE(pad.busy());
  pending(false);
  EXPECT_EQ(pad.digits(), "");
  for (const char* key : {"1", "1", "1", "1"}) press(pad, key);
  pending(true);
  EXPECT_EQ(pad.digits(), "1111");  // accepted: the dots stay filled
}

TEST(PinPad, ClearedForTheNextPinIgnoresTheAnswerForTheLastOne) {
  std::function<void(bool)> pending;
  PinPad pad([&](const QString&, std::function<void(bool)> answer) { pending = std::move(answer); },
             QString());
  for (const char* key : {"1", "2", "3", "4"}) press(pad, key);
  ASSERT_TRUE(pad.busy());
  // Clearing ends the wait for 1234, so the refusal delivered below must not erase the 7.
  pad.clear();
  EXPECT_FALSE(pad.busy());
  EXPECT_EQ(pad.digits(), "");
  press(pad, "7");
  pending(false);  // the answer for 1234 arrives late
  EXPECT_EQ(pad.digits(), "7");
  pad.setError("Wrong PIN. 3 tries left.");
  EXPECT_EQ(pad.findChild<QLabel*>("pin-error")->text(), "Wrong PIN. 3 tries left.");
}

}  // namespace
}  // namespace morvane
