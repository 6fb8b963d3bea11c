#include "features/settings/settings_dialog_parts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/ui/forms/dialog_button.h"

namespace morvane {

QWidget* addScrollingBody(QWidget* dialog, QVBoxLayout* column) {
  auto* scroll = new QScrollArea(dialog);
  scroll->setWidgetResizable(true);
  auto* body = new QWidget(scroll);
  scroll->setWidget(body);
  column->addWidget(scroll, 1);
  return body;
}

QPushButton* addCancelAndSave(QDialog* dialog, QVBoxLayout* column, const AppLocalizations& texts,
                              std::function<void()> onSave) {
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  auto* cancel = dialogButton(dialog, QStringLiteral("cancel"),
                              QString::fromStdString(texts.cancel()), "text");
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  buttons->addWidget(cancel);
  QPushButton* save = nullptr;
  if (onSave) {
    save = dialogButton(dialog, QStringLiteral("save"), QString::fromStdString(texts.save()));
    QObject::connect(save, &QPushButton::clicked, dialog, std::move(onSave));
    buttons->addWidget(save);
  }
  column->addLayout(buttons);
  return save;
}

}  // namespace morvane
