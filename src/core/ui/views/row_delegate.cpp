#include "core/ui/views/row_delegate.h"

#include <QApplication>
#include <QStyle>

namespace morvane {

QStyleOptionViewItem RowDelegate::paintBackground(QPainter* painter,
                                                  const QStyleOptionViewItem& option,
                                                  const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  opt.text.clear();
  styleOf(opt)->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
  return opt;
}

QStyle* RowDelegate::styleOf(const QStyleOptionViewItem& option) {
  return option.widget ? option.widget->style() : QApplication::style();
}

}  // namespace morvane
