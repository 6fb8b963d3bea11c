/*
 * Builds the question as a window-modal dialog and returns while it is still open, so the answer
 * arrives later through the dialog's accepted signal. Either answer closes the dialog, which then
 * deletes itself, so a caller must not keep the bare pointer.
 */
#include "core/ui/navigation/leave_question.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"

namespace morvane {

QDialog* askBeforeLeaving(QWidget* context, const LeaveQuestion& question,
                          std::function<void()> go) {
  const AppLocalizations& t = TextScope::ofOrEnglish(context);
  auto* dialog = new QDialog(context);
  dialog->setObjectName(question.key);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(question.title);
  auto* column = new QVBoxLayout(dialog);
  auto* title = new QLabel(question.title, dialog);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(title);
  auto* body = new QLabel(question.body, dialog);
  body->setObjectName(question.key + QStringLiteral("-body"));
  body->setTextFormat(Qt::PlainText);
  body->setWordWrap(true);
  column->addWidget(body);
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* keep = dialogButton(dialog, question.key + QStringLiteral("-keep"),
                            QString::fromStdString(t.keepEditing()), "text");
  auto* leave = dialogButton(dialog, question.key + QStringLiteral("-go"), question.goLabel);
  actions->addWidget(keep);
  actions->addWidget(leave);
  column->addLayout(actions);
  // Escape and the window's close button also end in reject, so they count as staying.
  QObject::connect(keep, &QPushButton::clicked, dialog, &QDialog::reject);
  QObject::connect(leave, &QPushButton::clicked, dialog, &QDialog::accept);
  // The guard turns null when the context is destroyed, and an empty go is skipped because calling
  // one would throw.
  const QPointer<QWidget> guard(context);
  QObject::connect(dialog, &QDialog::accepted, dialog, [guard, go = std::move(go)] {
    if (guard && go) go();
  });
  dialog->open();
  // Space then presses the button that keeps the work.
  keep->setFocus();
  return dialog;
}

}  // namespace morvane
