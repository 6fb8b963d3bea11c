// The export page over the business's own bills: a running export shows how many of its
// documents are done, a cancel saves nothing and asks nothing, the next export gives its ZIP
// at the chosen name (whole, its owner's only), closing the page during an export saves,
// shows and logs nothing, and the UI thread keeps turning meanwhile.
#include "features/reports/export/export_screen.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <atomic>

#include "app/business/business_test_env.h"
#include "app/live/live_family.h"
#include "app/sharing/sharing_providers.h"
#include "app/startup/business_providers.h"
#include "core/ui/l10n/text_scope.h"
#include "features/reports/reports_page_fixture.h"
#include "support/qt/ui_thread_gaps.h"

namespace morvane::business_test {
namespace {

constexpr int kBills = 80;

class ExportScreenProgressTest : public ReportsPageTest {
 protected:
  QTemporaryDir chosen;
  std::atomic<int> logged{0};

  void SetUp() override {
    ASSERT_TRUE(env.ready());
    c.read(backgroundRunnerProvider)->errorSink().setHandler([this](std::exception_ptr) {
      ++logged;
    });
    const std::string today = businessToday(c);
    addBills(kBills, [today](int) { return today; });
    new QVBoxLayout(&page);
  }
  void TearDown() override { c.read(backgroundRunnerProvider)->errorSink().setHandler({}); }

  ExportScreen* open() {
    auto* screen = new ExportScreen(c, &page);
    page.layout()->addWidget(screen);
    page.show();
    return screen;
  }

  QPushButton* go() { return page.findChild<QPushButton*>("export-go"); }
  bool idle() { return go() != nullptr && go()->isVisible(); }
  // The documents done so far, as the band says it; -1 while it shows none.
  int shownDone() {
    auto* text = page.findChild<QLabel*>("export-working");
    if (text == nullptr || !text->isVisible()) return -1;
    for (int done = kBills; done >= 0; --done)
      if (text->text().toStdString() == lookupAppLocalizations("hi").exportWorking(done, kBills))
        return done;
    return -1;
  }
  void expectNothingSaved() {
    EXPECT_TRUE(files.dialogCalls.empty());
    EXPECT_TRUE(files.errors.empty());
    EXPECT_TRUE(QDir(chosen.path()).isEmpty());
    EXPECT_EQ(logged.load(), 0);
  }
};

TEST_F(ExportScreenProgressTest, ACancelSavesNothingAndTheNextExportGivesItsFile) {
  const QString target = QDir(chosen.path()).filePath("export.zip");
  files.answer = target;
  std::unique_ptr<ExportScreen> screen(open());
  go()->click();
  // At once, in place of the button: the bar and the count of the documents.
  EXPECT_FALSE(go()->isVisible());
  ASSERT_NE(page.findChild<QProgressBar*>("export-progress"), nullptr);
  EXPECT_TRUE(page.findChild<QProgressBar*>("export-progress")->isVisible());
  ASSERT_TRUE(env.waitFor([&] { return shownDone() > 0; }));
  EXPECT_LT(shownDone(), kBills);
  auto* cancel = page.findChild<QPushButton*>("export-cancel");
  EXPECT_EQ(cancel->text().toStdString(), lookupAppLocalizations("hi").cancel());
  cancel->click();
  ASSERT_TRUE(env.waitFor([&] { return idle(); }, 60000));
  EXPECT_EQ(page.findChild<QProgressBar*>("export-progress"), nullptr);
  env.settle(300);
  expectNothingSaved();

  // Again, to the end, while the UI thread keeps turning.
  settleUntilQuiet();
  UiThreadGaps gaps;
  go()->click();
  ASSERT_TRUE(env.waitFor([&] { return idle(); }, 120000));
  EXPECT_TRUE(gaps.keptTurning(100));
  ASSERT_EQ(files.dialogCalls.size(), 1u);
  EXPECT_TRUE(files.dialogCalls[0].name.endsWith(".zip"));
  EXPECT_TRUE(files.errors.empty());
  QFile zip(target);
  ASSERT_TRUE(zip.open(QIODevice::ReadOnly));
  EXPECT_TRUE(zip.read(2) == "PK");
  EXPECT_EQ(zip.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
  EXPECT_EQ(QDir(chosen.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(ExportScreenProgressTest, ClosingThePageDuringAnExportSavesShowsAndLogsNothing) {
  files.answer = QDir(chosen.path()).filePath("export.zip");
  std::unique_ptr<ExportScreen> screen(open());
  go()->click();
  ASSERT_TRUE(env.waitFor([&] { return shownDone() > 0; }));
  screen.reset();
  env.settle(1000);
  expectNothingSaved();
}

}  // namespace
}  // namespace morvane::business_test
