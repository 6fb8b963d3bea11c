// The rules of the units page and its two dialogs: who may change the shop's units, the
// rows of its three lists, the whole new list that each add or remove writes, and the
// checks of the add-a-unit and add-a-conversion forms. Changes are computed from the
// lists last shown; while one is being saved no other may start.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "domain/products/product_settings.h"
#include "l10n/app_localizations.h"

namespace morvane {

struct UnitRow {
  std::string key;  // "unit-thl"
  std::string name;
  std::string shortName;
  bool operator==(const UnitRow&) const = default;
};

struct ConversionRow {
  std::string key;   // "conversion-box-pcs"
  std::string text;  // "1 box = 24 pcs"
  bool operator==(const ConversionRow&) const = default;
};

struct ShopUnitCheck {
  std::optional<std::string> nameError;
  std::optional<std::string> shortError;
  std::optional<ShopUnit> unit;  // trimmed; the short name in lower case
};

struct ConversionCheck {
  std::optional<std::string> unitError;
  std::optional<std::string> sizeError;
  std::optional<std::string> stockError;
  std::optional<UnitConversionRule> rule;  // both units trimmed and in lower case
};

class UnitsModel {
 public:
  static constexpr int kNameMax = 30;
  static constexpr int kShortMax = 20;

  void setSettings(const ProductSettings& settings);
  void setAccess(bool canWrite, const std::vector<std::string>& rights);
  void setSaving(bool saving) { saving_ = saving; }

  // Add and remove controls show only when the computer may write and the person holds
  // "settings"; they work only while nothing is being saved.
  bool editable() const { return editable_; }
  bool saving() const { return saving_; }
  bool canChange() const { return editable_ && !saving_; }

  const std::vector<ShopUnit>& units() const { return units_; }
  const std::vector<UnitConversionRule>& conversions() const { return conversions_; }
  std::vector<UnitRow> unitRows() const;
  std::vector<ConversionRow> conversionRows(const AppLocalizations& texts) const;

  // Every shop unit but those with this short name.
  std::vector<ShopUnit> withoutUnit(const std::string& shortName) const;
  // Every conversion but the one at index.
  std::vector<UnitConversionRule> withoutConversion(std::size_t index) const;
  // The rule replaces any of the same unit and stock unit and goes last.
  std::vector<UnitConversionRule> withConversion(const UnitConversionRule& rule) const;

  // A change saved: the lists show what was written until the settings arrive.
  void adopt(const std::optional<std::vector<ShopUnit>>& units,
             const std::optional<std::vector<UnitConversionRule>>& conversions);

  // The add-a-unit form; the short name must not be a standard code or a shop unit's.
  static ShopUnitCheck checkShopUnit(const AppLocalizations& texts, const ProductSettings& settings,
                                     const std::string& name, const std::string& shortName);
  // The add-a-conversion form; the size must be at least 0.001 and at most the largest
  // size a unit may have.
  static ConversionCheck checkConversion(const AppLocalizations& texts, const std::string& unit,
                                         const std::string& size, const std::string& stockUnit);

 private:
  std::vector<ShopUnit> units_;
  std::vector<UnitConversionRule> conversions_;
  bool editable_ = false;
  bool saving_ = false;
};

}  // namespace morvane
