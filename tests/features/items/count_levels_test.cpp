// The count levels of a product and MixedQty: spreading a stock over its fields, summing
// typed counts back, and the row of fields.
#include "features/items/count_levels.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "domain/units/rule_argument_error.h"
#include "features/items/mixed_qty.h"
#include "features/items/mixed_qty_row.h"

namespace morvane {
namespace {

using Levels = std::vector<CountLevel>;

// Expected levels are compared as a whole list, so their order counts too: it runs from the
// largest size down. Sizes are in thousandths of the stock unit, so a box of 24 pcs is 24000 and a
// carton of 10 boxes comes to 10000 × 24000 / 1000 = 240000.
TEST(CountLevelsOf, AddsEverydayUnitsShopConversionsAndTheShopsLargerUnits) {
  struct Case {
    const char* name;
    Levels own;
    std::string stock;
    std::vector<UnitConversionRule> conversions;
    std::vector<ShopUnit> units;
    Levels expected;
  };
  // The tray row holds four rules at once. dz and the shop's Dozen both come to 12000 and lose to
  // tray, which is listed before them; PCS differs from the product's pcs only in case, so it
  // counts as the same unit; crate hangs on kg, which this product does not have.
  const Case cases[] = {
      {"pcs alone", {{"pcs", 1000}}, "pcs", {}, {}, {{"pcs", 1000}}},
      {"kg gets g", {{"kg", 1000}}, "kg", {}, {}, {{"kg", 1000}, {"g", 1}}},
      {"m gets cm", {{"m", 1000}}, "m", {}, {}, {{"m", 1000}, {"cm", 10}}},
      {"a box conversion and a shop dozen",
       {{"pcs", 1000}},
       "pcs",
       {{"box", "pcs", 24000}},
       {{"Dozen", "dz"}},
       {{"box", 24000}, {"dozen", 12000}, {"pcs", 1000}}},
      {"nos shares the key of pcs",
       {{"nos", 1000}},
       "nos",
       {},
       {{"Dz", "dz"}},
       {{"dozen", 12000}, {"nos", 1000}}},
      {"a carton onto the product's own box",
       {{"box", 24000}, {"pcs", 1000}},
       "pcs",
       {{"carton", "box", 10000}},
       {},
       {{"carton", 240000}, {"box", 24000}, {"pcs", 1000}}},
      {"the first of a size wins; an own unit's key is not added again",
       {{"pcs", 1000}},
       "pcs",
       {{"tray", "pcs", 12000}, {"dz", "PCS", 12000}, {"PCS", "pcs", 5000}, {"crate", "kg", 5000}},
       {{"Dozen", "dozen"}},
       {{"tray", 12000}, {"pcs", 1000}}},
      {"a conversion onto an everyday level is not followed",
       {{"kg", 1000}},
       "kg",
       {{"pinch", "g", 2000}},
       {},
       {{"kg", 1000}, {"g", 1}}},
      {"sizes of 0 and beyond the largest unit are left out",
       {{"pcs", 1000}},
       "pcs",
       {{"none", "pcs", 0}, {"huge", "pcs", 2'000'000'000'000}},
       {},
       {{"pcs", 1000}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(countLevelsOf(c.own, c.stock, c.conversions, c.units), c.expected) << c.name;
}

// Here the own levels are not handed over: box at 24000 and pcs at 1000 must be worked out from
// baseUnit, baseSizeMilli and unit before the carton can be put on top of the box.
TEST(CountLevels, TakesTheItemsOwnUnitsAsItsLinesListThem) {
  Item item;
  item.kind = "product";
  item.unit = "pcs";
  item.baseUnit = "box";
  item.baseSizeMilli = 24000;
  const ProductSettings settings({}, {}, {}, {{"carton", "box", 10000}}, 30);
  EXPECT_EQ(countLevels(item, settings.conversions(), settings.units()),
            (Levels{{"carton", 240000}, {"box", 24000}, {"pcs", 1000}}));
}

// Whole counts go to the larger levels and the last one takes the rest with its fraction: 26500
// holds 2 boxes of 12000, and the 2500 left over is 2.5 pcs. A count of zero is an empty text, not
// "0", and a stock of zero or below leaves the fields empty. A lone box of 3000 shows 1000 as
// 0.333, with three decimals at most.
TEST(MixedQty, SpreadsAStockGreedilyOverItsLevels) {
  struct Case {
    Levels levels;
    std::int64_t initial;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {{{"box", 12000}, {"pcs", 1000}}, 26500, {"2", "2.5"}},
      {{{"kg", 1000}, {"g", 1}}, 2500, {"2", "500"}},
      {{{"box", 12000}, {"pcs", 1000}}, 24000, {"2", ""}},
      {{{"box", 12000}, {"pcs", 1000}}, 0, {"", ""}},
      {{{"box", 12000}, {"pcs", 1000}}, -5000, {"", ""}},
      {{{"box", 3000}}, 1000, {"0.333"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MixedQty(c.levels, c.initial).texts(), c.texts) << c.initial;
}

TEST(MixedQty, SumsTypedCountsOrGivesNoneForTextThatIsNoQuantity) {
  struct Case {
    std::vector<std::string> texts;
    std::optional<std::int64_t> milli;
  };
  const Levels levels{{"kg", 1000}, {"g", 1}};
  const Case cases[] = {
      {{"2", "250"}, 2250}, {{"", "  "}, 0},   {{" 1.5 ", ""}, 1500},
      {{"", "0.5"}, 1},     {{"1,5", ""}, {}}, {{"-1", ""}, {}},
      {{"1.0005", ""}, {}}, {{"2", "x"}, {}},  {{"1234567890", ""}, {}},
  };
  for (const auto& c : cases) {
    MixedQty qty(levels);
    qty.setText(0, c.texts[0]);
    qty.setText(1, c.texts[1]);
    EXPECT_EQ(qty.stockMilli(), c.milli) << c.texts[0] << "|" << c.texts[1];
  }
}

// Nine digits still read as a quantity, where the ten in the table above do not, so this input
// gets past the text check and fails in the conversion. Callers therefore have two outcomes to
// handle: no value for bad text, and an exception for a count out of range.
TEST(MixedQty, ACountTooLargeForItsUnitFailsWithTheConversionsError) {
  MixedQty qty({{"carton", 1'000'000'000}, {"pcs", 1000}});
  qty.setText(0, "999999999");
  qty.setText(1, "1");
  try {
    qty.stockMilli();
    FAIL() << "expected the conversion's range error";
  } catch (const RuleArgumentError& e) {
    EXPECT_EQ(e.argumentName(), "qtyMilli");
    EXPECT_EQ(e.reason(), "too large for this unit");
  }
}

// The row writes into the quantity it was given, so qty is declared first and outlives it. Each
// field is found by its object name, the prefix and the unit joined by a hyphen.
TEST(MixedQtyRow, KeysEachFieldByPrefixAndUnitAndWritesIntoTheQuantity) {
  MixedQty qty({{"box", 12000}, {"pcs", 1000}}, 26500);
  MixedQtyRow row(qty, QStringLiteral("adjust-qty"));
  auto* box = row.findChild<QLineEdit*>("adjust-qty-box");
  auto* pcs = row.findChild<QLineEdit*>("adjust-qty-pcs");
  ASSERT_TRUE(box && pcs);
  EXPECT_EQ(box->text(), "2");
  EXPECT_EQ(pcs->text(), "2.5");
  // setText from code emits textChanged but not textEdited, so the row has to follow the former
  // for these values to arrive: 1 × 12000 + 3 × 1000 = 15000.
  box->setText("1");
  pcs->setText("3");
  EXPECT_EQ(qty.stockMilli(), 15000);
}

}  // namespace
}  // namespace morvane
