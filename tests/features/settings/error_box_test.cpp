// The error box and the error report page: the box in place of a part that threw, its
// size in unbounded lists and rows, Try again, copying from a box without an entry, the
// report file's name, and the report page over an empty and a filled log.
#include "features/settings/error_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <atomic>
#include <stdexcept>

#include "app/background/error_sink.h"
#include "app/state/container.h"
#include "features/settings/error_report_screen.h"

namespace morvane {
namespace {

class ErrorBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    // From here on, failures of page parts are recorded in this test's log, and the builder set
    // next puts an ErrorBox where the part would have been.
    installErrorLog(log_, &sink_);
    setPagePartErrorBuilder(
        [](const PagePartFailure& f, QWidget* parent) { return errorBoxBuilder(f, parent); });
  }
  void TearDown() override {
    // TearDown runs before the members are destroyed, so the sink's handler and the installed log
    // are released while both objects still exist.
    sink_.setHandler({});
    uninstallErrorLog();
  }
  // Microseconds since 1970, read by the log through the lambda below. A test moves time by adding
  // to it, and it must be declared before the log that reads it.
  std::atomic<std::int64_t> nowUs_{1'739'167'200'000'000};
  ErrorLog log_{{}, [this] { return nowUs_.load(); }};
  ErrorSink sink_;
};

QWidget* throwing() { throw std::runtime_error("shelf 42 is missing"); }

TEST_F(ErrorBoxTest, FitsUnboundedListsAndRowsAndTryAgainRebuilds) {
  QScrollArea scroll;
  scroll.setWidgetResizable(true);
  scroll.resize(700, 500);
  auto* list = new QWidget;
  auto* column = new QVBoxLayout(list);
  int calls = 0;
  // The function is kept for a second attempt: the first call throws and leaves an error box, the
  // next returns the label. The counter shows how often it ran.
  column->addWidget(buildRebuildablePagePart(list, [&calls]() -> QWidget* {
    if (++calls == 1) throw std::runtime_error("shelf 42 is missing");
    auto* label = new QLabel("rebuilt");
    label->setObjectName("rebuilt");
    return label;
  }));
  column->addStretch(1);
  scroll.setWidget(list);

  QWidget rowHolder;
  auto* row = new QHBoxLayout(&rowHolder);
  // This variant does not keep the function, so its box offers no retry button.
  row->addWidget(buildPagePart(&rowHolder, [] { return throwing(); }));
  row->addStretch(1);
  rowHolder.resize(1500, 400);

  scroll.show();
  rowHolder.show();
  QTest::qWait(50);
  auto* inList = list->findChild<FitBox*>();
  ASSERT_NE(inList, nullptr);
  // Inside a scrolled column nothing limits the height, so the box takes 260 itself and fills the
  // width between the margins. In the row it is the width that is unlimited, and the box takes
  // 520.
  EXPECT_EQ(inList->height(), 260);
  EXPECT_EQ(inList->width(), list->contentsRect().width() - column->contentsMargins().left() -
                                 column->contentsMargins().right());
  EXPECT_EQ(inList->child()->size(), inList->size());
  auto* inRow = rowHolder.findChild<FitBox*>();
  ASSERT_NE(inRow, nullptr);
  EXPECT_EQ(inRow->width(), 520);
  EXPECT_EQ(rowHolder.findChild<QPushButton*>("retry"), nullptr);  // nothing to call again

  EXPECT_EQ(log_.entries().front().kind, "page");
  EXPECT_EQ(inList->findChild<QLabel*>("errBoxTitle")->text(),
            "This part of the page couldn't be shown");
  inList->findChild<QPushButton*>("retry")->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->findChild<QLabel*>("rebuilt") != nullptr; }));
  EXPECT_EQ(calls, 2);
  // The rebuilt part has to take the box's old position above the stretch; appending it would give
  // a higher index.
  EXPECT_EQ(column->indexOf(list->findChild<QLabel*>("rebuilt")), 0);
}

