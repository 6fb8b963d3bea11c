// The barcode and label generator against an in-memory business: barcodes typed or
// assigned on the page, the settings kept in the preferences, and the labels printed,
// judged by pdftoppm and zbarimg.
#include "features/items/barcode_generator_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRectF>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <nlohmann/json.hpp>

#include "app/sharing/sharing_providers.h"
#include "app/state/platform_providers.h"
#include "core/ui/feedback/message_bar.h"
#include "data/repositories/queries/sql_rows.h"
#include "features/invoices/shop_page.h"
#include "features/items/label_rows_table.h"
#include "features/sharing/outside_tools.h"
#include "features/sharing/print/fake_print_service.h"
#include "support/qt/ui_thread_gaps.h"
#include "support/qt/widgets_made.h"

namespace morvane {
namespace {

using namespace business_test;
using namespace testing_tools;

// Shows a plain label instead of rendering the PDF.
QWidget* stubPreview(const QString& key, const PdfBuilder&, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(key);
  return label;
}

// Holds the three arguments of one label print, so a test can look at the layout, run build when
// it wants the PDF, and call done to play the part of the dialog's answer.
struct PrintCall {
  StickerLayout layout;
  DocumentBuilder build;
  PrintDone done;
};

// The fixture runs a real screen on a real container and database and replaces what would reach a
// printer. Screens are children of page, and most tests drive them through widget names and check
// the model, the outbox or the recorded prints.
class BarcodeGeneratorTest : public ::testing::Test {
 protected:
  // Declared before env because env's override takes this pointer, and members are built in the
  // order they are declared.
  std::shared_ptr<FakePrintService> printer = std::make_shared<FakePrintService>();
  BusinessEnv env{
      sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)),
      {overrideWithValue(printServiceProvider, std::shared_ptr<PrintService>(printer))}};
  ProviderContainer& c = env.container();
  // Declared after env, so it is destroyed first: the child screens go while the container they
  // refer to still exists.
  QWidget page;
  TextScope scope{&page, "en"};
  // Filled by the print function that open() supplies by default, one entry for each print the
  // screen asks for.
  std::vector<PrintCall> prints;

  void SetUp() override {
    auto db = c.read(databaseProvider);
    db->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                {std::string(kShopA)});
    // Tea alone has no barcode, so it serves the typing and assigning tests. Sugar's HELD-1 is the
    // code a second product must not take, and Salt is an ordinary product with a code.
    db->execute(
        "INSERT INTO items (id, name, sale_price_paise, barcode) VALUES "
        "('p1', 'Tea', 12000, NULL), ('p2', 'Sugar', 4500, 'HELD-1'), "
        "('p3', 'Salt', 2000, 'SALT-2')");
    page.resize(1000, 800);
    page.show();
  }

  // Without an argument the screen gets a recorder in place of a printer. The wait is for exactly
  // three products, so this has to be called before a test adds a fourth.
  BarcodeGeneratorScreen* open(LabelPrint print = {}) {
    if (!print) {
      print = [this](const StickerLayout& layout, DocumentBuilder build, PrintDone done) {
        prints.push_back({layout, std::move(build), std::move(done)});
      };
    }
    auto* screen = new BarcodeGeneratorScreen(c, stubPreview, std::move(print), &page);
    screen->resize(1000, 800);
    screen->show();
    // EXPECT_ is needed here, since the ASSERT_ macros return without a value and do not compile
    // in a function that returns a pointer.
    EXPECT_TRUE(env.waitFor([&] { return screen->model().products.size() == 3; }));
    env.settle();
    return screen;
  }
  template <class T = QWidget>
  T* get(QWidget* screen, const char* key) {
    // A widget that is not found is reported with its key, which tells apart the many lookups in
    // one test.
    auto* widget = screen->findChild<T*>(key);
    EXPECT_NE(widget, nullptr) << key;
    return widget;
  }
  void type(QWidget* screen, const char* key, const QString& text) {
    auto* edit = get<QLineEdit>(screen, key);
    edit->setText(text);
    // QLineEdit::setText does not emit textEdited, which Qt keeps for edits by the user, so the
    // signal is sent by hand to make the screen take the text as typed.
    emit edit->textEdited(text);
  }
  void choose(QWidget* screen, const QString& name) {
    type(screen, "bg-product", name);
    auto* completer = screen->findChild<QCompleter*>();
    // Takes the first match without opening or clicking the popup, so the name has to be one whose
    // first completion is the wanted product. Passing an index picks the QModelIndex overload of
    // activated.
    emit completer->activated(completer->completionModel()->index(0, 0));
  }
  // Compares with the row count from before the click, because a row can arrive later, after its
  // barcode is saved. A failed ASSERT_ leaves this helper but not the calling test.
  void addRow(BarcodeGeneratorScreen* screen, const QString& name, const QString& count) {
    const auto before = screen->model().rows().size();
    choose(screen, name);
    type(screen, "bg-count", count);
    get<QPushButton>(screen, "bg-add")->click();
    ASSERT_TRUE(env.waitFor([&] { return screen->model().rows().size() == before + 1; }));
  }
  // Reads the queued item updates in the order they were written, so a test can check both what
  // was saved and that nothing more was. Rows changed by plain SQL, as in SetUp, do not show up
  // here.
  std::vector<nlohmann::json> itemUpdates() {
    std::vector<nlohmann::json> out;
    for (const auto& row : c.read(databaseProvider)
                               ->query("SELECT payload FROM outbox WHERE entity = 'item' AND "
                                       "op_type = 'update' ORDER BY seq")) {
      out.push_back(nlohmann::json::parse(sql::textOf(row, "payload")));
    }
    return out;
  }
};

