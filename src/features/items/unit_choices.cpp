/*
 * Builds the entries a unit dropdown offers and finds the translated name of a standard unit.
 * unitChoices asks standardUnitName for each standard label, while a shop unit's label uses the
 * name stored in the settings. No state is kept between calls except a constant table, so a change
 * of language or settings shows only in a list built afterwards.
 */
#include "features/items/unit_choices.h"

#include <utility>

#include "domain/units/standard_unit.h"
#include "l10n/app_localizations.h"

namespace morvane {

std::vector<PickableUnit> unitChoices(const AppLocalizations& texts,
                                      const ProductSettings& settings) {
  std::vector<PickableUnit> out;
  for (const auto& unit : standardUnits())
    out.push_back({unit.shortName, standardUnitName(texts, unit) + " (" + unit.shortName + ")"});
  for (const auto& unit : settings.units())
    out.push_back({unit.shortName, unit.name + " (" + unit.shortName + ")"});
  return out;
}

std::string standardUnitName(const AppLocalizations& texts, const StandardUnit& unit) {
  using Name = std::string (AppLocalizations::*)() const;
  // Built once, on the first call. It holds pointers to the text getters and not the texts, so the
  // language follows the texts passed in each time.
  static const std::vector<std::pair<std::string, Name>> names = {
      {"bag", &AppLocalizations::stdUnitBag},
      {"btl", &AppLocalizations::stdUnitBtl},
      {"box", &AppLocalizations::stdUnitBox},
      {"bdl", &AppLocalizations::stdUnitBdl},
      {"can", &AppLocalizations::stdUnitCan},
      {"ctn", &AppLocalizations::stdUnitCtn},
      {"mtq", &AppLocalizations::stdUnitMtq},
      {"day", &AppLocalizations::stdUnitDay},
      {"dozen", &AppLocalizations::stdUnitDozen},
      {"g", &AppLocalizations::stdUnitG},
      {"hour", &AppLocalizations::stdUnitHour},
      {"kg", &AppLocalizations::stdUnitKg},
      {"km", &AppLocalizations::stdUnitKm},
      {"l", &AppLocalizations::stdUnitL},
      {"m", &AppLocalizations::stdUnitM},
      {"ml", &AppLocalizations::stdUnitMl},
      {"nos", &AppLocalizations::stdUnitNos},
      {"pack", &AppLocalizations::stdUnitPack},
      {"pair", &AppLocalizations::stdUnitPair},
      {"pcs", &AppLocalizations::stdUnitPcs},
      {"qtl", &AppLocalizations::stdUnitQtl},
      {"roll", &AppLocalizations::stdUnitRoll},
      {"service", &AppLocalizations::stdUnitService},
      {"set", &AppLocalizations::stdUnitSet},
      {"sqft", &AppLocalizations::stdUnitSqft},
      {"sqm", &AppLocalizations::stdUnitSqm},
      {"tab", &AppLocalizations::stdUnitTab},
      {"ton", &AppLocalizations::stdUnitTon},
      {"unit", &AppLocalizations::stdUnitUnit},
  };
  // The match is exact, letter case included.
  for (const auto& [code, name] : names)
    if (code == unit.shortName) return (texts.*name)();
  // A standard unit without a row above still gets a name, but the same one in every language.
  return unit.plural;
}

}  // namespace morvane
