// The price-sticker dialog against an in-memory business and a recording print service:
// the remembered choice, the own size fields, the in-store barcodes made before printing
// and read back from the rendered page, and a print failure after the dialog has closed.
#include "features/items/price_sticker_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/sharing/sharing_providers.h"
#include "app/state/platform_providers.h"
#include "core/ui/feedback/message_bar.h"
#include "data/repositories/queries/sql_rows.h"
#include "features/invoices/shop_page.h"
#include "features/sharing/outside_tools.h"
#include "features/sharing/print/fake_print_service.h"
#include "support/qt/ui_thread_gaps.h"

namespace morvane {
namespace {

using namespace business_test;
using namespace testing_tools;

// Drives the dialog through its own widgets, found by object name, while the container hands out a
// print service that records each request instead of printing. What a click sets off finishes
// later, so the tests wait for a recorded request or a message bar text before they check
// anything. A test then plays the printer's part itself, by confirming the recorded request or by
// reporting a failure through it. The last test runs on another fixture and takes hold of the real
// QPrintDialog, sending its output to a PDF file.
std::shared_ptr<FakePrintService> fakePrinter() { return std::make_shared<FakePrintService>(); }

class StickerDialogTest : public ::testing::Test {
 protected:
  // The order of these members matters. env copies this pointer while it is being built, and c
  // refers into env. Destruction runs the other way, so the page and any dialog still on it go
  // before the container the dialogs were given.
  std::shared_ptr<FakePrintService> printer = fakePrinter();
  BusinessEnv env{
      sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)),
      {overrideWithValue(printServiceProvider, std::shared_ptr<PrintService>(printer))}};
  ProviderContainer& c = env.container();
  QWidget page;
  TextScope scope{&page, "en"};

  // The one item tracks stock but has neither a barcode nor any stock entered. The barcode test
  // and the test with nothing in stock both depend on that.
  void SetUp() override {
    auto db = c.read(databaseProvider);
    db->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                {std::string(kShopA)});
    db->execute(
        "INSERT INTO items (id, name, sale_price_paise, track_stock) VALUES "
        "('p1', 'Tea', 12000, 1)");
    page.show();
  }
  // Shares its id with the row from SetUp. The barcode stays unset, which is why the dialog offers
  // to make one.
  ItemStock tea() {
    ItemStock p;
    p.item.id = "p1";
    p.item.name = "Tea";
    p.item.trackStock = true;
    return p;
  }
  // The dialog deletes itself on closing, so a caller must not use the pointer once printing or
  // reject() has closed it. Settling lets the opening work finish before a test reads the model.
  StickerDialog* open() {
    auto* dialog = new StickerDialog(c, {tea()}, &page);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    env.settle();
    return dialog;
  }
  // Finds the entry by the layout id stored as its data, not by the shown text. setCurrentIndex
  // does not send activated, the signal of a person's pick, so it is emitted by hand.
  void choose(StickerDialog* dialog, const char* layoutId) {
    auto* size = dialog->findChild<QComboBox*>("sticker-size");
    const int index = size->findData(QString(layoutId));
    size->setCurrentIndex(index);
    emit size->activated(index);
  }
};

TEST_F(StickerDialogTest, OpensOnTheSheetAndAnOwnSizeIsRememberedForTheNextOpening) {
  auto* dialog = open();
  EXPECT_EQ(dialog->model().layoutId, "a4x65");
  EXPECT_TRUE(dialog->findChild<QLineEdit*>("sticker-start")->isVisibleTo(dialog));
  EXPECT_TRUE(dialog->findChild<QWidget*>("make-barcodes")->isVisibleTo(dialog));

  choose(dialog, "custom");
  auto* width = dialog->findChild<QLineEdit*>("sticker-width");
  auto* print = dialog->findChild<QPushButton*>("sticker-print");
  width->setText("9.5");
  // setText does not send textEdited, so the typing is signalled separately. At 9.5 the width is
  // below the least allowed 10 mm: printing is blocked and the hint appears.
  emit width->textEdited("9.5");
  EXPECT_FALSE(print->isEnabled());
  EXPECT_TRUE(dialog->findChild<QWidget*>("sticker-width-hint")->isVisibleTo(dialog));
  width->setText("50");
  emit width->textEdited("50");
  ASSERT_TRUE(print->isEnabled());
  // With this box off no barcode has to be made first. The property is set by name, so the test
  // needs no knowledge of the widget's class.
  dialog->findChild<QWidget*>("make-barcodes")->setProperty("checked", false);
  print->click();
  ASSERT_TRUE(env.waitFor([&] { return !printer->dialogs.empty(); }));

  // A second dialog in the same container starts from the choice just printed. The height was not
  // typed above, yet it comes back as 30 together with the typed 50.
  auto* next = open();
  EXPECT_EQ(next->model().layoutId, "custom");
  EXPECT_EQ(next->findChild<QLineEdit*>("sticker-width")->text(), "50");
  EXPECT_EQ(next->findChild<QLineEdit*>("sticker-height")->text(), "30");
  EXPECT_FALSE(next->findChild<QLineEdit*>("sticker-start")->isVisibleTo(next));
  next->reject();
}