TEST_F(BarcodeGeneratorTest, ATypedCodeIsSavedAsTheProductsBarcodeBeforeTheRowIsAdded) {
  auto* screen = open();
  choose(screen, "Tea");
  // p1 has no barcode yet, which is why the code box is open for typing in the next check.
  ASSERT_EQ(screen->model().chosen()->item.id, "p1");
  EXPECT_FALSE(get<QLineEdit>(screen, "bg-code")->isReadOnly());
  type(screen, "bg-code", "ABC-1");
  type(screen, "bg-count", "2");
  get<QPushButton>(screen, "bg-add")->click();
  ASSERT_TRUE(env.waitFor([&] { return screen->model().rows().size() == 1; }));

  // Comparing the whole list shows that one update was queued and that it carries the barcode and
  // no other field of the product.
  EXPECT_EQ(itemUpdates(), std::vector<nlohmann::json>{nlohmann::json({{"barcode", "ABC-1"}})});
  EXPECT_EQ(screen->model().rows()[0].code, "ABC-1");
  EXPECT_EQ(screen->model().rows()[0].count, 2);
  // The chooser is emptied once the row is in, ready for the next product.
  EXPECT_EQ(get<QLineEdit>(screen, "bg-product")->text(), "");
  EXPECT_EQ(get<QLabel>(screen, "bg-need")->text(), "You will need 2 labels for printing.");

  // A product that has a barcode only appends its row.
  addRow(screen, "Salt", "1");
  // Still the one update from Tea: Salt already has SALT-2, so there is nothing to save for it.
  EXPECT_EQ(itemUpdates().size(), 1u);
  EXPECT_EQ(screen->model().rows()[1].code, "SALT-2");
}

TEST_F(BarcodeGeneratorTest, ACodeAnotherProductHoldsShowsTheErrorAndAddsNothing) {
  auto* screen = open();
  choose(screen, "Tea");
  // HELD-1 belongs to Sugar, so saving it for Tea must fail, and the row must not be added on the
  // strength of the typed text.
  type(screen, "bg-code", "HELD-1");
  type(screen, "bg-count", "1");
  get<QPushButton>(screen, "bg-add")->click();
  auto* bar = MessageBar::of(&page);
  ASSERT_TRUE(env.waitFor([&] { return !bar->currentText().isEmpty(); }));
  // The message can come before other work has ended, so settling first gives a wrongly added row
  // or update time to show.
  env.settle();
  EXPECT_TRUE(screen->model().rows().empty());
  EXPECT_TRUE(itemUpdates().empty());
  // The refused code stays in its box and the button works again, so the user can correct the text
  // and retry.
  EXPECT_EQ(get<QLineEdit>(screen, "bg-code")->text(), "HELD-1");
  EXPECT_TRUE(get<QPushButton>(screen, "bg-add")->isEnabled());
}

