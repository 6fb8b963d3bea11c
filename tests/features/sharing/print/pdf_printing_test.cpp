// A document's own pages painted onto a printer, judged by poppler: a QPrinter in PDF mode
// must give back the same pages (count, size and look) as the document's PDF, with its text
// still text and no page turned into a picture.
#include "features/sharing/print/pdf_printing.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "features/sharing/bill/bill_fixture.h"
#include "features/sharing/invoice/invoice_pdf.h"
#include "features/sharing/outside_tools.h"
#include "features/sharing/print/print_service.h"
#include "features/sharing/print/qt_print_service.h"
#include "features/sharing/print/sample_document.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

using namespace testing_tools;
using testing_documents::SamplePage;

// Documents are painted onto a QPrinter that writes PDF, and the result is compared with the
// document's own rendering by page size, by text and by pixels from pdftoppm.
// printedThroughPdfPrinter makes the printed file, expectSamePages compares two files page by page
// through differingShare, and inkBox finds where the ink lies when position matters. The remaining
// tests cover the paths around the painting: printing to a file, the print dialog's answers, and
// asks that must be refused with PrintError.
void printedThroughPdfPrinter(const std::filesystem::path& out, const PdfDocument& document,
                              const PageFormat& format, int copies = 1) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(out.string()));
  paintOnPrinter(printer, document, format, copies);
}

// The share of pixels of one rendering, thresholded at half grey, that no pixel of the
// other matches, looking one pixel around: resampling may move or soften an edge by a
// pixel, a misplaced or scaled page moves whole blocks.
double differingShare(const std::filesystem::path& a, const std::filesystem::path& b) {
  const QImage first =
      QImage(QString::fromStdString(a.string())).convertToFormat(QImage::Format_Grayscale8);
  const QImage second =
      QImage(QString::fromStdString(b.string())).convertToFormat(QImage::Format_Grayscale8);
  // A picture that did not load, or one of another size, counts as wholly different, so the
  // caller's limit fails and no pixel is read out of range.
  if (first.isNull() || first.size() != second.size()) return 1.0;
  const auto near = [](const QImage& image, int x, int y, int value) {
    const bool dark = value < 128;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx;
        const int ny = y + dy;
        // Neighbours beyond the edge are skipped, so a corner pixel is compared with four places
        // and not nine.
        if (nx < 0 || ny < 0 || nx >= image.width() || ny >= image.height()) continue;
        if ((image.constScanLine(ny)[nx] < 128) == dark) return true;
      }
    }
    return false;
  };
  long differing = 0;
  for (int y = 0; y < first.height(); ++y) {
    for (int x = 0; x < first.width(); ++x) {
      // Both directions are needed. A line one pixel thick that only the second picture has finds
      // light neighbours around it in the first check; only looking for its dark pixels in the
      // first picture shows that it is extra.
      if (!near(second, x, y, first.constScanLine(y)[x]) ||
          !near(first, x, y, second.constScanLine(y)[x])) {
        ++differing;
      }
    }
  }
  // The division is done in double, as whole numbers would give 0 for any share below one.
  return double(differing) / (double(first.width()) * first.height());
}

// The function returns void because the ASSERT macros require it. They leave only this function,
// so a test that calls it goes on after a failure here.
void expectSamePages(const std::filesystem::path& folder, const std::filesystem::path& made,
                     const std::filesystem::path& printed, int pageCount) {
  const auto madeSizes = pageSizes(made);
  const auto printedSizes = pageSizes(printed);
  // Both counts are asserted before the loop, which reads the two vectors by the same index.
  ASSERT_EQ(madeSizes.size(), std::size_t(pageCount));
  ASSERT_EQ(printedSizes.size(), madeSizes.size());
  for (std::size_t i = 0; i < madeSizes.size(); ++i) {
    EXPECT_NEAR(printedSizes[i].width, madeSizes[i].width, 1.0) << "page " << i + 1;
    EXPECT_NEAR(printedSizes[i].height, madeSizes[i].height, 1.0) << "page " << i + 1;
  }
  ASSERT_EQ(
      runCommand("pdftoppm -r 30 -gray " + quoted(made) + " " + quoted(folder / "made")).exitCode,
      0);
  ASSERT_EQ(runCommand("pdftoppm -r 30 -gray " + quoted(printed) + " " + quoted(folder / "printed"))
                .exitCode,
            0);
  for (int page = 1; page <= pageCount; ++page) {
    // pdftoppm pads page numbers to the width of the last one, so names such as "-1.pgm" hold for
    // documents of up to nine pages. With ten, the first would be "-01.pgm".
    const std::string suffix = "-" + std::to_string(page) + ".pgm";
    // At 30 dots per inch an A4 page is about 248 by 351 pixels, so fewer than some 870 may
    // differ.
    EXPECT_LT(differingShare(folder / ("made" + suffix), folder / ("printed" + suffix)), 0.01)
        << "page " << page;
  }
}

