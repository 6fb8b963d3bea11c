// The product settings editor: the panel that stands alone on the product settings page
// and sits in the product form's side drawer. It waits for the business row, loads its
// ProductSettingsModel once, shows the switch tiles and custom fields and writes them
// with one save off the UI thread, after which it says "Saved" and runs onSaved. Every
// tile is made once; a switch shows or hides the tiles that follow it in place, so the
// switch just clicked keeps the focus.
#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "features/settings/business_row_page.h"
#include "features/settings/product_settings_model.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace morvane {

class ProductSettingsPanel : public BusinessRowPage {
 public:
  ProductSettingsPanel(ProviderContainer& container, std::function<void()> onSaved = {},
                       QWidget* parent = nullptr);

  const ProductSettingsModel& model() const { return model_; }
  void save();

 private:
  QWidget* load(const BusinessData& row) override;
  QWidget* buildForm();
  void buildTiles(QWidget* box, QVBoxLayout* column);
  // Shows the tiles, the warning days and the custom fields that the switches call for.
  void showTiles();
  void setSaving(bool saving);

  std::function<void()> onSaved_;
  ProductSettingsModel model_;
  QWidget* form_ = nullptr;
  std::vector<std::pair<std::string, QWidget*>> tiles_;
  QWidget* warningField_ = nullptr;
  QWidget* customRows_ = nullptr;
  QCheckBox* customSwitch_ = nullptr;
  QLineEdit* warningDays_ = nullptr;
  QPushButton* save_ = nullptr;
};

// The page of the product settings: its title over the panel, at most 640 wide.
class ProductSettingsScreen : public QWidget {
 public:
  explicit ProductSettingsScreen(ProviderContainer& container, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* title_;
};

}  // namespace morvane
