// The units a row of a product can be sold in, what picking one does to the row, and
// the prices brought to a row's unit or to the product's base size.
#include "features/bill_page/unit_choices.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// A product priced per one unit, 5000 paise unless told otherwise, with no base unit. Tests that
// need a larger base size set baseUnit and baseSizeMilli on the result.
ItemStock product(const std::string& unit, std::int64_t salePaise = 5000) {
  ItemStock s;
  s.item.id = "rice";
  s.item.name = "Rice";
  s.item.unit = unit;
  s.item.kind = "product";
  s.item.salePricePaise = salePaise;
  s.item.priceIncludesTax = false;
  return s;
}

std::vector<std::string> labels(const std::vector<UnitChoice>& choices) {
  std::vector<std::string> out;
  for (const auto& c : choices) out.push_back(c.label);
  return out;
}

TEST(UnitChoices, AProductOffersItsUnitsAndTheirEverydayConversionsOnce) {
  // Sizes are in thousandths of the product's unit: 1000 is one kg and 100000 a quintal.
  const auto kg = UnitChoices::of(product("kg").item);
  EXPECT_EQ(labels(kg), (std::vector<std::string>{"kg", "g", "qtl"}));
  // Grams are only a way of showing the row: the size stays at one kg and the last 1000 says how
  // many grams make it. The quintal is a unit of its own with its own size.
  EXPECT_EQ(kg[1], (UnitChoice{"g", 1000, std::nullopt, 1000}));
  EXPECT_EQ(kg[2], (UnitChoice{"qtl", 100000, "qtl"}));
  // The id starts with s for a shown unit, followed by size, divisor and label, and with u for a
  // stored unit, followed by size and name. The product's own unit leaves the name blank.
  EXPECT_EQ(kg[1].id(), "s:1000:1000:g");
  EXPECT_EQ(kg[2].id(), "u:100000:qtl");
  EXPECT_EQ(kg[0].id(), "u:1000:");

  auto pieces = product("pcs");
  pieces.item.baseUnit = "doz";
  // The base size of 12 pieces matches the everyday dozen, so the dozen appears once, in front of
  // the piece.
  pieces.item.baseSizeMilli = 12000;
  EXPECT_EQ(labels(UnitChoices::of(pieces.item)), (std::vector<std::string>{"doz", "pcs"}))
      << "an own dozen unit is not offered again";
  EXPECT_EQ(labels(UnitChoices::of(product("box").item)), (std::vector<std::string>{"box"}));
}

TEST(UnitChoices, PickingAUnitReadsTheQuantityBoxInIt) {
  const auto rice = product("kg", 5000);
  const auto choices = UnitChoices::of(rice.item);
  const RowContext context;

  BillRow grams(rice);
  RowRules::choose(grams, rice, context);
  // The text is typed before the unit is picked, and pick() reads it in the new unit: 250 g over
  // 1000 g per kg is 0.25 kg, or 250 thousandths.
  grams.qtyCell = "250";
  ASSERT_TRUE(UnitChoices::pick(grams, choices, "s:1000:1000:g", context));
  EXPECT_EQ(grams.qtyMilli, 250) << "a quarter kg";
  EXPECT_EQ(grams.unitSizeMilli, 1000);
  EXPECT_EQ(grams.shownUnit, "g");
  EXPECT_EQ(grams.shownPer, 1000);
  EXPECT_EQ(UnitChoices::unitId(grams), "s:1000:1000:g");

  BillRow quintals(rice);
  RowRules::choose(quintals, rice, context);
  quintals.qtyCell = "2";
  ASSERT_TRUE(UnitChoices::pick(quintals, choices, "u:100000:qtl", context));
  EXPECT_EQ(quintals.qtyMilli, 2000);
  EXPECT_EQ(quintals.unitSizeMilli, 100000);
  EXPECT_EQ(quintals.unit, "qtl");
  EXPECT_EQ(quintals.shownUnit, std::nullopt);
  // 5000 per kg times 100 kg. This happens because the price was not marked as typed.
  EXPECT_EQ(quintals.pricePaise, 500000) << "repriced for a quintal";

  BillRow typed(rice);
  RowRules::choose(typed, rice, context);
  typed.pricePaise = 123400;
  typed.priceSet = true;
  typed.qtyCell = "x";
  // The number is kept as it is and not converted, so 3 kg becomes 3 quintals.
  typed.qtyMilli = 3000;
  ASSERT_TRUE(UnitChoices::pick(typed, choices, "u:100000:qtl", context));
  EXPECT_EQ(typed.qtyMilli, 3000) << "an unreadable box keeps the row's quantity";
  EXPECT_EQ(typed.pricePaise, 123400) << "a typed price stays";

  const BillRow before = typed;
  // An id that is not among the choices returns false and leaves the row's size alone.
  EXPECT_FALSE(UnitChoices::pick(typed, choices, "u:7:bag", context));
  EXPECT_EQ(typed.unitSizeMilli, before.unitSizeMilli);
}

TEST(UnitChoices, PricesAreBroughtToTheRowsUnitAndToTheBaseSize) {
  BillRow row(product("kg"));
  row.unitSizeMilli = 1000;
  RecentPrice bag;
  bag.unitSizeMilli = 5000;
  bag.pricePaise = 25000;
  EXPECT_EQ(UnitChoices::perRowUnit(bag, row), 5000) << "250.00 for 5 kg is 50.00 a kg";
  // 25003 × 1000 / 5000 is 5000.6, which rounds to 5001; cutting it off would give 5000.
  bag.pricePaise = 25003;
  EXPECT_EQ(UnitChoices::perRowUnit(bag, row), 5001) << "halves away from zero";

  BillRow dozen(product("pcs"));
  dozen.unitSizeMilli = 12000;
  dozen.pricePaise = 12000;
  EXPECT_EQ(UnitChoices::ownPrice(dozen), 1000) << "120.00 a dozen is 10.00 a piece";
  // 5 paise over 12 pieces is 0.4 of a paisa, which rounds down to 0.
  dozen.pricePaise = 5;
  EXPECT_EQ(UnitChoices::ownPrice(dozen), 0);

  auto boxed = product("pcs");
  boxed.item.baseUnit = "box";
  boxed.item.baseSizeMilli = 10000;
  BillRow box(boxed);
  box.unitSizeMilli = 10000;
  box.pricePaise = 45000;
  EXPECT_EQ(UnitChoices::ownPrice(box), 45000) << "already the base size";
  // The row is now a single piece while the product's price is for ten, so 5000 is multiplied by
  // 10.
  box.unitSizeMilli = 1000;
  box.pricePaise = 5000;
  EXPECT_EQ(UnitChoices::ownPrice(box), 50000);
}

}  // namespace
}  // namespace morvane
