// The opening stock of a new product: how it is taken, the checks of its fields and the
// values handed to addItem.
#include "features/items/opening_stock.h"

#include <gtest/gtest.h>

#include "domain/units/rule_argument_error.h"

namespace morvane {
namespace {

// Follows opening stock from typed text to the values for a save: wayOf picks batches, serials or
// a quantity, the error functions judge what was typed, and values converts it to thousandths of
// the smallest unit. Counts per level are kept in a MixedQty reached through mixedFor, and they
// replace qtyText when there is more than one level. Unreadable counts give an empty result, but a
// quantity out of range throws, so a caller has two kinds of failure to handle.
const AppLocalizations en = lookupAppLocalizations("en");
const ProductUnits kBoxOf12{"box", "pcs", 12000};
const ProductSettings kNoShopUnits;

TEST(OpeningStock, BatchesWinOverSerialsAndSerialsNeedAProduct) {
  EXPECT_EQ(OpeningStock::wayOf(true, true, true), OpeningWay::batches);
  EXPECT_EQ(OpeningStock::wayOf(false, true, true), OpeningWay::serials);
  EXPECT_EQ(OpeningStock::wayOf(false, true, false), OpeningWay::quantity);
  EXPECT_EQ(OpeningStock::wayOf(false, false, true), OpeningWay::quantity);
}

TEST(OpeningStock, CountsPerLevelAreSummedAndSurviveWhileTheLevelsStay) {
  OpeningStock opening;
  const auto levels = OpeningStock::countLevelsFor(kBoxOf12, kNoShopUnits);
  EXPECT_EQ(levels, (std::vector<CountLevel>{{"box", 12000}, {"pcs", 1000}}));
  MixedQty* mixed = opening.mixedFor(levels);
  ASSERT_TRUE(mixed);
  mixed->setText(0, "2");
  mixed->setText(1, "3");
  // The same object comes back while the levels are equal. A new one would lose the typed counts
  // and leave the earlier pointer useless.
  EXPECT_EQ(opening.mixedFor(levels), mixed);
  // 2 boxes at 12000 plus 3 pcs at 1000.
  EXPECT_EQ(opening.values(OpeningWay::quantity, kBoxOf12, kNoShopUnits)->stockMilli, 27000);

  mixed->setText(1, "3,5");
  EXPECT_FALSE(opening.values(OpeningWay::quantity, kBoxOf12, kNoShopUnits))
      << "a count that is no quantity stops the save";

  // One unit with no smaller everyday unit: the single field, per base unit.
  const ProductUnits pcs{"pcs"};
  EXPECT_TRUE(OpeningStock::countLevelsFor(pcs, kNoShopUnits).empty());
  // With no levels there is no per-level object, and values reads qtyText instead: 4.5 becomes
  // 4500.
  EXPECT_EQ(opening.mixedFor({}), nullptr);
  opening.qtyText = "4.5";
  EXPECT_EQ(opening.values(OpeningWay::quantity, pcs, kNoShopUnits)->stockMilli, 4500);
  // A shop dozen gives a plain pcs product a second level.
  const ProductSettings dozen({}, {}, {{"Dozen", "dz"}}, {}, 30);
  EXPECT_EQ(OpeningStock::countLevelsFor(pcs, dozen),
            (std::vector<CountLevel>{{"dozen", 12000}, {"pcs", 1000}}));
}

TEST(OpeningStock, ASingleFieldOrBatchQuantityMustBeAQuantityWhenTyped) {
  const std::string invalid = "Enter a quantity above 0, like 12 or 2.5";
  // Blank and zero both pass here. Quantities are kept in thousandths, so the fourth decimal of
  // 1.0005 below is refused.
  for (const char* ok : {"", "  ", "0", "2.5"})
    EXPECT_EQ(OpeningStock::qtyError(en, ok), std::nullopt) << ok;
  for (const char* bad : {"12 pcs", "1,5", "-2", "1.0005"})
    EXPECT_EQ(OpeningStock::qtyError(en, bad), invalid) << bad;
  EXPECT_EQ(OpeningStock::expiryError(en, "13/27"), "Like 03/27");
  EXPECT_EQ(OpeningStock::expiryError(en, " 3 / 27 "), std::nullopt);
  EXPECT_EQ(OpeningStock::expiryError(en, ""), std::nullopt);
}

TEST(OpeningStock, SerialsCountOnePieceEachAndATwiceTypedNumberFails) {
  OpeningStock opening;
  // Numbers are trimmed and put in capitals. The last one fails the IMEI check digit, which gives
  // a note but no error, so it is still among the values.
  opening.serialsText = "sn1\n490154203237518\n 490154203237519 ";
  EXPECT_EQ(opening.serialsError(en), std::nullopt);
  EXPECT_EQ(opening.serialsNote(en),
            "3 numbers · 490154203237519 looks like an IMEI but its last digit is wrong");
  const auto values = opening.values(OpeningWay::serials, kBoxOf12, kNoShopUnits);
  // Three pieces at 1000 each; the box size plays no part.
  EXPECT_EQ(values->stockMilli, 3000);
  EXPECT_EQ(values->serials,
            (std::vector<std::string>{"SN1", "490154203237518", "490154203237519"}));

  // The two differ in case alone and become equal once in capitals.
  opening.serialsText = "sn1, SN1";
  EXPECT_EQ(opening.serialsError(en), "Typed twice: SN1");
  opening.serialsText = std::string(41, 'A');
  EXPECT_EQ(opening.serialsError(en), "A number has at most 40 characters");
}

TEST(OpeningStock, BatchRowsWithoutANumberOrAQuantityAreLeftOut) {
  OpeningStock opening;
  opening.qtyText = "9";  // not used with batches
  opening.batchRows = {{" B1 ", "3/27", "2"},
                       {"B2", "", "0.5"},
                       {"B3", "03/27", ""},
                       {"B4", "03/27", "0"},
                       {"  ", "03/27", "4"}};
  const auto values = opening.values(OpeningWay::batches, kBoxOf12, kNoShopUnits);
  ASSERT_TRUE(values);
  // The quantities sit in the batches, so the plain stock stays 0.
  EXPECT_EQ(values->stockMilli, 0);
  ASSERT_EQ(values->batches.size(), 2u);
  EXPECT_EQ(values->batches[0].number, "B1");
  // A month stands for its last day.
  EXPECT_EQ(values->batches[0].expiryOn, std::optional<std::string>("2027-03-31"));
  EXPECT_EQ(values->batches[0].qtyMilli, 24000);  // 2 boxes of 12
  EXPECT_EQ(values->batches[1].expiryOn, std::nullopt);
  // Half a box is 0.5 × 12000.
  EXPECT_EQ(values->batches[1].qtyMilli, 6000);
}

TEST(OpeningStock, AQuantityTooLargeForTheBaseUnitFails) {
  OpeningStock opening;
  opening.qtyText = "999999999";
  const ProductUnits bigBox{"box", "pcs", 1'000'000'000};
  // Level 0 is a box of 1000000 pcs, so this asks for 999999999 × 1000000000 thousandths. The text
  // is a readable count, and it is the conversion that refuses it.
  opening.mixedFor(OpeningStock::countLevelsFor(bigBox, kNoShopUnits))->setText(0, "999999999");
  try {
    opening.values(OpeningWay::quantity, bigBox, kNoShopUnits);
    // Reached when nothing was thrown; without it a normal return would let the test pass.
    FAIL() << "expected the conversion's range error";
  } catch (const RuleArgumentError& e) {
    EXPECT_EQ(e.reason(), "too large for this unit");
  }
}

}  // namespace
}  // namespace morvane
