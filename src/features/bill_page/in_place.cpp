// A retired part leaves its layout at once and is deleted a moment later, so a button
// whose own click made its row go is never deleted inside that click.
#include "features/bill_page/in_place.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QWidget>

#include "core/ui/widgets/retire_later.h"

namespace morvane {

RefreshSoon::RefreshSoon(QObject* owner, std::function<void()> refresh)
    : owner_(owner), refresh_(std::move(refresh)) {}

void RefreshSoon::schedule() {
  if (pending_) return;
  pending_ = true;
  QTimer::singleShot(0, owner_, [this] {
    if (pending_) now();
  });
}

void RefreshSoon::now() {
  pending_ = false;
  refresh_();
}

void changeOpenBill(BillPageModel& page, const BillDraftPtr& bill,
                    const std::function<void(BillDraft&)>& change) {
  if (!bill || !page.bills().isOpen(*bill)) return;
  change(*bill);
  page.touch();
}

void showTyped(QLineEdit* box, const std::string& text, bool otherBill) {
  if (!box || (box->hasFocus() && !otherBill)) return;
  const QString value = QString::fromStdString(text);
  if (box->text() != value) box->setText(value);
}

void showText(QLineEdit* box, const QString& text) {
  if (box && !box->hasFocus() && box->text() != text) box->setText(text);
}

void showText(QPlainTextEdit* box, const QString& text) {
  if (box && !box->hasFocus() && box->toPlainText() != text) box->setPlainText(text);
}

void showText(QLabel* label, const QString& text) {
  if (label && label->text() != text) label->setText(text);
}

void showText(QAbstractButton* button, const QString& text) {
  if (button && button->text() != text) button->setText(text);
}

void showChecked(QAbstractButton* button, bool checked) {
  if (!button || button->isChecked() == checked) return;
  const QSignalBlocker quiet(button);
  button->setChecked(checked);
}

namespace {

bool takeOut(QLayout* layout, QWidget* part) {
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() == part) {
      delete layout->takeAt(i);
      return true;
    }
    if (item->layout() && takeOut(item->layout(), part)) return true;
  }
  return false;
}

}  // namespace

void retirePart(QWidget* part) {
  if (!part) return;
  if (QWidget* parent = part->parentWidget(); parent && parent->layout())
    takeOut(parent->layout(), part);
  retireLater(part);
}

}  // namespace morvane
