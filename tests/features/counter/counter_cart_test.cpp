// The quantity in front of a star in a typed product entry.
#include "features/counter/counter_cart.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(ParseQuantity, ReadsTheNumberBeforeTheStarAndTrimsTheRest) {
  struct Case {
    std::string entry;
    std::int64_t milli;
    std::string rest;
  };
  const Case cases[] = {
      {"sugar", 1000, "sugar"},
      {"  3 * sugar  ", 3000, "sugar"},
      {"3*sugar", 3000, "sugar"},
      {"2.5 * rice", 2500, "rice"},
      {"0.125*x", 125, "x"},
      {"1.0005 * x", 1000, "1.0005 * x"},  // four decimals: no prefix
      {"0 * sugar", 1000, "sugar"},        // a zero quantity is one unit
      {"0.000 * sugar", 1000, "sugar"},
      {"3 *", 3000, ""},
      {"* sugar", 1000, "* sugar"},
      {" -2 * sugar ", 1000, "-2 * sugar"},
      {"3 x sugar", 1000, "3 x sugar"},
      {"2,5 * rice", 1000, "2,5 * rice"},
      {"2.5*8901234567890", 2500, "8901234567890"},
      // Too large for a quantity: read as no prefix rather than overflowing.
      {"99999999999999999999 * x", 1000, "99999999999999999999 * x"},
  };
  for (const auto& c : cases) {
    const auto [milli, rest] = parseQuantity(c.entry);
    EXPECT_EQ(milli, c.milli) << c.entry;
    EXPECT_EQ(rest, c.rest) << c.entry;
  }
}

// A pasted entry of any length is read in one pass: pattern matching recursed per character
// and ended the program on a long paste.
TEST(ParseQuantity, ReadsAPasteOfAnyLength) {
  const std::string words(200000, 'x');
  const std::string blanks(200000, ' ');
  const auto [milli, rest] = parseQuantity(blanks + "3 * " + words + blanks);
  EXPECT_EQ(milli, 3000);
  EXPECT_EQ(rest, words);
  const std::string digits(200000, '7');
  EXPECT_EQ(parseQuantity(digits + " * x").first, 1000);
  EXPECT_EQ(parseQuantity("1." + digits + "*x").second, "1." + digits + "*x");
}

}  // namespace
}  // namespace morvane
