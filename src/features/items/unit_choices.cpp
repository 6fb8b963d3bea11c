#include "features/items/unit_choices.h"

#include "domain/units/standard_unit.h"

namespace morvane {

std::vector<PickableUnit> unitChoices(const ProductSettings& settings) {
  std::vector<PickableUnit> out;
  for (const auto& unit : standardUnits())
    out.push_back({unit.shortName, unit.plural + " (" + unit.shortName + ")"});
  for (const auto& unit : settings.units())
    out.push_back({unit.shortName, unit.name + " (" + unit.shortName + ")"});
  return out;
}

}  // namespace morvane
