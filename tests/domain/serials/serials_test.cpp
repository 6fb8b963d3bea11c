/*
 * Checks that typed serial numbers are brought to one form, split into lists and tested as IMEI
 * numbers.
 */
#include "domain/serials/serials.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(Serials, NormalizeRemovesEveryWhiteSpaceAndUpperCases) {
  EXPECT_EQ(Serials::normalize(" ab 12 "), "AB12");
  // A no-break space and an em space count as white space too. Both take several bytes in UTF-8,
  // so a test of single ASCII characters would miss them.
  EXPECT_EQ(Serials::normalize("a\tb\u00a0c\u2003d"), "ABCD");
}

TEST(Serials, ParseSplitsAtLineBreaksCommasAndSemicolons) {
  EXPECT_EQ(Serials::parse("a1, b2;;c3\n\n d 4 "),
            (std::vector<std::string>{"A1", "B2", "C3", "D4"}));
  // Repeats are kept, so a caller can still see that a number was entered twice.
  EXPECT_EQ(Serials::parse("A1,A1"), (std::vector<std::string>{"A1", "A1"}));
  EXPECT_TRUE(Serials::parse("").empty());
  EXPECT_TRUE(Serials::parse(",;\n ,").empty());
}

TEST(Serials, ImeiNeedsFifteenDigitsAndTheLuhnCheck) {
  // bad means fifteen digits that fail the Luhn check, as when the final 8 becomes 9. Text of
  // another length, or with a letter or space, is neither.
  const struct {
    const char* text;
    bool imei;
    bool bad;
  } cases[] = {
      {"490154203237518", true, false},   {"490154203237519", false, true},
      {"49015420323751", false, false},   {"4901542032375180", false, false},
      {"49015420323751 8", false, false}, {"49015420323751A", false, false},
      {"ABC123", false, false},           {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Serials::isImei(c.text), c.imei) << c.text;
    EXPECT_EQ(Serials::badImei(c.text), c.bad) << c.text;
  }
}

}  // namespace
}  // namespace morvane
