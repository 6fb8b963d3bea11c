// PDF pages drawn onto a printer, judged by poppler: a QPrinter in PDF mode must give
// back the same pages (count, size and look) as the document it was handed.
#include "features/sharing/print/pdf_printing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPrinter>

#include <cmath>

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
