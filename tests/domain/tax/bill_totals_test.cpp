// Tests of the bill-level money operations: line discounts, price conversion and the sharing
// of a bill discount over lines.
#include "domain/tax/bill_totals.h"

#include <gtest/gtest.h>

#include <vector>

#include "domain/tax/line_discount.h"
#include "domain/tax/place_of_supply.h"

namespace morvane {
namespace {

using Amounts = std::vector<std::int64_t>;

TEST(LineDiscount, PercentOrFlatClampedToTheLineAmount) {
  struct Case {
    LineDiscount d;
    std::int64_t qty, price, want;
  };
  const Case cases[] = {
      {{true, 1000}, 1500, 9999, 1500},  // 10 % of 14,999 = 1,499.9
      {{true, 10000}, 1000, 500, 500},  {{true, 20000}, 1000, 500, 500},
      {{false, 250}, 1000, 500, 250},   {{false, 900}, 1000, 500, 500},
      {{false, -5}, 1000, 500, 0},      {{true, 0}, 1000, 500, 0},
      {{true, 5000}, 500, 1, 1},  // the line amount of half a paisa is 1
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.d.paiseFor(c.qty, c.price), c.want) << c.d.value;
  }
}

TEST(BillTotals, ConvertPrice) {
  EXPECT_EQ(BillTotals::convertPrice(10000, 1800, true), 11800);
  EXPECT_EQ(BillTotals::convertPrice(11800, 1800, false), 10000);
  EXPECT_EQ(BillTotals::convertPrice(1019, 500, false), 970);  // 970.48
  EXPECT_EQ(BillTotals::convertPrice(999, 500, true), 1049);   // 1,048.95
  EXPECT_EQ(BillTotals::convertPrice(1234, 0, true), 1234);
  EXPECT_EQ(BillTotals::convertPrice(1234, 0, false), 1234);
}

TEST(BillTotals, ShareDiscount) {
  struct Case {
    std::int64_t discount;
    Amounts amounts, want;
  };
  const Case cases[] = {
      {100, {300, 300, 300}, {34, 33, 33}},
      {1000, {100, 200}, {100, 200}},
      {10, {0, 500, -20, 500, 250}, {0, 4, 0, 4, 2}},
      {0, {100, 200}, {0, 0}},
      {-5, {100, 200}, {0, 0}},
      {50, {0, -1}, {0, 0}},
      {2, {1, 1, 1}, {1, 1, 0}},
      {1, {100, 300, 300}, {0, 1, 0}},  // the largest line first, equal ones in line order
      {5, {}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BillTotals::shareDiscount(c.discount, c.amounts), c.want) << c.discount;
  }
  // Amounts whose product with the discount exceeds 64 bits are shared exactly.
  const std::int64_t big = 4000000000000000;
  EXPECT_EQ(BillTotals::shareDiscount(big, {big, big}), (Amounts{big / 2, big / 2}));
}

TEST(PlaceOfSupply, InterStateOnlyWhenBothKnownAndDifferent) {
  EXPECT_TRUE(PlaceOfSupply::isInterState("27", "29"));
  EXPECT_FALSE(PlaceOfSupply::isInterState("27", "27"));
  EXPECT_FALSE(PlaceOfSupply::isInterState(std::nullopt, "27"));
  EXPECT_FALSE(PlaceOfSupply::isInterState("27", std::nullopt));
  EXPECT_FALSE(PlaceOfSupply::isInterState("", "27"));
}

}  // namespace
}  // namespace morvane
