// Formatting and parsing of paise amounts.
#include "core/money/money.h"

#include <gtest/gtest.h>

#include "core/errors/morvane_error.h"

namespace morvane {
namespace {

// Formats paise as rupee text and reads typed text back, with parsePaise() returning nullopt for
// input it refuses. Formatting covers the full 64-bit range, whereas parsing takes no sign and at
// most 12 rupee digits.
TEST(Money, FormatsWithIndianGroupingAndTheRupeeSign) {
  struct Case {
    std::int64_t paise;
    const char* full;
    const char* compact;
  };
  // The last three rupee digits form one group and those before them go in pairs: 12345678 becomes
  // 1,23,45,678. The compact form drops the paise only when they are zero. INT64_MIN has no
  // positive counterpart in 64 bits, so its digits cannot come from simply negating it.
  const Case cases[] = {
      {0, "₹0.00", "₹0"},
      {5, "₹0.05", "₹0.05"},
      {99900, "₹999.00", "₹999"},
      {100000, "₹1,000.00", "₹1,000"},
      {123456, "₹1,234.56", "₹1,234.56"},
      {1234567800, "₹1,23,45,678.00", "₹1,23,45,678"},
      {-150, "-₹1.50", "-₹1.50"},
      {-10000, "-₹100.00", "-₹100"},
      {10000000, "₹1,00,000.00", "₹1,00,000"},
      {9999999999999999, "₹9,99,99,99,99,99,999.99", "₹9,99,99,99,99,99,999.99"},
      {INT64_MIN, "-₹92,23,37,20,36,85,47,758.08", "-₹92,23,37,20,36,85,47,758.08"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Money(c.paise).format(), c.full) << c.paise;
    EXPECT_EQ(Money(c.paise).format(true), c.compact) << c.paise;
  }
  EXPECT_EQ(Money(123456).toString(), "₹1,234.56");
}

TEST(Money, ParsesTypedAmounts) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> paise;
  };
  // A single decimal digit means tens of paise, so 123456.5 gives 12345650. Commas may stand
  // anywhere between digits: "1,2,3" is 123 rupees. Ordinary and no-break spaces are ignored at
  // the ends and around the rupee sign, but refused between digits. Digits of other scripts and a
  // broken UTF-8 byte are refused.
  const Case cases[] = {
      {"1,23,456.5", 12345650},
      {" ₹ 99 ", 9900},
      {"₹1,200", 120000},
      {"12.05", 1205},
      {"0", 0},
      {"007", 700},
      {"1,2,3", 12300},
      {"123,456", 12345600},
      {"999999999999.99", 99999999999999},
      {"-5", std::nullopt},
      {"1.234", std::nullopt},
      {".5", std::nullopt},
      {"5.", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"1 000", std::nullopt},
      {"abc", std::nullopt},
      {"1234567890123", std::nullopt},
      {"+5", std::nullopt},
      {"1.5a", std::nullopt},
      {"١٢", std::nullopt},
      {"₹\u00A01,200", 120000},
      {"\u202F₹\u00A012.50\u202F", 1250},
      {"1\u00A0000", std::nullopt},
      {"\xC2", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Money::parsePaise(c.text), c.paise) << c.text;
}

TEST(Money, FormattingThenParsingGivesTheAmountBack) {
  // No negative amounts here, as parsing refuses the minus sign. The last value is the largest
  // with 12 rupee digits.
  for (std::int64_t p : {0LL, 1LL, 10LL, 99LL, 100LL, 123456LL, 100000000LL, 99999999999999LL}) {
    EXPECT_EQ(Money::parsePaise(Money(p).format()), p);
    EXPECT_EQ(Money::parsePaise(Money(p).format(true)), p);
  }
}

TEST(Money, EqualityAndCheckedDifference) {
  EXPECT_EQ(Money(5), Money(5));
  EXPECT_FALSE(Money(5) == Money(6));
  EXPECT_EQ(Money(100) - Money(250), Money(-150));
  // Subtraction has the narrower 2^53 - 1 limit, although a Money can hold larger amounts.
  EXPECT_THROW(Money(-9007199254740991) - Money(1), IntegerOverflow);
}

}  // namespace
}  // namespace morvane
