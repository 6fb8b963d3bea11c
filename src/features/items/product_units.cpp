// Sizes are exact: a rate between two levels and a size in stock thousandths are turned
// into each other with one rounding, halves away from zero.
#include "features/items/product_units.h"

#include "domain/units/quantity.h"
#include "domain/units/rounding.h"

namespace morvane {

namespace {
bool above0(const std::optional<std::int64_t>& v) { return v && *v > 0; }
}  // namespace

// The middle unit is looked at only inside the branch for a usable base unit, so a row with a
// middle unit but no base unit reads as one level. A size that is missing, 0 or negative counts as
// no unit.
ProductUnits ProductUnits::of(const Item& item) {
  ProductUnits units;
  if (item.baseUnit && above0(item.baseSizeMilli)) {
    units.base = *item.baseUnit;
    if (item.midUnit && above0(item.midSizeMilli)) {
      units.secondary = *item.midUnit;
      // The row holds both sizes in stock thousandths, while the rate is base to middle. A box of
      // 120000 and a pack of 12000 give 120000 * 1000 / 12000 = 10000, so 10 packs in a box.
      units.baseRateMilli = mulDivRoundAway(*item.baseSizeMilli, 1000, *item.midSizeMilli);
      units.granular = item.unit;
      units.secondaryRateMilli = *item.midSizeMilli;
    } else {
      units.secondary = item.unit;
      units.baseRateMilli = *item.baseSizeMilli;
    }
    return units;
  }
  units.base = item.unit;
  return units;
}

// The other methods branch on this count before they dereference an optional unit or rate, so its
// checks must stay at least as strict as theirs.
int ProductUnits::levels() const {
  if (!secondary || !above0(baseRateMilli)) return 1;
  if (!granular || !above0(secondaryRateMilli)) return 2;
  return 3;
}

std::int64_t ProductUnits::baseSizeMilli() const {
  // This turns the division in of() back: 10000 * 12000 / 1000 = 120000.
  if (hasGranular()) return mulDivRoundAway(*baseRateMilli, *secondaryRateMilli, 1000);
  if (!secondary) return 1000;
  if (above0(baseRateMilli)) return *baseRateMilli;
  return 1000;
}

const std::string& ProductUnits::stockUnit() const {
  switch (levels()) {
    case 3:
      return *granular;
    case 2:
      return *secondary;
    default:
      return base;
  }
}

std::string ProductUnits::summary(const AppLocalizations& texts) const {
  std::string out = base;
  const int n = levels();
  if (n >= 2)
    out += " · " + texts.secondUnitSummary(base, Quantity::format(*baseRateMilli), *secondary);
  if (n == 3) {
    out += " · " +
           texts.secondUnitSummary(*secondary, Quantity::format(*secondaryRateMilli), *granular);
  }
  return out;
}

nlohmann::ordered_json ProductUnits::fields() const {
  const int n = levels();
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["unit"] = stockUnit();
  // Naming the json type gives both branches of the conditional one common type, with nullptr
  // becoming a JSON null.
  out["base_unit"] = n >= 2 ? nlohmann::ordered_json(base) : nullptr;
  out["base_size_milli"] = n >= 2 ? nlohmann::ordered_json(baseSizeMilli()) : nullptr;
  out["mid_unit"] = n == 3 ? nlohmann::ordered_json(*secondary) : nullptr;
  out["mid_size_milli"] = n == 3 ? nlohmann::ordered_json(*secondaryRateMilli) : nullptr;
  return out;
}

}  // namespace morvane
