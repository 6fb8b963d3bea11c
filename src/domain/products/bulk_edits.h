// The pending changes of the bulk product editor: per item, per field, the value typed,
// until the screen saves them through the repository and clears the store. Setting a field
// back to its current value drops the change. Also the percent rules of its price tool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace morvane {

class BulkEdits {
 public:
  using Value = nlohmann::ordered_json;  // any value, null included
  using FieldMap = std::vector<std::pair<std::string, Value>>;

  void set(const std::string& itemId, const std::string& fieldKey, const Value& newValue,
           const Value& currentValue);
  // The pending value when there is one (even a null), else the current value.
  Value valueOf(const std::string& itemId, const std::string& fieldKey,
                const Value& currentValue) const;
  bool changed(const std::string& itemId, const std::string& fieldKey) const;
  // The number of items with pending changes.
  std::size_t count() const { return items_.size(); }
  void clear() { items_.clear(); }

  // Per item, in order of first change, the fields to write. A typed sale price of an item
  // whose price came from a discount off MRP (an entry with a value in mrpDiscountBp) also
  // clears "sale_mrp_discount_bp", so the typed price wins.
  std::vector<std::pair<std::string, Value>> updates(
      const std::unordered_map<std::string, std::optional<std::int64_t>>& mrpDiscountBp) const;

  // "10" -> 1000, "+2.5%" -> 250, "- 5 %" -> -500: signed basis points, or none.
  static std::optional<std::int64_t> parsePercent(std::string_view text);
  // price x (10000 + change) / 10000, halves away from zero, never below 0.
  static std::int64_t byPercent(std::int64_t pricePaise, std::int64_t changeBp);

 private:
  std::vector<std::pair<std::string, FieldMap>> items_;
};

}  // namespace morvane
