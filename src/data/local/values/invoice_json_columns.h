// The JSON text columns of a bill header: `custom_fields` (custom bill field values by
// slot), `transport` and `prescription`. Each is stored compact with its keys in the
// fixed order below, only the keys that are set, and as none when nothing is set.
#pragma once

#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace morvane {

// Slot ("1" to "6") to the typed value: values trimmed, blank ones left out, slots in
// ascending order; none when no value is left.
std::optional<std::string> customFieldsJson(const std::map<std::string, std::string>& bySlot);
std::map<std::string, std::string> customFieldsFrom(const std::optional<std::string>& stored);

// The transport object in the order "transporter", "vehicle_no", "lr_no", "lr_date",
// "mode", "distance_km": texts trimmed and left out when blank, the vehicle number in
// upper case, null values left out, other keys kept after these. None for anything but
// an object with a set key.
std::optional<std::string> transportJson(const nlohmann::ordered_json& transport);

// The prescription object in the order "doctor", "doctor_reg", "patient",
// "patient_address", "rx_no", by the same rules as the transport.
std::optional<std::string> prescriptionJson(const nlohmann::ordered_json& prescription);

}  // namespace morvane
