// The rules of the "Select unit" dialog: which sections show, each dropdown's entries,
// the rate suggested from the shop's conversions, the rate checks on Save and the
// ProductUnits it ends with. The dialog only shows this state and forwards changes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "domain/products/product_settings.h"
#include "features/items/product_units.h"
#include "l10n/app_localizations.h"

namespace morvane {

// One dropdown entry; no code stands for "None".
struct UnitPickerEntry {
  std::optional<std::string> code;
  std::string label;
  bool operator==(const UnitPickerEntry&) const = default;
};

enum class UnitLevel { base, secondary, granular };

// The messages under the rate fields after Save, and the result when both pass.
struct UnitPickerSave {
  std::optional<std::string> baseRateError;
  std::optional<std::string> secondaryRateError;
  std::optional<ProductUnits> result;
};

class UnitPickerModel {
 public:
  UnitPickerModel(const ProductUnits& start, ProductSettings settings);

  const std::string& base() const { return base_; }
  const std::optional<std::string>& secondary() const { return secondary_; }
  const std::optional<std::string>& granular() const { return granular_; }
  const std::string& baseRate() const { return baseRate_; }
  const std::string& secondaryRate() const { return secondaryRate_; }

  bool secondaryShown() const { return secondaryOn_; }
  bool granularShown() const { return granularOn_ && secondary_.has_value(); }
  bool baseRateShown() const { return secondaryShown() && secondary_.has_value(); }
  bool secondaryRateShown() const { return granularShown() && granular_.has_value(); }

  // "None" first (not for the base), the dropdown's own value when it is no choice, then
  // the unit choices less those taken by the other two levels.
  std::vector<UnitPickerEntry> entries(UnitLevel level, const AppLocalizations& texts) const;

  void setBase(std::string code);
  // None also clears the granular unit. Both offer the shop's rate into an empty field.
  void setSecondary(std::optional<std::string> code);
  void setGranular(std::optional<std::string> code);
  void setBaseRate(std::string text) { baseRate_ = std::move(text); }
  void setSecondaryRate(std::string text) { secondaryRate_ = std::move(text); }

  // Checks the rate fields on show: each must hold more than 1, and no unit may come to
  // more than UnitConversion::kMaxSizeMilli thousandths of the stock unit.
  UnitPickerSave save(const AppLocalizations& texts) const;

 private:
  void suggest(const std::string& larger, const std::string& smaller, std::string& rate) const;

  ProductSettings settings_;
  bool secondaryOn_;
  bool granularOn_;
  std::string base_;
  std::optional<std::string> secondary_;
  std::optional<std::string> granular_;
  std::string baseRate_;
  std::string secondaryRate_;
};

}  // namespace morvane
