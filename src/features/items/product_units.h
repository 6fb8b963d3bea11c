// A product's unit levels as the product form and the unit picker edit them: a base unit
// (the largest), optionally a secondary unit and a granular unit (the smallest), each
// with how many of the next smaller unit one holds. Read from an item row and written
// back into its five unit columns; stock is always counted in the smallest unit in use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "data/local/tables.h"
#include "l10n/app_localizations.h"

namespace morvane {

struct ProductUnits {
  std::string base = "pcs";
  std::optional<std::string> secondary = std::nullopt;
  std::optional<std::int64_t> baseRateMilli = std::nullopt;  // secondary units in one base unit
  std::optional<std::string> granular = std::nullopt;
  std::optional<std::int64_t> secondaryRateMilli =
      std::nullopt;  // granular units in one secondary unit

  static ProductUnits of(const Item& item);

  // 1, 2 or 3: a second level needs a secondary unit with a rate above 0, a third also
  // a granular unit with a rate above 0.
  int levels() const;
  bool hasGranular() const { return levels() == 3; }
  // One base unit in thousandths of the stock unit.
  std::int64_t baseSizeMilli() const;
  const std::string& stockUnit() const;
  // "box · 1 box = 10 pack · 1 pack = 12 pcs".
  std::string summary(const AppLocalizations& texts) const;
  // "unit", "base_unit", "base_size_milli", "mid_unit", "mid_size_milli", always all five;
  // the columns a level does not use are null, so fewer levels clear them.
  nlohmann::ordered_json fields() const;

  bool operator==(const ProductUnits&) const = default;
};

}  // namespace morvane
