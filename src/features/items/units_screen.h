// The units page ("/items/units"): the shop's own units, its unit conversions and the
// standard units. A person who may change settings on a computer that may write adds and
// removes units and conversions; each change is written at once through the repository,
// off the UI thread, and no second change starts until it is recorded.
#pragma once

#include <QWidget>

#include <string>

#include "app/state/container.h"
#include "data/repositories/billing/business_settings_inputs.h"
#include "features/items/units_model.h"

class QVBoxLayout;

namespace morvane {

class UnitsScreen : public QWidget {
  Q_OBJECT

 public:
  explicit UnitsScreen(ProviderContainer& container, QWidget* parent = nullptr);

  const UnitsModel& model() const { return model_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void follow();
  void redraw();
  void addConversion();
  void save(const ProductSettingsChange& change);
  void setSaving(bool saving);

  ProviderContainer& container_;
  UnitsModel model_;
  Subscription settingsWatch_;
  Subscription writeWatch_;
  Subscription rightsWatch_;
  QWidget* content_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  std::string drawnLanguage_;
};

}  // namespace morvane
