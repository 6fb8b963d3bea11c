// A business's loyalty programme (points earned per spend, what a point is worth, the fewest
// points that can be used), stored as JSON in the business row's loyalty_settings, and one
// customer's points. Read by the loyalty settings screen, the bill page, the party page and
// the loyalty report. Malformed JSON and values of the wrong type fail the read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace morvane {

struct LoyaltySettings {
  bool on = false;
  std::optional<std::string> since;  // year-month-day; only sales from then on earn points
  std::int64_t spendPerPointPaise = 10000;
  std::int64_t pointValuePaise = 100;
  std::int64_t minPoints = 0;

  // The defaults for null, empty or non-object text.
  static LoyaltySettings parse(std::optional<std::string_view> text);
  // "on", "since" (only when set), "spend_per_point_paise", "point_value_paise", "min_points".
  nlohmann::ordered_json toJson() const;

  bool operator==(const LoyaltySettings&) const = default;
};

// One customer's loyalty figures: net spend since the programme's start date and points.
struct LoyaltyBalance {
  std::int64_t spendPaise = 0;
  std::int64_t pointsEarned = 0;
  std::int64_t pointsUsed = 0;

  // Earned points are the whole number of full spends per point (none for a spend of 0 or
  // less).
  static LoyaltyBalance of(std::int64_t spendPaise, std::int64_t pointsUsed,
                           const LoyaltySettings& settings);
  static std::int64_t pointsFor(std::int64_t spendPaise, const LoyaltySettings& settings);
  std::int64_t available() const { return pointsEarned - pointsUsed; }

  bool operator==(const LoyaltyBalance&) const = default;
};

}  // namespace morvane
