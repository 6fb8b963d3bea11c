// Reading and writing the loyalty settings, and the points rule.
#include "domain/loyalty/loyalty_settings.h"

#include "domain/common/json_object.h"
#include "domain/units/json_shape_error.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// Converts a business's loyalty settings between JSON and a struct, and derives points from spend.
// Reading fills each missing or null number with its default and refuses numbers that are not
// whole or do not fit 64 signed bits; writing uses the same keys, so written settings can be read
// back. The balance takes the spend and points used as given and consults the settings only for
// the spend per point, so whether the programme is on and from which date is for the caller to
// apply.
std::int64_t wholeOr(const Json& object, const char* key, std::int64_t fallback) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return fallback;
  if (!it->is_number_integer() ||
      (it->is_number_unsigned() && it->get<std::uint64_t>() > INT64_MAX)) {
    throw JsonShapeError(std::string("loyalty \"") + key + "\" is not a whole number");
  }
  return it->get<std::int64_t>();
}

}  // namespace

LoyaltySettings LoyaltySettings::parse(std::optional<std::string_view> text) {
  const Json object = jsonObjectText(text);
  LoyaltySettings settings;
  const auto on = object.find("on");
  // Only a JSON true switches the programme on; a missing key or a value of another type reads as
  // off without an error.
  settings.on = on != object.end() && on->is_boolean() && on->get<bool>();
  if (const auto since = object.find("since"); since != object.end() && !since->is_null()) {
    if (!since->is_string()) throw JsonShapeError("loyalty \"since\" is not text");
    settings.since = since->get<std::string>();
  }
  // These fallbacks repeat the member defaults in the header, so a change to one needs the same
  // change to the other.
  settings.spendPerPointPaise = wholeOr(object, "spend_per_point_paise", 10000);
  settings.pointValuePaise = wholeOr(object, "point_value_paise", 100);
  settings.minPoints = wholeOr(object, "min_points", 0);
  return settings;
}

Json LoyaltySettings::toJson() const {
  Json json = Json::object();
  json["on"] = on;
  if (since) json["since"] = *since;
  json["spend_per_point_paise"] = spendPerPointPaise;
  json["point_value_paise"] = pointValuePaise;
  json["min_points"] = minPoints;
  return json;
}

std::int64_t LoyaltyBalance::pointsFor(std::int64_t spendPaise, const LoyaltySettings& settings) {
  // A spend per point of zero or less cannot earn anything (and must not divide by zero).
  if (spendPaise <= 0 || settings.spendPerPointPaise <= 0) return 0;
  // Integer division drops the unfinished part: 25999 paise at 10000 per point earn 2 points.
  return spendPaise / settings.spendPerPointPaise;
}

LoyaltyBalance LoyaltyBalance::of(std::int64_t spendPaise, std::int64_t pointsUsed,
                                  const LoyaltySettings& settings) {
  return LoyaltyBalance{spendPaise, pointsFor(spendPaise, settings), pointsUsed};
}

}  // namespace morvane
