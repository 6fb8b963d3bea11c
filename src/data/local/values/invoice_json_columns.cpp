// Ordering and cleaning of the bill header's JSON objects before they are stored.
#include "data/local/values/invoice_json_columns.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <string_view>

#include "data/local/database_errors.h"
#include "data/local/values/json_text.h"

namespace morvane {
namespace {

// The order here is the order of the keys in the stored text. Changing it would give the same
// transport a different text from the one in rows already written.
constexpr std::array<std::string_view, 6> kTransportKeys = {
    "transporter", "vehicle_no", "lr_no", "lr_date", "mode", "distance_km"};
constexpr std::array<std::string_view, 5> kPrescriptionKeys = {"doctor", "doctor_reg", "patient",
                                                               "patient_address", "rx_no"};

// A set value as stored: texts trimmed (none when blank), null never.
std::optional<nlohmann::ordered_json> setValue(const nlohmann::ordered_json& value,
                                               bool upperCase) {
  if (value.is_null()) return std::nullopt;
  // Numbers, flags and nested values pass unchanged, so a distance_km given as the number 120
  // stays a number.
  if (!value.is_string()) return value;
  std::string text = json_text::trimmed(value.get<std::string>());
  if (text.empty()) return std::nullopt;
  if (upperCase) {
    // Taking each byte as unsigned char matters: std::toupper is undefined for negative values,
    // which a plain char may hold for non-ASCII text.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  }
  return nlohmann::ordered_json(std::move(text));
}

std::optional<std::string> orderedObjectText(const nlohmann::ordered_json& object,
                                             std::span<const std::string_view> keys,
                                             std::string_view upperCaseKey) {
  if (!object.is_object()) return std::nullopt;
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  auto put = [&](const std::string& key, const nlohmann::ordered_json& value) {
    if (auto v = setValue(value, key == upperCaseKey)) out[key] = std::move(*v);
  };
  // The listed keys go in first, which fixes their place.
  // {"note":"x","mode":"road","transporter":" A "} becomes
  // {"transporter":"A","mode":"road","note":"x"}.
  for (const std::string_view key : keys) {
    const auto it = object.find(std::string(key));
    if (it != object.end()) put(std::string(key), *it);
  }
  // Other keys follow in the order the caller gave them, since ordered_json keeps insertion order.
  for (const auto& [key, value] : object.items()) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) put(key, value);
  }
  if (out.empty()) return std::nullopt;
  return json_text::compact(out);
}

}  // namespace

std::optional<std::string> customFieldsJson(const std::map<std::string, std::string>& bySlot) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // The map sorts its keys as text, which equals number order only while slots have one digit;
  // "10" would come before "2".
  for (const auto& [slot, value] : bySlot) {
    std::string text = json_text::trimmed(value);
    if (!text.empty()) out[slot] = std::move(text);
  }
  if (out.empty()) return std::nullopt;
  return json_text::compact(out);
}

std::map<std::string, std::string> customFieldsFrom(const std::optional<std::string>& stored) {
  std::map<std::string, std::string> out;
  // Kept in a named variable because items() only refers to the object, which must outlive the
  // loop.
  const auto object = json_text::parseObject(stored, "custom_fields");
  for (const auto& [slot, value] : object.items()) {
    // One value of another kind, null included, fails the whole read; the slot is not silently
    // dropped.
    if (!value.is_string()) {
      throw RowReadError("The custom field " + slot + " does not hold a text.");
    }
    out.emplace(slot, value.get<std::string>());
  }
  return out;
}

std::optional<std::string> transportJson(const nlohmann::ordered_json& transport) {
  return orderedObjectText(transport, kTransportKeys, "vehicle_no");
}

std::optional<std::string> prescriptionJson(const nlohmann::ordered_json& prescription) {
  return orderedObjectText(prescription, kPrescriptionKeys, {});
}

}  // namespace morvane
