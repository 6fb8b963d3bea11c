// The band of a long piece of work: it stays hidden for a moment, then shows the share done
// in the page's language, and both its Cancel and its page closing stop the work.
#include "core/ui/views/work_progress_strip.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "core/ui/l10n/text_scope.h"

namespace morvane {
namespace {

TEST(WorkProgressStrip, ShowsAfterAMomentAndItsCancelOrItsPageGoingStopsTheWork) {
  auto page = std::make_unique<QWidget>();
  new QVBoxLayout(page.get());
  new TextScope(page.get(), "hi");  // the page owns it
  page->show();
  const auto progress = std::make_shared<WorkProgress>();
  progress->addToTotal(4);
  progress->step();
  const QPointer<QWidget> strip = showProgress(page.get(), progress);
  EXPECT_FALSE(strip->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return strip->isVisible(); }, 5000));
  EXPECT_EQ(page->findChild<QProgressBar*>("download-progress")->value(), 25);
  EXPECT_EQ(page->findChild<QLabel*>("download-working")->text().toStdString(),
            lookupAppLocalizations("hi").makingFile(25));
  progress->step();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return page->findChild<QProgressBar*>("download-progress")->value() == 50; }, 5000));

  page->findChild<QPushButton*>("download-cancel")->click();
  EXPECT_TRUE(progress->cancelled());
  EXPECT_THROW(progress->step(), WorkCancelled);

  const auto second = std::make_shared<WorkProgress>();
  showProgress(page.get(), second);
  EXPECT_FALSE(second->cancelled());
  page.reset();
  EXPECT_TRUE(second->cancelled());
}

}  // namespace
}  // namespace morvane
