// Tests of the exact, range-checked money arithmetic: half-up rounding, rupee rounding, the
// +-(2^53 - 1) boundary and wide products divided back into range.
#include "core/money/int_math.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "core/errors/morvane_error.h"

namespace morvane {
namespace {

// Checks each IntMath operation on both sides of the largest magnitude it may return, which is far
// below what 64 bits can hold. Results outside that range throw IntegerOverflow, while a bad
// numerator or divisor throws std::invalid_argument. The wide path, product() followed by
// divHalfUpBig(), checks the quotient instead of the product.
constexpr std::int64_t kMax = 9007199254740991;  // 2^53 - 1

TEST(IntMath, DivHalfUpRoundsExactHalvesUp) {
  struct Case {
    std::int64_t n, d, want;
  };
  // 14998500 / 1000 is 14998.5 and goes up to 14999, while 1499 / 1000 stays at 1. Dividing kMax
  // by 1 shows that the rounding step does not push a value at the limit over it.
  const Case cases[] = {
      {1500, 1000, 2},         {1499, 1000, 1},         {0, 7, 0}, {5, 10, 1}, {4, 10, 0},
      {14998500, 1000, 14999}, {26998200, 10000, 2700}, {1, 3, 0}, {2, 3, 1},  {kMax, 1, kMax},
      {kMax, kMax, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(IntMath::divHalfUp(c.n, c.d), c.want) << c.n << " / " << c.d;
  }
}

TEST(IntMath, DivHalfUpRefusesNegativeNumeratorOrNonPositiveDivisor) {
  for (auto [n, d] : {std::pair<std::int64_t, std::int64_t>{-1, 2}, {1, 0}, {1, -5}}) {
    try {
      IntMath::divHalfUp(n, d);
      // Reached only if nothing was thrown; FAIL() then leaves the test at the first pair that was
      // accepted.
      FAIL() << n << " / " << d;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "divHalfUp needs numerator >= 0 and denominator > 0");
    }
  }
  EXPECT_THROW(IntMath::divHalfUpBig(IntMath::product(-3, 4), 2), std::invalid_argument);
}

// Amounts are in paise and the result is a whole number of rupees, still in paise: 150 gives 200
// and 149 gives 100. kMax ends in 91, so it would round up to 9007199254741000, which is out of
// range.
TEST(IntMath, RoundToRupee) {
  EXPECT_EQ(IntMath::roundToRupee(150), 200);
  EXPECT_EQ(IntMath::roundToRupee(149), 100);
  EXPECT_EQ(IntMath::roundToRupee(17699), 17700);
  EXPECT_EQ(IntMath::roundToRupee(0), 0);
  // The last rupee below the boundary rounds up past it.
  EXPECT_THROW(IntMath::roundToRupee(kMax), IntegerOverflow);
}

// The range is symmetric, so -kMax is allowed too. 2^52 × 2 is the smallest power of two that must
// be refused, one above kMax.
TEST(IntMath, MulIsCheckedAtTheSafeBoundary) {
  EXPECT_EQ(IntMath::mul(kMax, 1), kMax);
  EXPECT_EQ(IntMath::mul(-kMax, 1), -kMax);
  EXPECT_EQ(IntMath::mul(-3, 4), -12);
  EXPECT_THROW(IntMath::mul(kMax, 2), IntegerOverflow);
  EXPECT_THROW(IntMath::mul(4503599627370496, 2), IntegerOverflow);  // exactly 2^53
  EXPECT_THROW(IntMath::mul(-4503599627370496, 2), IntegerOverflow);
  // Products beyond 64 bits are refused, not wrapped.
  constexpr auto big = std::numeric_limits<std::int64_t>::max();
  EXPECT_THROW(IntMath::mul(big, big), IntegerOverflow);
  // The true result, 2^63, is one more than a signed 64-bit integer can hold.
  EXPECT_THROW(IntMath::mul(std::numeric_limits<std::int64_t>::min(), -1), IntegerOverflow);
  try {
    IntMath::mul(kMax, 3);
  } catch (const IntegerOverflow& e) {
    EXPECT_EQ(e.code(), "integer_overflow");
    EXPECT_STREQ(e.what(), "integer_overflow");
  }
}

TEST(IntMath, WideProductDividedBackIntoRangeIsExact) {
  // Intermediates far beyond 64 bits are fine; only the quotient is range-checked.
  EXPECT_EQ(IntMath::divHalfUpBig(IntMath::product(kMax, 1000000), 1000000), kMax);
  // 1500 × 9999 = 14998500, and divided by 1000 that is 14998.5, rounded up.
  EXPECT_EQ(IntMath::divHalfUpBig(IntMath::product(1500, 9999), 1000), 14999);
  EXPECT_EQ(IntMath::divHalfUpBig(IntMath::product(500, 1), 1000), 1);  // half a paisa
  constexpr auto big = std::numeric_limits<std::int64_t>::max();
  // The quotient is big itself: it fits 64 bits but lies beyond kMax, so it is refused.
  EXPECT_THROW(IntMath::divHalfUpBig(IntMath::product(big, big), big), IntegerOverflow);
}

// The limit itself can be reached from either side; one step further throws, although the 64-bit
// sum would still fit.
TEST(IntMath, AddAndSubAreChecked) {
  EXPECT_EQ(IntMath::add(kMax - 1, 1), kMax);
  EXPECT_THROW(IntMath::add(kMax, 1), IntegerOverflow);
  EXPECT_EQ(IntMath::sub(-kMax + 1, 1), -kMax);
  EXPECT_THROW(IntMath::sub(-kMax, 1), IntegerOverflow);
}

}  // namespace
}  // namespace morvane
