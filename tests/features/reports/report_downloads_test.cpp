// The viewer's downloads and print over recording file and print services.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCommandLinkButton>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <optional>

#include "app/business/business_test_env.h"
#include "app/sharing/sharing_providers.h"
#include "core/ui/l10n/text_scope.h"
#include "features/reports/excel_options.h"
#include "features/reports/report_screen.h"
#include "features/reports/sheet_exports.h"
#include "features/sharing/print/fake_print_service.h"
#include "features/sharing/share/recording_file_services.h"
#include "support/qt/ui_thread_gaps.h"

namespace morvane::business_test {
namespace {

// The lambda keeps the pointer, not a copy of the characters, so the argument must outlive the
// returned text; string literals do. The localizations are ignored, so the label is the same in
// every language.
ReportText plain(const char* text) {
  return [text](const AppLocalizations&) { return std::string(text); };
}

// The document's title is the language it was built in.
ReportDef fakeDef(const std::string& key, bool workbook) {
  // A copy of the listed entry, so replacing its builders leaves the shared list untouched. The
  // key must be a listed one, since the lookup gives null for others and is dereferenced here.
  ReportDef def = *reportDef(key);
  def.build = [](const ReportQueries&, const ReportParams&, const AppLocalizations& t) {
    return ReportDoc(t.localeCode(), "p", {{"Total", MoneyCell{150}}}, {}, {});
  };
  // Clears whatever workbook the copied entry had, so that only the flag decides whether there is
  // one.
  def.excel.reset();
  if (workbook) {
    ExcelExport excel;
    // The true on "date" makes it a locked option, shown ticked and disabled in the dialog;
    // "party" can be unticked.
    excel.options = {{"date", plain("Date"), true}, {"party", plain("Party"), false}};
    excel.build = [](const ReportQueries&, const ReportParams& p,
                     const std::vector<std::string>& keys, const std::string& shop) {
      XlsxSheet sheet;
      sheet.name = "Sheet";
      std::string joined;
      // Writes the chosen keys into a cell, so a test can read the choice back from the file: both
      // options give "date;party;", the date alone "date;".
      for (const auto& k : keys) joined += k + ";";
      sheet.rows = {{XlsxText{shop + " " + p.periodLabel}},
                    {},
                    {XlsxText{joined}},
                    {XlsxNumber{std::int64_t{1}}}};
      return std::vector<XlsxSheet>{sheet};
    };
    def.excel = excel;
  }
  return def;
}

// A register of n lines, as a document and as a workbook sheet.
ReportDef longDef(int n, bool workbook) {
  ReportDef def = fakeDef(workbook ? "sales" : "daybook", workbook);
  def.build = [n](const ReportQueries&, const ReportParams&, const AppLocalizations&) {
    ReportSection lines{"Bills", {"Bill", "Party", "Amount"}};
    for (int i = 0; i < n; ++i)
      lines.rows.push_back({TextCell{"A-" + std::to_string(i)},
                            TextCell{"Party " + std::to_string(i)}, MoneyCell{100 * i}});
    return ReportDoc("Sales", "p", {{"Total", MoneyCell{150}}}, {lines}, {});
  };
  if (!workbook) return def;
  // Replaces only the builder. The options set by fakeDef stay, so a workbook download still opens
  // the options dialog first.
  def.excel->build = [n](const ReportQueries&, const ReportParams&, const std::vector<std::string>&,
                         const std::string&) {
    XlsxSheet sheet;
    sheet.name = "Sheet";
    for (int i = 0; i < n; ++i)
      sheet.rows.push_back({XlsxText{"Party " + std::to_string(i)}, XlsxNumber{std::int64_t{i}}});
    return std::vector<XlsxSheet>{sheet};
  };
  return def;
}

class ReportDownloadsTest : public ::testing::Test {
 protected:
  // Member order matters: the recorder and printer must exist before env takes them as overrides.
  // Destruction runs in reverse, so the page and the screens it owns go while the container they
  // use is still alive.
  FileRecorder files;
  std::shared_ptr<FakePrintService> printer = std::make_shared<FakePrintService>();
  BusinessEnv env{
      sessionWith({person("u1", {kShopA}, {"reports"})}, "u1", shop(kShopA)),
      {overrideWithValue(fileServicesProvider, files.services()),
       overrideWithValue(printServiceProvider, std::shared_ptr<PrintService>(printer))}};
  ProviderContainer& c = env.container();
  QWidget page;
  std::unique_ptr<TextScope> scope = std::make_unique<TextScope>(&page, "hi");

