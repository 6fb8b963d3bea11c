// Turns a decoded JSON value or a stored JSON text into a JSON object, for every reader of
// settings kept as JSON in the business row. The result is always an object (empty when the
// input is not one) and keeps the stored key order, so a value written back keeps its layout.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace morvane {

// A copy of the value when it is a JSON object; an empty object for null, a list, a number
// or text.
nlohmann::ordered_json jsonObject(const nlohmann::ordered_json& value);
nlohmann::ordered_json jsonObject(const nlohmann::json& value);

// An empty object when the text is absent or empty; else jsonObject of the decoded text.
// Malformed text is not hidden: it throws nlohmann::json::parse_error.
nlohmann::ordered_json jsonObjectText(std::optional<std::string_view> text);

}  // namespace morvane
