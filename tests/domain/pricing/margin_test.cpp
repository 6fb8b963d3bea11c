// Tests of line and bill margins, margin percentages and the MRP discount price.
#include "domain/pricing/margin.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "domain/pricing/mrp_discount.h"

namespace morvane {
namespace {

// For an inclusive price of 11800 at 18% the taxable value is 10000, so a cost of 9000 leaves
// 1000, and 1000 / 9000 is 1111 hundredths of a percent. The last field is a unit price that
// covers the cost, raised to 9000 x 1.18 = 10620 because the selling price includes tax.
TEST(LineMargin, AgainstTaxableValueUnderRegularGstAndTotalOtherwise) {
  const auto inclusive =
      TaxCalculator::calculate(GstMode::regular, false, {LineInput{1000, 11800, 0, 1800, true}});
  const auto m = LineMargin::of(GstMode::regular, true, 1000, inclusive.lines[0], 9000);
  EXPECT_EQ(m, (LineMargin{9000, 1000, 10620}));
  EXPECT_EQ(m.percentBp(), 1111);

  const auto exclusive =
      TaxCalculator::calculate(GstMode::regular, false, {LineInput{1000, 10000, 0, 1800, false}});
  EXPECT_EQ(LineMargin::of(GstMode::regular, false, 1000, exclusive.lines[0], 9000),
            (LineMargin{9000, 1000, 9000}));

  const auto composition = TaxCalculator::calculate(GstMode::composition, false,
                                                    {LineInput{1500, 11800, 0, 1800, true}});
  // Under composition the margin is taken from the full total of 17700. Cost is 1.5 x 9001 =
  // 13501.5, rounded to 13502, while the last field stays at the unit cost of 9001 with no tax
  // added.
  EXPECT_EQ(LineMargin::of(GstMode::composition, true, 1500, composition.lines[0], 9001),
            (LineMargin{13502, 17700 - 13502, 9001}));
}

TEST(BillMargin, SkipsUnknownCostsAndListsLossLines) {
  // The line of unknown cost adds nothing, but it still counts as a position, so the loss is
  // listed at index 2. A margin of exactly 0 is not a loss.
  const std::vector<std::optional<LineMargin>> lines = {
      LineMargin{1000, 200, 0}, std::nullopt, LineMargin{2000, -1200, 0}, LineMargin{500, 0, 0}};
  const auto b = BillMargin::of(lines);
  EXPECT_EQ(b, (BillMargin{3500, -1000, {2}}));
  EXPECT_EQ((BillMargin{3000, -1000, {}}).percentBp(), -3333);
  // The percentage is taken on cost, so a cost of 0 has no percentage rather than 0 or a division
  // by zero.
  EXPECT_EQ((BillMargin{0, 500, {}}).percentBp(), std::nullopt);
  EXPECT_EQ((BillMargin{2000, 1, {}}).percentBp(), 5);     // 5.0 exactly
  EXPECT_EQ((BillMargin{20000, 1, {}}).percentBp(), 1);    // 0.5 rounds away from zero
  EXPECT_EQ((BillMargin{20000, -1, {}}).percentBp(), -1);  // and so does -0.5
  EXPECT_TRUE(BillMargin::of({}).lossLines.empty());
}

// One decimal is kept, rounding halves away from zero: 15 is 0.15% and shows as 0.2%, -5 shows as
// -0.1%. A trailing ".0" is dropped, and -4 rounds to nothing and loses its sign.
TEST(Margin, PercentText) {
  struct Case {
    std::int64_t bp;
    const char* text;
  };
  const Case cases[] = {{1234, "12.3%"}, {1250, "12.5%"}, {1200, "12%"},
                        {-4, "0%"},      {-5, "-0.1%"},   {15, "0.2%"},
                        {-300, "-3%"},   {0, "0%"},       {-3333, "-33.3%"}};
  for (const auto& c : cases) EXPECT_EQ(percentText(c.bp), c.text) << c.bp;
}

TEST(MrpDiscount, PriceRoundsHalfUpAndRefusesOutOfRange) {
  EXPECT_EQ(MrpDiscount::price(9999, 1000), 8999);
  // Half of 105 is 52.5, which rounds up to 53.
  EXPECT_EQ(MrpDiscount::price(105, 5000), 53);
  EXPECT_EQ(MrpDiscount::price(9999, 10000), 0);
  EXPECT_EQ(MrpDiscount::price(9999, 0), 9999);
  // The values just past each end: a discount may run from 0 to 10000, and a negative MRP is
  // refused even without a discount.
  for (auto [mrp, bp] : {std::pair<std::int64_t, std::int64_t>{100, -1}, {100, 10001}, {-1, 0}}) {
    try {
      MrpDiscount::price(mrp, bp);
      ADD_FAILURE() << mrp << " " << bp;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "MRP or discount out of range");
    }
  }
}

}  // namespace
}  // namespace morvane
