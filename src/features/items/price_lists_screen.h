// The price-list pages: "/price-lists" lists the lists with their priced counts and adds,
// renames and deletes them; "/price-lists/:id" shows every product with its price in one
// list and saves a price when its box is left. Rules live in PriceListsModel and
// PriceListPricesModel; writes go through the repository off the UI thread.
#pragma once

#include <QString>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "features/items/price_list_model.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace morvane {

class FloatingButton;
class LazyRows;

class PriceListsScreen : public QWidget {
  Q_OBJECT

 public:
  explicit PriceListsScreen(ProviderContainer& container, QWidget* parent = nullptr);

 private:
  void follow();
  void scheduleRedraw();
  void redraw();
  void name(const std::optional<PriceList>& list);

  ProviderContainer& container_;
  std::vector<Subscription> watches_;
  std::map<std::string, Subscription> countWatches_;
  QVBoxLayout* rows_ = nullptr;
  QWidget* content_ = nullptr;
  FloatingButton* add_ = nullptr;
  bool redrawQueued_ = false;
};

class PriceListScreen : public QWidget {
  Q_OBJECT

 public:
  PriceListScreen(ProviderContainer& container, std::string id, QWidget* parent = nullptr);

  const PriceListPricesModel& model() const { return model_; }
  LazyRows* rows() const { return list_; }

 private:
  void followItems();
  void itemsChanged(bool fromTop);
  std::vector<QString> keys() const;
  void updateRow(int index, QWidget* row);
  void pricesChanged();
  void accessChanged();
  void titleChanged();
  QWidget* makeRow(int index, QWidget* parent);
  void leave(const std::string& itemId);

  ProviderContainer& container_;
  std::string id_;
  PriceListPricesModel model_;
  std::vector<PriceListProductRow> shown_;
  std::vector<ItemStock> items_;
  std::vector<Subscription> watches_;
  Subscription itemsWatch_;
  std::string search_;
  bool editable_ = false;
  QLabel* title_ = nullptr;
  LazyRows* list_ = nullptr;
};

}  // namespace morvane
