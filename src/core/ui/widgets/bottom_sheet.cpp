/*
 * Stacks push buttons in one column and sets the dialog against the bottom of its parent's window
 * when it is shown. Rows belong in before the sheet opens, since showEvent takes the height from
 * them at that moment. The sheet deletes itself on close, so a caller must not use its pointer
 * afterwards.
 */
#include "core/ui/widgets/bottom_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace morvane {

BottomSheet::BottomSheet(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("bottom-sheet"));
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(true);
  rows_ = new QVBoxLayout(this);
  rows_->setContentsMargins(0, 12, 0, 12);
  rows_->setSpacing(0);
}

QWidget* BottomSheet::addRow(const QIcon& icon, const QString& label, const QString& key,
                             std::function<void()> action, bool selected) {
  auto* row = new QPushButton(icon, label, this);
  row->setObjectName(key);
  row->setProperty("variant", QStringLiteral("text"));
  row->setStyleSheet(QStringLiteral("text-align: left; padding: 8px 24px;"));
  row->setCheckable(selected);
  row->setChecked(selected);
  if (selected) {
    auto* check = new QLabel(row);
    check->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(18, 18));
    // A layout on the button itself lays the mark over its face; the stretch pushes it to the
    // right end.
    auto* inner = new QHBoxLayout(row);
    inner->setContentsMargins(0, 0, 16, 0);
    inner->addStretch();
    inner->addWidget(check);
  }
  connect(row, &QPushButton::clicked, this, [this, action = std::move(action)] {
    // WA_DeleteOnClose deletes later, from the event loop, so this lambda and its action outlive
    // close().
    close();
    if (action) action();
  });
  rows_->addWidget(row);
  return row;
}

void BottomSheet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (QWidget* w = parentWidget() ? parentWidget()->window() : nullptr) {
    adjustSize();
    // A window 1000 wide gets a sheet of 640, set in by 180; one 400 wide is filled from edge to
    // edge.
    const int width = qMin(w->width(), 640);
    resize(width, sizeHint().height());
    const QPoint bottom = w->mapToGlobal(QPoint((w->width() - width) / 2, w->height()));
    move(bottom.x(), bottom.y() - height());
  }
}

}  // namespace morvane
