// The axis scale, the short money text, and the grow value of cards and staggered items.
#include "features/home/chart_scale.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(NiceScale, GivesTheTopAndStepOfEachLargestValue) {
  struct Case {
    std::int64_t largest, top, step, ticks;
  };
  const Case cases[] = {
      {0, 100000, 50000, 3},
      {-5, 100000, 50000, 3},
      {1, 100, 100, 2},
      {400, 400, 100, 5},
      {401, 600, 200, 4},
      {1000, 1000, 250, 5},
      {123456, 150000, 50000, 4},
      {10000000, 10000000, 2500000, 5},
      {10000001, 15000000, 5000000, 4},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.largest);
    const AxisScale s = niceScale(k.largest);
    EXPECT_EQ(s, (AxisScale{k.top, k.step}));
    EXPECT_EQ(s.top / s.step + 1, k.ticks);
    EXPECT_GE(s.top, k.largest);
  }
}

TEST(ShortRupees, WritesWholeRupeesThenThousandsLakhsAndCrores) {
  struct Case {
    std::int64_t paise;
    const char* text;
  };
  const Case cases[] = {
      {0, "₹0"},          {4999, "₹50"},          {99999, "₹1000"},       {100000, "₹1K"},
      {123456, "₹1.2K"},  {1234500, "₹12K"},      {9999999, "₹100K"},     {10000000, "₹1L"},
      {99999999, "₹10L"}, {12345678900, "₹12Cr"}, {1234567890, "₹1.2Cr"}, {150, "₹2"},
  };
  for (const auto& k : cases) EXPECT_EQ(shortRupees(k.paise), QString::fromUtf8(k.text)) << k.paise;
}

TEST(ChartGrowValue, CardsStartLaterAndStaggeredItemsAllEndTogether) {
  EXPECT_NEAR(cardGrow(0.7, 4), 0.5, 1e-12);
  EXPECT_NEAR(cardGrow(0.7, 9), 0.5, 1e-12) << "the delay stops at 40 per cent";
  EXPECT_DOUBLE_EQ(cardGrow(0.05, 1), 0.0);
  EXPECT_DOUBLE_EQ(cardGrow(0.3, 0), 0.3);

  // The first item grows at once, the last only after half the run; all are whole at 1.
  EXPECT_GT(staggered(0.2, 0, 5), 0.0);
  EXPECT_DOUBLE_EQ(staggered(0.5, 4, 5), 0.0);
  EXPECT_GT(staggered(0.6, 4, 5), 0.0);
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(staggered(1.0, i, 5), 1.0);
  EXPECT_GT(staggered(0.1, 0, 1), 0.0) << "a single item starts at once";

  // The Bezier ease-out is ahead of linear time and exact at both ends.
  EXPECT_DOUBLE_EQ(easeOutCubic(0), 0);
  EXPECT_DOUBLE_EQ(easeOutCubic(1), 1);
  EXPECT_GT(easeOutCubic(0.5), 0.75);
  EXPECT_LT(easeIn(0.5), 0.5);
}

}  // namespace
}  // namespace morvane
