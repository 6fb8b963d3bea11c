/*
 * Builds a modal dialog from the given texts and reports one answer through a flag shared by the
 * confirm button and the finished handler. The flag starts false and only the confirm click sets
 * it, so every other way of closing reads as no.
 */
#include "features/step_bill/step_question.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "core/ui/forms/dialog_button.h"

namespace morvane {

QDialog* askStepQuestion(QWidget* context, const StepQuestionTexts& texts,
                         std::function<void(bool)> done) {
  auto* dialog = new QDialog(context);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName(QStringLiteral("step-question"));
  dialog->setWindowTitle(texts.title);
  auto* column = new QVBoxLayout(dialog);
  auto* title = new QLabel(texts.title, dialog);
  title->setProperty("textStyle", QStringLiteral("titleLarge"));
  column->addWidget(title);
  auto* body = new QLabel(texts.body, dialog);
  body->setObjectName(QStringLiteral("step-question-body"));
  body->setWordWrap(true);
  column->addWidget(body);
  auto* actions = new QHBoxLayout();
  actions->addStretch(1);
  auto* no = dialogButton(dialog, QStringLiteral("step-question-no"), texts.no, "text");
  QObject::connect(no, &QPushButton::clicked, dialog, &QDialog::reject);
  actions->addWidget(no);
  auto yes = std::make_shared<bool>(false);
  auto* confirm = dialogButton(dialog, texts.yesKey, texts.yes);
  // The flag is set before accept(), because accept() emits finished and the handler reads the
  // flag during that call.
  QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog, yes] {
    *yes = true;
    dialog->accept();
  });
  actions->addWidget(confirm);
  column->addLayout(actions);
  QObject::connect(dialog, &QDialog::finished, dialog, [yes, done = std::move(done)](int) {
    if (done) done(*yes);
  });
  // open() returns at once, so the answer comes later through done, and the returned pointer must
  // not be used after the dialog has closed.
  dialog->open();
  return dialog;
}

}  // namespace morvane
