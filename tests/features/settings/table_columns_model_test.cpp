// The rules of the item-table columns dialog and the column names of the bill tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/printing/print_setup.h"
#include "features/settings/table_columns_model.h"
#include "features/settings/table_columns_titles.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Runs the columns model and the title lookups without widgets. The tests build a list with col()
// and a shop with withSwitches(), change the model through move(), setOn() or setHeading(), and
// read it back in two ways: shownKeys() gives only the columns that show, while result() gives the
// whole list, with those that are off or not recorded in their places. The English texts are
// looked up once, before main() runs, and shared read-only.
const AppLocalizations en = lookupAppLocalizations("en");
using Names = std::vector<std::optional<std::string>>;

// Without a label the column has no heading of its own and falls back to the built-in one.
TableColumn col(std::string key, bool on = true, std::optional<std::string> label = {}) {
  return TableColumn{std::move(key), on, std::move(label)};
}

std::vector<std::string> keysOf(const std::vector<TableColumn>& columns) {
  std::vector<std::string> keys;
  for (const auto& c : columns) keys.push_back(c.key);
  return keys;
}

ProductSettings withSwitches(const char* switches, const char* fields = nullptr) {
  // A string_view must not be built from a null pointer, so a missing field list becomes an empty
  // optional first.
  return ProductSettings::fromJson(fields ? std::optional<std::string_view>(fields) : std::nullopt,
                                   switches);
}

TEST(TableColumnsModel, MovingAColumnLandsBeforeTheShownColumnThatFollowsIt) {
  // sno and hsn are off; hsn is free outside a GST shop.
  TableColumnsModel model(true,
                          {col("sno", false), col("name"), col("hsn", false), col("qty"),
                           col("unit"), col("price"), col("amount")},
                          {}, false, ProductSettings());
  // Places count the shown columns other than the moved one: name 0, qty 1, unit 2, price 3. Place
  // 0 is before name, so amount goes directly in front of name and behind sno, which is off.
  model.move("amount", 0);
  EXPECT_EQ(keysOf(model.result()),
            (std::vector<std::string>{"sno", "amount", "name", "hsn", "qty", "unit", "price"}));
  EXPECT_EQ(model.shownKeys(),
            (std::vector<std::string>{"amount", "name", "qty", "unit", "price"}));

  // To the end: directly after the last of the other shown columns.
  model.move("name", 4);
  // Without name the shown columns are amount, qty, unit and price, so place 4 is past the end and
  // name goes behind price. hsn, being off, is not counted and stays between amount and qty.
  EXPECT_EQ(keysOf(model.result()),
            (std::vector<std::string>{"sno", "amount", "hsn", "qty", "unit", "price", "name"}));
  // A column switched on again reappears where it stood.
  model.setOn("hsn", true);
  EXPECT_EQ(model.shownKeys(),
            (std::vector<std::string>{"amount", "hsn", "qty", "unit", "price", "name"}));
}

TEST(TableColumnsModel, AnUnnamedCustomFieldHasNoRowNoCellButStaysInTheResult) {
  const ProductSettings settings =
      withSwitches(R"({"custom_fields":true})", R"([{"name":"Colour","on":true},{},{"on":true}])");
  // field_3 is switched on in the settings but has no name there or in the names list, and that
  // alone keeps it out of sight.
  TableColumnsModel model(true, {col("name"), col("field_1"), col("field_3"), col("amount")},
                          Names{"Colour", std::nullopt, std::nullopt}, false, settings);
  EXPECT_EQ(model.rowsOf(ColumnGroup::more), (std::vector<std::string>{"field_1"}));
  EXPECT_EQ(model.shownKeys(), (std::vector<std::string>{"name", "field_1", "amount"}));
  EXPECT_EQ(model.heading(en, "field_1"), "Colour");
  // Dropping field_3 here would lose its flag and place as soon as the list is stored.
  EXPECT_EQ(keysOf(model.result()),
            (std::vector<std::string>{"name", "field_1", "field_3", "amount"}));
}

