// The page at "/items/bulk-update": a grid of every product in one of three views, edited
// cell by cell or for all ticked products at once, filtered by column and saved in one go
// (one batch of field changes, then one stock adjustment per changed count). Shows
// BulkEditorModel over the live product list; asks before a back request drops pending
// edits. UI thread only; the writes run in the background one after the other.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/state/providers.h"
#include "core/ui/navigation/asks_before_leaving.h"
#include "features/items/bulk_edit_model.h"

class QCheckBox;
class QDialog;
class QHeaderView;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace morvane {

class BulkEditGrid;

class BulkUpdateScreen : public QWidget, public AsksBeforeLeaving {
  Q_OBJECT

 public:
  explicit BulkUpdateScreen(ProviderContainer& container, QWidget* parent = nullptr);

  const BulkEditorModel& model() const { return model_; }
  BulkEditGrid* grid() const { return grid_; }
  // What a back request does when nothing is pending or the user chose to leave.
  std::function<void()> onLeave;
  // A back request: leaves at once without pending edits, else asks first.
  void requestBack() { leaveThen({}); }
  void leaveThen(std::function<void()> next) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void build();
  void scheduleRefresh();
  // Reads what the page shows but the products, which it returns for reloadGrid.
  std::vector<ItemStock> readProviders();
  void reloadGrid(std::optional<std::vector<ItemStock>> products = std::nullopt);
  void refreshLines();
  void syncEditors();
  void placeHeaderButtons();
  void makeHeaderButtons();
  void openActions();
  void pickFilter(const std::string& key);
  void countStock(int row);
  void save();
  void saveCounts(std::shared_ptr<BulkSavePlan> plan, std::size_t next);
  void saveFailed(std::exception_ptr error);
  void ask(const std::string& title, int maxLength, const std::string& hint, bool number,
           std::function<void(const std::string&)> apply);
  // A list of choices (key and text); picking one calls apply with its position.
  void choose(const std::string& title, const std::vector<std::pair<QString, std::string>>& entries,
              std::function<void(std::size_t)> apply);

  ProviderContainer& container_;
  BulkEditorModel model_;
  BulkEditGrid* grid_ = nullptr;
  std::vector<Subscription> watches_;
  bool refreshQueued_ = false;
  std::set<int> editorRows_;
  QLineEdit* search_ = nullptr;
  std::vector<QPushButton*> views_;
  QLabel* ticked_ = nullptr;
  QToolButton* actions_ = nullptr;
  QTableView* frozen_ = nullptr;
  QTableView* table_ = nullptr;
  QCheckBox* tickAll_ = nullptr;
  std::vector<std::pair<std::string, QToolButton*>> filterButtons_;
  QLabel* count_ = nullptr;
  QPushButton* undo_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace morvane
