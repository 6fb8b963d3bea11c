// The units a person may pick for a product or a typed bill line: the standard units in
// their fixed order, then the shop's own units in stored order. Nothing is merged, so a
// shop unit with a standard code is offered twice. Used by the unit picker. A standard
// unit is named in the person's language; its code is stored and printed as it is.
#pragma once

#include <string>
#include <vector>

#include "domain/products/product_settings.h"

namespace morvane {

struct PickableUnit {
  std::string code;   // stored on items and bill lines ("kg")
  std::string label;  // shown in a list ("Kilograms (kg)")
  bool operator==(const PickableUnit&) const = default;
};

class AppLocalizations;
struct StandardUnit;

std::vector<PickableUnit> unitChoices(const AppLocalizations& texts,
                                      const ProductSettings& settings);

// The standard unit's name in the texts' language ("Kilograms").
std::string standardUnitName(const AppLocalizations& texts, const StandardUnit& unit);

}  // namespace morvane
