// The product features a shop has switched on (batches, serials, MRP, variants...), its
// custom fields, own units, unit conversions and batch warning days. Rebuilt from the
// business row's five columns whenever the row changes and never changed in place; read by
// nearly every screen that shows products or bill lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "domain/products/custom_field.h"
#include "domain/units/shop_unit.h"

namespace morvane {

// Switch keys in the order they were stored; a key that is absent is off.
using ProductSwitches = std::vector<std::pair<std::string, bool>>;

// The named, optional inputs of ProductSettings::fromJson.
struct ProductSettingsMore {
  std::optional<std::int64_t> batchWarningDays = std::nullopt;
  std::optional<std::string> conversions = std::nullopt;  // JSON array of conversion rules
  std::optional<std::string> units = std::nullopt;        // JSON array of shop units
};

class ProductSettings {
 public:
  static constexpr int kDefaultBatchWarningDays = 30;
  static constexpr int kSlots = 6;

  using More = ProductSettingsMore;

  // The settings when no business is open: nothing on, 30 warning days.
  ProductSettings() = default;
  ProductSettings(ProductSwitches switches, std::vector<CustomField> customFields,
                  std::vector<ShopUnit> units, std::vector<UnitConversionRule> conversions,
                  std::int64_t batchWarningDays);

  // Reads the stored column texts. Throws nlohmann's parse error for text that is not JSON
  // and JsonShapeError for JSON of another shape; no value is made from half-read data.
  static ProductSettings fromJson(std::optional<std::string_view> customFieldsJson,
                                  std::optional<std::string_view> switchesJson,
                                  const More& more = {});

  // The switch keys that the product settings screen offers, in its order.
  static const std::vector<std::string>& switchKeys();

  bool on(std::string_view key) const;
  // The stored custom fields in use, in stored order; empty unless "custom_fields" is on.
  std::vector<CustomField> activeFields() const;
  // Exactly six fields, slots 1 to 6: the first stored field of each slot, or an empty one.
  std::vector<CustomField> allSlots() const;
  // A copy with these switches off (added as false when absent).
  ProductSettings withOff(const std::vector<std::string>& keys) const;

  // The array to store: six slots, trailing unnamed ones dropped, gaps kept in place.
  static nlohmann::ordered_json slotsJson(const std::vector<CustomField>& fields);

  const ProductSwitches& switches() const { return switches_; }
  const std::vector<CustomField>& customFields() const { return customFields_; }
  const std::vector<ShopUnit>& units() const { return units_; }
  const std::vector<UnitConversionRule>& conversions() const { return conversions_; }
  std::int64_t batchWarningDays() const { return batchWarningDays_; }

  bool operator==(const ProductSettings&) const = default;

 private:
  ProductSwitches switches_;
  std::vector<CustomField> customFields_;
  std::vector<ShopUnit> units_;
  std::vector<UnitConversionRule> conversions_;
  std::int64_t batchWarningDays_ = kDefaultBatchWarningDays;
};

}  // namespace morvane
