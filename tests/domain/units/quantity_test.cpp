/*
 * Checks the arithmetic of quantities, which are held as whole thousandths in 64-bit integers, so
 * 1500 means 1.5. Typed text is parsed into thousandths and formatted back, and a quantity in one
 * unit is turned into stock quantity through a unit size that is also in thousandths. Everyday
 * words lead to a unit key, from which smaller and larger units are offered. Bad arguments to the
 * conversions surface as RuleArgumentError, which names the argument and the reason. The tests
 * share no state and can run in any order.
 */
#include "domain/units/quantity.h"

#include <gtest/gtest.h>

#include <limits>

#include "domain/units/everyday_units.h"
#include "domain/units/rule_argument_error.h"
#include "domain/units/standard_unit.h"
#include "domain/units/unit_conversion.h"

namespace morvane {
namespace {

TEST(Quantity, FormatsThousandthsWithoutTrailingZeros) {
  // The sign has to be written apart from the whole part, or -500 would lose it, as its whole part
  // is 0. The lowest 64-bit value has no positive counterpart, so its digits cannot come from
  // simply negating it.
  const struct {
    std::int64_t milli;
    const char* text;
  } cases[] = {
      {0, "0"},
      {1000, "1"},
      {1010, "1.01"},
      {999, "0.999"},
      {-1, "-0.001"},
      {-2000, "-2"},
      {-500, "-0.5"},
      {-1500, "-1.5"},
      {12500, "12.5"},
      {1, "0.001"},
      {50, "0.05"},
      {-3000, "-3"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775.808"},
  };
  for (const auto& c : cases) EXPECT_EQ(Quantity::format(c.milli), c.text) << c.milli;
}

// Outer spaces are trimmed, but signs, grouping commas and a point without digits on both sides
// are refused. Nine whole digits and three decimals make 999999999999 the largest result.
TEST(Quantity, ParsesOnlyPlainDecimalsOfUpToNineWholeDigits) {
  const struct {
    const char* text;
    std::optional<std::int64_t> milli;
  } cases[] = {
      {" 12.5 ", 12500},
      {"0.25", 250},
      {"7", 7000},
      {"123456789", 123456789000},
      {"999999999.999", 999999999999},
      {"12.", std::nullopt},
      {".5", std::nullopt},
      {"1,000", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"1234567890", std::nullopt},
      {"1.2345", std::nullopt},
      {"", std::nullopt},
      {"1 2", std::nullopt},
      {"١٢", std::nullopt},  // digits of another script are not quantities
  };
  for (const auto& c : cases) EXPECT_EQ(Quantity::parseMilli(c.text), c.milli) << c.text;
}

// Stock is quantity times size divided by 1000: 1500 * 333 / 1000 = 499.5 becomes 500, and -3 *
// 500 / 1000 = -1.5 becomes -2. At size 1000 the quantity comes back unchanged, even the lowest
// 64-bit value.
TEST(UnitConversion, RoundsStockQuantityHalfAwayFromZero) {
  const struct {
    std::int64_t qty, size, stock;
  } cases[] = {
      {7, 1000, 7},
      {1, 500, 1},
      {-1, 500, -1},
      {1500, 333, 500},
      {3, 500, 2},
      {-3, 500, -2},
      {2000, 50000, 100000},
      {9007199, 1000000000, 9007199000000},
      {std::numeric_limits<std::int64_t>::min(), 1000, std::numeric_limits<std::int64_t>::min()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnitConversion::stockQty(c.qty, c.size), c.stock) << c.qty << " at " << c.size;
  }
}

// A size of 10^9 is accepted and one more is not. With that size 9007199 still converts, but
// 9007200 takes the product past 2^53 - 1.
TEST(UnitConversion, RefusesSizesOutOfRangeAndQuantitiesTooLargeForTheUnit) {
  const struct {
    std::int64_t qty, size;
    const char* argument;
    const char* reason;
  } cases[] = {
      {1, 0, "sizeMilli", "out of range"},
      {1, 1000000001, "sizeMilli", "out of range"},
      {9007200, 1000000000, "qtyMilli", "too large for this unit"},
      {-9007200, 1000000000, "qtyMilli", "too large for this unit"},
      {std::numeric_limits<std::int64_t>::min(), 500, "qtyMilli", "too large for this unit"},
  };
  for (const auto& c : cases) {
    try {
      UnitConversion::stockQty(c.qty, c.size);
      ADD_FAILURE() << c.qty << " at " << c.size << " did not fail";
    } catch (const RuleArgumentError& e) {
      EXPECT_EQ(e.argumentName(), c.argument);
      EXPECT_EQ(e.reason(), c.reason);
      // The error carries the value of the argument it names. The std::string makes this a
      // comparison of text; two const char pointers would compare addresses.
      EXPECT_EQ(e.value(), c.argument == std::string("sizeMilli") ? c.size : c.qty);
    }
  }
}

TEST(StandardUnits, ListsTheTwentyNineUnitsInPickerOrder) {
  const auto& units = standardUnits();
  // Asserted first, because the fixed positions below would read past the end of a shorter list.
  ASSERT_EQ(units.size(), 29u);
  EXPECT_EQ(units.front(), (StandardUnit{"bag", "Bags", "BAG"}));
  EXPECT_EQ(units[6], (StandardUnit{"mtq", "Cubic metres", "CBM"}));
  EXPECT_EQ(units[22], (StandardUnit{"service", "Service", "OTH"}));
  EXPECT_EQ(units.back(), (StandardUnit{"unit", "Units", "UNT"}));
}

// Words are trimmed and matched without regard to case, in Hindi as well. "bag" is a standard unit
// but not an everyday word, so it finds nothing.
TEST(EverydayUnits, ResolvesTypedWordsToTheFirstKeyThatKnowsThem) {
  const struct {
    const char* word;
    std::optional<std::string> unit;
  } cases[] = {
      {" KGS ", "kg"},       {"Ltr", "L"},   {"L", "L"},        {"nos", "pcs"},
      {"bag", std::nullopt}, {"किलो", "kg"}, {"दर्जन", "dozen"}, {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(EverydayUnits::standard(c.word), c.unit) << c.word;
}

// The product's unit may itself be an everyday word, as "Kilo" is. A smaller unit gives how many
// make one product unit (1000 g to the kg), a larger one how many product units it holds (100 kg
// to the quintal).
TEST(EverydayUnits, OffersSmallerAndLargerUnitsOfTheProductUnit) {
  EXPECT_EQ(EverydayUnits::offersFor("Kilo"),
            (std::vector<EverydayUnit>{{"g", std::nullopt, 1000}, {"qtl", 100, std::nullopt}}));
  EXPECT_EQ(EverydayUnits::offersFor("ml"), (std::vector<EverydayUnit>{{"L", 1000, std::nullopt}}));
  EXPECT_TRUE(EverydayUnits::offersFor("dozen").empty());
  EXPECT_TRUE(EverydayUnits::offersFor("bag").empty());
}

TEST(EverydayUnits, LineQuantityRoundsHalfAwayFromZero) {
  // 1250 g, held as 1250000 thousandths, at 1000 to the kg is 1.25 kg, held as 1250.
  EXPECT_EQ(EverydayUnits::lineQty(1250000, 1000), 1250);
  EXPECT_EQ(EverydayUnits::lineQty(1500, 1000), 2);
  EXPECT_EQ(EverydayUnits::lineQty(-1500, 1000), -2);
  EXPECT_EQ(EverydayUnits::lineQty(1499, 1000), 1);
  try {
    EverydayUnits::lineQty(1500, 0);
    ADD_FAILURE() << "divided by a unit size of 0";
  } catch (const RuleArgumentError& e) {
    EXPECT_EQ(e.argumentName(), "per");
    EXPECT_EQ(e.reason(), "out of range");
  }
}

}  // namespace
}  // namespace morvane