TEST_F(StickerDialogTest, PrintsTheInStoreBarcodeJustMadeOnARollPage) {
  auto* dialog = open();
  choose(dialog, "roll2x50x25");
  EXPECT_FALSE(dialog->findChild<QLineEdit*>("sticker-start")->isVisibleTo(dialog));
  dialog->findChild<QPushButton*>("sticker-print")->click();
  ASSERT_TRUE(env.waitFor([&] { return !printer->dialogs.empty(); }));
  EXPECT_EQ(printer->dialogs.back().jobName, "stickers.pdf");
  EXPECT_EQ(printer->dialogs.back().format, StickerLayout::from("roll2x50x25").pageFormat());
  // The request hangs on the page and not on the sticker dialog, which may be gone by the time the
  // print dialog is answered.
  EXPECT_EQ(printer->dialogs.back().parent, &page);

  const auto rows = c.read(databaseProvider)->query("SELECT barcode FROM items WHERE id = 'p1'");
  // The code is read from the database, so the scan below proves that the saved barcode and the
  // printed one are the same.
  const std::string code = sql::textOf(rows.at(0), "barcode");
  ASSERT_EQ(code.size(), 13u);
  QTemporaryDir dir;
  const std::filesystem::path folder(dir.path().toStdString());
  const auto pdf = writeFile(folder / "s.pdf", printer->confirmDialog());
  // zbarimg reads pictures, so the PDF is drawn as one first. With -singlefile the output is named
  // s.png, without a page number.
  ASSERT_EQ(runCommand("pdftoppm -r 600 -gray -png -singlefile " + quoted(pdf) + " " +
                       quoted(folder / "s"))
                .exitCode,
            0);
  // Comparing the whole output also demands that exactly one barcode is found on the page.
  EXPECT_EQ(runCommand("zbarimg -q " + quoted(folder / "s.png")).output, "EAN-13:" + code + "\n");
}

TEST_F(StickerDialogTest, AsManyAsInStockWithNothingInStockSaysSoAndPrintsNothing) {
  auto* dialog = open();
  dialog->findChild<QPushButton*>("stickers-in-stock")->click();
  ASSERT_TRUE(dialog->model().asInStock);
  dialog->findChild<QPushButton*>("sticker-print")->click();
  // This message belongs on the dialog's own bar, since the dialog stays open for another try.
  auto* bar = MessageBar::of(dialog);
  ASSERT_TRUE(env.waitFor([&] { return !bar->currentText().isEmpty(); }));
  EXPECT_EQ(bar->currentText(), "As many as in stock: 0 in stock");
  // Gives a late print request time to arrive, so that the empty list below means something.
  env.settle();
  EXPECT_TRUE(printer->dialogs.empty());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(dialog->findChild<QPushButton*>("sticker-print")->isEnabled());
  dialog->reject();
}

TEST_F(StickerDialogTest, APrintThatFailsAfterTheDialogClosedShowsOnThePage) {
  auto* dialog = open();
  dialog->findChild<QPushButton*>("sticker-print")->click();
  ASSERT_TRUE(env.waitFor([&] { return !printer->dialogs.empty(); }));
  // Reports the failure through the recorded request, after the sticker dialog has handed over.
  // From here the message has to reach the page's bar, and with a text other than the general one.
  printer->dialogs.back().done(false, std::make_exception_ptr(PrintError("no paper")));
  auto* bar = MessageBar::of(&page);
  ASSERT_TRUE(env.waitFor([&] { return !bar->currentText().isEmpty(); }));
  EXPECT_NE(bar->currentText(), "Something went wrong. Please try again.");
}

// The computer's own print service: the sheet confirmed in the print dialog is made and
// printed while the page goes on turning.
using StickerPrintTest = ShopPage;

TEST_F(StickerPrintTest, FiveHundredStickersArePrintedWhileThePageKeepsTurning) {
  // Each item gets its own barcode and a price of 100 * i paise, so item 7 costs 700 paise.
  auto db = c.read(databaseProvider);
  db->execute(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
      "INSERT INTO items (id, name, sale_price_paise, barcode) SELECT 'p' || i, 'Item ' || i, "
      "100 * i, 'CODE' || i FROM n");
  std::vector<ItemStock> products;
  for (const auto& row : db->query("SELECT id, name FROM items ORDER BY rowid")) {
    ItemStock p;
    p.item.id = sql::textOf(row, "id");
    p.item.name = sql::textOf(row, "name");
    products.push_back(std::move(p));
  }
  page.show();
  auto* dialog = new StickerDialog(c, std::move(products), &page);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
  env.settle();
  dialog->findChild<QWidget*>("make-barcodes")->setProperty("checked", false);
  dialog->findChild<QPushButton*>("sticker-print")->click();
  QPrintDialog* print = nullptr;
  // The predicate assigns the pointer and then tests it, so the dialog it finds is kept for the
  // steps below.
  ASSERT_TRUE(env.waitFor([&] { return print = page.findChild<QPrintDialog*>(); }));

  QTemporaryDir dir;
  const QString file = dir.filePath("stickers.pdf");
  // The output must be redirected before the dialog is accepted; printing then needs no real
  // printer.
  print->printer()->setOutputFormat(QPrinter::PdfFormat);
  print->printer()->setOutputFileName(file);
  settleUntilQuiet();  // the print dialog draws itself first
  // Measuring starts here so that the drawing of the print dialog does not count as a gap.
  const UiThreadGaps gaps;
  // Emitting the signal stands for pressing Print without closing the dialog, which is why the
  // test deletes it afterwards.
  emit print->finished(QDialog::Accepted);
  ASSERT_TRUE(env.waitFor([&] { return QFileInfo::exists(file); }, 60000));
  EXPECT_TRUE(gaps.keptTurning(150));
  delete print;
  const auto info = runCommand("pdfinfo " + quoted(std::filesystem::path(file.toStdString())));
  // One sticker each on sheets of 65: seven sheets hold 455, and the other 45 go on an eighth.
  EXPECT_NE(info.output.find("Pages:           8"), std::string::npos) << info.output;
}

}  // namespace
}  // namespace morvane
