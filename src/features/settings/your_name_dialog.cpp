/*
 * Builds a one-field form whose two ways to confirm, the Save button and Enter, both end in
 * submit(), so the check on the name stands in one place. submit() either shows the error label
 * and leaves the dialog open, or closes it and then calls onName_.
 */
#include "features/settings/your_name_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ui/l10n/text_scope.h"
#include "domain/units/unicode_text.h"
#include "features/settings/settings_dialog_parts.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

YourNameDialog::YourNameDialog(const std::optional<std::string>& present,
                               std::function<void(const std::string&)> onName, QWidget* parent)
    : QDialog(parent), onName_(std::move(onName)) {
  setObjectName("YourNameDialog");
  const auto& t = TextScope::of(parent != nullptr ? parent : this);
  setWindowTitle(q(t.yourName()));
  setFixedWidth(400);
  auto* column = new QVBoxLayout(this);
  auto* title = new QLabel(windowTitle(), this);
  title->setProperty("role", "title");
  column->addWidget(title);
  column->addWidget(new QLabel(q(t.yourName()), this));
  field_ = new QLineEdit(q(present.value_or("")), this);
  field_->setObjectName("yourName");
  // The limit is set after the text, so it also cuts a present name that is already longer.
  field_->setMaxLength(100);
  connect(field_, &QLineEdit::returnPressed, this, [this] { submit(); });
  column->addWidget(field_);
  error_ = new QLabel(this);
  error_->setObjectName("yourName-error");
  error_->setProperty("role", "error");
  error_->setVisible(false);
  column->addWidget(error_);
  auto* hint = new QLabel(q(t.yourNameHint()), this);
  hint->setProperty("role", "small");
  column->addWidget(hint);
  addCancelAndSave(this, column, t, [this] { submit(); })->setObjectName("save");
  field_->setFocus();
}

void YourNameDialog::submit() {
  const std::string name = text::trim(field_->text().toStdString());
  if (name.empty()) {
    error_->setText(q(TextScope::of(this).nameRequired()));
    error_->setVisible(true);
    return;
  }
  // The dialog is closed before the callback runs, and name is a local copy, so the callback does
  // not depend on the field. An empty onName_ is skipped.
  accept();
  if (onName_) onName_(name);
}

}  // namespace morvane
