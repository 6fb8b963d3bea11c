// The units in which one product's stock can be counted on the shelf, largest first:
// the product's own units, the everyday smaller units of its stock unit (g under kg),
// the shop's conversions onto its own units (a box of 24 pcs) and the everyday larger
// units the shop keeps as its own (a dozen over pcs). Used by mixed-unit quantity entry.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/local/tables.h"
#include "data/repositories/queries/product_line.h"
#include "domain/units/shop_unit.h"

namespace morvane {

// A unit name and how many thousandths of the stock unit one of it holds.
using CountLevel = LineUnit;

// The key under which two unit words count as the same unit: the everyday unit the
// word means ("Kgs" and "kilo": "kg"; "nos": "pcs"), else the word trimmed and in lower case.
std::string unitKey(std::string_view word);

// countLevelsOf over the item's own units and its stock unit.
std::vector<CountLevel> countLevels(const Item& item,
                                    const std::vector<UnitConversionRule>& conversions,
                                    const std::vector<ShopUnit>& shopUnits);

// own: the product's units as given (normally largest first, the stock unit at 1000).
// A candidate is added once per unit key and once per size; one above the largest size a
// conversion accepts is left out, as no count could be taken in it.
std::vector<CountLevel> countLevelsOf(const std::vector<CountLevel>& own,
                                      const std::string& stockUnit,
                                      const std::vector<UnitConversionRule>& conversions,
                                      const std::vector<ShopUnit>& shopUnits);

}  // namespace morvane
