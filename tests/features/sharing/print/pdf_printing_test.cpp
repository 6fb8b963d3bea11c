// PDF pages drawn onto a printer, judged by poppler: a QPrinter in PDF mode must give
// back the same pages (count, size and look) as the document it was handed.
#include "features/sharing/print/pdf_printing.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <cmath>
#include <optional>
#include <vector>

#include "features/sharing/bill/bill_fixture.h"
#include "features/sharing/invoice/invoice_pdf.h"
#include "features/sharing/outside_tools.h"
#include "features/sharing/print/print_service.h"
#include "features/sharing/print/qt_print_service.h"
#include "features/sharing/print/sample_pdf.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

using namespace testing_tools;
using testing_pdfs::SamplePage;

void printedThroughPdfPrinter(const std::filesystem::path& out, const QByteArray& pdf,
                              const PageFormat& format, int copies = 1) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(out.string()));
  paintPdfOnPrinter(printer, pdf, format, copies);
}

// The share of pixels of one rendering, thresholded at half grey, that no pixel of the
// other matches, looking one pixel around: resampling may move or soften an edge by a
// pixel, a misplaced or scaled page moves whole blocks.
double differingShare(const std::filesystem::path& a, const std::filesystem::path& b) {
  const QImage first =
      QImage(QString::fromStdString(a.string())).convertToFormat(QImage::Format_Grayscale8);
  const QImage second =
      QImage(QString::fromStdString(b.string())).convertToFormat(QImage::Format_Grayscale8);
  if (first.isNull() || first.size() != second.size()) return 1.0;
  const auto near = [](const QImage& image, int x, int y, int value) {
    const bool dark = value < 128;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx;
        const int ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= image.width() || ny >= image.height()) continue;
        if ((image.constScanLine(ny)[nx] < 128) == dark) return true;
      }
    }
    return false;
  };
  long differing = 0;
  for (int y = 0; y < first.height(); ++y) {
    for (int x = 0; x < first.width(); ++x) {
      if (!near(second, x, y, first.constScanLine(y)[x]) ||
          !near(first, x, y, second.constScanLine(y)[x])) {
        ++differing;
      }
    }
  }
  return double(differing) / (double(first.width()) * first.height());
}

void expectSamePages(const std::filesystem::path& folder, const std::filesystem::path& made,
                     const std::filesystem::path& printed, int pageCount) {
  const auto madeSizes = pageSizes(made);
  const auto printedSizes = pageSizes(printed);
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
    const std::string suffix = "-" + std::to_string(page) + ".pgm";
    EXPECT_LT(differingShare(folder / ("made" + suffix), folder / ("printed" + suffix)), 0.01)
        << "page " << page;
  }
}

TEST(PdfPrinting, APdfPrinterGivesBackTheSamePagesAsTheDocument) {
  TemporaryFolder folder;
  const QByteArray pdf = testing_pdfs::a4Pdf(3);
  const auto made = writeFile(folder.path() / "made.pdf", pdf);
  printedThroughPdfPrinter(folder.path() / "printed.pdf", pdf, PageFormat::a4());
  expectSamePages(folder.path(), made, folder.path() / "printed.pdf", 3);
}

TEST(PdfPrinting, ARollPagePrintsAsOnePageOfTheContentsHeight) {
  TemporaryFolder folder;
  const double width = PageFormat::mm(72);
  const QByteArray pdf = testing_pdfs::samplePdf({SamplePage{width, 900}, SamplePage{width, 400}});
  const auto made = writeFile(folder.path() / "made.pdf", pdf);
  printedThroughPdfPrinter(folder.path() / "printed.pdf", pdf, PageFormat::rollMm(72));
  expectSamePages(folder.path(), made, folder.path() / "printed.pdf", 2);
}

TEST(PdfPrinting, APrinterThatCannotMakeCopiesGetsEveryPageRepeated) {
  TemporaryFolder folder;
  printedThroughPdfPrinter(folder.path() / "printed.pdf", testing_pdfs::a4Pdf(2), PageFormat::a4(),
                           2);
  QPrinter probe(QPrinter::HighResolution);
  probe.setOutputFormat(QPrinter::PdfFormat);
  const std::size_t expected = probe.supportsMultipleCopies() ? 2 : 4;
  EXPECT_EQ(pageSizes(folder.path() / "printed.pdf").size(), expected);
}