TEST_F(BarcodeGeneratorTest, AssignGivesAnInStoreCodeAndTheCodeTurnsReadOnly) {
  auto* screen = open();
  choose(screen, "Tea");
  auto* assign = get<QPushButton>(screen, "bg-assign");
  // The button is offered because Tea has no code. Once one is assigned it must disappear, as
  // checked below.
  ASSERT_TRUE(assign->isVisibleTo(screen));
  assign->click();
  auto* code = get<QLineEdit>(screen, "bg-code");
  // The code arrives after the click, so its full length of 13 characters is the sign that
  // assigning is done.
  ASSERT_TRUE(env.waitFor([&] { return code->text().size() == 13; }));
  EXPECT_TRUE(code->isReadOnly());
  EXPECT_FALSE(assign->isVisibleTo(screen));
  // Read from the table itself, to show that the code in the box is the stored one and not just
  // text on the page.
  const auto rows = c.read(databaseProvider)->query("SELECT barcode FROM items WHERE id = 'p1'");
  EXPECT_EQ(QString::fromStdString(sql::textOf(rows.at(0), "barcode")), code->text());
}

TEST_F(BarcodeGeneratorTest, SettingsAreStoredOnEveryChangeAndLoadedOnTheNextOpening) {
  auto* screen = open();
  auto& prefs = env.preferences();
  get<QRadioButton>(screen, "bg-printer-regular")->click();
  EXPECT_EQ(screen->model().settings.layout.id, "a4x65");
  // Going to the label printer and back must land on the same sheet again, not on a roll size or
  // an empty choice.
  get<QRadioButton>(screen, "bg-printer-label")->click();
  get<QRadioButton>(screen, "bg-printer-regular")->click();
  EXPECT_EQ(screen->model().settings.layout.id, "a4x65");
  ASSERT_TRUE(env.waitFor([&] { return prefs.getString("sticker_size") == "a4x65"; }));

  get<QRadioButton>(screen, "bg-printer-label")->click();
  get<QRadioButton>(screen, "bg-size-custom")->click();
  // A decimal comma is accepted, so 12,5 is kept as 12.5. The height of 300 is above the limit and
  // is stored as 200.
  type(screen, "bg-width", "12,5");
  type(screen, "bg-height", "300");
  // The height is typed last, so its arrival is taken as the moment to read the width and the size
  // too.
  ASSERT_TRUE(env.waitFor([&] { return prefs.getDouble("sticker_h") == 200.0; }));
  EXPECT_EQ(prefs.getDouble("sticker_w"), 12.5);
  EXPECT_EQ(prefs.getString("sticker_size"), "custom");

  const char* pickers[] = {"bg-header-pick", "bg-line-1-pick", "bg-line-2-pick", "bg-line-3-pick",
                           "bg-line-4-pick"};
  for (const char* picker : pickers) EXPECT_TRUE(get(screen, picker)->isEnabled()) << picker;
  // The boxes start ticked, so one click on each turns every field off and must disable the five
  // pickers with them.
  for (const auto field : labelFields()) {
    const std::string key = "bg-field-" + std::string(labelFieldName(field));
    get<QCheckBox>(screen, key.c_str())->click();
  }
  for (const char* picker : pickers) EXPECT_FALSE(get(screen, picker)->isEnabled()) << picker;
  ASSERT_TRUE(env.waitFor(
      [&] { return prefs.getStringList("barcode_fields") == std::vector<std::string>{}; }));

  // A second screen over the same preferences stands for the next opening. Its settings load after
  // it is shown, hence the wait for the custom size before the boxes are read.
  auto* again = open();
  ASSERT_TRUE(env.waitFor([&] { return again->model().settings.layout.id == "custom"; }));
  // The limited value comes back, not the 300 that was typed.
  EXPECT_EQ(get<QLineEdit>(again, "bg-height")->text(), "200.0");
  for (const char* picker : pickers) EXPECT_FALSE(get(again, picker)->isEnabled()) << picker;
}

