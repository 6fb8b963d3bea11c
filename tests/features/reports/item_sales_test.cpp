// The item-wise sales rows, the report built from them and its workbook as openpyxl reads it.
#include "features/reports/item_sales.h"

#include <gtest/gtest.h>

#include "data/repositories/reports/registers_fixture.h"
#include "features/reports/read_workbook.h"

namespace morvane::query_test {
namespace {

const AppLocalizations en = lookupAppLocalizations("en");

// One April sale of five lines and one purchase, over a catalogue with a product kept in boxes, a
// service that is never sold and a deleted item. The amounts are chosen so that ties, merging and
// unit conversion each change the expected order or figures.
class ItemSalesTest : public RegisterTest {
 protected:
  void SetUp() override {
    standardShop();
    Item box = itemRow("i-box", "Pens");
    box.baseUnit = "Box";
    // Twelve pieces to a box, in thousandths. The 30000 sold on l1 are 30 pieces, which makes 2.5
    // boxes.
    box.baseSizeMilli = 12000;
    put(db->items(), box);
    put(db->items(), itemRow("i-apple", "apple"));
    put(db->items(), itemRow("i-banana", "Banana"));
    Item service = itemRow("i-fix", "Repair");
    service.kind = "service";
    put(db->items(), service);
    Item gone = itemRow("i-gone", "Old stock");
    gone.deletedAt = DateTime(1'700'000'000);
    put(db->items(), gone);

    put(db->invoices(), invoiceRow("b1", "sale", 1, "2025-04-02", 0));
    line("l1", "b1", 1, "i-box", 30000, 60000);
    line("l2", "b1", 2, "i-apple", 2000, 10000);
    line("l3", "b1", 3, "i-banana", 1000, 10000);
    // Two lines without an item whose names differ in case alone. They must merge into one row
    // called Tea, with 1000 + 2000 = 3000 in quantity and 500 + 1000 = 1500 paise.
    line("l4", "b1", 4, std::nullopt, 1000, 500, "Tea");
    line("l5", "b1", 5, std::nullopt, 2000, 1000, "TEA");
    put(db->invoices(), invoiceRow("p1", "purchase", 2, "2025-04-01", 0));
    // Bought, not sold: it must stay out of apple's sales and count towards the purchases figure
    // alone, as 200.00.
    line("l6", "p1", 1, "i-apple", 5000, 20000);
  }

  void line(const std::string& id, const std::string& bill, std::int64_t position,
            std::optional<std::string> item, std::int64_t qtyMilli, std::int64_t taxable,
            const std::string& name = "") {
    InvoiceLine l = lineRow(id, bill, position, std::move(item), qtyMilli);
    if (!name.empty()) l.name = name;
    l.taxablePaise = taxable;
    // A flat tenth as tax, so figures with GST are easy to follow: 600.00 of pens becomes 660.00.
    l.igstPaise = taxable / 10;
    put(db->invoiceLines(), l);
  }

  // An empty sort gives the order by name. reportsRight is left at its default, and a test that
  // needs the right sets it itself.
  ReportParams params(std::set<std::string> ticks, std::string sort = "") {
    ReportParams p;
    p.range = {"2025-04-01", "2025-04-30"};
    p.periodLabel = "April";
    p.ticks = std::move(ticks);
    p.sort = std::move(sort);
    return p;
  }

  // Points into the given vector, so the vector must be held in a variable for as long as the row
  // is used. Gives null when no row has that name.
  static const ItemSalesRow* rowNamed(const std::vector<ItemSalesRow>& rows,
                                      const std::string& name) {
    for (const auto& r : rows)
      if (r.name == name) return &r;
    return nullptr;
  }
};

TEST_F(ItemSalesTest, RowsUnitsMergingAndUnsold) {
  const auto rows = itemSalesRows(reports, params({}));
  std::vector<std::string> names;
  for (const auto& r : rows) names.push_back(r.name);
  EXPECT_EQ(names, (std::vector<std::string>{"apple", "Banana", "Pens", "Tea"}));
  const ItemSalesRow* pens = rowNamed(rows, "Pens");
  ASSERT_NE(pens, nullptr);
  EXPECT_EQ(pens->unit, "Box");
  // 30000 thousandths of a piece at 12000 to the box give 2500 thousandths of a box;
  // sales.qtyMilli itself stays in pieces.
  EXPECT_EQ(pens->inBase(pens->sales.qtyMilli), 2500);
  const ItemSalesRow* tea = rowNamed(rows, "Tea");
  ASSERT_NE(tea, nullptr);
  EXPECT_EQ(tea->sales.qtyMilli, 3000);
  EXPECT_EQ(tea->sales.taxablePaise, 1500);

  // The tick adds products without a sale, services among them, but a deleted item stays out.
  const auto unsold = itemSalesRows(reports, params({"unsold"}));
  EXPECT_NE(rowNamed(unsold, "Repair"), nullptr);
  EXPECT_EQ(rowNamed(unsold, "Old stock"), nullptr);
  EXPECT_EQ(rowNamed(unsold, "Repair")->sales.qtyMilli, 0);

  // Equal amounts: apple before Banana, by lower-cased name.
  const auto byAmount = itemSalesRows(reports, params({}, "amount"));
  ASSERT_EQ(byAmount.size(), 4u);
  EXPECT_EQ(byAmount[0].name, "Pens");
  EXPECT_EQ(byAmount[1].name, "apple");
  EXPECT_EQ(byAmount[2].name, "Banana");
  // By quantity in each row's unit: 2.5 boxes of pens come after 3 of tea.
  std::vector<std::string> byQty;
  // The raw quantity of pens, 30 pieces, would put them first; as 2.5 boxes they fall between 3 of
  // tea and 2 of apple.
  for (const auto& r : itemSalesRows(reports, params({}, "qty"))) byQty.push_back(r.name);
  EXPECT_EQ(byQty, (std::vector<std::string>{"Tea", "Pens", "apple", "Banana"}));
}

TEST_F(ItemSalesTest, ReportCountsSoldProductsAndPurchasesNeedTheRight) {
  // Both ticks are set from the start, but purchases stay hidden until reportsRight is given: the
  // summary then grows from two figures to three and the table from six columns to nine.
  ReportParams p = params({"unsold", "purchases"});
  const ReportDoc without = buildItemSalesReport(reports, p, en);
  EXPECT_EQ(without.summary().size(), 2u);
  EXPECT_EQ(without.summary()[1].value.display(), "4");  // Repair is unsold
  EXPECT_EQ(without.sections()[0].headers.size(), 6u);
  for (const auto& row : without.sections()[0].rows)
    if (row[1].display() == "Repair") {
      // Nothing was sold, so the rate has no quantity to divide by and is written as zero.
      EXPECT_EQ(row[4].csv(), "0.00");
    }

  p.reportsRight = true;
  const ReportDoc with = buildItemSalesReport(reports, p, en);
  ASSERT_EQ(with.summary().size(), 3u);
  EXPECT_EQ(with.summary()[2].value.csv(), "200.00");
  EXPECT_EQ(with.sections()[0].headers.size(), 9u);
  // Pens: 600.00 over 2.5 Box.
  for (const auto& row : with.sections()[0].rows)
    if (row[1].display() == "Pens") {
      EXPECT_EQ(row[4].csv(), "240.00");
    }
}

TEST_F(ItemSalesTest, WorkbookReadsBack) {
  ReportParams p = params({"gst"}, "amount");
  p.filterLabel = "Bills only";
  const ExcelExport excel = itemSalesExcel();
  // The list picks the columns but does not order them: unit is named last yet lands in D, and
  // amount in F.
  const auto read = testing_tools::readWorkbook(
      excel.build(reports, p, {"sl", "item", "qty", "rate", "amount", "unit"}, "Asha Stores"));
  ASSERT_EQ(read.size(), 1u);
  const auto& sheet = read[0];
  // A copy that can be changed, for lookups with []. Such a lookup may add a missing key, so the
  // absence of G5 is tested with count instead.
  auto cells = sheet.cells;
  EXPECT_EQ(sheet.name, "Item Summary");
  EXPECT_EQ(cells["A1"], "Asha Stores");
  EXPECT_EQ(cells["A2"], "Sales Item Summary - 01/04/2025 To 30/04/2025");
  EXPECT_EQ(cells["A3"], "Only: Bills only");
  EXPECT_EQ(cells["D5"], "Unit");
  EXPECT_EQ(cells["F5"], "S.Amount (with GST)");
  EXPECT_EQ(cells.count("G5"), 0u);
  EXPECT_EQ(cells["B6"], "Pens");
  EXPECT_DOUBLE_EQ(cells["C6"].get<double>(), 2.5);
  EXPECT_DOUBLE_EQ(cells["F6"].get<double>(), 660.0);
  // The four products fill rows 6 to 9, and the total stands in row 11.
  EXPECT_EQ(cells["B11"], "Total");
  // With the gst tick each amount carries its tenth of tax: 600 + 60, twice 100 + 10, and 15 +
  // 1.50 for the merged tea, 896.50 in all.
  EXPECT_DOUBLE_EQ(cells["F11"].get<double>(), 660.0 + 110.0 + 110.0 + 16.5);
  EXPECT_EQ(sheet.widths, nlohmann::json::parse(
                              R"({"A": 6.0, "B": 34.0, "C": 14.0, "D": 14.0, "E": 14.0,
                                     "F": 14.0})"));
}

}  // namespace
}  // namespace morvane::query_test
