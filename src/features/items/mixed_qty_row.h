// The row of fields of a MixedQty: one decimal field per count level, 110 wide with the
// unit after it and "+" between levels, keyed prefix + "-" + unit ("adjust-qty-box").
// Typing writes into the MixedQty, which must outlive the row.
#pragma once

#include <QString>
#include <QWidget>

#include "features/items/mixed_qty.h"

namespace morvane {

class MixedQtyRow : public QWidget {
  Q_OBJECT

 public:
  MixedQtyRow(MixedQty& qty, const QString& prefix, bool autofocus = false,
              QWidget* parent = nullptr);

 signals:
  void edited();
};

}  // namespace morvane
