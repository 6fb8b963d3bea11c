// BillTable: the table in the middle of the bill page in which the open bill's rows are
// typed. A header with the column headings (the price's tax switch and the column
// settings button among them), one BillRowView per row of the bill, and a footer with
// "Add row" and the column totals, all laid out by one BillColumns per rendering. Narrower
// than its columns side by side, each line folds in two, the figures under the name; below
// the folded lines' least width it scrolls sideways instead of squeezing. It keeps no state of
// its own and renders again, once per turn of the event loop, whenever the open bills or
// what it shows from the business change, the batch lists of its products among them;
// rows keep their views while they stay.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/state/container.h"
#include "features/bill_page/bill_columns.h"
#include "features/bill_page/bill_page_model.h"
#include "features/bill_page/entry_suggestions.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace morvane {

class BillRowView;
class ElidedLabel;
class ProductCell;

class BillTable : public QWidget {
 public:
  // Must sit under a text scope.
  BillTable(ProviderContainer& container, BillPageModel& page, QWidget* parent = nullptr);
  ~BillTable() override;

  // The column dialog: given the resolved columns, it completes with the edited list or
  // nothing. The table saves what it gives.
  using ColumnsDialog =
      std::function<void(const std::vector<TableColumn>& columns,
                         std::function<void(std::optional<std::vector<TableColumn>>)>)>;
  void setColumnsDialog(ColumnsDialog dialog) { columnsDialog_ = std::move(dialog); }

  QScrollArea* scrollArea() const { return scroll_; }
  // The layout of the last rendering, none before the first.
  const std::optional<BillColumns>& columns() const { return cols_; }
  // Renders now instead of after the current turn of the event loop.
  void render();
  // After this turn, puts the keys where the bill starts: with this counter's barcode
  // scanner on, its first empty row's product box; with it off, the customer's name (the
  // product box when the bill shows no name box).
  void focusStart(const BillDraftPtr& bill);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void schedule();
  // Puts the focus in the row's product box; Later renders first, after this turn.
  void focusProduct(const BillRowPtr& row);
  void focusProductLater(const BillRowPtr& row);
  // The product cell of the first empty row after row, none while it has no view.
  ProductCell* nextEmptyCell(const BillDraft& bill, const BillRowPtr& row) const;
  // Sends keys held by a row's box on to what now holds the focus in the table.
  void handOn(const std::vector<std::unique_ptr<QKeyEvent>>& held);
  // A bill shown for the first time takes the keyboard where it starts (focusStart), unless
  // the person is typing in a box elsewhere.
  void readyToType(const BillDraftPtr& bill);
  // focusStart, waiting up to `tries` more turns for the name box of a bill just opened.
  void focusStartIn(const BillDraftPtr& bill, int tries);
  static constexpr int kStartTries = 5;
  // The bill page the table stands on (the window when it stands alone).
  QWidget* pageOf() const;
  // The box where the bill starts, none before it is made.
  QWidget* startBox(const BillDraft& bill, bool scanner) const;
  // Keeps a watch on the batch list of every batch-tracked product on the bill, so that a
  // list arriving or changing shows in its rows' batch columns.
  void watchBatches(const BillDraft& bill);
  // Keeps a watch on the stock of the bill's godown, so that its rows show what that place
  // holds, not the stock of every place.
  void watchPlace(const std::string& scope);
  void buildFrame(const BillDraftPtr& bill);
  void saveColumns(const PrintSetup& setup, std::vector<TableColumn> columns);
  // Tab goes through the header, the rows in their order and the footer, in the table's
  // place in the page's chain, also after the header and footer or a row were made again.
  void orderTabs(const BillDraft& bill);
  // The last widget before the table in the window's Tab order; none when it comes first.
  QWidget* tabPredecessor() const;

  ProviderContainer& container_;
  BillPageModel& page_;
  QScrollArea* scroll_;
  QWidget* content_;
  QVBoxLayout* column_;
  QWidget* header_ = nullptr;
  QWidget* rowsBox_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  QWidget* footer_ = nullptr;
  QComboBox* priceTax_ = nullptr;
  std::map<std::string, ElidedLabel*> totals_;
  std::optional<BillColumns> cols_;
  BillDraftPtr shownBill_;
  // The bill last made ready to type in.
  std::weak_ptr<BillDraft> typeReady_;
  bool columnsButton_ = false;
  // The language changed: the header and footer are made again with its texts.
  bool relabel_ = false;
  std::map<const BillRow*, BillRowView*> views_;
  ColumnsDialog columnsDialog_;
  // The Tab order as last put in the chain; a widget that went reads as null.
  std::vector<QPointer<QWidget>> chained_;
  bool pending_ = false;
  std::vector<Subscription> watches_;
  std::map<std::string, Subscription> batchWatches_;
  std::optional<std::string> placeWatched_;
  Subscription placeWatch_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace morvane
