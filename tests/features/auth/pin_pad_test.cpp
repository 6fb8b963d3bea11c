#include "features/auth/pin_pad.h"

#include <gtest/gtest.h>

#include <QPushButton>

namespace morvane {
namespace {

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
  ASSERT_EQ(asked, std::vector<QString>{"4321"});
  EXPECT_TRUE(pad.busy());
  pending(false);
  EXPECT_EQ(pad.digits(), "");
  for (const char* key : {"1", "1", "1", "1"}) press(pad, key);
  pending(true);
  EXPECT_EQ(pad.digits(), "1111");  // accepted: the dots stay filled
}

}  // namespace
}  // namespace morvane
