// Reading and writing the own document titles; lengths count characters, not bytes.
#include "domain/billing/document_names.h"

#include <algorithm>

#include "domain/common/json_object.h"
#include "domain/units/unicode_text.h"

namespace morvane {

// The order matters to toSettings, which writes its keys in this sequence into an ordered object.
const std::vector<std::string>& DocumentNames::kinds() {
  static const std::vector<std::string> all = {
      "sale",      "purchase", "payment_in",       "payment_out", "sale_order", "purchase_order",
      "quotation", "proforma", "delivery_challan", "credit_note", "debit_note"};
  return all;
}

// A missing "doc_names", or one that is not an object, gives an empty map, which makes title fall
// back to the standard title. Length is not checked on reading; only toSettings cuts.
TitleMap DocumentNames::parse(Settings settings) {
  const nlohmann::ordered_json object = jsonObjectText(settings);
  TitleMap titles;
  const auto it = object.find("doc_names");
  if (it == object.end() || !it->is_object()) return titles;
  for (const std::string& kind : kinds()) {
    const auto entry = it->find(kind);
    if (entry == it->end() || !entry->is_string()) continue;
    std::string title = text::trim(entry->get<std::string>());
    if (!title.empty()) titles[kind] = std::move(title);
  }
  return titles;
}

// Decodes the whole settings text on each call; a caller that needs several titles can call parse
// once and look them up.
std::string DocumentNames::title(Settings settings, std::string_view kind,
                                 std::string_view standard) {
  const TitleMap titles = parse(settings);
  const auto it = titles.find(std::string(kind));
  return it != titles.end() ? it->second : std::string(standard);
}

bool DocumentNames::billOfSupplyNoTax(Settings settings) {
  const nlohmann::ordered_json object = jsonObjectText(settings);
  const auto it = object.find("bill_of_supply_no_tax");
  // Only a stored true switches this on; 1 or "true" counts as off.
  return it != object.end() && it->is_boolean() && it->get<bool>();
}

// Starts from an empty object, so a kind that is missing from typed or has a blank title gets no
// key, and its standard title applies again.
nlohmann::ordered_json DocumentNames::toSettings(const TitleMap& typed) {
  nlohmann::ordered_json names = nlohmann::ordered_json::object();
  for (const std::string& kind : kinds()) {
    const auto it = typed.find(kind);
    if (it == typed.end()) continue;
    // Decoded to whole characters so that the cut below counts characters and cannot split a UTF-8
    // sequence, as cutting bytes could.
    std::u32string title = text::decodeUtf8(text::trim(it->second));
    if (title.empty()) continue;
    if (title.size() > kMaxTitleLength) title.resize(kMaxTitleLength);
    names[kind] = text::encodeUtf8(title);
  }
  return names;
}

}  // namespace morvane
