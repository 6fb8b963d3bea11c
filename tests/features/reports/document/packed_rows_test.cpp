// Packed rows give back every cell as it was added, and a document whose long table is
// packed writes the same files, byte for byte, as the document holding the same cells.
#include "features/reports/document/packed_rows.h"

#include <gtest/gtest.h>

#include <limits>

#include "features/reports/document/report_doc.h"
#include "features/reports/golden_files.h"

namespace morvane {
namespace {

using testing_tools::goldenShop;
using testing_tools::timeless;

// Each kind of cell with the values at its edges: empty, long (a length over one byte), not
// ASCII, negative and the ends of the integers, a percentage with and without a value.
std::vector<std::vector<Cell>> edgeRows() {
  const std::string longText(300, 'x');
  return {
      {TextCell{""}, CodeCell{"8901234567890"}, DateCell{"2025-04-01"}, NumberCell{0},
       QtyCell{-1250}, MoneyCell{std::numeric_limits<std::int64_t>::min()},
       PercentCell{std::nullopt}},
      {TextCell{longText + "₹ मीना"}, CodeCell{""}, DateCell{""},
       NumberCell{std::numeric_limits<std::int64_t>::max()}, QtyCell{0}, MoneyCell{-1},
       PercentCell{-250}},
      {},
      {MoneyCell{99}, TextCell{"=1+2, \"quoted\""}},
  };
}

std::string shape(const std::vector<Cell>& row) {
  std::string out;
  for (const Cell& cell : row) out += std::to_string(cell.kind().index()) + ":" + cell.csv() + "|";
  return out;
}

TEST(PackedRows, GiveBackEveryCellAndBillAsAdded) {
  PackedRows packed;
  const auto rows = edgeRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i % 2 == 0) {
      packed.add(rows[i], "bill-" + std::to_string(i) + std::string(200, 'z'));
    } else {
      packed.add(rows[i]);
    }
  }
  ASSERT_EQ(packed.size(), rows.size());
  // Read out of order, each more than once.
  for (const std::size_t i : {3u, 0u, 2u, 1u, 0u, 3u}) {
    SCOPED_TRACE(i);
    const std::vector<Cell> back = packed.row(i);
    ASSERT_EQ(back.size(), rows[i].size());
    EXPECT_EQ(shape(back), shape(rows[i]));
    for (std::size_t c = 0; c < back.size(); ++c) {
      EXPECT_EQ(back[c].display(), rows[i][c].display());
      EXPECT_EQ(back[c].numeric(), rows[i][c].numeric());
    }
    // Its CSV line, written from the packed bytes, is the cells' fields joined.
    std::string line = "x";
    packed.appendCsv(i, line);
    std::string fields = "x";
    for (std::size_t c = 0; c < rows[i].size(); ++c)
      fields += (c > 0 ? "," : "") + ReportDoc::csvQuote(rows[i][c].csv());
    EXPECT_EQ(line, fields);
    EXPECT_EQ(packed.billId(i),
              i % 2 == 0 ? "bill-" + std::to_string(i) + std::string(200, 'z') : std::string());
  }
  EXPECT_EQ(std::get<PercentCell>(packed.row(0)[6].kind()).value, std::nullopt);
  EXPECT_EQ(std::get<PercentCell>(packed.row(1)[6].kind()).value, -250);
}

TEST(PackedRows, APackedTableWritesTheFilesOfTheSameCellsHeld) {
  ReportSection held{"Bills", {"Date", "Bill", "Party", "Amount", "Margin"}};
  held.searchable = true;
  held.billIds = std::vector<std::string>{};
  auto packed = std::make_shared<PackedRows>();
  for (int i = 0; i < 140; ++i) {
    const std::vector<Cell> row = {
        DateCell{"2025-04-" + std::string(i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1)},
        CodeCell{"INV-" + std::to_string(i)},
        TextCell{i % 9 == 0 ? "=Party, \"" + std::to_string(i) + "\""
                            : "Party " + std::to_string(i)},
        MoneyCell{i % 4 == 0 ? -1250 * i : 99 * i},
        PercentCell{i % 3 == 0 ? std::nullopt : std::optional<std::int64_t>(15 * i)}};
    held.rows.push_back(row);
    held.billIds->push_back("b" + std::to_string(i));
    packed->add(row, "b" + std::to_string(i));
  }
  ReportSection kept = held;
  kept.rows.clear();
  kept.billIds.reset();
  kept.packed = packed;
  kept.packedBills = true;
  const ReportSection few{"By day", {"Date", "Total"}, {{DateCell{"2025-04-01"}, MoneyCell{5}}}};
  const auto docOf = [&](const ReportSection& bills) {
    return ReportDoc("Sales report", "April", {SummaryLine{"Total", MoneyCell{123}, true}},
                     {bills, few}, {"A note."});
  };
  const ReportDoc before = docOf(held);
  const ReportDoc after = docOf(kept);

  EXPECT_FALSE(after.isEmpty());
  EXPECT_EQ(after.sections()[0].rowCount(), 140u);
  EXPECT_TRUE(after.sections()[0].opensBills());
  EXPECT_EQ(after.sections()[0].billIdAt(139), "b139");
  EXPECT_EQ(after.toCsv(), before.toCsv());
  EXPECT_EQ(after.toXlsx(), before.toXlsx());
  const QByteArray pdf = timeless(before.toPdf(goldenShop()));
  EXPECT_EQ(timeless(after.toPdf(goldenShop())), pdf);
  EXPECT_EQ(timeless(after.toPdfDocument(goldenShop()).render()), pdf);

  WorkProgress progress;
  after.toCsv(&progress);
  EXPECT_EQ(progress.total(), 141u) << "every row of both tables";
  EXPECT_EQ(progress.done(), 141u);
}

}  // namespace
}  // namespace morvane
