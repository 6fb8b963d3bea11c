// The page of one product or service at "/item/:id": its prices and stock as facts, the
// stock by unit level, firm and place, batches, serial numbers with their problems and
// history, the stock lots with their cost, and the movement history with its search and
// CSV. Shows ProductPageModel and ProductHistory over the live providers; it writes only
// through the repository (switching stock tracking on), the stock adjustment and the
// product deletion. UI thread only.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "app/state/providers.h"
#include "features/items/product_page_model.h"

class QLabel;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace morvane {

class ProductLineList;

class ProductScreen : public QWidget {
  Q_OBJECT

 public:
  ProductScreen(ProviderContainer& container, std::string id, QWidget* parent = nullptr);

  const ProductPageModel& model() const { return model_; }
  const std::string& id() const { return id_; }

 private:
  void scheduleRefresh();
  // This product's row is not the one the page shows (or it came or went).
  bool productChanged() const;
  void refresh();
  void followCosts(bool costs, bool lots);
  void buildBody(QVBoxLayout* body);
  void buildHistory();
  void countStock();
  void shareCsv();
  void showReservations();
  void serialHistory(const std::string& serial);
  void navigate(const std::string& route, bool replace = false);

  ProviderContainer& container_;
  std::string id_;
  ProductPageModel model_;
  std::string search_;
  std::vector<Subscription> watches_;
  Subscription costsWatch_;
  Subscription lotsWatch_;
  bool refreshQueued_ = false;
  bool followsCosts_ = false;
  bool followsLots_ = false;
  QStackedWidget* pages_ = nullptr;
  QLabel* title_ = nullptr;
  QToolButton* adjust_ = nullptr;
  QToolButton* edit_ = nullptr;
  QToolButton* delete_ = nullptr;
  QWidget* body_ = nullptr;
  QVBoxLayout* bodyLayout_ = nullptr;
  QToolButton* csv_ = nullptr;
  QWidget* history_ = nullptr;
  QVBoxLayout* historyLayout_ = nullptr;
  QWidget* historyStatus_ = nullptr;  // the spinner, the error or "Nothing here yet."
  ProductLineList* historyList_ = nullptr;
};

}  // namespace morvane
