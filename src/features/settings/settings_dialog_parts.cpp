/*
 * Assembles dialog pieces from Qt widgets and connects their buttons to the dialog's own accept
 * and reject. The button row leaves closing after Save to the caller's callback, while the
 * question closes itself first and then reports.
 */
#include "features/settings/settings_dialog_parts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/forms/dialog_button.h"

namespace morvane {

QPushButton* addCancelAndSave(QDialog* dialog, QVBoxLayout* column, const AppLocalizations& texts,
                              std::function<void()> onSave) {
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  auto* cancel = dialogButton(dialog, QStringLiteral("cancel"),
                              QString::fromStdString(texts.cancel()), "text");
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  buttons->addWidget(cancel);
  QPushButton* save = nullptr;
  // An empty callback means no Save button, and the null set above is returned, so callers must
  // check the result before using it.
  if (onSave) {
    save = dialogButton(dialog, QStringLiteral("save"), QString::fromStdString(texts.save()));
    // With the dialog as context, the connection ends when the dialog is destroyed.
    QObject::connect(save, &QPushButton::clicked, dialog, std::move(onSave));
    buttons->addWidget(save);
  }
  column->addLayout(buttons);
  return save;
}

QDialog* askToConfirm(QWidget* parent, const QString& key, const QString& title,
                      const QString& text, const QString& confirmKey, const QString& confirmLabel,
                      const AppLocalizations& texts, std::function<void()> onConfirmed) {
  auto* ask = new QDialog(parent);
  ask->setObjectName(key);
  ask->setWindowTitle(title);
  // The dialog deletes itself once closed, so the returned pointer must not be used after that.
  ask->setAttribute(Qt::WA_DeleteOnClose);
  auto* column = new QVBoxLayout(ask);
  auto* label = new QLabel(text, ask);
  label->setWordWrap(true);
  column->addWidget(label);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  auto* cancel =
      dialogButton(ask, QStringLiteral("cancel"), QString::fromStdString(texts.cancel()), "text");
  QObject::connect(cancel, &QPushButton::clicked, ask, &QDialog::reject);
  auto* confirm = dialogButton(ask, confirmKey, confirmLabel);
  QObject::connect(confirm, &QPushButton::clicked, ask, &QDialog::accept);
  buttons->addWidget(cancel);
  buttons->addWidget(confirm);
  column->addLayout(buttons);
  // Cancel, Escape and the window's close button finish as rejected, so the callback runs only for
  // the confirming button.
  QObject::connect(ask, &QDialog::finished, ask, [onConfirmed](int answer) {
    if (answer == QDialog::Accepted && onConfirmed) onConfirmed();
  });
  // Returns at once without waiting for the answer, so whatever onConfirmed captures must still be
  // alive later.
  ask->open();
  return ask;
}

}  // namespace morvane
