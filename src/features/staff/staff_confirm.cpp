/*
 * Builds the question and returns without waiting for the answer: the buttons only accept or
 * reject the dialog, and the callback hangs on its accepted signal, so Escape or closing the
 * window runs nothing.
 */
#include "features/staff/staff_confirm.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/forms/dialog_button.h"

namespace morvane {

QDialog* askToConfirm(QWidget* page, const QString& title, const QString& text, ConfirmButton no,
                      ConfirmButton yes, std::function<void()> onYes) {
  auto* dialog = new QDialog(page);
  // Closing deletes the dialog, so the returned pointer is good only until then.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName(QStringLiteral("staff-confirm"));
  if (!title.isEmpty()) dialog->setWindowTitle(title);
  auto* column = new QVBoxLayout(dialog);
  if (!title.isEmpty()) {
    auto* heading = new QLabel(title, dialog);
    heading->setProperty("textStyle", QStringLiteral("titleLarge"));
    column->addWidget(heading);
  }
  auto* message = new QLabel(text, dialog);
  message->setWordWrap(true);
  column->addWidget(message);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  auto* keep = dialogButton(dialog, no.key, no.text, "text");
  auto* go = dialogButton(dialog, yes.key, yes.text, "text");
  buttons->addWidget(keep);
  buttons->addWidget(go);
  column->addLayout(buttons);
  QObject::connect(keep, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(go, &QPushButton::clicked, dialog, &QDialog::accept);
  // The callback is moved into the connection and lives as long as it does; an empty one is
  // skipped.
  QObject::connect(dialog, &QDialog::accepted, dialog, [onYes = std::move(onYes)] {
    if (onYes) onYes();
  });
  // Opens window-modal and returns at once, so the caller's next lines run before any answer.
  dialog->open();
  return dialog;
}

}  // namespace morvane
