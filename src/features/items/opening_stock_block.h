// The opening-stock block of a new product in the product form's "Stock" section: the
// serial numbers, the batch rows or the quantity (one field, or a count per unit level),
// the cost per base unit, the godown and the date of the count. It writes what is typed
// into the form's model; the model works out the values the save hands on.
#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "app/state/providers.h"
#include "features/items/item_form_model.h"
#include "features/items/item_form_sections.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace morvane {

class MoneyField;

class OpeningStockBlock : public QWidget {
 public:
  // changed runs after each edit, for the page to follow.
  OpeningStockBlock(ProviderContainer& container, ItemFormModel& model,
                    std::function<void()> changed, QWidget* parent = nullptr);

  // Follows the way the stock is taken, the units, the godowns and the cost right.
  void refresh(const ItemFormSections& sections, const ProductSettings& settings, bool narrow);
  // The checks run at Save: serials, expiry months and quantities that are no quantity.
  bool check(const AppLocalizations& texts);
  // The counts per level hold text that is no quantity.
  bool mixedUnreadable() const;
  // A new batch row when there is none (turning batches on).
  void ensureBatchRow();

 private:
  void showSerials();
  // As many batch rows as the model holds, keeping the rows already there.
  void showBatches();
  void rebuildMixed(const std::vector<CountLevel>& levels);
  void showGodowns();
  void showDate();
  void pickDate();

  ProviderContainer& container_;
  ItemFormModel& model_;
  std::function<void()> changed_;
  std::vector<Subscription> watches_;
  std::string baseUnit_;
  bool serialsTouched_ = false;

  QWidget* serialsBox_ = nullptr;
  QPlainTextEdit* serials_ = nullptr;
  QLabel* serialsNote_ = nullptr;
  QLabel* serialsError_ = nullptr;
  QWidget* batchesBox_ = nullptr;
  QVBoxLayout* batchRows_ = nullptr;
  std::vector<std::vector<QLineEdit*>> batchFields_;
  std::vector<QLabel*> batchErrors_;
  QWidget* line_ = nullptr;
  QWidget* qtyBox_ = nullptr;
  QWidget* mixedBox_ = nullptr;
  QWidget* mixedRow_ = nullptr;
  std::vector<CountLevel> mixedLevels_;
  QWidget* singleBox_ = nullptr;
  QLineEdit* single_ = nullptr;
  QLabel* singleUnit_ = nullptr;
  QLabel* singleError_ = nullptr;
  QWidget* costBox_ = nullptr;
  MoneyField* cost_ = nullptr;
  QLabel* costLabel_ = nullptr;
  QWidget* godownBox_ = nullptr;
  QComboBox* godown_ = nullptr;
  QPushButton* date_ = nullptr;
};

}  // namespace morvane
