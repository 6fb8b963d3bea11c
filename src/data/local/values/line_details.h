// The `details` column of a bill line (and the "details" of a repeat-bill line): a JSON
// object of the line's further facts. It is stored only when it has a key, with the
// keys the system knows first, in a fixed order, and any others after them as given.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace morvane {

// The details object as stored: the known keys in the order "batch", "expiry_on",
// "mfg_on", "mrp_paise", "model_no", "description", "serial_text", "fields",
// "warranty_months", "service_days", "supply_kind", "shown_unit", "shown_per",
// "charge", "charge_pct", then the rest in the order given; values are kept as given.
// Anything but an object gives an empty object.
nlohmann::ordered_json lineDetailsObject(const nlohmann::ordered_json& details);

// The text to store: none when the object has no key.
std::optional<std::string> lineDetailsJson(const nlohmann::ordered_json& details);

// The stored object; none reads as an empty object.
nlohmann::ordered_json lineDetailsFrom(const std::optional<std::string>& stored);

}  // namespace morvane
