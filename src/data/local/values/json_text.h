// The compact JSON text of the JSON columns and its reading back, shared by the typed
// helpers of each JSON column. Writing keeps the key order of the value given; a text
// that is not JSON of the expected shape fails as a row that cannot be read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace morvane::json_text {

// The value without spaces, in its own key order. A text that is not UTF-8 cannot be
// JSON and fails with InvalidDataError.
std::string compact(const nlohmann::ordered_json& value);

// The JSON value of a stored text; `column` names the column in the RowReadError
// raised when the text is not JSON.
nlohmann::ordered_json parse(std::string_view text, std::string_view column);

// The stored text parsed and required to be an object (or array); none reads as an
// empty one.
nlohmann::ordered_json parseObject(const std::optional<std::string>& text, std::string_view column);
nlohmann::ordered_json parseArray(const std::optional<std::string>& text, std::string_view column);

// `text` trimmed of blanks at both ends.
std::string trimmed(std::string_view text);

}  // namespace morvane::json_text
