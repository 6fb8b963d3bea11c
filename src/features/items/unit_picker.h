// The "Select unit" dialog: the base unit, and where the shop or the product uses them a
// secondary and a granular unit, each with how many of the smaller unit one larger unit
// holds. Opened with open() by showUnitPicker; ends through closedWith with the new
// levels after Save, or nothing after Cancel or any other close.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>

#include "features/items/labelled_field.h"
#include "features/items/unit_picker_model.h"

class QComboBox;
class QLabel;
class QVBoxLayout;

namespace morvane {

class UnitPicker : public QDialog {
  Q_OBJECT

 public:
  UnitPicker(const ProductUnits& start, const ProductSettings& settings, QWidget* parent);

  const UnitPickerModel& model() const { return model_; }

 signals:
  void closedWith(std::optional<ProductUnits> units);

 private:
  void redraw();
  void fill(QComboBox* box, UnitLevel level, const std::optional<std::string>& value);
  void save();

  UnitPickerModel model_;
  QComboBox* base_ = nullptr;
  QComboBox* secondary_ = nullptr;
  QComboBox* granular_ = nullptr;
  QWidget* secondarySection_ = nullptr;
  QWidget* granularSection_ = nullptr;
  QWidget* baseRateRow_ = nullptr;
  QWidget* secondaryRateRow_ = nullptr;
  QLabel* baseRateLead_ = nullptr;
  QLabel* baseRateUnit_ = nullptr;
  QLabel* secondaryRateLead_ = nullptr;
  QLabel* secondaryRateUnit_ = nullptr;
  LabelledField baseRate_;
  LabelledField secondaryRate_;
  std::optional<ProductUnits> result_;
  bool reported_ = false;
};

UnitPicker* showUnitPicker(QWidget* context, const ProductUnits& start,
                           const ProductSettings& settings,
                           std::function<void(std::optional<ProductUnits>)> done);

}  // namespace morvane
