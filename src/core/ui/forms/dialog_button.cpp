/*
 * Makes the dialogs' buttons, each owned by its parent; actionButton adds an icon to what
 * dialogButton builds.
 */
#include "core/ui/forms/dialog_button.h"

#include <QPushButton>

#include "core/ui/widgets/standard_icons.h"

namespace morvane {

QPushButton* dialogButton(QWidget* parent, const QString& key, const QString& text,
                          const char* variant) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(key);
  button->setAutoDefault(false);
  // Null leaves the property unset, which gives the filled look.
  if (variant) button->setProperty("variant", QString::fromLatin1(variant));
  return button;
}

QPushButton* actionButton(QWidget* parent, const QString& key, const std::string& text,
                          QStyle::StandardPixmap icon, const char* variant) {
  auto* button = dialogButton(parent, key, QString::fromStdString(text), variant);
  // The icon is looked up through the parent, so parent must not be null here.
  button->setIcon(standardIcon(*parent, icon));
  return button;
}

}  // namespace morvane
