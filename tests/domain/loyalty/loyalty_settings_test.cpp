/*
 * Checks how loyalty settings are read from and written to JSON text, and how they turn spend into
 * points. Text goes through parse into a settings value, toJson writes it back, and LoyaltyBalance
 * divides spend by spendPerPointPaise.
 */
#include "domain/loyalty/loyalty_settings.h"

#include <gtest/gtest.h>

#include "domain/units/json_shape_error.h"

namespace morvane {
namespace {

// Only some wrong types are forgiven: a text "on" reads as false and a null number as its default,
// while a text "min_points" throws.
TEST(LoyaltySettings, ReadsDefaultsForAnythingButAnObject) {
  const LoyaltySettings defaults;
  for (const std::optional<std::string>& text :
       {std::optional<std::string>(), std::optional<std::string>(""),
        std::optional<std::string>("[1,2]"), std::optional<std::string>("{}"),
        std::optional<std::string>(R"({"on":"yes","spend_per_point_paise":null})")}) {
    EXPECT_EQ(LoyaltySettings::parse(text), defaults) << text.value_or("null");
  }
  EXPECT_FALSE(defaults.on);
  EXPECT_EQ(defaults.since, std::nullopt);
  EXPECT_EQ(defaults.spendPerPointPaise, 10000);
  EXPECT_EQ(defaults.pointValuePaise, 100);
  EXPECT_EQ(defaults.minPoints, 0);
}

TEST(LoyaltySettings, RoundTripsAndFailsOnWrongTypes) {
  const LoyaltySettings stored = LoyaltySettings::parse(
      R"({"on":true,"since":"2025-04-01","spend_per_point_paise":5000,"point_value_paise":50,)"
      R"("min_points":10})");
  EXPECT_EQ(stored, (LoyaltySettings{true, "2025-04-01", 5000, 50, 10}));
  EXPECT_EQ(LoyaltySettings::parse(stored.toJson().dump()), stored);
  // An unset since is left out instead of written as null. The comparison is on dumped text, so
  // key order matters too.
  EXPECT_EQ(LoyaltySettings{}.toJson().dump(),
            R"({"on":false,"spend_per_point_paise":10000,"point_value_paise":100,"min_points":0})");

  EXPECT_THROW(LoyaltySettings::parse(R"({"min_points":"10"})"), JsonShapeError);
  EXPECT_THROW(LoyaltySettings::parse(R"({"since":20250401})"), JsonShapeError);
  EXPECT_THROW(LoyaltySettings::parse("{on}"), nlohmann::json::parse_error);
}

TEST(LoyaltyBalance, EarnsWholePointsOnPositiveSpend) {
  // These defaults have on set to false and points are still counted, so callers must check on
  // themselves.
  const LoyaltySettings settings;
  struct Case {
    std::int64_t spend;
    std::int64_t points;
  } cases[] = {{25999, 2}, {30000, 3}, {9999, 0}, {0, 0}, {-5000, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(LoyaltyBalance::pointsFor(c.spend, settings), c.points) << c.spend;
  }
  // 25999 / 10000 gives 2 whole points; taking off the 1 passed in leaves 1 available.
  const LoyaltyBalance balance = LoyaltyBalance::of(25999, 1, settings);
  EXPECT_EQ(balance, (LoyaltyBalance{25999, 2, 1}));
  EXPECT_EQ(balance.available(), 1);
  // A spend per point of zero earns nothing instead of dividing by zero.
  EXPECT_EQ(LoyaltyBalance::pointsFor(25999, LoyaltySettings{true, {}, 0, 100, 0}), 0);
}

}  // namespace
}  // namespace morvane
