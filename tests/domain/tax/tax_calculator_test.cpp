// Tests of the GST calculator: the worked examples, the order of the input checks with their
// line index, the limits of rate and amount, round-off, and the non-regular modes.
#include "domain/tax/tax_calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors/morvane_error.h"

namespace morvane {

// GoogleTest finds this printer by argument-dependent lookup, which does not look into the unnamed
// namespace below, so it has to stay outside it.
void PrintTo(const LineResult& r, std::ostream* os) {
  *os << "{taxable " << r.taxablePaise << ", rate " << r.taxRateBp << ", cgst " << r.cgstPaise
      << ", sgst " << r.sgstPaise << ", igst " << r.igstPaise << ", total " << r.totalPaise << "}";
}

namespace {

// Quantity is in thousandths of a unit, price and discount in paise, and rate in basis points:
// 1500 is 1.5 units and 1800 is 18%. The discount comes last here so that it can be left out, but
// LineInput takes it before the rate.
LineInput line(std::int64_t qty, std::int64_t price, std::int64_t rate, bool inclusive = false,
               std::int64_t discount = 0) {
  return LineInput{qty, price, discount, rate, inclusive};
}

// Holds for each result whatever the mode: a line's parts add up to its total, CGST equals SGST
// (both are zero between states), and the bill total differs from the sum of the lines only by the
// signed round-off.
void expectInvariants(const InvoiceResult& r) {
  std::int64_t sum = 0;
  for (const auto& l : r.lines) {
    EXPECT_EQ(l.taxablePaise + l.cgstPaise + l.sgstPaise + l.igstPaise, l.totalPaise);
    EXPECT_EQ(l.cgstPaise, l.sgstPaise);
    sum += l.totalPaise;
  }
  EXPECT_EQ(r.subtotalPaise + r.cgstPaise + r.sgstPaise + r.igstPaise, sum);
  EXPECT_EQ(sum + r.roundOffPaise, r.totalPaise);
}

TEST(TaxCalculator, WorkedExamples) {
  struct Case {
    const char* name;
    LineInput in;
    bool interState;
    // Values in order: taxable, rate, CGST, SGST, IGST, total.
    LineResult want;
  };
  // In the first case 1.5 * 9999 = 14998.5 rounds to 14999, and 9% of that, 1349.91, to 1350 for
  // each half. At 5% inclusive, 1019 paise hold 48.52 of tax, which rounds to 49 between states
  // and leaves 970. Two equal halves can only be 24 each, so the taxable value becomes 971 and the
  // total stays 1019. On 6 paise at 18% each half is 0.54 and rounds to 1, a tax of 2, while IGST
  // of 1.08 gives 1; the same line can thus total 8 or 7.
  const Case cases[] = {
      {"1.5 units exclusive 18%",
       line(1500, 9999, 1800),
       false,
       {14999, 1800, 1350, 1350, 0, 17699}},
      {"1.5 units exclusive 18% inter-state",
       line(1500, 9999, 1800),
       true,
       {14999, 1800, 0, 0, 2700, 17699}},
      {"inclusive 18%", line(1000, 11800, 1800, true), false, {10000, 1800, 900, 900, 0, 11800}},
      {"inclusive 5% odd tax moves a paisa",
       line(1000, 1019, 500, true),
       false,
       {971, 500, 24, 24, 0, 1019}},
      {"inclusive 5% inter-state keeps the odd paisa",
       line(1000, 1019, 500, true),
       true,
       {970, 500, 0, 0, 49, 1019}},
      {"half a paisa rounds up", line(500, 1, 0), false, {1, 0, 0, 0, 0, 1}},
      {"each half rounds on its own", line(1000, 6, 1800), false, {6, 1800, 1, 1, 0, 8}},
      {"same line inter-state", line(1000, 6, 1800), true, {6, 1800, 0, 0, 1, 7}},
      {"rate 10000 inter-state doubles",
       line(1000, 700, 10000),
       true,
       {700, 10000, 0, 0, 700, 1400}},
      {"discount equal to the amount",
       line(2000, 50, 1800, false, 100),
       false,
       {0, 1800, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // The last argument turns off rounding to the rupee, so totals stay exact to the paisa.
    const auto r = TaxCalculator::calculate(GstMode::regular, c.interState, {c.in}, false);
    // The size is asserted because the next line reads the first element.
    ASSERT_EQ(r.lines.size(), 1u) << c.name;
    EXPECT_EQ(r.lines[0], c.want) << c.name;
    expectInvariants(r);
  }
}

TEST(TaxCalculator, RoundsTheBillTotalToTheRupee) {
  // Leaving out the last argument rounds the bill: 17699 paise become 17700, with 1 paisa recorded
  // as round-off.
  const auto r = TaxCalculator::calculate(GstMode::regular, false, {line(1500, 9999, 1800)});
  EXPECT_EQ(r.totalPaise, 17700);
  EXPECT_EQ(r.roundOffPaise, 1);
  expectInvariants(r);

  struct Case {
    std::int64_t price;
    bool roundOff;
    std::int64_t total, roundOffPaise;
  };
  // With no tax and a quantity of one unit the bill equals the price. Half a rupee goes up, so 150
  // gives 200 with +50, while 149 gives 100 with -49. With rounding off, the total stays as it is
  // and the round-off is 0.
  const Case cases[] = {{150, true, 200, 50}, {149, true, 100, -49},   {150, false, 150, 0},
                        {149, false, 149, 0}, {17699, true, 17700, 1}, {0, true, 0, 0}};
  for (const auto& c : cases) {
    const auto res =
        TaxCalculator::calculate(GstMode::none, false, {line(1000, c.price, 0)}, c.roundOff);
    EXPECT_EQ(res.totalPaise, c.total) << c.price;
    EXPECT_EQ(res.roundOffPaise, c.roundOffPaise) << c.price;
  }
}

TEST(TaxCalculator, SumsSeveralLines) {
  // The third line is 3 * 250 - 50 = 700 paise; half of its 5% is 17.5 and rounds to 18. Bill
  // taxes are the sums of the rounded line taxes, not a fresh calculation on the subtotal.
  const auto r = TaxCalculator::calculate(
      GstMode::regular, false,
      {line(1500, 9999, 1800), line(1000, 11800, 1800, true), line(3000, 250, 500, false, 50)});
  EXPECT_EQ(r.subtotalPaise, 14999 + 10000 + 700);
  EXPECT_EQ(r.cgstPaise, 1350 + 900 + 18);
  EXPECT_EQ(r.igstPaise, 0);
  expectInvariants(r);
}

// The line index counts from zero and is absent when the bill has no lines. A line with two faults
// reports the one checked first: quantity 0 with price -5 is qty_not_positive, not
// negative_amount.
TEST(TaxCalculator, RefusesBadLinesInCheckOrderNamingTheLine) {
  struct Case {
    std::vector<LineInput> lines;
    std::string code;
    std::optional<int> line;
  };
  const LineInput ok = line(1000, 100, 1800);
  // Limits are probed one step beyond: rate 10001 where 10000 is allowed, an amount of 10^11 + 1
  // paise, a discount of 101 on 100. With 2^53 - 1 as both quantity and price the product does not
  // fit in 64 bits, yet the result must still be amount_too_large and not a wrapped number.
  const Case cases[] = {
      {{}, "no_lines", std::nullopt},
      {{ok, ok, line(0, 100, 1800)}, "qty_not_positive", 2},
      {{line(0, -5, 1800)}, "qty_not_positive", 0},
      {{ok, line(1000, -1, 1800)}, "negative_amount", 1},
      {{line(1000, 100, 1800, false, -1)}, "negative_amount", 0},
      {{line(1000, 100, 10001)}, "rate_out_of_range", 0},
      {{line(1000, 100, -1)}, "rate_out_of_range", 0},
      {{line(1000, 100000000001, 0)}, "amount_too_large", 0},
      {{line(9007199254740991, 9007199254740991, 0)}, "amount_too_large", 0},
      {{line(1000, 100, 0, false, 101)}, "discount_exceeds_amount", 0},
  };
  for (const auto& c : cases) {
    try {
      TaxCalculator::calculate(GstMode::regular, false, c.lines);
      ADD_FAILURE() << c.code;
    } catch (const InvalidTaxInput& e) {
      EXPECT_EQ(e.code(), c.code);
      EXPECT_EQ(e.line(), c.line) << c.code;
    }
  }
  try {
    TaxCalculator::calculate(GstMode::regular, false, {ok, ok, line(0, 1, 0)});
  } catch (const InvalidTaxInput& e) {
    // The message is the code followed by the zero-based line in brackets, or the bare code when
    // there is no line.
    EXPECT_STREQ(e.what(), "qty_not_positive (line 2)");
  }
  try {
    TaxCalculator::calculate(GstMode::regular, false, {});
  } catch (const InvalidTaxInput& e) {
    EXPECT_STREQ(e.what(), "no_lines");
  }
}

TEST(TaxCalculator, AcceptsTheLargestLineAmountAndFailsTheRunningSumBeyondTheSafeRange) {
  const auto r =
      TaxCalculator::calculate(GstMode::regular, true, {line(1000, 100000000000, 10000)});
  // At 100% the tax equals the taxable amount, so this line totals 2 * 10^11 paise; the line limit
  // applies to the amount before tax.
  EXPECT_EQ(r.lines[0].igstPaise, 100000000000);
  // 45,036 lines of 2 * 10^11 paise pass 2^53 - 1 in the sum, not in any single line.
  const std::vector<LineInput> many(45036, line(1000, 100000000000, 10000));
  // One line fewer would sum to 9,007,000,000,000,000, still inside the range, so this is the
  // smallest count that must throw.
  EXPECT_THROW(TaxCalculator::calculate(GstMode::regular, true, many), IntegerOverflow);
}

// The 18% is dropped and the result carries rate 0. A tax-inclusive price is not split either:
// 11800 stays taxable in full, where a regular sale would take out 1800.
TEST(TaxCalculator, NonRegularSalesCarryNoTax) {
  for (const GstMode mode : {GstMode(GstMode::none), GstMode(GstMode::composition)}) {
    const auto ex = TaxCalculator::calculate(mode, false, {line(1000, 11800, 1800)}, false);
    EXPECT_EQ(ex.lines[0], (LineResult{11800, 0, 0, 0, 0, 11800}));
    const auto in = TaxCalculator::calculate(mode, true, {line(1000, 11800, 1800, true)}, false);
    EXPECT_EQ(in.lines[0], (LineResult{11800, 0, 0, 0, 0, 11800}));
  }
}

// Stored texts match case-sensitively, and an unknown one throws instead of falling back to a
// mode.
TEST(GstMode, StoredTextsAndPurchaseSide) {
  EXPECT_EQ(GstMode::from("composition"), GstMode::composition);
  EXPECT_EQ(GstMode::from("none"), GstMode::none);
  EXPECT_EQ(GstMode(GstMode::regular).text(), "regular");
  EXPECT_THROW(GstMode::from("Regular"), UnknownGstMode);
  EXPECT_THROW(GstMode::from(""), UnknownGstMode);

  const GstMode comp = GstMode::composition;
  // Composition governs only the sales side: purchase documents are calculated as regular, while a
  // sale keeps the mode.
  EXPECT_EQ(comp.forDocument("debit_note"), GstMode::regular);
  EXPECT_EQ(comp.forDocument("purchase"), GstMode::regular);
  EXPECT_EQ(comp.forDocument("sale"), GstMode::composition);
  EXPECT_TRUE(comp.taxInCost("purchase"));
  EXPECT_TRUE(comp.taxInCost("purchase_order"));
  EXPECT_FALSE(comp.taxInCost("sale"));
  EXPECT_FALSE(GstMode(GstMode::regular).taxInCost("purchase"));

  // A composition business's purchase is taxed, and that GST is cost.
  const auto r =
      TaxCalculator::calculate(comp.forDocument("purchase"), false, {line(1000, 10000, 1800)});
  // Passing comp itself instead of comp.forDocument would give 0 here, as composition carries no
  // tax.
  EXPECT_EQ(r.cgstPaise, 900);
}

}  // namespace
}  // namespace morvane
