// The margin arithmetic of bill lines and the texts of the line and of the bill bar.
#include "features/invoices/cost_margin.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

const AppLocalizations en = lookupAppLocalizations("en");

// Quantities and unit sizes are in thousandths: a qtyMilli of 2000 is two units, and a
// unitSizeMilli of 500 makes the line's unit half a main unit.
BillLine line(std::optional<std::string> itemId, std::int64_t qtyMilli, bool includesTax = false,
              std::int64_t unitSizeMilli = 1000) {
  BillLine l;
  l.itemId = std::move(itemId);
  l.name = "Soap";
  l.qtyMilli = qtyMilli;
  l.priceIncludesTax = includesTax;
  l.unitSizeMilli = unitSizeMilli;
  return l;
}

// Stands in for the tax calculation. The rate is in hundredths of a percent, so 18000 at 1800
// gives 3240 tax, split 1620 and 1620, and a total of 21240. An odd paisa goes to the second half,
// so the halves always add up to the tax.
LineResult taxed(std::int64_t taxable, std::int64_t rateBp = 0) {
  const std::int64_t tax = taxable * rateBp / 10000;
  return LineResult{taxable, rateBp, tax / 2, tax - tax / 2, 0, taxable + tax};
}

// The cost is multiplied by the unit size and divided by 1000. 1001 × 500 / 1000 is 500.5 and
// becomes 501, and the negative twin becomes -501, not -500.
TEST(CostPerUnit, ScalesTheMainUnitCostToTheLinesUnitRoundingHalvesAway) {
  EXPECT_EQ(costPerUnit(1001, 500), 501);  // 500.5 paise
  EXPECT_EQ(costPerUnit(10000, 1000), 10000);
  EXPECT_EQ(costPerUnit(1000, 12000), 12000);
  EXPECT_EQ(costPerUnit(-1001, 500), -501);
}

// Two pieces at a cost of 10000 make 20000 against 18000 taxable, a loss of 2000. The 3240 of tax
// does not soften it, as a regular firm does not earn the GST it collects.
TEST(MarginsFor, ALineBelowCostGivesALossTextAndCountsInTheBillBar) {
  const std::vector<BillLine> lines = {line("soap", 2000)};
  InvoiceResult taxes;
  taxes.lines = {taxed(18000, 1800)};
  const auto margins = marginsFor(lines, taxes, {{"soap", 10000}}, GstMode::regular);
  ASSERT_EQ(margins.size(), 1u);
  ASSERT_TRUE(margins[0]);
  EXPECT_EQ(margins[0]->costPaise, 20000);
  EXPECT_EQ(margins[0]->marginPaise, -2000);

  const auto text = lineMarginView(en, margins[0], 10000, true);
  EXPECT_EQ(text.plain, "Cost ₹100.00 · sell at least ₹100.00 · ");
  EXPECT_EQ(text.emphasis, "Loss ₹20.00: below cost");
  EXPECT_EQ(text.tone, MarginTone::loss);
  EXPECT_EQ(text.key, "line-loss");

  const auto bar = billMarginView(en, BillMargin::of(margins));
  EXPECT_EQ(bar.result, std::optional<std::string>("Loss on this bill: ₹20.00"));
  EXPECT_TRUE(bar.loss);
  // One line below cost takes the singular wording; the plural is checked further down.
  EXPECT_EQ(bar.belowCost, std::optional<std::string>("1 item is below cost price"));
}

TEST(MarginsFor, UsesTheLinesUnitSizeAndTheFirmsGstMode) {
  // Half a main unit at 10.01 costs 5.01; sold for 6.00 taxable, 7.08 with 18 % GST.
  const std::vector<BillLine> lines = {line("oil", 1000, true, 500)};
  InvoiceResult taxes;
  taxes.lines = {taxed(600, 1800)};
  const AverageCosts costs = {{"oil", 1001}};
  const auto regular = marginsFor(lines, taxes, costs, GstMode::regular);
  ASSERT_TRUE(regular[0]);
  EXPECT_EQ(regular[0]->costPaise, 501);
  // 600 taxable less the cost of 501.
  EXPECT_EQ(regular[0]->marginPaise, 99);
  // The line's price includes tax, so the lowest price must too: 501 with 18 % added is 591.18,
  // rounded to 591.
  EXPECT_EQ(regular[0]->unitCostPaise, 591) << "the lowest price carries GST";
  const auto none = marginsFor(lines, taxes, costs, GstMode::none);
  // The total is 600 + 108 = 708, which leaves 207.
  EXPECT_EQ(none[0]->marginPaise, 708 - 501) << "without GST the whole total is earned";
  EXPECT_EQ(none[0]->unitCostPaise, 501);
}

