// Turning a product into a bill line and showing its stock: its units and their sizes,
// the unit a line starts in, unit names, stock as text over the units, prices converted
// to a unit, the wholesale rule, default prices, tax flags, discount and line details.
// Reads only the item row (and the product settings for details); keeps no state.
// Sizes are thousandths of the item's main unit, which always has size 1000.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/local/tables.h"
#include "domain/products/product_settings.h"
#include "domain/tax/line_discount.h"

namespace morvane {

struct LineUnit {
  std::string name;
  std::int64_t sizeMilli = 1000;
  bool operator==(const LineUnit&) const = default;
};

class ProductLine {
 public:
  explicit ProductLine(Item item) : item_(std::move(item)) {}

  // The base unit (a product's, with a size above 0 and not 1000), the middle unit beside
  // it (size above 0), and always last the main unit.
  std::vector<LineUnit> units() const;
  std::string baseUnit() const;
  std::int64_t defaultSize() const;
  std::string unitName(std::int64_t sizeMilli) const;
  // "2 box + 1 strip + 2 pcs"; one unit, or a stock of 0 or less: "-1.5 pcs".
  std::string stockText(std::int64_t stockMilli) const;
  // A price per the item's price unit converted to a unit of sizeMilli, half up.
  std::int64_t perUnit(std::int64_t pricePaise, std::int64_t sizeMilli) const;
  // Whether the wholesale price applies to qtyMilli of a unit of sizeMilli. Throws the
  // errors of UnitConversion::stockQty when the item has both wholesale values.
  bool wholesale(std::int64_t qtyMilli, std::int64_t sizeMilli) const;
  std::int64_t salePrice(std::int64_t qtyMilli, std::int64_t sizeMilli) const;
  bool saleIncludesTax(std::int64_t qtyMilli, std::optional<std::int64_t> sizeMilli = {}) const;
  std::optional<std::int64_t> purchasePrice(std::optional<std::int64_t> sizeMilli = {}) const;
  std::optional<LineDiscount> discount(std::int64_t qtyMilli, std::int64_t sizeMilli) const;
  // The details a new bill line carries, none when nothing applies.
  std::optional<nlohmann::ordered_json> details(const ProductSettings& settings,
                                                std::optional<std::int64_t> sizeMilli = {}) const;

 private:
  std::int64_t priceUnitSize() const;

  Item item_;
};

}  // namespace morvane
