// Candidates are tried in a fixed order (everyday smaller units, shop conversions, shop
// larger units), so the first of a key or size wins; the result is sorted stably.
#include "features/items/count_levels.h"

#include <algorithm>
#include <set>

#include "core/money/int_math.h"
#include "domain/units/everyday_units.h"
#include "domain/units/unicode_text.h"
#include "domain/units/unit_conversion.h"

namespace morvane {

// The everyday unit is looked up first, so a word it knows never reaches the lower-casing; any
// other word is its own key.
std::string unitKey(std::string_view word) {
  if (auto standard = EverydayUnits::standard(word)) return *standard;
  return text::lowerUnicode(text::trim(word));
}

std::vector<CountLevel> countLevels(const Item& item,
                                    const std::vector<UnitConversionRule>& conversions,
                                    const std::vector<ShopUnit>& shopUnits) {
  return countLevelsOf(ProductLine(item).units(), item.unit, conversions, shopUnits);
}

std::vector<CountLevel> countLevelsOf(const std::vector<CountLevel>& own,
                                      const std::string& stockUnit,
                                      const std::vector<UnitConversionRule>& conversions,
                                      const std::vector<ShopUnit>& shopUnits) {
  // The product's own units go in unchecked and stay even if two share a key or size; the checks
  // in tryAdd apply to the candidates alone.
  std::vector<CountLevel> out = own;
  std::set<std::string> seen;
  for (const auto& level : own) seen.insert(unitKey(level.name));

  auto tryAdd = [&](const std::string& name, ExactInt size) {
    // Checked in the wide type before narrowing to 64 bits, so an oversized product is dropped and
    // not wrapped. Zero arises when a tiny conversion is divided down, as 1 * 1 / 1000.
    if (size <= 0 || size > UnitConversion::kMaxSizeMilli) return;
    const auto sizeMilli = static_cast<std::int64_t>(size);
    const std::string key = unitKey(name);
    if (seen.count(key)) return;
    // A candidate refused for its size does not enter its key in seen, so the same unit can still
    // be added later with another size.
    if (std::any_of(out.begin(), out.end(),
                    [&](const CountLevel& l) { return l.sizeMilli == sizeMilli; })) {
      return;
    }
    seen.insert(key);
    out.push_back({name, sizeMilli});
  };

  for (const auto& offer : EverydayUnits::offersFor(stockUnit)) {
    // Only units that fit a whole number of thousandths are taken: 1000 g per kg gives size 1,
    // while 3 per unit would leave a remainder and is skipped.
    if (offer.per && 1000 % *offer.per == 0) tryAdd(offer.unit, 1000 / *offer.per);
  }

  for (const auto& rule : conversions) {
    const std::string onto = unitKey(rule.stockUnit);
    // Searched in own, not in out, so conversions do not chain onto units added here.
    const auto level = std::find_if(own.begin(), own.end(),
                                    [&](const CountLevel& l) { return unitKey(l.name) == onto; });
    if (level == own.end()) continue;
    // Both sizes are in thousandths, so one factor of 1000 is divided out: a box of 24 pcs over
    // pcs is 24000 * 1000 / 1000 = 24000.
    tryAdd(rule.unit, IntMath::product(rule.sizeMilli, level->sizeMilli) / 1000);
  }

  std::set<std::string> shopKeys;
  for (const auto& unit : shopUnits) {
    shopKeys.insert(unitKey(unit.name));
    shopKeys.insert(unitKey(unit.shortName));
  }
  for (const auto& level : own) {
    for (const auto& offer : EverydayUnits::offersFor(level.name)) {
      // Here times is a plain number, so nothing is divided: 12 over pcs at 1000 gives 12000.
      if (offer.times && shopKeys.count(unitKey(offer.unit)))
        tryAdd(offer.unit, IntMath::product(level.sizeMilli, *offer.times));
    }
  }

  std::stable_sort(out.begin(), out.end(), [](const CountLevel& a, const CountLevel& b) {
    return a.sizeMilli > b.sizeMilli;
  });
  return out;
}

}  // namespace morvane
