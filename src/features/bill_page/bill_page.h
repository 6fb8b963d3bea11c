// BillPage: the bill page behind "/bill-page", the "…/new" routes of each kind, "/counter"
// and "/bill/:id/edit". From the top: the tabs, the top bar, a divider and a scrolling area
// with the customer block beside the details block (380 wide), the bill table, and the
// payment block beside the totals block (460 wide), then the bar with "Preview" and the
// create button. On a narrow window the second block of each pair stands under the first.
// While no bill is open only a spinner shows. Ctrl+S saves, Ctrl+P saves and prints; Ctrl+N
// and "New bill" while the page shows open a new sale in a tab of its own. The
// page is built once it is first shown, under the window's text scope: the tabs, the top bar
// and the bottom bar at once, then the blocks from the top, one pair (or the table) a turn.
// The page model and the saver hold everything else.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <QTimer>
#include <QWidget>

#include "app/state/container.h"
#include "features/bill_page/bill_page_model.h"
#include "features/bill_page/bill_saver.h"

class QBoxLayout;
class QVBoxLayout;
class QPushButton;
class QToolButton;
class QStackedWidget;

namespace morvane {

class BillTable;
class DetailsBlock;

class BillPage : public QWidget {
 public:
  static constexpr int kDetailsWidth = 380;
  static constexpr int kTotalsWidth = 460;

  BillPage(ProviderContainer& container, BillRoute route, QWidget* parent = nullptr);
  ~BillPage() override;

  BillPageModel& model() { return model_; }
  // Null until the page was first shown.
  BillSaver* saver() { return saver_.get(); }
  // Null until the table was made, a few turns after the page was first shown.
  BillTable* table() { return table_; }
  // A new sale, in an untouched sale tab when one is open, else in a new tab, with the keys
  // where the bill starts.
  void openNewBill();

 protected:
  bool event(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Pair {
    QBoxLayout* layout;
    QWidget* first;
    QWidget* second;
    int width;
  };

  void build();
  // Where Tab (next) or Shift+Tab goes from the focus instead of the next widget in the
  // chain, none where the chain holds: from the customer's phone (or name, without a phone
  // box) straight to the first row's product and back; the rest of the bill's head (the
  // addresses, the details, the table's heading) before the name, for Shift+Tab.
  QWidget* tabTarget(bool next);
  void makeNextPart();
  void leave();
  SaverSeams seams();
  void arrange();
  void refresh();
  QWidget* pair(QWidget* parent, const std::function<QWidget*(QWidget*)>& first,
                const std::function<QWidget*(QWidget*)>& second, int width);

  ProviderContainer& container_;
  BillPageModel model_;
  std::unique_ptr<BillSaver> saver_;
  QStackedWidget* stack_ = nullptr;
  QWidget* body_ = nullptr;
  QVBoxLayout* blocks_ = nullptr;
  // The parts of the body not made yet, from the top.
  std::deque<std::function<QWidget*()>> toMake_;
  QTimer partTimer_;
  DetailsBlock* details_ = nullptr;
  BillTable* table_ = nullptr;
  QPushButton* preview_ = nullptr;
  QPushButton* create_ = nullptr;
  QToolButton* back_ = nullptr;
  std::vector<Pair> pairs_;
  bool built_ = false;
  bool wide_ = true;
  Subscription watch_;
};

}  // namespace morvane
