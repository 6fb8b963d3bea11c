// Ordering of a bill line's details before they are stored.
#include "data/local/values/line_details.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "data/local/values/json_text.h"

namespace morvane {
namespace {

// Puts a line's details into one key order, whatever order the known keys arrived in, and converts
// them to and from the stored text. lineDetailsObject builds the ordered copy, which
// lineDetailsJson turns into text or none; lineDetailsFrom reads it back without reordering. The
// sequence of this table is the stored sequence.
constexpr std::array<std::string_view, 15> kKnownKeys = {
    "batch",       "expiry_on",   "mfg_on",    "mrp_paise",       "model_no",
    "description", "serial_text", "fields",    "warranty_months", "service_days",
    "supply_kind", "shown_unit",  "shown_per", "charge",          "charge_pct"};

}  // namespace

nlohmann::ordered_json lineDetailsObject(const nlohmann::ordered_json& details) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  if (!details.is_object()) return out;
  for (const std::string_view key : kKnownKeys) {
    const auto it = details.find(std::string(key));
    // Presence alone counts, so a known key that holds null is kept.
    if (it != details.end()) out[std::string(key)] = *it;
  }
  // Given {"zeta":1,"charge":2,"batch":"B7"}, the loop above has written batch, then charge; this
  // one appends zeta.
  for (const auto& [key, value] : details.items()) {
    if (std::find(kKnownKeys.begin(), kKnownKeys.end(), key) == kKnownKeys.end()) out[key] = value;
  }
  return out;
}

std::optional<std::string> lineDetailsJson(const nlohmann::ordered_json& details) {
  const auto object = lineDetailsObject(details);
  if (object.empty()) return std::nullopt;
  return json_text::compact(object);
}

nlohmann::ordered_json lineDetailsFrom(const std::optional<std::string>& stored) {
  return json_text::parseObject(stored, "details");
}

}  // namespace morvane
