/*
 * Holds the shop's units and conversion rules as last read, and works out what the units page may
 * show, change and save. The without and with methods return a whole new list and leave the held
 * one alone, so a write that fails needs nothing undone; adopt takes the new list over once it has
 * been written. The two form checks are static and touch no state: they clean the typed text, set
 * an error for a bad field, and fill in the result only when there is no error.
 */
#include "features/items/units_model.h"

#include <algorithm>

#include "domain/units/quantity.h"
#include "domain/units/standard_unit.h"
#include "domain/units/unicode_text.h"
#include "domain/units/unit_conversion.h"

namespace morvane {

namespace {
std::string lowerTrimmed(const std::string& text) { return text::lowerUnicode(text::trim(text)); }
}  // namespace

void UnitsModel::setSettings(const ProductSettings& settings) {
  units_ = settings.units();
  conversions_ = settings.conversions();
}

void UnitsModel::setAccess(bool canWrite, const std::vector<std::string>& rights) {
  editable_ = canWrite && std::find(rights.begin(), rights.end(), "settings") != rights.end();
}

std::vector<UnitRow> UnitsModel::unitRows() const {
  std::vector<UnitRow> out;
  for (const auto& unit : units_)
    out.push_back({"unit-" + unit.shortName, unit.name, unit.shortName});
  return out;
}

std::vector<ConversionRow> UnitsModel::conversionRows(const AppLocalizations& texts) const {
  std::vector<ConversionRow> out;
  for (const auto& rule : conversions_) {
    out.push_back(
        {"conversion-" + rule.unit + "-" + rule.stockUnit,
         texts.secondUnitSummary(rule.unit, Quantity::format(rule.sizeMilli), rule.stockUnit)});
  }
  return out;
}

std::vector<ShopUnit> UnitsModel::withoutUnit(const std::string& shortName) const {
  std::vector<ShopUnit> out;
  for (const auto& unit : units_)
    if (unit.shortName != shortName) out.push_back(unit);
  return out;
}

std::vector<UnitConversionRule> UnitsModel::withoutConversion(std::size_t index) const {
  std::vector<UnitConversionRule> out = conversions_;
  // An index past the end gives back the list unchanged; erasing there would be undefined
  // behaviour.
  if (index < out.size()) out.erase(out.begin() + static_cast<std::ptrdiff_t>(index));
  return out;
}

std::vector<UnitConversionRule> UnitsModel::withConversion(const UnitConversionRule& rule) const {
  std::vector<UnitConversionRule> out;
  // Unit and stock unit together identify a rule. With box to pcs at 24 and pack to pcs at 6,
  // adding box to pcs at 12 gives pack at 6, then box at 12.
  for (const auto& old : conversions_)
    if (old.unit != rule.unit || old.stockUnit != rule.stockUnit) out.push_back(old);
  out.push_back(rule);
  return out;
}

void UnitsModel::adopt(const std::optional<std::vector<ShopUnit>>& units,
                       const std::optional<std::vector<UnitConversionRule>>& conversions) {
  // An unset list means no change, while one that is set but empty clears the held list, as when
  // the last unit is removed.
  if (units) units_ = *units;
  if (conversions) conversions_ = *conversions;
}

ShopUnitCheck UnitsModel::checkShopUnit(const AppLocalizations& texts,
                                        const ProductSettings& settings, const std::string& name,
                                        const std::string& shortName) {
  ShopUnitCheck out;
  const std::string fullName = text::trim(name);
  const std::string code = lowerTrimmed(shortName);
  if (fullName.empty()) out.nameError = texts.required();
  if (code.empty()) {
    out.shortError = texts.required();
  } else {
    const auto& standard = standardUnits();
    const auto& shop = settings.units();
    const bool taken = std::any_of(standard.begin(), standard.end(),
                                   [&](const StandardUnit& u) { return u.shortName == code; }) ||
                       std::any_of(shop.begin(), shop.end(), [&](const ShopUnit& u) {
                         // A shop's short name is lowered before comparing because code is already
                         // in lower case: a stored "Box" blocks a typed " BOX ".
                         return text::lowerUnicode(u.shortName) == code;
                       });
    if (taken) out.shortError = texts.unitTaken();
  }
  if (!out.nameError && !out.shortError) out.unit = ShopUnit{fullName, code};
  return out;
}

ConversionCheck UnitsModel::checkConversion(const AppLocalizations& texts, const std::string& unit,
                                            const std::string& size, const std::string& stockUnit) {
  ConversionCheck out;
  const std::string from = lowerTrimmed(unit);
  const std::string onto = lowerTrimmed(stockUnit);
  if (from.empty()) out.unitError = texts.required();
  if (onto.empty()) out.stockError = texts.required();
  // Text that cannot be parsed counts as 0 and so gets the same error as a size below one
  // thousandth; "0.001" gives 1 and passes.
  const std::int64_t sizeMilli = Quantity::parseMilli(size).value_or(0);
  if (sizeMilli < 1) {
    out.sizeError = texts.invalidQuantity();
  } else if (sizeMilli > UnitConversion::kMaxSizeMilli) {
    out.sizeError = texts.unitTooLarge();
  }
  if (!out.unitError && !out.stockError && !out.sizeError)
    out.rule = UnitConversionRule{from, onto, sizeMilli};
  return out;
}

}  // namespace morvane