TEST_F(BarcodeGeneratorTest, TheLabelPreviewFollowsTypingWithTheNewestLabel) {
  std::vector<std::pair<QString, QByteArray>> previews;
  auto recording = [&](const QString& key, const PdfBuilder& build, QWidget* parent) {
    // The PDF is built at once and kept with its key, so the order of the list is the order in
    // which previews were put on the page.
    previews.emplace_back(key, build());
    return stubPreview(key, build, parent);
  };
  auto* screen = new BarcodeGeneratorScreen(c, recording, {}, &page);
  screen->show();
  // stubPreview names its label after the key, so this finds a label only when the preview on the
  // page matches the model's present settings.
  const auto shown = [&] {
    return screen->findChild<QLabel*>(QString::fromStdString(screen->model().previewKey()));
  };
  ASSERT_TRUE(env.waitFor([&] { return shown() != nullptr; }));

  const UiThreadGaps gaps;
  get<QRadioButton>(screen, "bg-printer-label")->click();
  get<QRadioButton>(screen, "bg-size-custom")->click();
  // The three widths are typed with no wait between them, so a label still being made for 4 or 45
  // can be overtaken by the one for 45.5.
  for (const char* width : {"4", "45", "45.5"}) type(screen, "bg-width", width);
  ASSERT_TRUE(env.waitFor([&] { return shown() != nullptr; }));
  EXPECT_TRUE(gaps.keptTurning(150));
  // A late result from an overtaken label would arrive in this time and become the last entry,
  // which the next checks would catch.
  env.settle(200);
  const QString newest = QString::fromStdString(screen->model().previewKey());
  ASSERT_FALSE(previews.empty());
  EXPECT_EQ(previews.back().first, newest) << "an overtaken label is never shown after it";
  EXPECT_TRUE(previews.back().second.startsWith("%PDF"));
  // One label under the newest key means the preview was not put on the page twice.
  EXPECT_EQ(screen->findChildren<QLabel*>(newest).size(), 1);
}

// Whether any pixel inside the rectangle, less a small rim, is dark.
bool inked(const QImage& image, const QRect& place) {
  // Leaves out six pixels on each side, about half a millimetre at 300 dpi, so rounding of the
  // place or ink at a neighbour's edge does not count.
  const QRect inner = place.adjusted(6, 6, -6, -6);
  // QRect's bottom and right are the last pixels inside the rectangle, so both loops include them.
  for (int y = inner.top(); y <= inner.bottom(); ++y) {
    for (int x = inner.left(); x <= inner.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) return true;
    }
  }
  return false;
}

