// The two small forms of the shop's units: add a unit (a full name and a short name,
// shared by the units page and the bill page's typed-product rows through addShopUnit)
// and add a conversion (1 unit = size stock unit, from the units page only). Each
// checks on Save, keeps its messages under the fields and ends through closedWith.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

#include "app/state/container.h"
#include "data/repositories/billing/business_settings_inputs.h"
#include "features/items/labelled_field.h"

namespace morvane {

class ShopUnitDialog : public QDialog {
  Q_OBJECT

 public:
  ShopUnitDialog(ProductSettings settings, QWidget* parent);

 signals:
  void closedWith(std::optional<ShopUnit> unit);

 private:
  ProductSettings settings_;
  LabelledField name_;
  LabelledField short_;
  std::optional<ShopUnit> result_;
  bool reported_ = false;
};

class ConversionDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ConversionDialog(QWidget* parent);

 signals:
  void closedWith(std::optional<UnitConversionRule> rule);

 private:
  LabelledField unit_;
  LabelledField size_;
  LabelledField stock_;
  std::optional<UnitConversionRule> result_;
  bool reported_ = false;
};

// What addShopUnit recorded: the new unit's short name (trimmed, lower case) and the two
// lists it wrote.
struct ShopUnitAdded {
  std::string shortName;
  ProductSettingsChange saved;
};

// Asks for a new shop unit over context and saves it with every shop unit and conversion
// as read when the dialog opened, off the UI thread. done gets the unit once it is
// recorded, or nothing when the dialog was cancelled or the save failed (the failure is
// shown). Nothing is saved, and done is not called, once context is gone.
void addShopUnit(QWidget* context, ProviderContainer& container,
                 std::function<void(std::optional<ShopUnitAdded>)> done);

}  // namespace morvane