TEST(TableColumnsModel, ColumnsTheShopDoesNotRecordAreDisabledAndKeepTheirFlags) {
  TableColumnsModel model(true,
                          {col("name"), col("batch", true), col("expiry", false), col("amount")},
                          {}, false, withSwitches(R"({"batches":false})"));
  // batch is stored on and expiry off, yet both must look the same: the shop's switch decides, not
  // the flag.
  for (const std::string key : {"batch", "expiry"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(model.ticked(key));
    EXPECT_FALSE(model.tickEnabled(key));
    EXPECT_FALSE(model.headingEnabled(key));
    EXPECT_EQ(model.explanation(en, key),
              "Switch on \"Batch and expiry tracking\" in Product settings first");
  }
  // The model itself has to ignore this call, because the tick is locked; index 1 of the result
  // still says on afterwards.
  model.setOn("batch", false);
  EXPECT_EQ(model.shownKeys(), (std::vector<std::string>{"name", "amount"}));
  EXPECT_EQ(model.result()[1], col("batch", true));
  EXPECT_EQ(model.result()[2], col("expiry", false));

  // A column that is off but recorded can be ticked, so the lock comes from the shop's switch and
  // not from the flag.
  TableColumnsModel recording(true, {col("batch", false)}, {}, false,
                              withSwitches(R"({"batches":true})"));
  EXPECT_TRUE(recording.tickEnabled("batch"));
  EXPECT_EQ(recording.explanation(en, "batch"), std::nullopt);
}

TEST(TableColumnsModel, TaxColumnsAreLockedOnlyInAGstShop) {
  const std::vector<TableColumn> columns = {col("name"), col("hsn", false), col("gst_pct", false),
                                            col("gst_amt", false), col("amount")};
  // The fourth argument makes the shop a GST shop. The three tax columns are stored off, so the
  // first model must show them as ticked against their flags.
  TableColumnsModel gst(true, columns, {}, true, ProductSettings());
  TableColumnsModel plain(true, columns, {}, false, ProductSettings());
  for (const std::string key : {"hsn", "gst_pct", "gst_amt"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(gst.ticked(key));
    EXPECT_FALSE(gst.tickEnabled(key));
    EXPECT_EQ(gst.explanation(en, key), "Needed on a GST bill");
    EXPECT_FALSE(plain.ticked(key));
    EXPECT_TRUE(plain.tickEnabled(key));
    EXPECT_EQ(plain.explanation(en, key), std::nullopt);
  }
  // name and amount plus the three forced tax columns make five, although only two are stored as
  // on.
  EXPECT_EQ(gst.shownKeys().size(), 5u);
  // qty is not in this list at all; the explanation goes by the key.
  EXPECT_EQ(plain.explanation(en, "qty"), "Always on");
  EXPECT_FALSE(plain.tickEnabled("name"));
}

TEST(TableColumnsModel, HeadingsAreTrimmedAndABlankOneIsNoLabel) {
  TableColumnsModel model(true, {col("name", true, "Item"), col("qty"), col("amount")}, {}, false,
                          ProductSettings());
  // headingText() gives the column's own label, while heading() gives the text to show, with the
  // built-in title when there is no label.
  EXPECT_EQ(model.headingText("name"), "Item");
  model.setHeading("name", "   ");
  model.setHeading("qty", "  Nos  ");
  EXPECT_EQ(model.heading(en, "name"), "Product name");
  EXPECT_EQ(model.heading(en, "qty"), "Nos");
  const auto result = model.result();
  // A blank heading must become no label, not an empty string, or the column would show without a
  // title instead of as "Product name".
  EXPECT_EQ(result[0].label, std::nullopt);
  EXPECT_EQ(result[1].label, "Nos");
}

TEST(TableColumnsModel, WithoutTheRightNothingChanges) {
  const std::vector<TableColumn> columns = {col("name"), col("hsn", false), col("amount")};
  TableColumnsModel model(false, columns, {}, false, ProductSettings());
  EXPECT_FALSE(model.tickEnabled("hsn"));
  EXPECT_FALSE(model.headingEnabled("hsn"));
  // The three calls below go straight to the model, past any disabled widget, so the model has to
  // refuse them itself.
  model.setOn("hsn", true);
  model.setHeading("name", "Item");
  model.move("amount", 0);
  EXPECT_EQ(model.result(), columns);
}

TEST(TableColumnsModel, SampleValues) {
  EXPECT_EQ(TableColumnsModel::sample(en, "name"), "Basmati Rice 5 kg");
  EXPECT_EQ(TableColumnsModel::sample(en, "discount_pct"), "4.76%");
  EXPECT_EQ(TableColumnsModel::sample(en, "field_4"), "\u2014");
  EXPECT_EQ(TableColumnsModel::sample(en, "amount"), "1,000.00");
}

TEST(ColumnNames, TitlesInEnglishAndHindi) {
  const AppLocalizations hi = lookupAppLocalizations("hi");
  // Entry 0 belongs to field_1. field_2 has an empty entry and field_6 lies past the end of the
  // list; both fall back to the numbered text.
  const Names names = {"Colour", std::nullopt};
  struct Case {
    const AppLocalizations& t;
    std::string key;
    std::string title;
  } cases[] = {
      {en, "field_1", "Colour"},
      {en, "field_2", "Your product field 2"},
      {en, "field_6", "Your product field 6"},
      {en, "sno", "#"},
      {hi, "sno", "#"},
      {hi, "hsn", "HSN / SAC"},
      {hi, "mrp", "MRP"},
      {hi, "gst_amt", "GST \u20B9"},
      {en, "name", "Product name"},
      {en, "code", "Product code (barcode)"},
      {en, "mfg", "Mfg. date"},
      {en, "source_no", "Challan / order no."},
      {en, "price_before_tax", "Price before tax / unit"},
      {en, "discount", "Discount \u20B9"},
      {en, "final_price", "Final price / unit"},
      {en, "amount", "Amount"},
      {en, "no_such_column", "Amount"},
  };
  // The last case pins down the fallback: an unknown key gets the title of amount instead of
  // failing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(columnTitle(c.t, c.key, names), c.title);
  }
}

// A heading differs from a title in two ways: the column's own label wins, as with "Off", and some
// built-in texts are shorter, so name gives "Product" here but "Product name" from columnTitle().
TEST(ColumnNames, HeadingsOfTheBillTables) {
  const AppLocalizations hi = lookupAppLocalizations("hi");
  struct Case {
    const AppLocalizations& t;
    TableColumn column;
    std::string heading;
  } cases[] = {
      {en, col("discount_pct", true, "Off"), "Off"},
      {en, col("discount_pct"), "Discount %"},
      {hi, col("discount_pct"), hi.discount() + " %"},
      {en, col("discount"), "Discount \u20B9"},
      {en, col("sno"), "#"},
      {en, col("name"), "Product"},
      {en, col("qty"), "Quantity"},
      {en, col("price"), "Price / unit"},
      {en, col("gst_pct"), "GST %"},
      {en, col("gst_amt"), "GST \u20B9"},
      {en, col("amount"), "Amount"},
      {en, col("taxable"), "Taxable amount"},
      {en, col("field_2"), "Your product field 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column.key);
    // The names list is empty, so field_2 gets its numbered text.
    EXPECT_EQ(columnHeading(c.t, c.column, {}), c.heading);
  }
}

}  // namespace
}  // namespace morvane
