/*
 * Builds the dialogs that ask for a backup's password and for a take-over code, out of small
 * builders for the frame, the fields, the texts and the button row. A builder names and parents
 * its widget but connects no confirming action; that is left to the caller. An answer goes back
 * through the done callback, after the dialog has been accepted. Cancelling rejects the dialog and
 * calls nothing.
 */
#include "features/settings/backup_dialogs.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/l10n/text_scope.h"
#include "data/backup/backup_header.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

QDialog* fieldDialog(QWidget* page, const char* key, const std::string& title) {
  auto* dialog = new QDialog(page);
  dialog->setObjectName(QLatin1String(key));
  dialog->setWindowTitle(q(title));
  // The dialog deletes itself once accepted or rejected, so pointers to it and its fields must not
  // be kept past that.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  return dialog;
}

QLineEdit* secretField(const char* name, const std::string& placeholder, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QLatin1String(name));
  field->setEchoMode(QLineEdit::Password);
  field->setPlaceholderText(q(placeholder));
  return field;
}

QLabel* dialogText(const std::string& value, const char* name, QWidget* parent) {
  auto* out = new QLabel(q(value), parent);
  out->setObjectName(QLatin1String(name));
  // Plain text keeps Qt from reading markup in values put into the text: a "<b>" in one is shown
  // as those three characters.
  out->setTextFormat(Qt::PlainText);
  out->setWordWrap(true);
  return out;
}

// Call it after the other widgets are in the column, since the row goes to the end. Cancel is
// connected here; the returned button does nothing until the caller connects it.
QPushButton* confirmButton(QDialog* dialog, QVBoxLayout* column, const AppLocalizations& t,
                           const char* key, const std::string& label) {
  auto* cancel = new QPushButton(q(t.cancel()), dialog);
  cancel->setObjectName(QStringLiteral("cancel"));
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto* confirm = new QPushButton(q(label), dialog);
  confirm->setObjectName(QLatin1String(key));
  confirm->setDefault(true);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  row->addWidget(cancel);
  row->addWidget(confirm);
  column->addLayout(row);
  return confirm;
}

void askBackupPassword(QWidget* page, std::function<void(std::string password)> done) {
  const auto t = TextScope::ofOrEnglish(page);
  auto* dialog = fieldDialog(page, "backupPasswordAsk", t.backupPasswordAsk());
  auto* column = new QVBoxLayout(dialog);
  auto* field = secretField("password", t.backupPasswordAsk(), dialog);
  column->addWidget(field);
  auto* confirm = confirmButton(dialog, column, t, "restore", "Restore");
  field->setFocus();
  auto answer = [dialog, field, done] {
    // The text is copied before accept, which closes the self-deleting dialog; done comes last, so
    // whatever it opens does not meet this dialog still open.
    const std::string typed = field->text().toStdString();
    dialog->accept();
    done(typed);
  };
  QObject::connect(confirm, &QPushButton::clicked, dialog, answer);
  QObject::connect(field, &QLineEdit::returnPressed, dialog, answer);
  dialog->open();
}

void askTakeOverCode(QWidget* page, const BackupHeader& header, const std::string& phone,
                     const std::string& devCode, std::function<void(std::string code)> done) {
  const auto t = TextScope::ofOrEnglish(page);
  auto* dialog = fieldDialog(page, "takeOverTitle", t.takeOverTitle());
  auto* column = new QVBoxLayout(dialog);
  // The warning names the bill series with its prefix: a seriesCode of "B2" is shown as "INV-B2".
  column->addWidget(
      dialogText(t.takeOverWarning("INV-" + header.seriesCode), "takeOverWarning", dialog));
  column->addWidget(dialogText(t.takeOverCode(phone), "takeOverCode", dialog));
  auto* field = new QLineEdit(q(devCode), dialog);
  field->setObjectName(QStringLiteral("code"));
  field->setPlaceholderText(q(t.code()));
  field->setMaxLength(6);
  // Only a hint to input methods such as on-screen keyboards; it does not reject letters.
  field->setInputMethodHints(Qt::ImhDigitsOnly);
  column->addWidget(field);
  auto* confirm = confirmButton(dialog, column, t, "takeOverButton", t.takeOverButton());
  QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog, field, done] {
    const std::string code = field->text().trimmed().toStdString();
    dialog->accept();
    // Blank input, such as two spaces, trims to nothing: the dialog closes and done is not called.
    if (!code.empty()) done(code);
  });
  dialog->open();
}

}  // namespace morvane
