// The message bar shows one text at a time, each for its time, then the next.
#include "core/ui/feedback/message_bar.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

namespace morvane {
namespace {

TEST(MessageBar, QueuesTextsShownInQuickSuccession) {
  QWidget window;
  window.resize(800, 600);
  auto* inner = new QLabel("content", &window);
  window.show();

  showMessage(inner, "Bill saved");
  MessageBar* bar = MessageBar::of(inner);
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar, window.findChild<MessageBar*>("message-bar"));
  EXPECT_EQ(bar->currentText(), "Bill saved");
  showMessage(&window, "Copied");
  EXPECT_EQ(bar->currentText(), "Bill saved");
  EXPECT_EQ(bar->queued(), QStringList({"Copied"}));
  EXPECT_LE(bar->geometry().bottom(), window.height());

  QTest::qWait(50);
  EXPECT_EQ(bar->currentText(), "Bill saved");  // a text stays for 5 seconds
  EXPECT_EQ(MessageBar::kShowMs, 5000);
}

TEST(MessageBar, HidesWhenTheQueueRunsOut) {
  QWidget window;
  window.resize(400, 300);
  window.show();
  MessageBar* bar = MessageBar::of(&window);
  bar->setShowMs(10);
  showMessage(&window, "One");
  showMessage(&window, "Two");
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar->currentText() == "Two"; }, 2000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return bar->currentText().isEmpty(); }, 2000));
  EXPECT_FALSE(bar->isVisible());
}

}  // namespace
}  // namespace morvane
