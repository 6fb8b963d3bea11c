// The viewer's choice chip: a checkable button, flat while not selected.
#pragma once

#include <QPushButton>
#include <QStyle>

namespace morvane {

inline QPushButton* reportChip(const QString& key, const QString& text, bool selected,
                               QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(key);
  button->setCheckable(true);
  button->setChecked(selected);
  button->setFlat(!selected);
  // The look tells the chosen chip by its fill, which a flat one lacks: tapped, a chip wears
  // its new look at once, while the page makes its controls again for the new choice.
  QObject::connect(button, &QPushButton::toggled, button, [button](bool on) {
    button->setFlat(!on);
    button->style()->unpolish(button);
    button->style()->polish(button);
  });
  return button;
}

}  // namespace morvane
