// The product rows of the step bill's items step as a Qt list model and the delegate that
// paints them, so that thousands of products cost only the rows on screen. A product not
// on the bill is painted (its name, its price line, its margin and a "+"); a product on
// the bill carries a widget of its own over its row, with its quantity buttons and its
// batch and serial choices, made by the screen. Rows that come back with the same
// products in the same order are updated in place; any other change resets the list.
#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "core/ui/views/keyed_rows.h"
#include "core/ui/views/row_delegate.h"
#include "features/invoices/batch_picker_model.h"
#include "features/invoices/cost_margin.h"

class QListView;

namespace morvane {

struct StepItemRow {
  std::string id;
  QString name;
  QString priceLine;  // price per unit, last price, discount and stock, joined by " · "
  std::optional<LineMarginView> margin;  // none while margins do not show
  bool onBill = false;
  // Only on the bill: the quantity button, the batch button (empty: none) with its batch's
  // warning, the serials button (empty: none) and whether numbers were chosen.
  QString amount;
  QString batch;
  std::optional<BatchWarning> batchWarning;
  QString serials;
  bool serialsEntered = false;
  bool operator==(const StepItemRow&) const = default;
};

class StepItemRows : public KeyedRows<StepItemRow> {
 public:
  enum Role { IdRole = Qt::UserRole + 1, PriceLineRole, MarginRole, OnBillRole };

  explicit StepItemRows(QObject* parent = nullptr);

  // The rows whose shown values changed, for the screen to remake their widgets; every
  // row after a reset.
  std::vector<int> setRows(std::vector<StepItemRow> rows);

  QVariant data(const QModelIndex& index, int role) const override;
};

class StepItemDelegate : public RowDelegate {
 public:
  explicit StepItemDelegate(QListView* view);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // A row's widget came or went: its height is asked again.
  void rowWidgetChanged(const QModelIndex& index) { emit sizeHintChanged(index); }

 private:
  QListView* view_;
  mutable bool measured_ = false;
  mutable QFont measuredFont_;
  mutable int bigHeight_ = 0;
  mutable int smallHeight_ = 0;
};

}  // namespace morvane
