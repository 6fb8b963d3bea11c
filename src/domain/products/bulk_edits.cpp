// The bulk editor's change store and its percent arithmetic, in exact integers.
#include "domain/products/bulk_edits.h"

#include <algorithm>

#include "core/money/int_math.h"
#include "domain/units/rounding.h"
#include "domain/units/unicode_text.h"

namespace morvane {
namespace {

// Keeps pending edits as a list of items, each with its own list of field and value pairs, both
// searched by one linear lookup on the key. set adds, replaces and removes entries; valueOf,
// changed and updates read the same store, and updates turns it into one JSON object per item. No
// item stays in the list with an empty field list, so count gives the number of edited items. The
// percent functions leave the store alone: parsePercent yields the hundredths of a percent that
// byPercent takes.
template <typename List>
auto findKey(List& list, const std::string& key) {
  return std::find_if(list.begin(), list.end(), [&key](const auto& e) { return e.first == key; });
}

}  // namespace

void BulkEdits::set(const std::string& itemId, const std::string& fieldKey, const Value& newValue,
                    const Value& currentValue) {
  auto item = findKey(items_, itemId);
  if (newValue == currentValue) {
    if (item == items_.end()) return;
    FieldMap& fields = item->second;
    if (const auto field = findKey(fields, fieldKey); field != fields.end()) fields.erase(field);
    // An item whose last change is gone must leave the list too, else count would still include it
    // and updates would emit an empty object for it.
    if (fields.empty()) items_.erase(item);
    return;
  }
  if (item == items_.end()) {
    items_.emplace_back(itemId, FieldMap{});
    // emplace_back invalidates the old end iterator, so the new item is taken from the back.
    item = std::prev(items_.end());
  }
  FieldMap& fields = item->second;
  if (const auto field = findKey(fields, fieldKey); field != fields.end()) {
    field->second = newValue;
  } else {
    fields.emplace_back(fieldKey, newValue);
  }
}

BulkEdits::Value BulkEdits::valueOf(const std::string& itemId, const std::string& fieldKey,
                                    const Value& currentValue) const {
  const auto item = findKey(items_, itemId);
  if (item == items_.end()) return currentValue;
  const auto field = findKey(item->second, fieldKey);
  return field == item->second.end() ? currentValue : field->second;
}

bool BulkEdits::changed(const std::string& itemId, const std::string& fieldKey) const {
  const auto item = findKey(items_, itemId);
  return item != items_.end() && findKey(item->second, fieldKey) != item->second.end();
}

std::vector<std::pair<std::string, BulkEdits::Value>> BulkEdits::updates(
    const std::unordered_map<std::string, std::optional<std::int64_t>>& mrpDiscountBp) const {
  std::vector<std::pair<std::string, Value>> out;
  for (const auto& [itemId, fields] : items_) {
    Value map = Value::object();
    for (const auto& [key, value] : fields) map[key] = value;
    const auto discount = mrpDiscountBp.find(itemId);
    if (map.contains("sale_price_paise") && discount != mrpDiscountBp.end() &&
        discount->second.has_value()) {
      // Assigned after the typed fields were copied, so it also replaces a pending discount edit
      // of the same item.
      map["sale_mrp_discount_bp"] = nullptr;
    }
    out.emplace_back(itemId, std::move(map));
  }
  return out;
}

std::optional<std::int64_t> BulkEdits::parsePercent(std::string_view input) {
  const std::u32string chars = text::decodeUtf8(text::trim(input));
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < chars.size() && text::isWhiteSpace(chars[i])) ++i;
  };
  const auto digits = [&](std::size_t most) -> std::optional<std::int64_t> {
    std::int64_t value = 0;
    std::size_t n = 0;
    while (i < chars.size() && chars[i] >= U'0' && chars[i] <= U'9') {
      // Leading zeros count as digits, so "00010" is refused as a whole part; the cap also keeps
      // value far from overflow.
      if (++n > most) return std::nullopt;
      value = value * 10 + static_cast<std::int64_t>(chars[i] - U'0');
      ++i;
    }
    if (n == 0) return std::nullopt;
    return value;
  };
  bool negative = false;
  if (i < chars.size() && (chars[i] == U'+' || chars[i] == U'-')) {
    negative = chars[i] == U'-';
    ++i;
  }
  skipBlanks();
  const auto whole = digits(4);
  if (!whole) return std::nullopt;
  std::int64_t hundredths = 0;
  if (i < chars.size() && chars[i] == U'.') {
    ++i;
    const std::size_t start = i;
    const auto decimals = digits(2);
    if (!decimals) return std::nullopt;
    // A single decimal digit means tenths: "2.5" gives 2 * 100 + 50 = 250, while "2.05" gives 205.
    hundredths = i - start == 1 ? *decimals * 10 : *decimals;
  }
  skipBlanks();
  if (i < chars.size() && chars[i] == U'%') ++i;
  if (i != chars.size()) return std::nullopt;
  const std::int64_t bp = *whole * 100 + hundredths;
  return negative ? -bp : bp;
}

std::int64_t BulkEdits::byPercent(std::int64_t pricePaise, std::int64_t changeBp) {
  // 9999 paise with a change of 250 is 9999 * 10250 / 10000 = 10248.975, so 10249. A change below
  // -10000 makes the factor negative, which the max turns into 0 for a positive price.
  const std::int64_t result =
      divRoundAway(IntMath::product(pricePaise, IntMath::add(changeBp, 10000)), 10000);
  return std::max<std::int64_t>(result, 0);
}

}  // namespace morvane
