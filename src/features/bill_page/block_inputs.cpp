/*
 * Compares what a widget shows with what it should show and writes only on a difference, so a
 * refresh that changes nothing emits no change signals.
 */
#include "features/bill_page/block_inputs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace morvane {

void showText(QLineEdit* box, const QString& text) {
  if (!box->hasFocus() && box->text() != text) box->setText(text);
}

void showText(QPlainTextEdit* box, const QString& text) {
  if (!box->hasFocus() && box->toPlainText() != text) box->setPlainText(text);
}

void showText(QLabel* label, const QString& text) {
  if (label->text() != text) label->setText(text);
}

void showText(QAbstractButton* button, const QString& text) {
  if (button->text() != text) button->setText(text);
}

namespace {

// Goes by position: the same entries in another order count as different and cause a refill.
bool holds(const QComboBox* box, const std::vector<ComboEntry>& entries) {
  if (box->count() != static_cast<int>(entries.size())) return false;
  for (int i = 0; i < box->count(); ++i) {
    const auto& entry = entries[static_cast<std::size_t>(i)];
    if (box->itemText(i) != entry.label || box->itemData(i) != entry.data) return false;
  }
  return true;
}

}  // namespace

void showEntries(QComboBox* box, const std::vector<ComboEntry>& entries, int current) {
  if (!holds(box, entries)) {
    box->clear();
    for (const auto& entry : entries) box->addItem(entry.label, entry.data);
  }
  // Compared after the refill, because clear() drops the choice and adding to an empty box can
  // select its first entry.
  if (box->currentIndex() != current) box->setCurrentIndex(current);
}

}  // namespace morvane
