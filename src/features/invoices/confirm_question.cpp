/*
 * Builds a question dialog over a page and reports the answer through a callback. A mark taken
 * from the page first decides whether the question may open at all, and it then travels into the
 * handler of the dialog's finished signal. The two buttons, Enter in a text box and a dismissal
 * all end in that signal, so the answer is given in one place.
 */
#include "features/invoices/confirm_question.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/format/money_tone.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/widgets/pending_open.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

void askConfirmQuestion(QWidget* page, ConfirmQuestion question, std::function<void(bool)> done) {
  // The names bind by position, so they must stay in the order in which ConfirmQuestion declares
  // its fields. They refer to the parameter and end with this call; the handlers below capture
  // none of them.
  const auto& [dialogKey, keepKey, confirmKey, title, text, keep, confirm, warning, field] =
      question;
  // Held until the dialog has finished, or is gone with its page.
  PendingOpen::Mark asking = pendingOpenOf(*page, "confirm-question").begin();
  if (!asking) {
    // No dialog will take the field over, so it is freed here; deleting a null one does nothing.
    delete field;
    return;
  }
  auto* dialog = new QDialog(page);
  dialog->setObjectName(dialogKey);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(q(title));
  auto* column = new QVBoxLayout(dialog);
  auto* heading = new QLabel(q(title), dialog);
  heading->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(heading);
  auto* body = new QLabel(q(text), dialog);
  body->setWordWrap(true);
  column->addWidget(body);
  if (warning) {
    auto* note = new QLabel(q(*warning), dialog);
    note->setObjectName(QStringLiteral("question-warning"));
    note->setWordWrap(true);
    setMoneyTone(*note, MoneyTone::loss);
    column->addWidget(note);
  }
  if (field) {
    field->setParent(dialog);
    column->addWidget(field);
  }
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* no = dialogButton(dialog, keepKey, q(keep), "text");
  QObject::connect(no, &QPushButton::clicked, dialog, &QDialog::reject);
  actions->addWidget(no);
  auto* yes = dialogButton(dialog, confirmKey, q(confirm));
  yes->setProperty("tone", QStringLiteral("error"));
  QObject::connect(yes, &QPushButton::clicked, dialog, &QDialog::accept);
  actions->addWidget(yes);
  // Enter in the question's text box (a cancel's reason) answers it, as the button does,
  // also when the box stands among other choices under the text.
  if (field) {
    // findChildren leaves out the widget it is called on, so a field that is itself a line edit is
    // added by hand.
    QList<QLineEdit*> lines = field->findChildren<QLineEdit*>();
    if (auto* line = qobject_cast<QLineEdit*>(field)) lines.prepend(line);
    for (QLineEdit* line : lines)
      QObject::connect(line, &QLineEdit::returnPressed, yes, &QPushButton::click);
  }
  column->addLayout(actions);
  // The page is the connection's context: once it is destroyed, done is not called.
  QObject::connect(dialog, &QDialog::finished, page,
                   [done = std::move(done), asking = std::move(asking)](int code) mutable {
                     // Released before done runs, so that done may ask the next question on the
                     // same page.
                     asking.reset();
                     done(code == QDialog::Accepted);
                   });
  dialog->open();
}

}  // namespace morvane
