/*
 * Pins down how the columns of a printed item table are chosen, ordered, grouped and headed. The
 * resolve cases run from no saved list, where the defaults follow the show switches and the
 * product settings, to partial lists that are filled up from the standard order. Resolved columns
 * are reduced to their keys, so that order and on-state can be compared as plain string lists. The
 * later cases cover the helpers around that choice: pairing neighbours, headings, locked and
 * recorded columns, and the JSON form of a single column.
 */
#include "domain/printing/table_columns.h"

#include <gtest/gtest.h>

#include "domain/products/product_settings.h"
#include "domain/units/json_shape_error.h"

namespace morvane {
namespace {

using Keys = std::vector<std::string>;

// Keeps the order of the columns; onlyOn leaves out those that are off, so a test can check
// position and on-state separately.
Keys keysOf(const std::vector<TableColumn>& columns, bool onlyOn = false) {
  Keys keys;
  for (const auto& c : columns) {
    if (!onlyOn || c.on) keys.push_back(c.key);
  }
  return keys;
}

// Takes the switches first, the reverse of fromJson, whose first argument is the custom field
// list. A null fields pointer has to become nullopt here, because a string_view must not be built
// from a null pointer.
ProductSettings products(const char* switches, const char* fields = nullptr) {
  return ProductSettings::fromJson(fields ? std::optional<std::string_view>(fields) : std::nullopt,
                                   switches);
}

TEST(TableColumns, KeySetsHoldThirtyKeys) {
  EXPECT_EQ(TableColumns::all().size(), 30u);
  Keys sortedAll = TableColumns::all();
  Keys sortedStandard = TableColumns::standardOrder();
  // The two lists may differ in order, so copies are sorted before comparing. A key added to one
  // of them has to be added to the other as well.
  std::sort(sortedAll.begin(), sortedAll.end());
  std::sort(sortedStandard.begin(), sortedStandard.end());
  EXPECT_EQ(sortedAll, sortedStandard);
  // Custom field keys end at field_6, in step with the six slots that ProductSettings reads.
  EXPECT_TRUE(TableColumns::isKey("field_6"));
  EXPECT_FALSE(TableColumns::isKey("field_7"));
}

TEST(TableColumns, DefaultChoiceTurnsOnFifteenColumns) {
  // All thirty columns come back, in standard order; the on flag and not presence in the list
  // decides what is printed.
  const auto columns = TableColumns::resolve(std::nullopt, ShowSwitches(), ProductSettings());
  EXPECT_EQ(keysOf(columns), TableColumns::standardOrder());
  EXPECT_EQ(keysOf(columns, true),
            (Keys{"sno", "name", "hsn", "batch", "expiry", "model_no", "serials", "qty", "unit",
                  "price", "discount_pct", "discount", "gst_pct", "gst_amt", "amount"}));
  // An empty saved list counts as none.
  EXPECT_EQ(TableColumns::resolve(std::vector<TableColumn>{}, ShowSwitches(), ProductSettings()),
            columns);
}

TEST(TableColumns, DefaultChoiceFollowsShowSwitchesAndProductSwitches) {
  const ShowSwitches show = ShowSwitches().with("gst", false).with("sno", false);
  // Both fields are on, but Size is not set to print, so the default turns on field_1 and leaves
  // field_2 off.
  const ProductSettings settings = products(
      R"({"mrp_on_bills":true,"description_on_bills":true,"custom_fields":true})",
      R"([{"name":"Colour","on":true,"print":true},{"name":"Size","on":true,"print":false}])");
  const Keys on = keysOf(TableColumns::resolve(std::nullopt, show, settings), true);
  const auto has = [&on](const char* key) {
    return std::find(on.begin(), on.end(), key) != on.end();
  };
  // The single gst switch governs both tax columns, the percentage and the amount.
  EXPECT_FALSE(has("gst_pct"));
  EXPECT_FALSE(has("gst_amt"));
  EXPECT_FALSE(has("sno"));
  EXPECT_TRUE(has("mrp"));
  EXPECT_TRUE(has("description"));
  EXPECT_TRUE(has("field_1"));
  EXPECT_FALSE(has("field_2"));
  // The column's own flag is off in both calls, yet the tax column shows when the second argument
  // is true.
  EXPECT_TRUE(TableColumns::shows({"gst_pct", false, std::nullopt}, true));
  EXPECT_FALSE(TableColumns::shows({"gst_pct", false, std::nullopt}, false));

  // mrp_on_bills is still true in these settings; the show switch alone is enough to keep mrp off.
  const Keys noMrp = keysOf(
      TableColumns::resolve(std::nullopt, ShowSwitches().with("mrp", false), settings), true);
  EXPECT_EQ(std::count(noMrp.begin(), noMrp.end(), "mrp"), 0);
}

TEST(TableColumns, SavedListsAreCompletedNextToTheirStandardPredecessor) {
  const ProductSettings none;
  // One saved entry still resolves to all thirty columns. The ones filled in are off, so amount
  // stays the sole printed column and keeps its own label.
  const auto amountOnly = TableColumns::resolve(std::vector<TableColumn>{{"amount", true, "Total"}},
                                                ShowSwitches(), none);
  EXPECT_EQ(keysOf(amountOnly), TableColumns::standardOrder());
  EXPECT_EQ(amountOnly.back(), (TableColumn{"amount", true, "Total"}));
  EXPECT_EQ(keysOf(amountOnly, true), Keys{"amount"});

  // "amount" moved to the front stays there; a key added later ("final_price") follows its
  // nearest standard predecessor that the list holds.
  std::vector<TableColumn> moved;
  // The list holds each standard key except final_price, which leaves that one key for resolve to
  // place.
  moved.push_back({"amount", true, std::nullopt});
  for (const auto& key : TableColumns::standardOrder()) {
    if (key != "amount" && key != "final_price") moved.push_back({key, true, std::nullopt});
  }
  const Keys movedKeys = keysOf(TableColumns::resolve(moved, ShowSwitches(), none));
  EXPECT_EQ(movedKeys.front(), "amount");
  const auto gstAmt = std::find(movedKeys.begin(), movedKeys.end(), "gst_amt");
  // Ends the test before the dereference below when gst_amt is the last key.
  ASSERT_NE(gstAmt + 1, movedKeys.end());
  EXPECT_EQ(*(gstAmt + 1), "final_price");

  // sno has no saved key before it in the standard order, so it goes to the front. The keys from
  // unit to amount gather behind qty and those from code to mrp behind name, each run in standard
  // order, although the saved list has qty before name.
  const Keys qtyName = keysOf(TableColumns::resolve(
      std::vector<TableColumn>{{"qty", true, std::nullopt}, {"name", true, std::nullopt}},
      ShowSwitches(), none));
  EXPECT_EQ(qtyName, (Keys{"sno",
                           "qty",
                           "unit",
                           "price",
                           "discount_pct",
                           "discount",
                           "price_before_tax",
                           "taxable",
                           "gst_pct",
                           "gst_amt",
                           "final_price",
                           "amount",
                           "name",
                           "code",
                           "hsn",
                           "batch",
                           "expiry",
                           "mfg",
                           "model_no",
                           "brand",
                           "serials",
                           "description",
                           "field_1",
                           "field_2",
                           "field_3",
                           "field_4",
                           "field_5",
                           "field_6",
                           "source_no",
                           "mrp"}));
}

TEST(TableColumns, GroupedJoinsOnlyAdjacentPartners) {
  // The second argument maps an item to its key; the items here are the keys themselves, so it
  // returns them unchanged.
  const auto run = [](Keys keys) {
    return TableColumns::grouped(keys, [](const std::string& k) { return k; });
  };
  // Either partner may come first, and the group keeps the order given.
  EXPECT_EQ(run({"gst_amt", "gst_pct", "amount"}),
            (std::vector<Keys>{{"gst_amt", "gst_pct"}, {"amount"}}));
  // Partners with another column between them are not brought together, since that would change
  // the chosen column order.
  EXPECT_EQ(run({"gst_pct", "amount", "gst_amt"}),
            (std::vector<Keys>{{"gst_pct"}, {"amount"}, {"gst_amt"}}));
  // A group closes once it holds both partners, so the second discount starts a new one.
  EXPECT_EQ(run({"discount_pct", "discount", "discount"}),
            (std::vector<Keys>{{"discount_pct", "discount"}, {"discount"}}));
  EXPECT_EQ(run({}), std::vector<Keys>{});
}

TEST(TableColumns, PrintedHeadings) {
  // Entry n - 1 names field_n. field_1 has an entry without a name and field_3 lies past the end
  // of the list; both fall back to the numbered heading.
  const std::vector<std::optional<std::string>> names = {std::nullopt, "Colour"};
  EXPECT_EQ(TableColumns::printedHeading("field_2", names), "Colour");
  EXPECT_EQ(TableColumns::printedHeading("field_1", names), "Field 1");
  EXPECT_EQ(TableColumns::printedHeading("field_3", names), "Field 3");
  EXPECT_EQ(TableColumns::printedHeading("sno", names), "#");
  EXPECT_EQ(TableColumns::printedHeading("price_before_tax", names), "Rate");
  EXPECT_EQ(TableColumns::printedHeading("source_no", names), "Challan / Order");
  // A key that is not a column is returned as its own heading instead of failing.
  EXPECT_EQ(TableColumns::printedHeading("weight", names), "weight");
}

TEST(TableColumns, LockedNeedsAndRecorded) {
  // unit is locked even when the flag is false, while hsn is locked only when it is true.
  EXPECT_TRUE(TableColumns::locked("unit", false));
  EXPECT_FALSE(TableColumns::locked("hsn", false));
  EXPECT_TRUE(TableColumns::locked("hsn", true));
  EXPECT_TRUE(TableColumns::isTaxPair("gst_amt"));
  EXPECT_FALSE(TableColumns::isTaxPair("discount"));
  // The result is the name of the product switch that the column depends on; nullopt, as for qty,
  // means that there is none.
  EXPECT_EQ(TableColumns::needs("mfg"), "batches");
  EXPECT_EQ(TableColumns::needs("model_no"), "serials");
  EXPECT_EQ(TableColumns::needs("field_4"), "custom_fields");
  EXPECT_EQ(TableColumns::needs("qty"), std::nullopt);

  // The three fields differ in one point each: Colour is named and on, the second has a blank
  // name, and Size is off. The serials switch is not set at all, which counts as off.
  const ProductSettings settings = products(
      R"({"batches":true,"custom_fields":true})",
      R"([{"name":"Colour","on":true},{"name":"  ","on":true},{"name":"Size","on":false}])");
  EXPECT_TRUE(TableColumns::recorded("expiry", settings));
  EXPECT_FALSE(TableColumns::recorded("serials", settings));
  EXPECT_TRUE(TableColumns::recorded("code", settings));
  EXPECT_TRUE(TableColumns::recorded("field_1", settings));
  EXPECT_FALSE(TableColumns::recorded("field_2", settings));
  EXPECT_FALSE(TableColumns::recorded("field_3", settings));
  // With the custom_fields switch off, a named field that is on is still not recorded.
  EXPECT_FALSE(TableColumns::recorded(
      "field_1", products(R"({"custom_fields":false})", R"([{"name":"Colour","on":true}])")));
}

TEST(TableColumns, FieldNamesOf) {
  // The result has one entry per array element, with nullopt for a blank or missing name, so
  // positions still match the field numbers. Dropping the gaps would turn Size from field_4 into
  // field_2.
  EXPECT_EQ(
      TableColumns::fieldNamesOf(
          R"([{"name":" Colour "},{"name":"  "},{"on":true},{"name":"Size"}])"),
      (std::vector<std::optional<std::string>>{"Colour", std::nullopt, std::nullopt, "Size"}));
  // No stored text is a normal case and gives an empty list. Text that is not JSON throws the
  // parser's own error, and JSON of another shape throws JsonShapeError.
  EXPECT_TRUE(TableColumns::fieldNamesOf(std::nullopt).empty());
  EXPECT_THROW(TableColumns::fieldNamesOf("nope"), nlohmann::json::parse_error);
  EXPECT_THROW(TableColumns::fieldNamesOf(R"({"name":"x"})"), JsonShapeError);
  EXPECT_THROW(TableColumns::fieldNamesOf(R"([{"name":1}])"), JsonShapeError);
}

TEST(TableColumn, JsonAndCopyWith) {
  // A missing on means true, and a label made of spaces counts as no label.
  EXPECT_EQ(TableColumn::fromJson(nlohmann::ordered_json::parse(R"({"key":"qty"})")),
            (TableColumn{"qty", true, std::nullopt}));
  EXPECT_EQ(TableColumn::fromJson(nlohmann::ordered_json::parse(R"({"key":"qty","label":"   "})")),
            (TableColumn{"qty", true, std::nullopt}));
  // A key that is unknown or not a string gives nullopt, whereas a wrong type in on or label
  // throws; the number 1 does not pass for true.
  EXPECT_EQ(TableColumn::fromJson(nlohmann::ordered_json::parse(R"({"key":"weight"})")),
            std::nullopt);
  EXPECT_EQ(TableColumn::fromJson(nlohmann::ordered_json::parse(R"({"key":3})")), std::nullopt);
  EXPECT_THROW(TableColumn::fromJson(nlohmann::ordered_json::parse(R"({"key":"qty","on":1})")),
               JsonShapeError);
  EXPECT_THROW(TableColumn::fromJson(nlohmann::ordered_json::parse(R"({"key":"qty","label":2})")),
               JsonShapeError);

  // The dump is compared as text, so the member order key, on, label matters. Labels are trimmed
  // on writing, and a blank one leaves the member out.
  EXPECT_EQ((TableColumn{"qty", false, " Pcs "}).toJson().dump(),
            R"({"key":"qty","on":false,"label":"Pcs"})");
  EXPECT_EQ((TableColumn{"qty", true, "  "}).toJson().dump(), R"({"key":"qty","on":true})");

  // A label that is not given means keep the old one, so removing it needs a flag of its own;
  // clearLabel wins when both are set.
  const TableColumn named{"qty", true, "Pcs"};
  EXPECT_EQ(named.copyWith({.label = "Nos", .clearLabel = true}).label, std::nullopt);
  EXPECT_EQ(named.copyWith({.label = "Nos"}).label, "Nos");
  EXPECT_EQ(named.copyWith({.on = false}), (TableColumn{"qty", false, "Pcs"}));
}

}  // namespace
}  // namespace morvane
