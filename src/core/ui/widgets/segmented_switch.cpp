/*
 * Lays checkable buttons in one row and keeps current_ and their checked states in step. A click
 * and a call to setCurrent take the same path, but only a click that moves the choice emits
 * changed.
 */
#include "core/ui/widgets/segmented_switch.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace morvane {

SegmentedSwitch::SegmentedSwitch(QWidget* parent) : QWidget(parent) {
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(0);
}

QPushButton* SegmentedSwitch::addSegment(const QString& label, const QString& key) {
  auto* button = new QPushButton(label, this);
  button->setObjectName(key);
  button->setProperty("variant", QStringLiteral("segment"));
  button->setCheckable(true);
  const int index = static_cast<int>(segments_.size());
  // current_ starts at 0, so the first segment added comes up chosen.
  button->setChecked(index == current_);
  connect(button, &QPushButton::clicked, this, [this, index] {
    const bool moved = index != current_;
    // A click on the chosen segment has just unchecked it; this checks it again.
    setCurrent(index);
    if (moved) emit changed(index);
  });
  segments_.push_back(button);
  row_->addWidget(button, 1);
  return button;
}

QSize SegmentedSwitch::minimumSizeHint() const {
  QSize widest;
  for (const QPushButton* segment : segments_) widest = widest.expandedTo(segment->sizeHint());
  // Three segments, the widest asking for 80, need 240.
  return {widest.width() * static_cast<int>(segments_.size()), widest.height()};
}

QSize SegmentedSwitch::sizeHint() const { return minimumSizeHint(); }

void SegmentedSwitch::setCurrent(int index) {
  if (index < 0 || index >= static_cast<int>(segments_.size())) return;
  current_ = index;
  for (int i = 0; i < static_cast<int>(segments_.size()); ++i) segments_[i]->setChecked(i == index);
}

}  // namespace morvane