TEST(PdfPrinting, APdfPrinterGivesBackTheSamePagesAsTheDocumentWithTheirText) {
  TemporaryFolder folder;
  const PdfDocument document = testing_documents::a4Document(3);
  const auto made = writeFile(folder.path() / "made.pdf", document.render());
  const auto printed = folder.path() / "printed.pdf";
  printedThroughPdfPrinter(printed, document, PageFormat::a4());
  expectSamePages(folder.path(), made, printed, 3);
  // The last page is searched, so the text must have survived through the whole document and not
  // only at its start.
  EXPECT_NE(pdfText(printed, 3).find("Copy 3"), std::string::npos) << "text, not a picture";
  const auto images = runCommand("pdfimages -list " + quoted(printed));
  ASSERT_EQ(images.exitCode, 0);
  // The list's heading and its rule, and no picture under them.
  EXPECT_EQ(std::count(images.output.begin(), images.output.end(), '\n'), 2) << images.output;
}

TEST(PdfPrinting, ARollPagePrintsAsOnePageOfTheContentsHeight) {
  TemporaryFolder folder;
  const double width = PageFormat::mm(72);
  // The two pages give no height of their own and differ in content, so each must get a height to
  // match; one paper size for the whole job would fail on one of them.
  const PdfDocument document = testing_documents::sampleDocument(
      {SamplePage{width, std::nullopt, 900}, SamplePage{width, std::nullopt, 400}});
  const auto made = writeFile(folder.path() / "made.pdf", document.render());
  printedThroughPdfPrinter(folder.path() / "printed.pdf", document, PageFormat::rollMm(72));
  expectSamePages(folder.path(), made, folder.path() / "printed.pdf", 2);
  // The content of 900 points comes out as a page of 920, with 20 points added around it.
  EXPECT_NEAR(pageSizes(made)[0].height, 920, 1) << "the roll page is as tall as its content";
}

TEST(PdfPrinting, APrinterThatCannotMakeCopiesGetsEveryPageRepeated) {
  TemporaryFolder folder;
  printedThroughPdfPrinter(folder.path() / "printed.pdf", testing_documents::a4Document(2),
                           PageFormat::a4(), 2);
  // The answer depends on the Qt in use, so a second printer with the same settings is asked. If
  // it makes copies itself the file holds the 2 pages once; if not, the painting repeats them and
  // 2 * 2 gives 4.
  QPrinter probe(QPrinter::HighResolution);
  probe.setOutputFormat(QPrinter::PdfFormat);
  const std::size_t expected = probe.supportsMultipleCopies() ? 2 : 4;
  EXPECT_EQ(pageSizes(folder.path() / "printed.pdf").size(), expected);
}

// The box around the dark pixels of a grey picture rendered at 72 dpi, in points.
QRect inkBox(const std::filesystem::path& pgm) {
  const QImage image =
      QImage(QString::fromStdString(pgm.string())).convertToFormat(QImage::Format_Grayscale8);
  // A default QRect is empty, and uniting it with a pixel gives just that pixel. A page without
  // ink, or a picture that did not load, leaves it empty.
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.constScanLine(y)[x] < 128) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

