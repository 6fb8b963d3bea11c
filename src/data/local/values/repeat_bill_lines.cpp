// Writing and reading the lines of a repeat-bill template.
#include "data/local/values/repeat_bill_lines.h"

#include "data/local/database_errors.h"
#include "data/local/values/json_text.h"
#include "data/local/values/line_details.h"

namespace morvane {
namespace {

// Converts a template's lines to one JSON array text and back. The writer omits a unit size of
// 1000, empty details and an unset batch, and the reader supplies the same defaults, so both sides
// have to change together. The small readers check one key each, and a failure stops the whole
// read, so no partial list is returned.
nlohmann::ordered_json optionalText(const std::optional<std::string>& text) {
  return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

[[noreturn]] void failLine(std::size_t index, std::string_view key) {
  throw RowReadError("Line " + std::to_string(index + 1) + " of a repeat bill has no readable \"" +
                     std::string(key) + "\".");
}

std::string textAt(const nlohmann::ordered_json& line, std::size_t index, const char* key) {
  const auto it = line.find(key);
  if (it == line.end() || !it->is_string()) failLine(index, key);
  return it->get<std::string>();
}

// A missing key and a null both read as none; a value of another type still fails.
std::optional<std::string> optionalTextAt(const nlohmann::ordered_json& line, std::size_t index,
                                          const char* key) {
  const auto it = line.find(key);
  if (it == line.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) failLine(index, key);
  return it->get<std::string>();
}

// The fallback stands in only for a missing key. A null, a string or a fraction such as 2.5 fails
// even when a fallback is given.
std::int64_t integerAt(const nlohmann::ordered_json& line, std::size_t index, const char* key,
                       std::optional<std::int64_t> fallback = std::nullopt) {
  const auto it = line.find(key);
  if (it == line.end() && fallback) return *fallback;
  if (it == line.end() || !it->is_number_integer()) failLine(index, key);
  return it->get<std::int64_t>();
}

}  // namespace

std::string repeatBillLinesJson(const std::vector<RepeatBillLine>& lines) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const auto& line : lines) {
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    // This key and "hsn_sac" are written as null when unset, unlike the optional keys at the end
    // of the entry, which are left out.
    entry["item_id"] = optionalText(line.itemId);
    entry["name"] = line.name;
    entry["hsn_sac"] = optionalText(line.hsnSac);
    entry["unit"] = line.unit;
    entry["qty_milli"] = line.qtyMilli;
    entry["unit_price_paise"] = line.unitPricePaise;
    entry["discount_paise"] = line.discountPaise;
    entry["tax_rate_bp"] = line.taxRateBp;
    entry["price_includes_tax"] = line.priceIncludesTax;
    // This 1000 has to match the reader's fallback: a size of 12000 is written out, while 1000 is
    // dropped and comes back through the default.
    if (line.unitSizeMilli != 1000) entry["unit_size_milli"] = line.unitSizeMilli;
    // The details pass through the same ordering as a bill line's, so the known keys come first
    // here too.
    auto details = lineDetailsObject(line.details);
    if (!details.empty()) entry["details"] = std::move(details);
    if (line.batchId) entry["batch_id"] = *line.batchId;
    out.push_back(std::move(entry));
  }
  return json_text::compact(out);
}

std::vector<RepeatBillLine> repeatBillLinesFrom(const std::string& stored) {
  const auto array = json_text::parseArray(stored, "lines");
  std::vector<RepeatBillLine> out;
  for (std::size_t i = 0; i < array.size(); ++i) {
    const auto& entry = array[i];
    // An entry that is not an object has no keys to look up, so it is reported as lacking its
    // name.
    if (!entry.is_object()) failLine(i, "name");
    RepeatBillLine line;
    line.itemId = optionalTextAt(entry, i, "item_id");
    line.name = textAt(entry, i, "name");
    line.hsnSac = optionalTextAt(entry, i, "hsn_sac");
    line.unit = textAt(entry, i, "unit");
    line.qtyMilli = integerAt(entry, i, "qty_milli");
    line.unitPricePaise = integerAt(entry, i, "unit_price_paise");
    line.discountPaise = integerAt(entry, i, "discount_paise");
    line.taxRateBp = integerAt(entry, i, "tax_rate_bp");
    // The flag has no default: a missing key or a number such as 0 or 1 fails the read.
    const auto includesTax = entry.find("price_includes_tax");
    if (includesTax == entry.end() || !includesTax->is_boolean()) failLine(i, "price_includes_tax");
    line.priceIncludesTax = includesTax->get<bool>();
    line.unitSizeMilli = integerAt(entry, i, "unit_size_milli", 1000);
    // Without the key, or with null, the line keeps the empty object it was constructed with.
    if (const auto details = entry.find("details"); details != entry.end() && !details->is_null()) {
      if (!details->is_object()) failLine(i, "details");
      line.details = *details;
    }
    line.batchId = optionalTextAt(entry, i, "batch_id");
    out.push_back(std::move(line));
  }
  return out;
}

}  // namespace morvane