  ReportScreen* open(ReportDef def, ReportScreenInputs inputs = {}) {
    // The key is read before def is moved into the screen on the next line.
    inputs.reportKey = def.key;
    // The page becomes the parent and owns the screen, unless a test deletes the screen sooner,
    // which also takes it off the page.
    auto* screen = new ReportScreen(c, std::move(def), inputs, nullptr, &page);
    screen->model().setRange({"2025-04-01", "2025-04-30"});
    page.show();
    screen->show();
    return screen;
  }

  template <class T>
  T* dialogOf(const char* name) {
    // Looked up again on each turn, because the dialog appears some time after the click. If the
    // wait runs out, the result is what the last lookup found, null when there was no such child.
    T* found = nullptr;
    env.waitFor([&] {
      found = page.findChild<T*>(name);
      return found != nullptr && found->isVisible();
    });
    return found;
  }

  // Answers the share-or-save question with share and waits for the file.
  bool shareIt() {
    // The wait below ends as soon as files.shared holds anything, so a test making a second file
    // clears the list first; otherwise the earlier file would satisfy it.
    auto* question = dialogOf<QDialog>("save-or-share");
    if (!question) return false;
    question->findChild<QCommandLinkButton*>("choose-share")->click();
    return env.waitFor([&] { return !files.shared.empty(); });
  }
};

TEST_F(ReportDownloadsTest, ReportCsvAndPdfAreTheEnglishDocument) {
  auto* screen = open(fakeDef("daybook", false));
  EXPECT_EQ(screen->findChild<QToolButton*>("share-xlsx"), nullptr);
  screen->findChild<QToolButton*>("share-csv")->click();
  ASSERT_TRUE(shareIt());
  EXPECT_EQ(files.shared[0].name, "daybook-2025-04-01-to-2025-04-30.csv");
  EXPECT_EQ(files.shared[0].mimeType, "text/csv");
  // The literal is split because a hex escape takes in every hex digit after it, and the "e" of
  // "en" would join \xBF. The bytes are the UTF-8 byte order mark, then the title, which fakeDef
  // sets to the locale code: English, though the page is in Hindi.
  EXPECT_TRUE(
      files.shared[0].bytes.startsWith("\xEF\xBB\xBF"
                                       "en"))
      << files.shared[0].bytes.left(20).toStdString();

  files.shared.clear();
  screen->findChild<QToolButton*>("share-pdf")->click();
  ASSERT_TRUE(shareIt());
  EXPECT_EQ(files.shared[0].name, "daybook-2025-04-01-to-2025-04-30.pdf");
  EXPECT_TRUE(files.shared[0].bytes.startsWith("%PDF"));
}

TEST_F(ReportDownloadsTest, PrintHandsThePdfOverWithTheBaseName) {
  auto* screen = open(fakeDef("sales", true), {.embedded = true});
  // Replaces the April range set by open(). A range of one day gives a name with a single date,
  // "sales-2025-04-05", without the "-to-" part.
  screen->model().setRange({"2025-04-05", "2025-04-05"});
  auto* menuButton = screen->findChild<QToolButton*>("report-download");
  ASSERT_NE(menuButton, nullptr);
  QAction* print = nullptr;
  QAction* xlsx = nullptr;
  for (QAction* a : menuButton->menu()->actions()) {
    if (a->objectName() == "report-print") print = a;
    if (a->objectName() == "share-xlsx") xlsx = a;
  }
  ASSERT_NE(print, nullptr);
  EXPECT_NE(xlsx, nullptr);
  print->trigger();
  ASSERT_TRUE(env.waitFor([&] { return !printer->dialogs.empty(); }));
  EXPECT_EQ(printer->dialogs[0].jobName, "sales-2025-04-05");
  // The job carries a builder, not finished bytes, so the PDF is built and rendered here.
  EXPECT_TRUE(printer->dialogs[0].build().render().startsWith("%PDF"));
  // Print never asks for workbook options.
  EXPECT_EQ(page.findChild<ExcelOptionsDialog*>(), nullptr);
}

TEST_F(ReportDownloadsTest, WorkbookOptionsAreAskedForAndRemembered) {
  auto* screen = open(fakeDef("sales", true));
  screen->findChild<QToolButton*>("share-csv")->click();
  auto* options = dialogOf<ExcelOptionsDialog>("excel-options");
  ASSERT_NE(options, nullptr);
  auto* locked = options->findChild<QCheckBox*>("excel-date");
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(locked->isChecked());
  EXPECT_FALSE(locked->isEnabled());
  EXPECT_TRUE(options->findChild<QCheckBox*>("excel-party")->isChecked());
  options->findChild<QPushButton*>("excel-cancel")->click();
  // Waits until the cancelled dialog is gone, not merely hidden, so the checks below see the state
  // after the cancel.
  ASSERT_TRUE(env.waitFor([&] { return page.findChild<ExcelOptionsDialog*>() == nullptr; }));
  // Nothing stored at all, which differs from a stored empty list: a cancel must not count as a
  // choice.
  EXPECT_EQ(env.preferences().getStringList("excel_options.sales"), std::nullopt);
  EXPECT_EQ(page.findChild<QDialog*>("save-or-share"), nullptr);

  screen->findChild<QToolButton*>("share-csv")->click();
  options = dialogOf<ExcelOptionsDialog>("excel-options");
  ASSERT_NE(options, nullptr);
  options->findChild<QCheckBox*>("excel-party")->setChecked(false);
  options->findChild<QPushButton*>("excel-make")->click();
  ASSERT_TRUE(shareIt());
  EXPECT_EQ(files.shared[0].name, "sales-2025-04-01-to-2025-04-30.csv");
  // English whatever the screen's language, with the chosen keys and the business name.
  const std::string csv = files.shared[0].bytes.toStdString();
  EXPECT_NE(csv.find("01/04/2025 to 30/04/2025"), std::string::npos) << csv;
  // The line break right after "date;" proves that party was left out; with both keys the cell
  // would read "date;party;".
  EXPECT_NE(csv.find("date;\n"), std::string::npos) << csv;
  // Polled, so the test doesn't rely on the preference being written by the time the file is
  // shared.
  ASSERT_TRUE(env.waitFor([&] {
    return env.preferences().getStringList("excel_options.sales") ==
           std::optional<std::vector<std::string>>{{"date"}};
  }));

  // The next dialog of the report, in another form, starts from the remembered keys.
  screen->findChild<QToolButton*>("share-xlsx")->click();
  options = dialogOf<ExcelOptionsDialog>("excel-options");
  ASSERT_NE(options, nullptr);
  EXPECT_FALSE(options->findChild<QCheckBox*>("excel-party")->isChecked());
  EXPECT_EQ(options->windowTitle(),
            QString::fromStdString(lookupAppLocalizations("hi").fileChoose("Excel")));
  files.shared.clear();
  options->findChild<QPushButton*>("excel-make")->click();
  ASSERT_TRUE(shareIt());
  EXPECT_EQ(files.shared[0].name, "sales-2025-04-01-to-2025-04-30.xlsx");
  // An XLSX file is a ZIP archive, and those begin with "PK".
  EXPECT_TRUE(files.shared[0].bytes.startsWith("PK"));
}

TEST_F(ReportDownloadsTest, ALongRegisterIsMadeWhileThePageKeepsTurning) {
  // There is no share-xlsx case without a workbook, because such a report has no button for it.
  struct Case {
    bool workbook;
    const char* form;
  } cases[] = {{false, "share-pdf"},
               {false, "share-csv"},
               {true, "share-pdf"},
               {true, "share-xlsx"},
               {true, "share-csv"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.form) + (k.workbook ? " of the workbook" : ""));
    // Deleted at the end of each round, so the page holds one screen at a time.
    std::unique_ptr<ReportScreen> screen(open(longDef(6000, k.workbook)));
    env.settle(300);  // the page shows its own run first
    files.shared.clear();
    screen->findChild<QToolButton*>(k.form)->click();
    // Created late so that measuring starts just before the file is made: for a workbook, that is
    // after the options dialog has opened, which leaves the opening out.
    std::optional<UiThreadGaps> gaps;
    if (k.workbook) {
      auto* options = dialogOf<ExcelOptionsDialog>("excel-options");
      ASSERT_NE(options, nullptr);
      gaps.emplace();
      options->findChild<QPushButton*>("excel-make")->click();
    } else {
      gaps.emplace();
    }
    // Every download shows how far it has got.
    const char* mark = "download-progress";
    EXPECT_TRUE(env.waitFor([&] { return page.findChild<QWidget*>(mark) != nullptr; }));
    auto* question = dialogOf<QDialog>("save-or-share");
    // Read once the question has been waited for, so the measured stretch covers the making of the
    // file.
    EXPECT_TRUE(gaps->keptTurning(150));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(page.findChild<QWidget*>(mark), nullptr);
    question->findChild<QCommandLinkButton*>("choose-share")->click();
    ASSERT_TRUE(env.waitFor([&] { return !files.shared.empty(); }));
    if (std::string(k.form) == "share-csv") {
      // Lines are numbered from 0, so 6000 of them end at "Party 5999"; finding it shows that the
      // file reaches the last row.
      EXPECT_TRUE(files.shared[0].bytes.contains("Party 5999"));
    }
  }
}

}  // namespace
}  // namespace morvane::business_test