TEST(PdfPrinting, ALandscapePageTurnsThePaperAndKeepsItsShape) {
  TemporaryFolder folder;
  PrintSetup setup;
  // With this design the bill is expected on a landscape page, while the format handed to the
  // printer below is A4 upright. The paper's direction must therefore come from the page itself.
  setup.regular.design = RegularDesign::distributor;
  const PdfDocument document =
      InvoicePdf::document(bill_fixture::sale(), BillFormat::a4, false, setup);
  const auto made = writeFile(folder.path() / "made.pdf", document.render());
  const auto printed = folder.path() / "printed.pdf";
  printedThroughPdfPrinter(printed, document, PageFormat::a4());

  const auto sizes = pageSizes(printed);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_NEAR(sizes[0].width, 842, 1);
  EXPECT_NEAR(sizes[0].height, 595, 1);
  for (const auto& [file, name] : {std::pair{made, "made"}, std::pair{printed, "printed"}}) {
    ASSERT_EQ(runCommand("pdftoppm -r 72 -gray -singlefile " + quoted(file) + " " +
                         quoted(folder.path() / name))
                  .exitCode,
              0);
  }
  const QRect original = inkBox(folder.path() / "made.pgm");
  const QRect copy = inkBox(folder.path() / "printed.pgm");
  // Two blank pages would have equal boxes, so there must be ink before the sides are compared.
  ASSERT_FALSE(original.isEmpty());
  // The sides are compared where they lie on the page, without cropping, so a shifted page fails
  // as well as a scaled or turned one. At 72 dots per inch a pixel is a point.
  EXPECT_LE(std::abs(copy.left() - original.left()), 2);
  EXPECT_LE(std::abs(copy.top() - original.top()), 2);
  EXPECT_LE(std::abs(copy.right() - original.right()), 2);
  EXPECT_LE(std::abs(copy.bottom() - original.bottom()), 2);
}

TEST(PdfPrinting, ThePaperPickedInTheDialogIsKeptAndEachPageFittedOnIt) {
  TemporaryFolder folder;
  const auto out = folder.path() / "printed.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(out.string()));
  // The size is set before painting, as the dialog would leave it, and PaperChoice::keep below
  // must hold on to it although the format passed along is A4.
  printer.setPageSize(QPageSize(QPageSize::A5));
  // An A4 portrait and an A4 landscape page on the A5 paper the person picked.
  const PdfDocument document =
      testing_documents::sampleDocument({SamplePage{}, SamplePage{841.89, 595.28}});
  paintOnPrinter(printer, document, PageFormat::a4(), 1, PaperChoice::keep);
  const auto sizes = pageSizes(out);
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_NEAR(sizes[0].width, 420, 1);
  EXPECT_NEAR(sizes[0].height, 595, 1);
  // The second page is landscape, so the A5 paper is turned for it: 595 by 420 where the first
  // page has 420 by 595.
  EXPECT_NEAR(sizes[1].width, 595, 1);
  EXPECT_NEAR(sizes[1].height, 420, 1);

  // The A4 frame (575 x 821 points, 10 from the edges) comes out shrunk to the A5 paper.
  ASSERT_EQ(runCommand("pdftoppm -r 72 -gray -f 1 -l 1 -singlefile " + quoted(out) + " " +
                       quoted(folder.path() / "first"))
                .exitCode,
            0);
  // The widths decide the scale, as 419.53 / 595.28 is 0.7048 and the heights would allow 0.7071.
  // The frame should then start about 7 points from the left and measure about 405 by 579.
  const double fit = 419.53 / 595.28;
  const QRect frame = inkBox(folder.path() / "first.pgm");
  EXPECT_NEAR(frame.left(), 10 * fit, 3);
  EXPECT_NEAR(frame.width(), 575 * fit, 4);
  EXPECT_NEAR(frame.height(), 821 * fit, 4);
}

TEST(PdfPrinting, PrintingToAFileWritesTheDocumentItselfWithItsText) {
  TemporaryFolder folder;
  const PdfDocument document = testing_documents::a4Document(2);
  const auto file = folder.path() / "printed.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(file.string()));
  // Two copies are asked for, yet the file must hold the document's 2 pages once: copies mean
  // nothing for a file, and painting them would give 4.
  sendToPrinter(printer, document, PageFormat::a4(), 2, PaperChoice::keep);
  EXPECT_EQ(pageSizes(file).size(), 2u);
  EXPECT_NE(pdfText(file, 2).find("Copy 2"), std::string::npos) << "text, not a picture";

  // The folder "no" was never made, so the file cannot be opened, and that must reach the caller
  // as PrintError.
  printer.setOutputFileName(QString::fromStdString((folder.path() / "no" / "x.pdf").string()));
  EXPECT_THROW(sendToPrinter(printer, document, PageFormat::a4()), PrintError);
}

