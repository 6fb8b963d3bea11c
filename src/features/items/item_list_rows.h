// The rows of the item list as a Qt list model and the delegate that paints them, so that
// a catalogue of thousands of products scrolls without one widget per row. The screen
// hands over the rows it has worked out with ItemListModel and the list follows each
// product by its id: a product added or removed elsewhere inserts or removes its row
// alone, so the view keeps its current row and scroll. Each row carries its element keys
// ("item-row-" and the name, and "item-stock-" and the name for a stock-tracked product) under
// KeyRole and StockKeyRole.
#pragma once

#include <QListView>
#include <QStyledItemDelegate>

#include <optional>
#include <string>
#include <vector>

#include "core/ui/views/keyed_rows.h"

namespace morvane {

struct ItemListRow {
  std::string id;
  std::string name;
  std::string subtitle;
  std::optional<std::string> stock;  // none: the product does not track stock
  bool red = false;                  // the stock text in the error colour
  bool low = false;                  // the running-low mark
  std::string lowSaid;               // the mark's spoken label ("Running Low")
  bool ticked = false;
  bool operator==(const ItemListRow&) const = default;
};

class ItemListRows : public KeyedRows<ItemListRow> {
 public:
  enum Role {
    IdRole = Qt::UserRole + 1,
    KeyRole,
    SubtitleRole,
    StockRole,
    StockKeyRole,
    RedRole,
    LowRole,
    TickedRole,
    SelectingRole,
  };

  explicit ItemListRows(QObject* parent = nullptr);

  void setRows(std::vector<ItemListRow> rows, bool selecting);
  // The row whose element key is key ("item-row-Almond"), or an invalid index.
  QModelIndex indexOfKey(const QString& key) const;

  QVariant data(const QModelIndex& index, int role) const override;

 private:
  bool selecting_ = false;
};

// Paints one row: the tick while selecting, the name over the subtitle, the running-low
// mark and the stock on the right, red where the row says so.
class ItemListDelegate : public QStyledItemDelegate {
 public:
  static constexpr int kRowHeight = 56;
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The list of the rows, which scrolls on 96 points past its last row, so that scrolled to
// its end the floating New button covers no row's stock, while the rows above reach down to
// the list's foot. The room is only a longer scroll, scrolled per pixel: it never changes
// how the rows are laid out, so it cannot start them laying themselves out again. Its rows
// are as wide as the list: whenever its width changes (a scroll bar showing, another look's
// scroll bar) they are laid out again at the new width.
class ItemListView : public QListView {
 public:
  static constexpr int kEndSpace = 96;
  explicit ItemListView(QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;
};

}  // namespace morvane