TEST_F(BarcodeGeneratorTest, GeneratePrintsTheRowsFromTheStartLabelAndEmptiesTheListWhenPrinted) {
  auto* screen = open();
  addRow(screen, "Sugar", "3");
  addRow(screen, "Salt", "2");
  get<QRadioButton>(screen, "bg-printer-regular")->click();
  // Start label 7 leaves six places free. The 3 + 2 labels then fill places 7 to 11, which are
  // indexes 6 to 10 below.
  type(screen, "bg-start", "7");
  get<QPushButton>(screen, "bg-generate")->click();
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].layout.id, "a4x65");

  QTemporaryDir dir;
  const std::filesystem::path folder(dir.path().toStdString());
  const auto pdf = writeFile(folder / "labels.pdf", prints[0].build().render());
  // With -singlefile pdftoppm adds just .png to the given name, so the first page ends up as
  // page.png.
  ASSERT_EQ(runCommand("pdftoppm -r 300 -gray -png -f 1 -l 1 -singlefile " + quoted(pdf) + " " +
                       quoted(folder / "page"))
                .exitCode,
            0);
  const QImage image(QString::fromStdString((folder / "page.png").string()));
  ASSERT_FALSE(image.isNull());
  const auto& a4 = StickerLayout::from("a4x65");
  // Layout measures are in millimetres and an inch is 25.4 mm, so at 300 dpi one millimetre is
  // about 11.8 pixels.
  const double px = 300 / 25.4;
  // Turns a place counted from zero, row by row from the top left, into pixels. Columns are a
  // width plus the gap apart, while rows follow each other with no gap.
  auto rect = [&](int index) {
    const int col = index % a4.columns;
    const int row = index / a4.columns;
    return QRectF((a4.left + col * (a4.width + a4.gap)) * px, (a4.top + row * a4.height) * px,
                  a4.width * px, a4.height * px)
        .toRect();
  };
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(inked(image, rect(i))) << "place " << i + 1;
  // Index 11 is the place right after the fifth label, so ink here would mean a label too many.
  EXPECT_FALSE(inked(image, rect(11)));
  // zbarimg reports a code once per image, so each place is read on its own.
  std::vector<std::string> codes;
  for (int i = 6; i < 11; ++i) {
    const auto file = folder / ("place" + std::to_string(i) + ".png");
    ASSERT_TRUE(image.copy(rect(i)).save(QString::fromStdString(file.string())));
    codes.push_back(runCommand("zbarimg -q " + quoted(file)).output);
  }
  // The order matters as much as the codes: rows print in the order they were added, each repeated
  // by its count.
  EXPECT_EQ(codes,
            (std::vector<std::string>{"CODE-128:HELD-1\n", "CODE-128:HELD-1\n", "CODE-128:HELD-1\n",
                                      "CODE-128:SALT-2\n", "CODE-128:SALT-2\n"}));

  // An answer of false, as from a cancelled dialog, keeps both rows, so the same list can be sent
  // again.
  prints[0].done(false, nullptr);
  EXPECT_EQ(screen->model().rows().size(), 2u);
  get<QPushButton>(screen, "bg-generate")->click();
  ASSERT_EQ(prints.size(), 2u);
  // The list is emptied by the answer true, not by the click on generate.
  prints[1].done(true, nullptr);
  EXPECT_TRUE(screen->model().rows().empty());
  EXPECT_FALSE(get(screen, "bg-bottom")->isVisibleTo(screen));
}