TEST(PdfPrinting, ACancelledDialogAnswersNotPrinted) {
  QWidget page;
  QtPrintService service;
  // An optional tells a callback that never ran from one that answered false.
  std::optional<bool> printed;
  int built = 0;
  service.printWithDialog(
      &page, "INV-0001.pdf", PageFormat::a4(),
      [&built] {
        ++built;
        return testing_documents::a4Document(1);
      },
      [&printed](bool done, std::exception_ptr) { printed = done; });
  // printWithDialog returns while its dialog is still open, so the dialog is looked up as a child
  // of the page and answered from here.
  auto* dialog = page.findChild<QDialog*>();
  ASSERT_NE(dialog, nullptr);
  dialog->reject();
  ASSERT_TRUE(printed.has_value());
  EXPECT_FALSE(*printed);
  // The document is built only once the person confirms, so a cancelled dialog costs no rendering.
  EXPECT_EQ(built, 0);
}

// A double click on a print button: the second ask, whose document was made while the
// first dialog opened, ends unprinted and leaves the first dialog the only one.
TEST(PdfPrinting, ASecondAskOverAPageShowingAPrintDialogEndsUnprinted) {
  QWidget page;
  QtPrintService service;
  std::vector<bool> ended;
  for (int ask = 0; ask < 2; ++ask) {
    service.printWithDialog(
        &page, "INV-0001.pdf", PageFormat::a4(), [] { return testing_documents::a4Document(1); },
        [&ended](bool done, std::exception_ptr) { ended.push_back(done); });
  }
  EXPECT_EQ(page.findChildren<QPrintDialog*>().size(), 1);
  // One answer after two asks: the second has ended with false, and the first is still waiting for
  // its dialog.
  EXPECT_EQ(ended, std::vector<bool>{false});
  page.findChild<QPrintDialog*>()->reject();
  EXPECT_EQ(ended.size(), 2u);
  // No callback is passed this time, and the dialog must open without one.
  service.printWithDialog(&page, "INV-0001.pdf", PageFormat::a4(),
                          [] { return testing_documents::a4Document(1); }, {});
  EXPECT_NE(page.findChild<QPrintDialog*>(), nullptr) << "a closed dialog lets the next one open";
}

TEST(PdfPrinting, DocumentsWithoutPagesAndMissingPrintersAreRefused) {
  TemporaryFolder folder;
  // A document without sections has no page to paint. It is refused both when painted onto a
  // printer and, below, when sent to a file.
  EXPECT_THROW(printedThroughPdfPrinter(folder.path() / "x.pdf", PdfDocument{}, PageFormat::a4()),
               PrintError);
  QPrinter toFile(QPrinter::HighResolution);
  toFile.setOutputFormat(QPrinter::PdfFormat);
  toFile.setOutputFileName(QString::fromStdString((folder.path() / "y.pdf").string()));
  EXPECT_THROW(sendToPrinter(toFile, PdfDocument{}, PageFormat::a4()), PrintError);
  // The refusal has to come before the file is opened, so that no empty y.pdf is left behind.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "y.pdf"));
  QtPrintService service;
  // A queue name that the system does not know must be reported at once, since the caller would
  // otherwise take the job as printed.
  EXPECT_THROW(
      service.printDocument({"no-such-queue-here", "Nowhere"}, testing_documents::a4Document(1),
                            "INV-0001.pdf", PageFormat::a4(), 1),
      PrintError);
  EXPECT_THROW(
      service.printDocument({"no-such-queue-here", "Nowhere"}, testing_documents::a4Document(1),
                            "INV-0001.pdf", PageFormat::a4(), 0),
      PrintError);
}

}  // namespace
}  // namespace morvane
