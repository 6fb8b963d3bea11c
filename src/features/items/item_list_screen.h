// The page at "/items": the products with price, unit, GST rate, category and stock,
// searched and filtered, and the door to the catalogue's pages, price stickers for ticked
// products and their deletion. Shows ItemListModel over the live providers; it writes
// nothing itself. UI thread only.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "app/state/providers.h"
#include "features/items/item_list_model.h"

class QBoxLayout;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace morvane {

class ItemsScreen : public QWidget {
  Q_OBJECT

 public:
  explicit ItemsScreen(ProviderContainer& container, QWidget* parent = nullptr);

  const ItemListModel& model() const { return model_; }

 private:
  void follow();
  void followPlace();
  void scheduleRefresh();
  void refresh();
  void buildFilterBar(QBoxLayout* bar);
  void buildRows();
  void openMenu();
  void printStickers();
  void deleteTicked();
  void navigate(const std::string& route);
  bool mayEdit() const;

  ProviderContainer& container_;
  ItemListModel model_;
  std::vector<Subscription> watches_;
  Subscription itemsWatch_;
  Subscription placeWatch_;
  bool refreshQueued_ = false;
  QLineEdit* search_ = nullptr;
  QToolButton* stickers_ = nullptr;
  QToolButton* add_ = nullptr;
  QWidget* filterBar_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* listLayout_ = nullptr;
  QWidget* selectionBar_ = nullptr;
  QCheckBox* selectAll_ = nullptr;
  QPushButton* action_ = nullptr;
  QWidget* writeGap_ = nullptr;
};

}  // namespace morvane
