// Compact JSON writing and checked reading of stored JSON texts.
#include "data/local/values/json_text.h"

#include "data/local/database_errors.h"

namespace morvane::json_text {
namespace {

// Turns JSON values into compact text and back, with a different error for each direction: writing
// raises InvalidDataError, reading raises RowReadError with the column's name. The object and
// array readers call parse first and check the shape after, so bad syntax and a wrong shape give
// different messages.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::string compact(const nlohmann::ordered_json& value) {
  // dump throws on a string that is not valid UTF-8; the catch turns the library's error into the
  // data layer's own.
  try {
    return value.dump();
  } catch (const nlohmann::json::exception& e) {
    throw InvalidDataError(std::string("A value cannot be written as JSON: ") + e.what());
  }
}

nlohmann::ordered_json parse(std::string_view text, std::string_view column) {
  // With exceptions switched off, bad text comes back as a discarded value, which has to be tested
  // before use.
  auto value = nlohmann::ordered_json::parse(text, nullptr, false);
  if (value.is_discarded()) {
    throw RowReadError("The value of " + std::string(column) + " is not JSON.");
  }
  return value;
}

nlohmann::ordered_json parseObject(const std::optional<std::string>& text,
                                   std::string_view column) {
  // Only an absent text reads as empty; the stored text "null" parses and then fails the shape
  // check.
  if (!text) return nlohmann::ordered_json::object();
  auto value = parse(*text, column);
  if (!value.is_object()) {
    throw RowReadError("The value of " + std::string(column) + " is not a JSON object.");
  }
  return value;
}

nlohmann::ordered_json parseArray(const std::optional<std::string>& text, std::string_view column) {
  if (!text) return nlohmann::ordered_json::array();
  auto value = parse(*text, column);
  if (!value.is_array()) {
    throw RowReadError("The value of " + std::string(column) + " is not a JSON array.");
  }
  return value;
}

std::string trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace morvane::json_text
