// The layout holds only the shown chips, so a hidden one leaves no gap; it is filled again
// only when the shown keys or their order change, which moves no focus and makes no widget.
#include "core/ui/views/chip_bar.h"

#include "core/ui/views/flow_layout.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

#include <set>
#include <utility>

namespace morvane {

namespace {

// One row keeps the spacing of the bar it sits in, and no margin of its own, so its chips
// line up with the controls before them.
QLayout* chipLayout(QWidget* bar, ChipBar::Shape shape) {
  if (shape == ChipBar::Shape::wrapping) return new FlowLayout(bar, 8, 8);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  return row;
}

}  // namespace

ChipBar::ChipBar(QWidget* parent, Shape shape)
    : QWidget(parent), layout_(chipLayout(this, shape)) {}

QAbstractButton* ChipBar::make(const FilterChip& chip) {
  QAbstractButton* button = nullptr;
  if (chip.look == FilterChip::Look::mark) {
    button = new QToolButton(this);
  } else {
    auto* push = new QPushButton(this);
    push->setProperty("variant", QStringLiteral("chip"));
    push->setCheckable(true);
    push->setAutoDefault(false);
    button = push;
  }
  button->setObjectName(chip.key);
  connect(button, &QAbstractButton::clicked, this, [this, key = chip.key](bool checked) {
    const auto found = held_.find(key);
    // A copy: the action may hand over new chips, replacing the one held.
    if (found == held_.end() || !found->second.onClick) return;
    const std::function<void(bool)> onClick = found->second.onClick;
    onClick(checked);
  });
  return button;
}

void ChipBar::setChips(std::vector<FilterChip> chips) {
  std::set<QString> wanted;
  for (const FilterChip& chip : chips) wanted.insert(chip.key);
  for (auto it = held_.begin(); it != held_.end();) {
    if (wanted.contains(it->first)) {
      ++it;
      continue;
    }
    it->second.button->hide();
    it->second.button->deleteLater();
    it = held_.erase(it);
  }

  std::vector<QString> shown;
  for (FilterChip& chip : chips) {
    Held& held = held_[chip.key];
    if (!held.button) held.button = make(chip);
    QAbstractButton* button = held.button;
    if (button->text() != chip.text) button->setText(chip.text);
    if (button->isCheckable() && button->isChecked() != chip.checked)
      button->setChecked(chip.checked);
    if (button->icon().cacheKey() != chip.icon.cacheKey()) button->setIcon(chip.icon);
    held.onClick = std::move(chip.onClick);
    if (chip.shown) shown.push_back(chip.key);
  }

  if (shown != laidOut_) {
    while (QLayoutItem* item = layout_->takeAt(0)) delete item;
    for (const QString& key : shown) layout_->addWidget(held_[key].button);
    laidOut_ = std::move(shown);
  }
  const std::set<QString> showing(laidOut_.begin(), laidOut_.end());
  for (const auto& [key, held] : held_)
    if (held.button->isHidden() == showing.contains(key))
      held.button->setVisible(showing.contains(key));
}

QAbstractButton* ChipBar::chip(const QString& key) const {
  const auto found = held_.find(key);
  return found == held_.end() ? nullptr : found->second.button;
}

}  // namespace morvane