TEST_F(BarcodeGeneratorTest, TheDefaultPrintAnswersWhetherTheDialogPrinted) {
  // An empty print function makes the screen use its own, which goes through printServiceProvider
  // and so reaches the fake printer.
  auto* screen = new BarcodeGeneratorScreen(c, stubPreview, {}, &page);
  std::vector<bool> answers;
  const auto layout = StickerLayout::from("roll38x25");
  auto done = [&](bool printed, std::exception_ptr) { answers.push_back(printed); };
  // Called directly, without rows or a click, so the test covers just how the dialog's answer is
  // passed on to done.
  screen->print()(
      layout, [] { return PdfDocument{}; }, done);
  ASSERT_EQ(printer->dialogs.size(), 1u);
  EXPECT_EQ(printer->dialogs[0].jobName, "labels.pdf");
  EXPECT_EQ(printer->dialogs[0].format, layout.pageFormat());
  printer->cancelDialog();
  screen->print()(
      layout, [] { return PdfDocument{}; }, done);
  printer->confirmDialog();
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

TEST_F(BarcodeGeneratorTest, APrintThatCannotStartShowsItsTextAndKeepsTheRows) {
  auto* screen = new BarcodeGeneratorScreen(c, stubPreview, {}, &page);
  screen->show();
  ASSERT_TRUE(env.waitFor([&] { return screen->model().products.size() == 3; }));
  addRow(screen, "Salt", "2");
  get<QPushButton>(screen, "bg-generate")->click();
  ASSERT_EQ(printer->dialogs.size(), 1u);
  EXPECT_EQ(printer->dialogs[0].parent, screen);
  // A failure comes as printed = false together with an exception, which sets it apart from a
  // plain cancel.
  printer->dialogs[0].done(false, std::make_exception_ptr(PrintError("no such printer")));
  auto* bar = MessageBar::of(&page);
  ASSERT_TRUE(env.waitFor([&] { return !bar->currentText().isEmpty(); }));
  // The user sees the translated sentence, not the exception's own text.
  EXPECT_EQ(bar->currentText(), "Could not print. Check the printer and try again.");
  EXPECT_EQ(screen->model().rows().size(), 1u);
}

// The computer's own print service and its background offload: 500 labels on a roll,
// confirmed in the print dialog, are made and printed while the page goes on turning.
TEST_F(BarcodeGeneratorTest, FiveHundredLabelsOnARollArePrintedWhileThePageKeepsTurning) {
  // Built here because the fixture overrides the provider with the fake.
  const auto service =
      std::make_shared<QtPrintService>(backgroundPrintOffload(c.read(backgroundRunnerProvider)));
  auto* screen =
      open([this, service](const StickerLayout& layout, DocumentBuilder build, PrintDone done) {
        service->printWithDialog(&page, QStringLiteral("labels.pdf"), layout.pageFormat(),
                                 std::move(build), std::move(done));
      });
  get<QRadioButton>(screen, "bg-printer-label")->click();
  // The label printer must have put a roll layout in place, as the page count at the end rests on
  // it.
  ASSERT_FALSE(screen->model().settings.layout.isSheet());
  const auto before = screen->model().rows().size();
  choose(screen, "Sugar");
  type(screen, "bg-count", "500");
  get<QPushButton>(screen, "bg-add")->click();
  ASSERT_TRUE(env.waitFor([&] { return screen->model().rows().size() == before + 1; }));
  get<QPushButton>(screen, "bg-generate")->click();
  QPrintDialog* print = nullptr;
  // The assignment is also the condition: the wait ends as soon as the dialog is found below the
  // page that was given as its parent.
  ASSERT_TRUE(env.waitFor([&] { return print = page.findChild<QPrintDialog*>(); }));
  // Work left over from opening the dialog is done before the measuring starts, so it is not
  // blamed on the printing.
  settleUntilQuiet();

  QTemporaryDir dir;
  const QString file = dir.filePath("labels.pdf");
  // Printing goes to a file, so no real printer is needed. This has to be set before the dialog is
  // accepted, since printing begins then.
  print->printer()->setOutputFormat(QPrinter::PdfFormat);
  print->printer()->setOutputFileName(file);
  const UiThreadGaps gaps;
  // Sends the signal of a pressed Print button without closing the dialog, which is why the test
  // deletes it itself.
  emit print->finished(QDialog::Accepted);
  // The rows are emptied when the print reports success, so this waits for the finished file, with
  // a long limit for 500 labels.
  ASSERT_TRUE(env.waitFor([&] { return screen->model().rows().empty(); }, 60000));
  EXPECT_TRUE(gaps.keptTurning(150));
  delete print;
  const auto info = runCommand("pdfinfo " + quoted(std::filesystem::path(file.toStdString())));
  // A roll page holds one label per column: one column gives 500 pages, two give 250. The lower
  // bound of 1 keeps the division valid.
  const int perRow = std::max(1, screen->model().settings.layout.columns);
  EXPECT_NE(info.output.find("Pages:           " + std::to_string(500 / perRow)), std::string::npos)
      << info.output;
}

// Another counter's product and price changes arrive while the next count is typed: the
// typed count keeps its text and the focus, the list keeps its rows, scroll and current
// cell, and no widget is made for them. A row's bin removes that row alone.
TEST_F(BarcodeGeneratorTest, ALiveChangeKeepsTheTypedCountAndTheListAndTheBinRemovesOneRow) {
  auto* screen = open();
  // Odd counts go to Sugar and even ones to Salt. As each row's count equals its place in the
  // list, the counts later tell which row was removed.
  for (int i = 1; i <= 12; ++i) addRow(screen, i % 2 ? "Sugar" : "Salt", QString::number(i));
  choose(screen, "Sugar");
  type(screen, "bg-count", "13");
  type(screen, "bg-line-4", "Best before May");
  get<QPushButton>(screen, "bg-add")->click();
  ASSERT_TRUE(env.waitFor([&] { return screen->model().rows().size() == 13; }));
  auto* table = get<QTableView>(screen, "bg-table");
  QAbstractItemModel* rows = table->model();
  ASSERT_EQ(rows->rowCount(), 13);
  EXPECT_EQ(rows->columnCount(), 8) << "a bin column after the four lines";
  EXPECT_EQ(rows->headerData(6, Qt::Horizontal).toString(), "Line 4");
  EXPECT_EQ(rows->index(12, 6).data().toString(), "Best before May");
  EXPECT_EQ(rows->headerData(7, Qt::Horizontal).toString(), "");

  auto* count = get<QLineEdit>(screen, "bg-count");
  // A widget has focus only inside the active window, so without this the focus checks could not
  // hold.
  QApplication::setActiveWindow(&page);
  count->setFocus();
  QTest::keyClicks(count, "7");
  ASSERT_TRUE(count->hasFocus());
  table->setCurrentIndex(rows->index(9, 2));
  // Scrolled after the current cell is set, because setting it can itself scroll the view.
  table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
  const int scrolled = table->verticalScrollBar()->value();
  ASSERT_GT(scrolled, 0) << "the list scrolls";
  // The label previews made while typing are all in before the change comes.
  for (int tries = 0; tries < 20; ++tries) {
    const WidgetsMade previews;
    env.settle(500);
    if (previews.count == 0) break;
  }
  QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
  QSignalSpy changes(rows, &QAbstractItemModel::dataChanged);
  WidgetsMade made;

  auto db = c.read(databaseProvider);
  db->execute("INSERT INTO items (id, name, sale_price_paise) VALUES ('p4', 'Rice', 6000)");
  // Salt has rows in the list, yet no dataChanged may follow: a new price in the products does not
  // touch rows already added.
  db->execute("UPDATE items SET sale_price_paise = 2500 WHERE id = 'p3'");
  // The fourth product shows that the change has reached the screen. The short settling after it
  // leaves time for the price as well.
  ASSERT_TRUE(env.waitFor([&] { return screen->model().products.size() == 4; }));
  env.settle(50);
  EXPECT_EQ(count->text(), "7");
  EXPECT_TRUE(count->hasFocus());
  EXPECT_EQ(screen->model().countText, "7");
  // The same pointers mean the table and its model were kept, not rebuilt with equal contents.
  EXPECT_EQ(get<QTableView>(screen, "bg-table"), table);
  EXPECT_EQ(table->model(), rows);
  EXPECT_EQ(rows->rowCount(), 13);
  EXPECT_EQ(table->currentIndex(), rows->index(9, 2));
  EXPECT_EQ(table->verticalScrollBar()->value(), scrolled);
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(made.count, 0);
  EXPECT_TRUE(itemUpdates().empty());

  screen->findChild<QCompleter*>()->popup()->hide();  // the chooser's list, left open above
  const QModelIndex bin = rows->index(1, 7);
  // The list is still scrolled to its end, and a click can only land on a cell in view.
  table->scrollTo(bin);
  EXPECT_EQ(bin.data(LabelRowsTable::KeyRole).toString(), "bg-remove-1");
  EXPECT_EQ(bin.data(Qt::ToolTipRole).toString(), "Delete");
  // visualRect gives viewport coordinates, so the click goes to the viewport and not to the table.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(bin).center());
  ASSERT_EQ(screen->model().rows().size(), 12u);
  std::vector<int> counts;
  for (const auto& row : screen->model().rows()) counts.push_back(row.count);
  // Just the 2 is missing, so the bin in the second line removed its own row.
  EXPECT_EQ(counts, (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(rows->rowCount(), 12);
  EXPECT_EQ(rows->index(1, 1).data().toString(), "3");
  // The keys follow the row's present place, so after the removal twelve rows run from 0 to 11.
  EXPECT_EQ(rows->index(11, 7).data(LabelRowsTable::KeyRole).toString(), "bg-remove-11");
  // 1 to 13 add up to 91, and the removed row takes off 2.
  EXPECT_EQ(get<QLabel>(screen, "bg-need")->text(), "You will need 89 labels for printing.");
}

}  // namespace
}  // namespace morvane
