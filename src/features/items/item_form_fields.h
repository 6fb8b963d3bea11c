// The sections of the product form, made once for the page's language and from then on only
// shown, hidden, enabled, relabelled and refilled as the form's state, the shop's product
// switches, the person's rights and the business change. A change arriving by sync therefore
// never takes away the box being typed in, its cursor, its selection or an open suggestion
// list. Every control writes straight into the form's model; the page decides what follows.
#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/state/providers.h"
#include "features/items/item_form_model.h"
#include "features/items/item_form_sections.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace morvane {

class CategoryField;
class HsnSuggestions;
class MoneyField;
class OpeningStockBlock;

class ItemFormFields : public QWidget {
 public:
  struct Actions {
    std::function<void()> reshape;  // a control changed what the form shows
    std::function<void()> follow;   // typing that the page's actions follow
    std::function<void()> save;
    std::function<void()> pickUnits;
    std::function<void()> findHsn;
    std::function<void()> makeBarcode;
    std::function<void()> adjustStock;  // none: the form offers no stock adjustment
  };

  // parent: the page, whose text scope the labels are read from.
  ItemFormFields(ProviderContainer& container, ItemFormModel& model, Actions actions,
                 QWidget* parent);

  // Shows the sections and the model's values. A box already showing its value is left
  // alone, so its cursor and selection stay.
  void reshape(const ItemFormSections& sections, const ProductSettings& settings, bool narrow);
  // What follows typing: the HSN chips, the barcode button, the price from the MRP and the
  // warning above it.
  void follow(const ItemFormSections& sections);

  // The lists the form's choices come from, each read again when it changes.
  void fillRates();
  void fillContainers();
  void fillCategories();
  void fillBrands();

  void setHsn(const std::string& code);
  void setBarcode(const std::string& code);
  void setSaving(bool saving);
  void focusName();

  // The checks run at Save over what shows; true when every one passes.
  bool check(const AppLocalizations& texts, const ItemFormSections& sections);
  // The opening counts per level hold text that is no quantity.
  bool mixedUnreadable(const ItemFormSections& sections) const;

 private:
  // A box showing a value of the model, set again only when the two differ.
  struct Shown {
    QLineEdit* edit;
    std::function<std::string()> value;
  };

  void build();
  void showValues();
  std::vector<MoneyField*> shownMoney(const ItemFormSections& sections) const;

  ProviderContainer& container_;
  ItemFormModel& model_;
  Actions actions_;
  std::vector<Shown> shown_;
  std::map<QString, QLabel*> errors_;

  QWidget* kind_ = nullptr;
  QLineEdit* name_ = nullptr;
  QWidget* description_ = nullptr;
  std::array<QWidget*, 6> customBoxes_{};
  std::array<QLabel*, 6> customLabels_{};

  MoneyField* salePrice_ = nullptr;
  QWidget* fromMrpBox_ = nullptr;
  QLabel* fromMrp_ = nullptr;
  QComboBox* saleLevel_ = nullptr;
  QComboBox* saleTax_ = nullptr;

  QLabel* unitsSummary_ = nullptr;
  QPushButton* pickUnits_ = nullptr;
  QLabel* unitsFixed_ = nullptr;

  QWidget* mrpRow_ = nullptr;
  MoneyField* mrp_ = nullptr;
  QComboBox* mrpLevel_ = nullptr;
  MoneyField* saleOff_ = nullptr;
  QCheckBox* saleFromMrp_ = nullptr;
  QLabel* aboveMrp_ = nullptr;

  QComboBox* rate_ = nullptr;
  QLabel* gstOffHint_ = nullptr;

  QWidget* hsnBox_ = nullptr;
  QLabel* hsnLabel_ = nullptr;
  QLineEdit* hsn_ = nullptr;
  HsnSuggestions* suggestions_ = nullptr;

  QWidget* discountRow_ = nullptr;
  MoneyField* discount_ = nullptr;
  QWidget* discountKind_ = nullptr;

  QWidget* wholesaleRow_ = nullptr;
  MoneyField* wholesale_ = nullptr;
  MoneyField* wholesaleOff_ = nullptr;
  QComboBox* wholesaleLevel_ = nullptr;
  QComboBox* wholesaleTax_ = nullptr;
  QLabel* wholesaleFrom_ = nullptr;
  QLineEdit* wholesaleMin_ = nullptr;
  QCheckBox* wholesaleFromMrp_ = nullptr;

  QWidget* purchaseRow_ = nullptr;
  MoneyField* purchase_ = nullptr;
  QComboBox* purchaseLevel_ = nullptr;
  QComboBox* purchaseTax_ = nullptr;

  QWidget* stockHeading_ = nullptr;
  QCheckBox* trackStock_ = nullptr;
  QCheckBox* trackBatches_ = nullptr;
  QCheckBox* trackSerials_ = nullptr;
  QWidget* modelNo_ = nullptr;
  OpeningStockBlock* opening_ = nullptr;
  QPushButton* adjust_ = nullptr;
  QWidget* location_ = nullptr;

  QPushButton* more_ = nullptr;
  QWidget* details_ = nullptr;
  CategoryField* category_ = nullptr;
  QWidget* scheduleBox_ = nullptr;
  QComboBox* schedule_ = nullptr;
  QCheckBox* returnable_ = nullptr;
  QWidget* containerBox_ = nullptr;
  QComboBox* containerItem_ = nullptr;
  CategoryField* brand_ = nullptr;
  QLineEdit* barcode_ = nullptr;
  QPushButton* generate_ = nullptr;
  QWidget* lowStockBox_ = nullptr;
  QLabel* lowStockUnit_ = nullptr;

  QPushButton* save_ = nullptr;
};

}  // namespace morvane
