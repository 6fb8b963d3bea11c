// The export and import pages offscreen over a business in a temporary folder.
#include "app/business/business_test_env.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/business/repository_provider.h"
#include "app/live/live_family.h"
#include "app/sharing/sharing_providers.h"
#include "app/theme/app_theme.h"
#include "app/theme/style_sheet.h"
#include "core/ui/l10n/text_scope.h"
#include "features/import/import_screen.h"
#include "features/import/pick_sheet.h"
#include "features/reports/export/export_screen.h"
#include "features/sharing/outside_tools.h"
#include "features/sharing/share/recording_file_services.h"

namespace morvane::business_test {
namespace {

// Opens the export and import pages over a local shop whose file dialogs and sheet picker are
// answered from the fixture, then works them through widgets found by object name. Rights must be
// set before open(), which builds the session from them, while picked may change until the click,
// when the picker reads it. Reading a sheet or running an export ends later than its click, so
// shown() polls until a widget exists and is visible. Results are checked in labels, the database
// or the zip on disk.
std::optional<PickedSheet> sheetOf(const std::string& text, const std::string& name) {
  return PickedSheet{std::vector<std::uint8_t>(text.begin(), text.end()), name};
}

class BulkScreensTest : public ::testing::Test {
 protected:
  // Records what the pages ask of the file services; its answer is the path the save dialog gives
  // back.
  FileRecorder files;
  std::optional<PickedSheet> picked;
  std::vector<std::string> rights = {"billing", "reports", "items", "parties", "settings"};
  // Made in open(), after a test has prepared the members it uses. Being declared before window,
  // it is destroyed after it, so the pages never outlive their container.
  std::unique_ptr<BusinessEnv> env;
  QWidget window;
  TextScope scope{&window, "en"};
  QTemporaryDir folder;

  void open() {
    // The picker captures the fixture and not a sheet, and calls done at once with whatever picked
    // holds then.
    env = std::make_unique<BusinessEnv>(
        sessionWith({person("u1", {kShopA}, rights)}, "u1", shop(kShopA)),
        std::vector<Override>{
            overrideWithValue(fileServicesProvider, files.services()),
            overrideWithValue(pickSheetProvider,
                              PickSheetFn([this](QWidget*, auto done) { done(picked); }))});
    ASSERT_TRUE(env->ready());
    window.resize(900, 700);
    window.show();
  }

