#include "core/ui/forms/dialog_button.h"

#include <QPushButton>

namespace morvane {

QPushButton* dialogButton(QWidget* parent, const QString& key, const QString& text,
                          const char* variant) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(key);
  button->setAutoDefault(false);
  if (variant) button->setProperty("variant", QString::fromLatin1(variant));
  return button;
}

}  // namespace morvane
