// Reading, printing and checking the extra details.
#include "domain/printing/more_details.h"

#include <algorithm>

#include "domain/units/unicode_text.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// The name in lower case with everything outside a to z removed ("PAN No." gives "panno").
std::string nameKey(std::string_view name) {
  // Digits, spaces and non-English letters all drop out, so "PAN 2" also gives "pan".
  std::string key;
  for (const char c : name) {
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
    if (lower >= 'a' && lower <= 'z') key += lower;
  }
  return key;
}

// The whole key must match; a longer one such as "pancard" does not count as "pan".
bool oneOf(const std::string& key, std::initializer_list<std::string_view> keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool isFssai(std::string_view name) {
  return oneOf(nameKey(name),
               {"fssai", "fssaino", "fssainumber", "fssailicenceno", "fssailicenseno"});
}

// Checks the shape only: five letters, four digits, one letter, in either case.
bool looksLikePan(const std::string& value) {
  if (value.size() != 10) return false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    char c = value[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    const bool letter = c >= 'A' && c <= 'Z';
    const bool digit = c >= '0' && c <= '9';
    if ((i < 5 || i == 9) ? !letter : !digit) return false;
  }
  return true;
}

std::optional<std::vector<MoreDetail>> read(std::string_view text) {
  // With false as the last argument the parser reports bad text as a discarded value instead of
  // throwing.
  const Json list = Json::parse(text, nullptr, false);
  if (list.is_discarded() || !list.is_array()) return std::nullopt;
  std::vector<MoreDetail> details;
  for (const Json& entry : list) {
    // One malformed entry rejects the whole list; no partial list is returned.
    if (!entry.is_object()) return std::nullopt;
    const auto name = entry.find("name");
    const auto value = entry.find("value");
    const auto print = entry.find("print");
    if (name == entry.end() || !name->is_string()) return std::nullopt;
    if (value == entry.end() || !value->is_string()) return std::nullopt;
    if (print != entry.end() && !print->is_boolean()) return std::nullopt;
    // An entry without "print" counts as printed.
    details.push_back(MoreDetail{name->get<std::string>(), value->get<std::string>(),
                                 print == entry.end() || print->get<bool>()});
  }
  return details;
}

}  // namespace

Json MoreDetail::toJson() const {
  Json json = Json::object();
  json["name"] = name;
  json["value"] = value;
  json["print"] = print;
  return json;
}

std::vector<MoreDetail> MoreDetails::parse(std::optional<std::string_view> text) {
  if (!text || text->empty()) return {};
  // Unreadable text gives the same empty list as absent text, so a caller can't tell them apart.
  return read(*text).value_or(std::vector<MoreDetail>{});
}

std::vector<std::string> MoreDetails::printed(std::optional<std::string_view> text) {
  std::vector<std::string> lines;
  for (const MoreDetail& detail : parse(text)) {
    // Entries marked not to print are skipped, and the rest keep their stored order.
    if (detail.print) lines.push_back(detail.name + ": " + detail.value);
  }
  return lines;
}

std::optional<std::string> MoreDetails::forFirm(std::optional<std::string_view> businessText,
                                                std::optional<std::string_view> firmText) {
  // The firm's details replace the business's as a whole and are never merged with them. A firm
  // text that is empty, unreadable or "[]" falls back to the business text, which is handed on
  // unparsed.
  const auto chosen = parse(firmText).empty() ? businessText : firmText;
  if (!chosen) return std::nullopt;
  return std::string(*chosen);
}

std::optional<Json> MoreDetails::toPayload(const std::vector<MoreDetail>& details) {
  // No details give an absent payload, not an empty array.
  if (details.empty()) return std::nullopt;
  Json list = Json::array();
  for (const MoreDetail& detail : details) list.push_back(detail.toJson());
  return list;
}

bool MoreDetails::isPan(std::string_view name) {
  return oneOf(nameKey(name), {"pan", "panno", "pannumber"});
}

std::optional<std::string> MoreDetails::formatError(std::string_view name, std::string_view value) {
  // Surrounding space is ignored for the check only; the caller's value is not changed. An empty
  // value fails under a PAN or FSSAI name, while under any other name every value passes.
  const std::string trimmed = text::trim(value);
  if (isPan(name) && !looksLikePan(trimmed)) return "pan";
  // Needs exactly 14 ASCII digits, so inner spaces or dashes are refused.
  if (isFssai(name) &&
      !(trimmed.size() == 14 && std::all_of(trimmed.begin(), trimmed.end(), text::isAsciiDigit))) {
    return "fssai";
  }
  return std::nullopt;
}

}  // namespace morvane
