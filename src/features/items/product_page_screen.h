// The page of one product or service at "/item/:id": its prices and stock as facts, the
// stock by unit level, firm and place, batches, serial numbers with their problems and
// history, the stock lots with their cost, and the movement history with its search and
// CSV. Shows ProductPageModel and ProductHistory over the live providers; it writes only
// through the repository (switching stock tracking on), the stock adjustment and the
// product deletion. UI thread only. The body is made once: its header part is made again
// only when what it shows of this product changes, and the batches, serial numbers,
// variants and lots are lists that follow their rows by key, so a change of another
// product costs no widget and keeps the focus and the scroll.
#pragma once

#include <QWidget>

#include <optional>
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

class ChipList;
class ProductLineList;
class VariantsSection;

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
  void buildLists(QVBoxLayout* column);
  void showBody();
  void buildTop(QVBoxLayout* body);
  void showLists();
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
  // The facts, the unit, firm and place chips and the description, as last made.
  struct Top {
    std::vector<ProductPageModel::Fact> facts;
    bool notCounted = false;
    bool countStock = false;
    std::vector<ProductPageModel::Chip> levels;
    std::vector<ProductPageModel::Chip> firms;
    std::vector<ProductPageModel::Chip> places;
    std::string description;
    bool operator==(const Top&) const = default;
  };
  std::optional<Top> top_;
  // What the top's widgets were made for: the language, the keys of the facts and of each
  // group of chips, and which of the other parts are there. While it stays, the top's
  // widgets are kept and set in place.
  struct TopShape {
    std::string language;
    std::vector<std::string> keys;
    bool notCounted = false;
    bool countStock = false;
    bool description = false;
    bool operator==(const TopShape&) const = default;
  };
  static TopShape shapeOf(const Top& top, const std::string& language);
  void showTop();
  std::optional<TopShape> topShape_;
  QWidget* topBox_ = nullptr;
  QVBoxLayout* listsLayout_ = nullptr;
  VariantsSection* variants_ = nullptr;
  QLabel* batchesHeading_ = nullptr;
  ProductLineList* batches_ = nullptr;
  ProductLineList* serialProblems_ = nullptr;
  QLabel* serialsHeading_ = nullptr;
  QLabel* serialsNone_ = nullptr;
  ChipList* serials_ = nullptr;
  QWidget* lotsBox_ = nullptr;
  ProductLineList* lots_ = nullptr;
  QToolButton* csv_ = nullptr;
  QWidget* history_ = nullptr;
  QVBoxLayout* historyLayout_ = nullptr;
  QWidget* historyStatus_ = nullptr;  // the spinner, the error or "Nothing here yet."
  ProductLineList* historyList_ = nullptr;
};

}  // namespace morvane
