// What one scanned weighing-scale label says: the item code as printed and the value
// digits as a number. The bill page reads scanned codes with read(), finds the product
// whose barcode matches() the item, and turns the value into a line quantity.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "domain/barcode/scale_format.h"

namespace morvane {

struct ScaleReading {
  std::string itemCode;  // leading zeros included
  std::int64_t value = 0;

  // None unless the format is valid, the text begins with its prefix and is a valid EAN-13.
  static std::optional<ScaleReading> read(std::string_view scanned, const ScaleFormat& format);

  // A barcode of ASCII digits that is the same number as the item code ("00123" and "123").
  bool matches(const std::optional<std::string>& barcode) const;

  // The quantity in thousandths of the product's unit: a price label divides by the sale
  // price; a weight label (grams) by the unit size, per gram for products sold in grams.
  // None when the sale price (price labels) or the unit size is not above 0.
  std::optional<std::int64_t> qtyMilli(ScaleValue kind, std::int64_t unitSizeMilli,
                                       std::string_view unitName,
                                       std::int64_t salePricePaise) const;

  bool operator==(const ScaleReading&) const = default;
};

}  // namespace morvane
