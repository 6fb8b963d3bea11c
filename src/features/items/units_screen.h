// The units page ("/items/units"): the shop's own units, its unit conversions and the
// standard units. A person who may change settings on a computer that may write adds and
// removes units and conversions; each change is written at once through the repository,
// off the UI thread, and no second change starts until it is recorded.
#pragma once

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "data/repositories/billing/business_settings_inputs.h"
#include "features/items/units_model.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace morvane {

template <class W>
class KeptWidgets;
class UnitsListRow;

class UnitsScreen : public QWidget {
  Q_OBJECT

 public:
  explicit UnitsScreen(ProviderContainer& container, QWidget* parent = nullptr);
  ~UnitsScreen() override;

  const UnitsModel& model() const { return model_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void build(QVBoxLayout* rows);
  void follow();
  void redraw();
  void addConversion();
  void removeUnit(const std::string& key);
  void removeConversion(const std::string& key);
  void save(const ProductSettingsChange& change);
  void setSaving(bool saving);

  ProviderContainer& container_;
  UnitsModel model_;
  Subscription settingsWatch_;
  Subscription writeWatch_;
  Subscription rightsWatch_;
  QWidget* content_ = nullptr;
  QLabel* title_ = nullptr;
  QLabel* yourUnits_ = nullptr;
  QLabel* conversionsHeading_ = nullptr;
  QLabel* hint_ = nullptr;
  QLabel* standardHeading_ = nullptr;
  std::vector<UnitsListRow*> standardRows_;  // in the order of the standard units
  QPushButton* addUnit_ = nullptr;
  QPushButton* addConversion_ = nullptr;
  std::unique_ptr<KeptWidgets<UnitsListRow>> units_;
  std::unique_ptr<KeptWidgets<UnitsListRow>> conversions_;
  std::string drawnLanguage_;
};

}  // namespace morvane