// One line has no item at all, the other an item absent from the cost map. Each keeps its place in
// the result as an empty entry, so margins stay aligned with the lines.
TEST(MarginsFor, LinesWithoutAnItemOrACostHaveNoMarginAndNoBillBar) {
  const std::vector<BillLine> lines = {line(std::nullopt, 1000), line("new", 1000)};
  InvoiceResult taxes;
  taxes.lines = {taxed(500), taxed(700)};
  const auto margins = marginsFor(lines, taxes, {{"soap", 100}}, GstMode::regular);
  ASSERT_EQ(margins.size(), 2u);
  EXPECT_FALSE(margins[0]);
  EXPECT_FALSE(margins[1]);
  // With no margin to add up, the bar must equal a default one, which means nothing to show.
  EXPECT_EQ(billMarginView(en, BillMargin::of(margins)), BillMarginView{});
  // Average costs still loading are an empty map: the same outcome.
  EXPECT_FALSE(marginsFor(lines, taxes, {}, GstMode::regular)[1]);
  const auto unknown = lineMarginView(en, std::nullopt, std::nullopt, true);
  EXPECT_EQ(unknown.plain, "Cost not known");
  EXPECT_EQ(unknown.tone, MarginTone::muted);
  EXPECT_EQ(unknown.key, "");
}

TEST(LineMarginView, ShowsTheProfitWithItsPercentageOnlyWhenAsked) {
  // The fields are cost, margin and unit cost. The percentage is over cost, 1250 / 10000 = 12.5 %,
  // not over the selling price.
  const LineMargin profit{10000, 1250, 10000};
  EXPECT_EQ(lineMarginView(en, profit, 10000, true).emphasis, "Profit ₹12.50 (12.5%)");
  EXPECT_EQ(lineMarginView(en, profit, 10000, true).key, "line-profit");
  const auto hidden = lineMarginView(en, profit, 10000, false);
  // The trailing separator goes along with the hidden profit.
  EXPECT_EQ(hidden.plain, "Cost ₹100.00 · sell at least ₹100.00");
  EXPECT_EQ(hidden.emphasis, "");
  // A cost of zero has no percentage, so a dash is printed instead of dividing by it.
  const LineMargin free{0, 500, 0};
  EXPECT_EQ(lineMarginView(en, free, 0, true).emphasis, "Profit ₹5.00 (-)");
  // A unit cost can be known while the line has no margin; the cost is then shown alone.
  EXPECT_EQ(lineMarginView(en, std::nullopt, 2500, true).plain, "Cost ₹25.00");
}

TEST(BillMarginView, AnEvenBillShowsAProfitOfNothingAndZeroPercent) {
  // A margin of exactly zero counts as profit, not as loss.
  EXPECT_EQ(billMarginView(en, BillMargin{20000, 0, {}}).result,
            std::optional<std::string>("Profit on this bill: ₹0.00 (0% over cost)"));
  EXPECT_EQ(billMarginView(en, BillMargin{20000, 2500, {}}).result,
            std::optional<std::string>("Profit on this bill: ₹25.00 (12.5% over cost)"));
  // The third field lists the lines below cost; its two entries give the plural text.
  const auto twoBelow = billMarginView(en, BillMargin{20000, -300, {0, 2}});
  EXPECT_EQ(twoBelow.belowCost, std::optional<std::string>("2 items are below cost price"));
  // A free line below cost still shows, with no cost at all.
  EXPECT_EQ(billMarginView(en, BillMargin{0, -100, {0}}).result,
            std::optional<std::string>("Loss on this bill: ₹1.00"));
}

}  // namespace
}  // namespace morvane
