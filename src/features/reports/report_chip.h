// The viewer's choice chip: a checkable button, flat while not selected.
#pragma once

#include <QPushButton>

namespace morvane {

inline QPushButton* reportChip(const QString& key, const QString& text, bool selected,
                               QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(key);
  button->setCheckable(true);
  button->setChecked(selected);
  button->setFlat(!selected);
  return button;
}

}  // namespace morvane