TEST_F(ErrorBoxTest, CopyingTwiceWithoutAnEntryCountsOneEntryTwice) {
  PagePartFailure failure;
  failure.error = std::make_exception_ptr(std::runtime_error("till 1234567 jammed"));
  // The seven digits of 1234567 are written as seven # signs, so this is the text the box has to
  // show and not the exception's own message.
  failure.description = "runtime_error: till ####### jammed";
  // An unrelated entry comes first. Afterwards the log must hold two entries with the till failure
  // in front, so the latest one leads.
  log_.recordDescription("something else");
  QWidget page;
  ErrorBox box(std::nullopt, failure, nullptr, &page);
  EXPECT_EQ(box.findChild<QPushButton*>("errSave"), nullptr);  // outside the container
  EXPECT_EQ(box.findChild<QLabel*>("errBoxMessage")->text().toStdString(), failure.description);
  box.copy();
  // The second copy comes 30 seconds later. It must find the entry made by the first and raise its
  // count to 2, not add a third entry.
  nowUs_ += 30'000'000;
  box.copy();
  const auto entries = log_.entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries.front().count, 2);
  EXPECT_EQ(entries.front().kind, "page");
  // The clipboard equals the report of the entry as it stands now, so the second copy has replaced
  // the earlier text with the new count.
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), log_.report({entries.front()}));
  EXPECT_TRUE(box.copyDone());
  EXPECT_EQ(box.findChild<QPushButton*>("errCopy")->text(), "Copied");
}

TEST(ErrorFileName, HasTheDateHourAndMinute) {
  // The hour and minute form one group of four digits, as in morvane-error-2025-02-10-1130.txt.
  const QRegularExpression form(R"(^morvane-error-\d{4}-\d{2}-\d{2}-\d{4}\.txt$)");
  EXPECT_TRUE(form.match(QString::fromStdString(errorFileName())).hasMatch()) << errorFileName();
}

TEST_F(ErrorBoxTest, ReportPageFollowsTheLog) {
  ProviderContainer container;
  QWidget page;
  auto* screen = new ErrorReportScreen(container, &page);
  page.show();
  // Looks for the visible button among all those of this name. If none is visible, the failure is
  // recorded and false returned, as a lambda with a result can't use ASSERT.
  auto enabled = [&](const char* key) {
    for (auto* b : screen->findChildren<QPushButton*>(key)) {
      if (b->isVisibleTo(screen)) return b->isEnabled();
    }
    ADD_FAILURE() << key;
    return false;
  };
  auto shown = [&](const char* key) {
    int n = 0;
    for (auto* w : screen->findChildren<QWidget*>(key)) n += w->isVisibleTo(screen);
    return n;
  };
  for (const char* key : {"errCopy", "errSave", "clear"}) EXPECT_FALSE(enabled(key)) << key;
  EXPECT_EQ(shown("errReportEmpty"), 1);

  // Three equal descriptions merge into one entry with a count of 3, so one row appears and both
  // its subtitle and the report show ×3.
  for (int i = 0; i < 3; ++i) log_.recordDescription("drawer stuck", std::nullopt, "page");
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown("errEntry") == 1; }));
  for (const char* key : {"errCopy", "errSave", "clear"}) EXPECT_TRUE(enabled(key)) << key;
  EXPECT_TRUE(ErrorReportScreen::subtitle(log_.entries().front()).ends_with(" · ×3"));
  EXPECT_NE(log_.report(log_.entries()).find(" (×3)"), std::string::npos);

  for (auto* b : screen->findChildren<QPushButton*>("clear")) {
    if (b->isVisibleTo(screen)) {
      b->click();
      // One click is enough, and the loop ends at once because the page may replace its buttons
      // while handling it.
      break;
    }
  }
  // There is no waiting here: clearing must empty the log and redraw the page before click()
  // returns.
  EXPECT_TRUE(log_.entries().empty());
  EXPECT_EQ(shown("errEntry"), 0);
  EXPECT_EQ(shown("errReportEmpty"), 1);
}

}  // namespace
}  // namespace morvane
