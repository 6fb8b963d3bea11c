// ProductCell: the product box in the name column of a bill row. It suggests the
// offered products for what is typed (with "Add product" first when new products may be
// made), puts a picked product on the row, hands Enter to the page's submitProduct (and
// opens the list when that names no single product), turns
// the row into a typed row once its text no longer names its product, and clears the
// row. It keeps no state: the row holds its text, and refresh() shows it again after the
// page was touched.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "features/bill_page/bill_page_model.h"
#include "features/bill_page/entry_suggestions.h"
#include "features/invoices/cost_margin.h"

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

 private:
  void edited(const QString& text);
  void picked(int index);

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
};

}  // namespace morvane
