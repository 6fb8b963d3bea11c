#include "features/bill_page/in_place.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QWidget>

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

}  // namespace morvane
