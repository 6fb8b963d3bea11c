// The printed item table: which columns print, which move under the item name on a narrow
// page, and the texts of cells and of the lines under a line.
#include <gtest/gtest.h>

#include "core/errors/morvane_error.h"
#include "features/sharing/bill/bill_facts.h"
#include "features/sharing/bill/bill_fixture.h"

namespace morvane {
namespace {

using bill_fixture::line;
using bill_fixture::sale;

// Checks the item table in the order a bill builds it: columns() gives the full list,
// printColumns() keeps those that print on this bill, and tableLayout() splits them between the
// table and the lines under the item name. cell() then gives the text for one column and line, and
// extrasFor() the texts below the name. Columns are compared by key, in order. The shop's item
// settings, the print setup and the lines' own values each have a say in what prints.
std::vector<std::string> keysOf(const std::vector<TableColumn>& columns) {
  std::vector<std::string> keys;
  for (const TableColumn& column : columns) keys.push_back(column.key);
  return keys;
}

// Leaves the third field unset, so no value is given there for the column.
TableColumn col(const std::string& key) { return TableColumn{key, true, std::nullopt}; }

bool has(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

TEST(BillTable, WithoutASavedListEmptyColumnsAreLeftOut) {
  BillFactsInput in = sale();
  in.shop.itemSettings = R"({"batches":true})";
  PrintSetup setup;
  setup.regular.show = ShowSwitches().with("batch", true);
  // Batches are on in the shop and in the print setup, but no line has one, so the column would be
  // blank from top to bottom.
  EXPECT_FALSE(has(keysOf(BillFacts(in, false, setup).printColumns()), "batch"));
  // Feeding the computed list back as a saved one turns it into an explicit choice, and an empty
  // column is then kept with blank cells.
  setup.columns = BillFacts(in, false, setup).columns();  // the list saved once
  const BillFacts saved(in, false, setup);
  const auto keys = keysOf(saved.printColumns());
  EXPECT_TRUE(has(keys, "batch"));
  EXPECT_EQ(saved.cell("batch", saved.goods()[0], 0), "");
}

TEST(BillTable, ShopsWithoutGstNeverPrintTheGstColumns) {
  BillFactsInput in = sale("none");
  PrintSetup setup;
  // The list asks for both GST columns by name, so the shop's mode has to overrule a saved choice.
  setup.columns = std::vector<TableColumn>{col("name"), col("gst_pct"), col("gst_amt"),
                                           col("qty"),  col("price"),   col("amount")};
  const auto keys = keysOf(BillFacts(in, false, setup).printColumns());
  EXPECT_FALSE(has(keys, "gst_pct"));
  EXPECT_FALSE(has(keys, "gst_amt"));
  // The same setup on a regular shop keeps the column, which proves that the list wasn't what
  // removed it.
  EXPECT_TRUE(has(keysOf(BillFacts(sale(), false, setup).printColumns()), "gst_pct"));
}

TEST(BillTable, ANarrowPageMovesDetailColumnsFromTheRight) {
  BillFactsInput in = sale();
  in.shop.itemSettings = R"({"batches":true,"serials":true,"description":true})";
  PrintSetup setup;
  std::vector<TableColumn> all;
  for (const char* key :
       {"sno", "name", "code", "hsn", "batch", "expiry", "mfg", "model_no", "brand", "serials",
        "description", "source_no", "qty", "unit", "price", "gst_pct", "gst_amt", "amount"}) {
    all.push_back(col(key));
  }
  // Being a saved list, it keeps all 18 columns although most have no values here.
  setup.columns = all;
  // Room for 10 of 18 means 8 must go. They are taken from source_no leftwards to batch, so code
  // and hsn, further left, stay in the table; quantity, price, tax and amount are passed over.
  const TableLayout layout = BillFacts(in, false, setup).tableLayout(false, 10);
  EXPECT_EQ(keysOf(layout.main),
            (std::vector<std::string>{"sno", "name", "code", "hsn", "qty", "unit", "price",
                                      "gst_pct", "gst_amt", "amount"}));
  // Moved columns keep their order in the table, not the order in which they were taken out.
  EXPECT_EQ(keysOf(layout.moved),
            (std::vector<std::string>{"batch", "expiry", "mfg", "model_no", "brand", "serials",
                                      "description", "source_no"}));
  // There is room for everything this time, so batch stays; hsn leaves the table because of the
  // first argument, not for lack of space.
  const TableLayout wide = BillFacts(in, false, setup).tableLayout(true, 30);
  EXPECT_FALSE(has(keysOf(wide.main), "hsn"));
  EXPECT_TRUE(has(keysOf(wide.main), "batch"));
}

TEST(BillTable, CellTexts) {
  BillFactsInput in = sale();
  in.barcodes = {{"item-1", "8901234567890"}};
  // Sold as 2 units but shown as 12 pieces each, so the quantity prints as 24 pc. The price stays
  // per pcs, the line's own unit, and says so.
  auto boxed =
      line("l1", "Soap", 2000, 200, 0,
           R"({"shown_per":12,"shown_unit":"pc","expiry_on":"2026-03-31","mfg_on":"2025"})");
  // Matches the key in the barcodes above, which is how the code cell finds its text.
  boxed.itemId = "item-1";
  // 50 paise off 400 is 12.5%. It is set after the line was worked out, so the taxable value
  // remains 4.00.
  boxed.discountPaise = 50;
  in.lines = {boxed};
  const BillFacts facts(in, false);
  const InvoiceLine& l = facts.goods()[0];
  struct Case {
    const char* key;
    std::string text;
  };
  // Blank cells have several causes here: a manufacturing date of just a year, a tax rate of 0, no
  // MRP on the line, and a key that names no column. None of them is an error.
  const std::vector<Case> cases = {
      {"sno", "1"},
      {"code", "8901234567890"},
      {"qty", "24"},
      {"unit", "pc"},
      {"price", "2.00 /pcs"},
      {"discount", "0.50"},
      {"discount_pct", "12.5%"},
      {"expiry", "03/26"},
      {"mfg", ""},
      {"gst_pct", ""},
      {"gst_amt", ""},
      {"taxable", "4.00"},
      {"mrp", ""},
      {"nothing", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(facts.cell(c.key, l, 0), c.text) << c.key;
  EXPECT_EQ(facts.qty(l), "24 pc");
  EXPECT_EQ(facts.cell("gst_pct", facts.detail().lines[0], 0), "");
  EXPECT_EQ(BillFacts(sale(), false).cell("gst_pct", sale().lines[1], 1), "18%");
}

TEST(BillTable, SoldQuantityOutsideTheSafeRangeFailsAsAnOverflow) {
  BillFactsInput in = sale();
  // 2 units of 5 x 10^15 pieces make 10^16, or 10^19 in thousandths, while a signed 64-bit integer
  // ends near 9.2 x 10^18.
  const auto huge =
      line("l1", "Soap", 2000, 200, 0, R"({"shown_per":5000000000000000,"shown_unit":"pc"})");
  in.lines = {huge};
  // Building the facts doesn't fail; the error comes only when the quantity is asked for.
  const BillFacts facts(in, false);
  EXPECT_THROW(facts.sold(facts.goods()[0]), IntegerOverflow);
}

TEST(BillTable, LinesUnderTheItemName) {
  BillFactsInput in = sale();
  // Twelve months from the bill date of 1 April 2025 end on the day before the anniversary,
  // 31/03/2026.
  auto phone = line("l1", "Phone", 1000, 1000000, 0, R"({"warranty_months":12})");
  phone.serials = R"(["490154203237518"])";
  auto mixed = line("l2", "Phone", 1000, 1000000);
  // One short serial among them is enough for the whole line to print as S/N instead of IMEI.
  mixed.serials = R"(["490154203237518","12345"])";
  in.lines = {phone, mixed};
  const std::vector<TableColumn> serialColumn = {col("serials")};
  const BillFacts facts(in, false);
  EXPECT_EQ(facts.extrasFor(phone, 0, serialColumn),
            (std::vector<std::string>{"IMEI 490154203237518", "Warranty till 31/03/2026"}));
  EXPECT_EQ(facts.extrasFor(mixed, 1, serialColumn),
            (std::vector<std::string>{"S/N 490154203237518, 12345"}));
  // A quotation sells nothing yet, so the warranty line goes while the serial stays.
  in.invoice.type = "quotation";
  EXPECT_EQ(BillFacts(in, false).extrasFor(phone, 0, serialColumn),
            (std::vector<std::string>{"IMEI 490154203237518"}));
}

TEST(BillTable, RenamedCustomFieldValuesPrintUnderTheName) {
  BillFactsInput in = sale();
  in.shop.itemSettings = R"({"custom_fields":true})";
  // The second field has no name, so field_2 is dropped from the printed columns even though the
  // list below asks for it.
  in.shop.itemCustomFields = R"([{"name":"Colour","on":true,"print":true},{"name":"","on":true}])";
  // The line keeps the field names it was saved with. Size no longer matches a field of the shop,
  // so its value has no column to go to.
  in.lines = {line("l1", "Shirt", 1000, 50000, 0,
                   R"({"fields":[{"name":"Colour","value":"Red"},{"name":"Size","value":"XL"}]})")};
  PrintSetup setup;
  setup.columns = std::vector<TableColumn>{col("name"), col("field_1"), col("field_2"),
                                           col("qty"),  col("price"),   col("amount")};
  const BillFacts facts(in, false, setup);
  const auto keys = keysOf(facts.printColumns());
  EXPECT_TRUE(has(keys, "field_1"));
  EXPECT_FALSE(has(keys, "field_2"));
  EXPECT_EQ(facts.heading(col("field_1")), "Colour");
  EXPECT_EQ(facts.cell("field_1", facts.goods()[0], 0), "Red");
  // Colour isn't repeated here, as it already has a column.
  EXPECT_EQ(facts.extrasFor(facts.goods()[0], 0, {}), (std::vector<std::string>{"Size: XL"}));
}

TEST(BillTable, TotalsAndCases) {
  BillFactsInput in = sale();
  in.lines[0].itemId = "rice";
  in.lines[0].unitSizeMilli = 1000;
  // Only the quantity changes; the line's stored total stays, and the amount column adds up stored
  // totals.
  in.lines[0].qtyMilli = 25000;
  in.caseSizes = {{"rice", 12000}};
  const BillFacts facts(in, false);
  EXPECT_EQ(facts.columnTotal("qty"), "26");
  EXPECT_EQ(facts.columnTotal("amount"),
            facts.money().plain(in.lines[0].totalPaise + in.lines[1].totalPaise));
  // No value at all, rather than an empty text or zero, marks a column that can't be added up.
  EXPECT_EQ(facts.columnTotal("name"), std::nullopt);
  // 25 in cases of 12 makes 2 full cases, with 1 left over, given in thousandths.
  EXPECT_EQ(facts.casesAndEach(in.lines[0]), (std::pair<std::int64_t, std::int64_t>{2, 1000}));
  // No case size is known for the soap, so its whole quantity counts as loose.
  EXPECT_EQ(facts.casesAndEach(in.lines[1]), (std::pair<std::int64_t, std::int64_t>{0, 1000}));
}

}  // namespace
}  // namespace morvane
