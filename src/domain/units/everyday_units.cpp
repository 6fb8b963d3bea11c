// The everyday unit words and offers as constant tables, searched in table order.
#include "domain/units/everyday_units.h"

#include <utility>

#include "domain/units/rounding.h"
#include "domain/units/rule_argument_error.h"
#include "domain/units/unicode_text.h"

namespace morvane {
namespace {

// Maps a typed unit word to one canonical key and looks up the units that may be typed in its
// place. Both lookups scan small constant tables from the top; the second uses the key found by
// the first, so the spelling of keys must agree between the tables. A quantity typed in a smaller
// unit is then scaled by division.
struct WordsOf {
  const char* key;
  std::vector<std::string_view> words;
};

// Words here must be lower case, since the typed word is lower-cased before it is compared; the
// keys keep their own case, as "L" does.
const std::vector<WordsOf>& wordsTable() {
  static const std::vector<WordsOf> table = {
      {"kg", {"kg", "kgs", "kilo", "kilogram", "kilograms", "किलो"}},
      {"g", {"g", "gm", "gms", "gram", "grams", "gr", "ग्राम"}},
      {"L", {"l", "ltr", "ltrs", "litre", "litres", "liter", "liters", "लीटर"}},
      {"ml", {"ml", "mls", "millilitre", "milliliter"}},
      {"m", {"m", "mtr", "mtrs", "metre", "metres", "meter", "meters", "मीटर"}},
      {"cm", {"cm", "cms", "centimetre", "centimeter"}},
      {"pcs", {"pcs", "pc", "piece", "pieces", "nos", "no", "unit", "units"}},
      {"dozen", {"dozen", "dz", "doz", "दर्जन"}},
      {"qtl", {"qtl", "quintal", "quintals", "क्विंटल"}},
  };
  return table;
}

EverydayUnit times(const char* unit, std::int64_t n) { return {unit, n, std::nullopt}; }
EverydayUnit per(const char* unit, std::int64_t n) { return {unit, std::nullopt, n}; }

// A key without a row, such as "dozen", simply has no offers.
const std::vector<std::pair<std::string_view, std::vector<EverydayUnit>>>& offersTable() {
  static const std::vector<std::pair<std::string_view, std::vector<EverydayUnit>>> table = {
      {"kg", {per("g", 1000), times("qtl", 100)}},
      {"g", {times("kg", 1000)}},
      {"L", {per("ml", 1000)}},
      {"ml", {times("L", 1000)}},
      {"m", {per("cm", 100)}},
      {"cm", {times("m", 100)}},
      {"pcs", {times("dozen", 12)}},
      {"qtl", {per("kg", 100)}},
  };
  return table;
}

}  // namespace

std::optional<std::string> EverydayUnits::standard(std::string_view word) {
  const std::string wanted = text::lowerUnicode(text::trim(word));
  for (const WordsOf& entry : wordsTable()) {
    for (const std::string_view w : entry.words) {
      if (w == wanted) return std::string(entry.key);
    }
  }
  return std::nullopt;
}

std::vector<EverydayUnit> EverydayUnits::offersFor(std::string_view unitWord) {
  // Going through standard lets a product unit written "Kilo" find the "kg" row.
  const std::optional<std::string> key = standard(unitWord);
  if (!key) return {};
  for (const auto& [unit, offers] : offersTable()) {
    if (unit == *key) return offers;
  }
  return {};
}

std::int64_t EverydayUnits::lineQty(std::int64_t qtyMilli, std::int64_t per) {
  if (per == 0) throw RuleArgumentError("per", "out of range", per);
  // 250 g on a kilogram product arrives as 250000 with per 1000 and gives 250, a quarter of a
  // kilogram.
  return divRoundAway(qtyMilli, per);
}

}  // namespace morvane
