// A table read a page at a time gives every row of its pages in order, reads each page once
// when read in order (a PDF's lay-out and painting of the same rows included), refuses a page that
// changed under it, and a document with such a table writes the same files as the one holding its
// cells.
#include "features/reports/document/row_pages.h"

#include <gtest/gtest.h>

#include "features/reports/document/report_doc.h"
#include "features/reports/golden_files.h"

namespace morvane {
namespace {

using testing_tools::goldenShop;
using testing_tools::timeless;

std::vector<Cell> rowNumbered(std::size_t i) {
  return {CodeCell{"INV-" + std::to_string(i)}, TextCell{i % 7 == 0 ? "=Party, \"x\"" : "Party"},
          MoneyCell{static_cast<std::int64_t>(i) * 99 - 500}};
}

// Pages of the given sizes over the rows numbered from 0, counting the pages read.
struct CountedPages {
  std::vector<std::size_t> sizes;
  std::size_t reads = 0;
  std::size_t lose = 0;  // rows the next read leaves out, as if deleted meanwhile

  std::shared_ptr<const RowPages> pages() {
    return std::make_shared<const RowPages>(sizes, [this](std::size_t page, PackedRows& into) {
      ++reads;
      std::size_t first = 0;
      for (std::size_t p = 0; p < page; ++p) first += sizes[p];
      for (std::size_t i = first; i + lose < first + sizes[page]; ++i)
        into.add(rowNumbered(i), "b" + std::to_string(i));
    });
  }
};

TEST(RowPages, ReadInOrderEachPageIsReadOnceAndEveryRowComesBack) {
  CountedPages counted{{3, 0, 5, 1, 0, 4}};
  const auto pages = counted.pages();
  ASSERT_EQ(pages->size(), 13u);
  for (std::size_t i = 0; i < pages->size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pages->row(i)[0].csv(), "INV-" + std::to_string(i));
    EXPECT_EQ(pages->billId(i), "b" + std::to_string(i));
  }
  EXPECT_EQ(counted.reads, 4u) << "the four pages with rows, once each";
  // The page before the last is kept too; an older one is read again.
  EXPECT_EQ(pages->row(8)[0].csv(), "INV-8");
  EXPECT_EQ(counted.reads, 4u);
  EXPECT_EQ(pages->row(0)[0].csv(), "INV-0");
  EXPECT_EQ(pages->row(12)[0].csv(), "INV-12");
  EXPECT_EQ(counted.reads, 6u);
  EXPECT_EQ(pages->row(2)[0].csv(), "INV-2");
  EXPECT_EQ(counted.reads, 6u);
  EXPECT_EQ(pages->held()->size(), 13u);
}

TEST(RowPages, APageThatChangedUnderItFailsInsteadOfShiftingRows) {
  CountedPages counted{{2, 3}};
  const auto pages = counted.pages();
  EXPECT_EQ(pages->row(1)[0].csv(), "INV-1");
  counted.lose = 1;
  try {
    pages->row(2);
    FAIL() << "a page one row short was taken";
  } catch (const RowPagesChanged&) {
  }
  EXPECT_THROW(pages->held(), RowPagesChanged);
}

TEST(RowPages, APagedTableWritesTheFilesOfTheSameCellsHeld) {
  CountedPages counted{{60, 0, 45, 80, 1}};
  ReportSection held{"Bills", {"Bill", "Party", "Amount"}};
  held.billIds = std::vector<std::string>{};
  for (std::size_t i = 0; i < 186; ++i) {
    held.rows.push_back(rowNumbered(i));
    held.billIds->push_back("b" + std::to_string(i));
  }
  ReportSection paged{"Bills", {"Bill", "Party", "Amount"}};
  paged.paged = counted.pages();
  paged.packedBills = true;
  const auto docOf = [](const ReportSection& bills) {
    return ReportDoc("Day register", "April", {SummaryLine{"Cash at end", MoneyCell{123}, true}},
                     {bills}, {"A note."});
  };
  const ReportDoc before = docOf(held);
  const ReportDoc after = docOf(paged);

  EXPECT_TRUE(after.sections()[0].opensBills());
  EXPECT_EQ(after.sections()[0].billIdAt(185), "b185");
  EXPECT_EQ(after.toCsv(), before.toCsv());
  const QByteArray pdf = timeless(before.toPdf(goldenShop()));
  counted.reads = 0;
  EXPECT_EQ(timeless(after.toPdf(goldenShop())), pdf);
  EXPECT_EQ(counted.reads, 4u) << "each page with rows once, for lay-out and painting alike";
  EXPECT_EQ(timeless(after.toPdfDocument(goldenShop()).render()), pdf);
  EXPECT_EQ(after.toXlsx(), before.toXlsx());
}

}  // namespace
}  // namespace morvane
