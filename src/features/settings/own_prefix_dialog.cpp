/*
 * Builds a small dialog around one line edit and a hint label that doubles as the error display.
 * Typing only changes letter case; nothing is validated until Done calls finish, which either
 * emits chosen and closes or recolours the hint and stays open.
 */
#include "features/settings/own_prefix_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/format/money_tone.h"
#include "core/ui/forms/dialog_button.h"
#include "core/ui/l10n/text_scope.h"
#include "features/settings/numbering_model.h"

namespace morvane {

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

OwnPrefixDialog::OwnPrefixDialog(const QString& current, QWidget* parent) : QDialog(parent) {
  const auto t = TextScope::ofOrEnglish(parent);
  setObjectName(QStringLiteral("trYourOwn"));
  setWindowTitle(q(t.trYourOwn()));
  auto* column = new QVBoxLayout(this);
  field_ = new QLineEdit(current, this);
  field_->setObjectName(QStringLiteral("tr-own-field"));
  // A longer current value is cut to nine characters here, since Qt applies the limit to existing
  // text too.
  field_->setMaxLength(9);
  // Capital letters while typing: the text is upper-cased as it changes.
  connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // textEdited fires for user edits only, so the setText below does not call this handler again.
    const QString upper = text.toUpper();
    if (upper == text) return;
    // setText moves the cursor to the end, so the position is read first and restored after;
    // otherwise typing mid-word would jump.
    const int at = field_->cursorPosition();
    field_->setText(upper);
    field_->setCursorPosition(at);
  });
  column->addWidget(field_);
  note_ = new QLabel(q(t.trOwnHint()), this);
  note_->setObjectName(QStringLiteral("trOwnHint"));
  column->addWidget(note_);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  auto* cancel = dialogButton(this, QStringLiteral("cancel"), q(t.cancel()), "text");
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(cancel);
  auto* ok = dialogButton(this, QStringLiteral("done"), q(t.done()));
  connect(ok, &QPushButton::clicked, this, &OwnPrefixDialog::finish);
  buttons->addWidget(ok);
  column->addLayout(buttons);
  field_->setFocus();
}

void OwnPrefixDialog::finish() {
  const auto prefix = NumberingModel::ownPrefix(field_->text().toStdString());
  if (!prefix) {
    note_->setProperty("error", true);
    setMoneyTone(*note_, MoneyTone::loss);
    return;
  }
  // Emitted before accept, so listeners receive the prefix while the dialog is still open.
  emit chosen(q(*prefix));
  accept();
}

}  // namespace morvane