// The box around the dark pixels of a grey picture rendered at 72 dpi, in points.
QRect inkBox(const std::filesystem::path& pgm) {
  const QImage image =
      QImage(QString::fromStdString(pgm.string())).convertToFormat(QImage::Format_Grayscale8);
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
  setup.regular.design = RegularDesign::distributor;
  const QByteArray pdf = InvoicePdf::build(bill_fixture::sale(), BillFormat::a4, false, setup);
  const auto made = writeFile(folder.path() / "made.pdf", pdf);
  const auto printed = folder.path() / "printed.pdf";
  printedThroughPdfPrinter(printed, pdf, PageFormat::a4());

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
  ASSERT_FALSE(original.isEmpty());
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
  printer.setPageSize(QPageSize(QPageSize::A5));
  // An A4 portrait and an A4 landscape page on the A5 paper the person picked.
  const QByteArray pdf = testing_pdfs::samplePdf(
      {testing_pdfs::SamplePage{}, testing_pdfs::SamplePage{841.89, 595.28}});
  paintPdfOnPrinter(printer, pdf, PageFormat::a4(), 1, PaperChoice::keep);
  const auto sizes = pageSizes(out);
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_NEAR(sizes[0].width, 420, 1);
  EXPECT_NEAR(sizes[0].height, 595, 1);
  EXPECT_NEAR(sizes[1].width, 595, 1);
  EXPECT_NEAR(sizes[1].height, 420, 1);
}

TEST(PdfPrinting, PrintingToAFileWritesTheDocumentItselfWithItsText) {
  TemporaryFolder folder;
  const QByteArray pdf = testing_pdfs::a4Pdf(2);
  const auto file = folder.path() / "printed.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(file.string()));
  printDocument(printer, pdf, PageFormat::a4(), 2, PaperChoice::keep);
  EXPECT_EQ(pageSizes(file).size(), 2u);
  EXPECT_NE(pdfText(file, 2).find("Copy 2"), std::string::npos) << "text, not a picture";

  printer.setOutputFileName(QString::fromStdString((folder.path() / "no" / "x.pdf").string()));
  EXPECT_THROW(printDocument(printer, pdf, PageFormat::a4()), PrintError);
}

TEST(PdfPrinting, ACancelledDialogAnswersNotPrinted) {
  QWidget page;
  QtPrintService service;
  std::optional<bool> printed;
  int built = 0;
  service.printWithDialog(
      &page, "INV-0001.pdf", PageFormat::a4(),
      [&built] {
        ++built;
        return testing_pdfs::a4Pdf(1);
      },
      [&printed](bool done, std::exception_ptr) { printed = done; });
  auto* dialog = page.findChild<QDialog*>();
  ASSERT_NE(dialog, nullptr);
  dialog->reject();
  ASSERT_TRUE(printed.has_value());
  EXPECT_FALSE(*printed);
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
        &page, "INV-0001.pdf", PageFormat::a4(), [] { return testing_pdfs::a4Pdf(1); },
        [&ended](bool done, std::exception_ptr) { ended.push_back(done); });
  }
  EXPECT_EQ(page.findChildren<QPrintDialog*>().size(), 1);
  EXPECT_EQ(ended, std::vector<bool>{false});
  page.findChild<QPrintDialog*>()->reject();
  EXPECT_EQ(ended.size(), 2u);
  service.printWithDialog(&page, "INV-0001.pdf", PageFormat::a4(),
                          [] { return testing_pdfs::a4Pdf(1); }, {});
  EXPECT_NE(page.findChild<QPrintDialog*>(), nullptr) << "a closed dialog lets the next one open";
}

TEST(PdfPrinting, UnreadableDocumentsAndMissingPrintersAreRefused) {
  TemporaryFolder folder;
  EXPECT_THROW(printedThroughPdfPrinter(folder.path() / "x.pdf", "not a pdf", PageFormat::a4()),
               PrintError);
  QtPrintService service;
  EXPECT_THROW(service.printPdf({"no-such-queue-here", "Nowhere"}, testing_pdfs::a4Pdf(1),
                                "INV-0001.pdf", PageFormat::a4(), 1),
               PrintError);
  EXPECT_THROW(service.printPdf({"no-such-queue-here", "Nowhere"}, testing_pdfs::a4Pdf(1),
                                "INV-0001.pdf", PageFormat::a4(), 0),
               PrintError);
}

}  // namespace
}  // namespace morvane
