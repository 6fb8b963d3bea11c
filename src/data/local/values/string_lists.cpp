// Writing and reading the JSON text lists.
#include "data/local/values/string_lists.h"

#include <nlohmann/json.hpp>

#include "data/local/database_errors.h"
#include "data/local/values/json_text.h"

namespace morvane {
namespace {

// Starts from an explicit array because a default JSON value is null: an empty list must give
// "[]", not "null".
std::string listText(const std::vector<std::string>& texts) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const auto& text : texts) array.push_back(text);
  return json_text::compact(array);
}

// One entry that is not text fails the whole read, so a damaged list is never returned shortened.
// `column` serves the error messages.
std::vector<std::string> listFrom(const std::optional<std::string>& stored,
                                  std::string_view column) {
  std::vector<std::string> out;
  for (const auto& entry : json_text::parseArray(stored, column)) {
    if (!entry.is_string()) {
      throw RowReadError("The value of " + std::string(column) + " holds a non-text entry.");
    }
    out.push_back(entry.get<std::string>());
  }
  return out;
}

}  // namespace

// Only serials turn an empty list into none; taxPartsJson writes "[]" for it.
std::optional<std::string> serialsJson(const std::vector<std::string>& serials) {
  if (serials.empty()) return std::nullopt;
  return listText(serials);
}

std::vector<std::string> serialsFrom(const std::optional<std::string>& stored) {
  return listFrom(stored, "serials");
}

std::string taxPartsJson(const std::vector<std::string>& componentIds) {
  return listText(componentIds);
}

// Since "[]" and none both read back as an empty list, the caller cannot tell the two apart from
// this result.
std::vector<std::string> taxPartsFrom(const std::optional<std::string>& stored) {
  return listFrom(stored, "parts");
}

}  // namespace morvane
