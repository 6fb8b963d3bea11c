// An opener that reads before its dialog shows opens once until the read has come back,
// each opener and each of a page's openers on its own.
#include "core/ui/widgets/pending_open.h"

#include <gtest/gtest.h>

#include <QObject>

#include <thread>

namespace morvane {
namespace {

TEST(PendingOpen, OneOpenAtATimeUntilTheLastCopyOfItsMarkGoes) {
  PendingOpen opener;
  auto first = opener.begin();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(opener.pending());
  EXPECT_EQ(opener.begin(), nullptr) << "the second tap of a double click";
  auto copy = first;
  first.reset();
  EXPECT_EQ(opener.begin(), nullptr) << "a copy still waits for its dialog";
  // The handler holding it may go on the background runner's thread.
  std::thread([held = std::move(copy)]() mutable { held.reset(); }).join();
  EXPECT_FALSE(opener.pending());
  EXPECT_NE(opener.begin(), nullptr);
}

TEST(PendingOpen, APageKeepsOneOpenerPerDialogAndAMarkMayOutliveThePage) {
  PendingOpen::Mark left;
  {
    QObject page;
    left = pendingOpenOf(page, "versions").begin();
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(pendingOpenOf(page, "versions").begin(), nullptr);
    EXPECT_NE(pendingOpenOf(page, "orders").begin(), nullptr);
    QObject other;
    EXPECT_NE(pendingOpenOf(other, "versions").begin(), nullptr);
  }
  left.reset();  // the page closed while its read ran
}

}  // namespace
}  // namespace morvane