  // Waits for the named widget and returns the last lookup. After a timeout that is null if
  // nothing was found, but a widget that exists and stayed hidden is still returned.
  template <class T>
  T* shown(QWidget* page, const char* name) {
    T* found = nullptr;
    env->waitFor([&] {
      found = page->findChild<T*>(name);
      return found != nullptr && found->isVisible();
    });
    return found;
  }
};

TEST_F(BulkScreensTest, ExportWithoutReportsShowsOnlyTheLock) {
  rights = {"billing"};
  open();
  auto* page = new ExportScreen(env->container(), &window);
  page->show();
  // No wait is needed, as the lock is decided while the page is built. The export button must be
  // absent, not just hidden.
  EXPECT_NE(page->findChild<QWidget*>("export-locked"), nullptr);
  EXPECT_EQ(page->findChild<QPushButton*>("export-go"), nullptr);
}

TEST_F(BulkScreensTest, ExportOffersTheZipUnderThePeriodsName) {
  open();
  // With a bill in the period, the zip has something to put under bills/.
  env->container().read(repositoryProvider)->createBill({soap()});
  const QString target = folder.filePath("saved.zip");
  files.answer = target;
  auto* page = new ExportScreen(env->container(), &window);
  page->show();
  const QString from = page->model().from().toString("yyyy-MM-dd");
  const QString to = page->model().to().toString("yyyy-MM-dd");
  // The period offered at first ends on the business's own today and starts on the first day of a
  // month.
  EXPECT_EQ(to.toStdString(), businessToday(env->container()));
  EXPECT_TRUE(from.endsWith("-01"));
  // One en dash, U+2013, stands between the two dates.
  EXPECT_EQ(page->findChild<QPushButton*>("export-dates")->text().count(QChar(0x2013)), 1);

  shown<QPushButton>(page, "export-go")->click();
  ASSERT_TRUE(env->waitFor([&] { return !files.dialogCalls.empty(); }));
  EXPECT_EQ(files.dialogCalls[0].name, "Shop a " + from + " to " + to + ".zip");
  // The dialog is answered before the run ends, so the zip is read only once running() has fallen;
  // earlier it might be unfinished.
  ASSERT_TRUE(env->waitFor([&] { return !page->model().running(); }));
  // Python's zipfile reads the archive independently of the app and joins the entry names with
  // bars. The first two names and their bar make 24 characters: 9 + 1 + 14.
  const auto names = testing_tools::runCommand(
      "python3 -c 'import sys,zipfile; "
      "print(\"|\".join(zipfile.ZipFile(sys.argv[1]).namelist()))' " +
      testing_tools::quoted(target.toStdString()));
  EXPECT_EQ(names.output.substr(0, 24), "bills.csv|bill-lines.csv") << names.output;
  // The leading bar marks the start of a name, so this matches only an entry inside the bills
  // folder.
  EXPECT_NE(names.output.find("|bills/"), std::string::npos) << names.output;
  EXPECT_TRUE(shown<QPushButton>(page, "export-go") != nullptr);
}

TEST_F(BulkScreensTest, ImportReadsTheSheetAndRecordsItsRows) {
  open();
  picked = sheetOf("Item Name,Selling Price\r\nRice,90\r\nDal,80\r\n", "items.csv");
  auto* page = new ImportScreen(env->container(), ImportKind::products, &window);
  page->show();
  shown<QPushButton>(page, "import-pick")->click();
  auto* counts = shown<QLabel>(page, "import-counts");
  ASSERT_NE(counts, nullptr);
  EXPECT_EQ(counts->text(), "2 ready \u00b7 0 with problems \u00b7 0 already there");
  auto* go = shown<QPushButton>(page, "import-go");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->text(), "Import 2 rows");
  go->click();
  auto* done = shown<QLabel>(page, "import-done");
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->text(), "2 added, 0 updated");
  const auto rows = env->container()
                        .read(databaseProvider)
                        ->query("SELECT name, sale_price_paise FROM items ORDER BY name");
  ASSERT_EQ(rows.size(), 2u);
  // Sorted by name, Dal comes before Rice, so rows[1] is Rice, whose 90 rupees are stored as 9000
  // paise.
  EXPECT_EQ(std::get<std::int64_t>(rows[1].at("sale_price_paise")), 9000);
}

// A sheet of many columns in a window of the smallest height: every column's drop-down keeps
// its own height and place, and the row list shows several rows, since the page scrolls.
TEST_F(BulkScreensTest, ManyColumnsKeepTheirDropDownsApartAndTheRowsInView) {
  open();
  std::string sheet =
      "Item Name,Unit,Selling Price,With Tax,GST,HSN,Barcode,Category,Brand,MRP,Purchase Price,"
      "Notes,Shelf\r\n";
  // Odd rows have "abc" as their price, so ten of the twenty have a problem and the list holds
  // both kinds.
  for (int i = 0; i < 20; ++i) {
    sheet += "Item " + std::to_string(i) + ",pcs," + (i % 2 ? "abc" : "10") +
             ",yes,5,1006,,Grain,,12,8,,A\r\n";
  }
  picked = sheetOf(sheet, "items.csv");
  window.resize(1000, 600);
  auto* page = new ImportScreen(env->container(), ImportKind::products, &window);
  page->resize(1000, 600);
  page->show();
  shown<QPushButton>(page, "import-pick")->click();
  auto* rows = shown<QListWidget>(page, "import-rows");
  ASSERT_NE(rows, nullptr);
  // Gives the layout time to finish before heights and places are measured.
  env->settle(50);

  std::vector<QComboBox*> boxes;
  // Only boxes that exist are collected, so the count of 13, one for each heading, stops the test
  // before a missing one is measured.
  for (int i = 0; i < 13; ++i) {
    if (auto* box = page->findChild<QComboBox*>(QStringLiteral("import-col-%1").arg(i)))
      boxes.push_back(box);
  }
  ASSERT_EQ(boxes.size(), 13u);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_GE(boxes[i]->height(), boxes[i]->sizeHint().height()) << i;
    if (i == 0) continue;
    // The positions are mapped to the page, because boxes with different parents could not be
    // compared in their own coordinates.
    const QRect above(boxes[i - 1]->mapTo(page, QPoint()), boxes[i - 1]->size());
    const QRect here(boxes[i]->mapTo(page, QPoint()), boxes[i]->size());
    EXPECT_FALSE(above.intersects(here)) << i;
    // QRect::bottom() is top + height - 1, so a box directly beneath the one before passes both
    // checks.
    EXPECT_GE(here.top(), above.bottom()) << i;
  }
  ASSERT_EQ(rows->count(), 20);
  EXPECT_GE(rows->viewport()->height(), 8 * rows->sizeHintForRow(0));
}

