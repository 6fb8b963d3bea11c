// The base of the delegates that paint a list row's words themselves: the style draws the
// row's background, hover, selection and focus frame as for any item, and the delegate
// draws its own text over it, so a row never shows the model's display text twice.
#pragma once

#include <QStyledItemDelegate>

class QStyle;

namespace morvane {

class RowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  // Paints the row as the style would with its text left out; the returned option (the
  // row's rectangle, font, palette and state) is what the delegate paints the rest with.
  QStyleOptionViewItem paintBackground(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const;
  // The style of the view the option is for, else the application's.
  static QStyle* styleOf(const QStyleOptionViewItem& option);
};

}  // namespace morvane
