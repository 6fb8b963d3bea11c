// ProductCell: the product box in the name column of a bill row. It suggests the
// offered products for what is typed (with "Add product" first when new products may be
// made), puts a picked product on the row, hands Enter to the page's submitProduct (and
// opens the list when that names no single product), turns
// the row into a typed row once its text no longer names its product, and clears the
// row. Keys that arrive while an entry is being put on the row (a gun types the next code
// before the page has moved on) are held, for the table to hand to the next row. The row
// holds its text, and refresh() shows it again after the page was touched.
#pragma once

#include <QElapsedTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "features/bill_page/bill_page_model.h"
#include "features/bill_page/entry_suggestions.h"
#include "features/invoices/cost_margin.h"

class QKeyEvent;
class QToolButton;

namespace morvane {

class SuggestionBox;

class ProductCell : public QWidget {
 public:
  // Must sit under a text scope. costs: none while margins are not shown.
  ProductCell(BillPageModel& page, BillDraftPtr bill, BillRowPtr row, int index, bool canAdd,
              QWidget* parent = nullptr);

  SuggestionBox* box() const { return box_; }
  const BillRowPtr& row() const { return row_; }
  void setProducts(OfferedProductsPtr products) { products_ = std::move(products); }
  void setCosts(std::shared_ptr<const AverageCosts> costs) { costs_ = std::move(costs); }
  void setCanAdd(bool canAdd) { canAdd_ = canAdd; }
  // Shows the row's text unless the box is being typed in.
  void refresh();
  // Puts a new empty row in this row's place; onCleared gets it.
  void clear();
  void setOnCleared(std::function<void(const BillRowPtr&)> onCleared) {
    onCleared_ = std::move(onCleared);
  }
  // A code typed after the name of the product on the row, and Enter: the row keeps its
  // product and onNextScan gets the code for the next row.
  void setOnNextScan(std::function<void(const QString& code)> onNextScan) {
    onNextScan_ = std::move(onNextScan);
  }
  // Puts the text in the box as typed and resolves it as Enter does.
  void submit(const QString& text);
  // The keys held since the entry was submitted or picked, oldest first; the cell stops
  // holding them.
  std::vector<std::unique_ptr<QKeyEvent>> takeHeld();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void edited(const QString& text);
  void picked(int index);
  void submitted();
  // From now on, keys that would type into the box are held.
  void hold();
  // The entry named nothing: the held keys go into the box after all.
  void release();
  // The code typed after the name of the product the row lost by it, or an empty text.
  QString codeAfterName() const;

  BillPageModel& page_;
  BillDraftPtr bill_;
  BillRowPtr row_;
  bool canAdd_;
  OfferedProductsPtr products_ = std::make_shared<const OfferedProducts>();
  std::shared_ptr<const AverageCosts> costs_;
  // The products of the list shown now.
  std::vector<ItemStock> shown_;
  SuggestionBox* box_;
  QToolButton* clear_;
  std::function<void(const BillRowPtr&)> onCleared_;
  std::function<void(const QString&)> onNextScan_;
  // The product the row lost when its name was typed on.
  std::optional<ItemStock> lost_;
  bool holding_ = false;
  QElapsedTimer heldSince_;
  std::vector<std::unique_ptr<QKeyEvent>> held_;
};

}  // namespace morvane