// A product already there is left out and greyed in the look's disabled text colour, the
// new look's after a change of look under the open page.
TEST_F(BulkScreensTest, ARowLeftOutIsGreyedInTheNewLooksColour) {
  open();
  // Rice is stored before the sheet is picked, so the check of the sheet finds it there already.
  env->container()
      .read(databaseProvider)
      ->execute("INSERT INTO items (id, name, sale_price_paise) VALUES ('i1', 'Rice', 9000)");
  picked = sheetOf("Item Name,Selling Price\r\nRice,90\r\nDal,80\r\n", "items.csv");
  const AppTheme light = AppTheme::light(AppLook());
  const AppTheme dark = AppTheme::dark(AppLook());
  // The light look is in place before the page is built, which makes the dark round a change under
  // an open page.
  applyTheme(window, light, 1.0);
  auto* page = new ImportScreen(env->container(), ImportKind::products, &window);
  page->show();
  shown<QPushButton>(page, "import-pick")->click();
  auto* rows = shown<QListWidget>(page, "import-rows");
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->count(), 2);
  for (const AppTheme* theme : {&light, &dark}) {
    SCOPED_TRACE(theme == &dark ? "dark" : "light");
    applyTheme(window, *theme, 1.0);
    // The expected colour is computed from the theme, so the test follows when a theme's colours
    // change.
    const QColor grey = paletteFor(*theme).color(QPalette::Disabled, QPalette::Text);
    EXPECT_TRUE(env->waitFor([&] { return rows->item(0)->foreground().color() == grey; }))
        << "Rice is there already";
    // Dal is new to the shop and will be imported, so it must keep another colour.
    EXPECT_NE(rows->item(1)->foreground().color(), grey);
  }
}

TEST_F(BulkScreensTest, AnOldOrUnreadableFileIsRefusedWithItsMessage) {
  PickedSheet unreadable;
  unreadable.fileName = "gone.csv";
  unreadable.unreadable = true;
  struct Case {
    std::optional<PickedSheet> picked;
    std::string message;
  };
  // The first case holds plain text, so its refusal rests on the name ending in .xls. The second
  // has an accepted ending, so its refusal rests on the unreadable flag.
  const std::vector<Case> cases = {
      {sheetOf("whatever", "old.xls"),
       "This is an old Excel file (.xls). Open it in Excel and save it as .xlsx first."},
      {unreadable, "This file could not be read. Save it again from Excel as .xlsx or .csv."},
  };
  open();
  for (const auto& c : cases) {
    picked = c.picked;
    auto* page = new ImportScreen(env->container(), ImportKind::parties, &window);
    page->show();
    shown<QPushButton>(page, "import-pick")->click();
    auto* error = shown<QLabel>(page, "import-error");
    ASSERT_NE(error, nullptr) << c.message;
    EXPECT_EQ(error->text().toStdString(), c.message);
    EXPECT_EQ(page->findChild<QPushButton*>("import-go"), nullptr);
    // Deleted before the next case, so that each page is alone in the window.
    delete page;
  }
}

}  // namespace
}  // namespace morvane::business_test
