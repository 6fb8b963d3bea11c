// The page at "/items": the products with price, unit, GST rate, category and stock,
// searched and filtered, and the door to the catalogue's pages, price stickers for ticked
// products and their deletion. Shows ItemListModel over the live providers; it writes
// nothing itself. UI thread only. The filter bar is made once and follows the lists in
// place (its chips by category), so a live change keeps an open drop-down, the focus
// and the bar's scroll.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "app/state/providers.h"
#include "core/ui/widgets/redraw_when_shown.h"
#include "features/items/item_list_model.h"
#include "features/items/item_list_rows.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace morvane {

class ChipBar;

class ItemsScreen : public QWidget {
  Q_OBJECT

 public:
  explicit ItemsScreen(ProviderContainer& container, QWidget* parent = nullptr);

  const ItemListModel& model() const { return model_; }
  // The list and its rows, for tests that find a row by its element key.
  QListView* listView() const { return view_; }
  const ItemListRows& rows() const { return *rows_; }

 private:
  void follow();
  void followPlace();
  void scheduleRefresh();
  void refresh();
  void buildFilterBar();
  void showFilterBar();
  // The "All" chip and one per category, kept by category.
  void showCategoryChips(const std::vector<std::string>& categories);
  void buildRows();
  void showNotice(QWidget* notice);
  void rowClicked(const QModelIndex& index);
  void openMenu();
  void printStickers();
  void deleteTicked();
  void navigate(const std::string& route);
  bool mayEdit() const;

  ProviderContainer& container_;
  ItemListModel model_;
  RedrawWhenShown live_;
  std::vector<Subscription> watches_;
  Subscription itemsWatch_;
  Subscription placeWatch_;
  bool refreshQueued_ = false;
  QLineEdit* search_ = nullptr;
  QToolButton* stickers_ = nullptr;
  QToolButton* add_ = nullptr;
  QWidget* filterBar_ = nullptr;
  QPushButton* runningLow_ = nullptr;
  QComboBox* place_ = nullptr;
  QComboBox* brand_ = nullptr;
  ChipBar* categoryChips_ = nullptr;
  QStackedWidget* list_ = nullptr;
  QListView* view_ = nullptr;
  ItemListRows* rows_ = nullptr;
  QWidget* notice_ = nullptr;
  QVBoxLayout* noticeLayout_ = nullptr;
  QWidget* selectionBar_ = nullptr;
  QCheckBox* selectAll_ = nullptr;
  QPushButton* action_ = nullptr;
  QWidget* writeGap_ = nullptr;
};

}  // namespace morvane
