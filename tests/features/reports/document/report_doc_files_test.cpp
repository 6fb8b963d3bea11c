// The report document's CSV and PDF files of a long table, held to the files this program
// made before: the CSV byte for byte, the PDF by its pages and their text as pdftotext lays
// it out (its embedded font subsets differ from one run of the program to the next). The
// writers' progress and cancel are checked on the same document.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "features/reports/document/report_doc.h"
#include "features/reports/golden_files.h"
#include "features/sharing/outside_tools.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

using namespace testing_tools;

// Every kind of cell over several pages, a table without rows, a summary and a note.
ReportDoc longDoc() {
  ReportSection lines{"Day book", {"Date", "Bill", "Code", "Party", "Qty", "Amount", "GST %"}};
  for (int i = 0; i < 150; ++i) {
    const int day = i % 28 + 1;
    lines.rows.push_back(
        {DateCell{"2025-04-" + std::string(day < 10 ? "0" : "") + std::to_string(day)},
         CodeCell{"INV-" + std::to_string(1000 + i)},
         CodeCell{i % 3 == 0 ? "8901234567" + std::to_string(100 + i) : "HSN"},
         TextCell{i % 7 == 0 ? "=Party, \"" + std::to_string(i) + "\""
                             : "Party " + std::to_string(i)},
         QtyCell{i * 250}, MoneyCell{i % 5 == 0 ? -1250 * i : 99 * i},
         PercentCell{i % 4 == 0 ? std::nullopt : std::optional<std::int64_t>(1800)}});
  }
  ReportSection empty{"Returns", {"Bill", "Amount"}};
  return ReportDoc("Day book", "01/04/2025 to 30/04/2025",
                   {SummaryLine{"Total", MoneyCell{12345678}, true}, {"Bills", NumberCell{150}}},
                   {lines, empty}, {"Figures include tax."});
}

BusinessData shop() { return goldenShop(); }

TEST(ReportDocFiles, CsvAndPdfOfALongTableAreTheFilesMadeBefore) {
  const ReportDoc doc = longDoc();
  const std::string csv = doc.toCsv().toStdString();
  EXPECT_EQ(csv, golden("day_book.csv"));
  if (csv != golden("day_book.csv")) keep("day_book.csv", csv);

  TemporaryFolder folder;
  const QByteArray bytes = doc.toPdf(shop());
  const auto pdf = writeFile(folder.path() / "day_book.pdf", bytes);
  EXPECT_EQ(pageSizes(pdf).size(), 4u);
  const std::string text = runCommand("pdftotext -layout " + quoted(pdf) + " -").output;
  EXPECT_EQ(text, golden("day_book.pdf.txt"));
  if (text != golden("day_book.pdf.txt")) keep("day_book.pdf.txt", text);
  // The document kept for printing is the same file, byte for byte.
  EXPECT_EQ(timeless(doc.toPdfDocument(shop()).render()), timeless(bytes));
}

// Tables that run over pages each keep their title over their rows on every page they
// reach, and a title never stands alone at the foot of a page.
TEST(ReportDocFiles, EverySectionsTitleStandsOnEachPageItsRowsReach) {
  std::vector<ReportSection> sections;
  for (const std::string title : {"B2B bills", "B2C bills", "HSN summary"}) {
    ReportSection section{title, {"Bill", "Amount"}};
    for (int i = 0; i < 70; ++i)
      section.rows.push_back(
          {CodeCell{title.substr(0, 3) + "-" + std::to_string(i)}, MoneyCell{100 * i}});
    sections.push_back(std::move(section));
  }
  const ReportDoc doc("GST summary", "", {}, sections, {});
  TemporaryFolder folder;
  const auto pdf = writeFile(folder.path() / "gst.pdf", doc.toPdf(shop()));
  const int pages = static_cast<int>(pageSizes(pdf).size());
  ASSERT_GE(pages, 3);
  for (int page = 1; page <= pages; ++page) {
    const std::string text = pdfText(pdf, page);
    for (const std::string prefix : {"B2B", "B2C", "HSN"}) {
      const bool rows = text.find(prefix + "-") != std::string::npos;
      const bool titled = text.find(prefix + " ") != std::string::npos;
      EXPECT_EQ(titled, rows) << "page " << page << ", " << prefix << ":\n" << text;
    }
  }
}

TEST(ReportDocFiles, WritersCountEveryRowTheyWriteAndStopAtACancel) {
  const ReportDoc doc = longDoc();
  struct Case {
    const char* form;
    std::size_t steps;  // the rows of the day book, as often as the writer writes each
  } cases[] = {{"csv", 150}, {"pdf", 2 * 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    const bool csv = std::string(c.form) == "csv";
    const auto write = [&](WorkProgress& progress) {
      return csv ? doc.toCsv(&progress) : doc.toPdf(shop(), &progress);
    };
    WorkProgress progress;
    const QByteArray made = write(progress);
    EXPECT_EQ(progress.total(), c.steps);
    EXPECT_EQ(progress.done(), c.steps);
    EXPECT_EQ(progress.percent(), 100);
    // The same file as without progress.
    if (csv) {
      EXPECT_EQ(made, doc.toCsv());
    }

    WorkProgress cancelled;
    cancelled.cancel();
    try {
      write(cancelled);
      FAIL() << "a cancelled writer gave its file";
    } catch (const WorkCancelled&) {
    }
    EXPECT_EQ(cancelled.done(), 0u);
  }
}

}  // namespace
}  // namespace morvane
