// A list of the product page's lines (its movement history, its stock lots) as a Qt list
// model, a delegate that paints each line (an icon, a title over a subtitle of one or more
// lines, a trailing text) and a view that is as tall as its lines, since the page itself
// scrolls. Only the lines in sight are painted and no line has a widget, so thousands of
// lines cost little; lines are followed by their keys, so a change moves, adds, removes
// or repaints only the lines it touches and the view keeps its current line.
#pragma once

#include <QListView>
#include <QStyle>
#include <QStyledItemDelegate>

#include <optional>
#include <string>
#include <vector>

#include "core/ui/views/keyed_rows.h"

namespace morvane {

struct ProductLineRow {
  std::string key;
  std::string title;
  std::string subtitle;  // lines separated by "\n"
  std::string trailing;
  QStyle::StandardPixmap icon = QStyle::SP_DriveHDIcon;
  bool struck = false;                    // a cancelled line: title struck, icon faded
  std::optional<std::string> documentId;  // tapping opens the bill
  bool warning = false;                   // words in the warning colour
  bool operator==(const ProductLineRow&) const = default;
};

class ProductLineRows : public KeyedRows<ProductLineRow> {
 public:
  enum Role { KeyRole = Qt::UserRole + 1, SubtitleRole, TrailingRole };

  explicit ProductLineRows(QObject* parent = nullptr);

  void setRows(std::vector<ProductLineRow> rows);
  // The row whose key is key ("move-0"), or an invalid index.
  QModelIndex indexOfKey(const std::string& key) const;
  static int heightOf(const ProductLineRow& row);

  QVariant data(const QModelIndex& index, int role) const override;
};

class ProductLineList : public QListView {
  Q_OBJECT

 public:
  explicit ProductLineList(QWidget* parent = nullptr);

  ProductLineRows* rows() const { return rows_; }
  void setRows(std::vector<ProductLineRow> rows);

 signals:
  void documentTapped(const std::string& id);
  // Any line tapped, by its key.
  void tapped(const std::string& key);

 private:
  void fitHeight();

  ProductLineRows* rows_;
};

}  // namespace morvane
