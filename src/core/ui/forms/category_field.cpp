// The completer shows our own filtered list unfiltered, since its built-in filters
// cannot leave out the exact match or offer everything for an empty field.
#include "core/ui/forms/category_field.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>
#include <QVBoxLayout>

#include "l10n/app_localizations.h"

namespace morvane {

// Typing "Dairy " looks for "dairy": "Dairy sweets" is offered, while "Dairy" is left out because
// the field already holds it.
QStringList categorySuggestions(const QStringList& suggestions, const QString& typed) {
  const QString needle = typed.trimmed().toLower();
  if (needle.isEmpty()) return suggestions;
  QStringList out;
  for (const QString& s : suggestions) {
    const QString lower = s.toLower();
    if (lower.contains(needle) && lower != needle) out.append(s);
  }
  return out;
}

// Members are initialised in the order the class declares them, so model_ must stay declared
// before completer_, which is built on it.
CategoryField::CategoryField(const AppLocalizations& texts, QStringList suggestions,
                             const std::optional<QString>& label, const QString& key, int maxLength,
                             QWidget* parent)
    : QWidget(parent),
      suggestions_(std::move(suggestions)),
      label_(new QLabel(this)),
      edit_(new QLineEdit(this)),
      model_(new QStringListModel(this)),
      completer_(new QCompleter(model_, this)) {
  label_->setText(label.value_or(QString::fromStdString(texts.category())) + " " +
                  QString::fromStdString(texts.optional()));
  label_->setBuddy(edit_);
  edit_->setObjectName(key);
  edit_->setMaxLength(maxLength);
  completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  completer_->setCaseSensitivity(Qt::CaseInsensitive);
  completer_->setMaxVisibleItems(8);
  completer_->popup()->setMaximumSize(400, 240);
  edit_->setCompleter(completer_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(label_);
  layout->addWidget(edit_);

  // textEdited comes from the user's typing and not from setText, so text filled in by code opens
  // no popup. The list is refreshed first, and the popup opens only if something matches the new
  // text.
  connect(edit_, &QLineEdit::textEdited, this, [this] {
    refresh();
    if (!model_->stringList().isEmpty()) completer_->complete();
  });
  // Fills the model once, so offered() is right before the first keystroke.
  refresh();
}

QString CategoryField::text() const { return edit_->text(); }

QString CategoryField::labelText() const { return label_->text(); }

QStringList CategoryField::offered() const { return model_->stringList(); }

// Filters the new values by what is already in the field, so a list that arrives late fits the
// typed text at once; the popup is not opened.
void CategoryField::setSuggestions(QStringList suggestions) {
  suggestions_ = std::move(suggestions);
  refresh();
}

void CategoryField::refresh() {
  model_->setStringList(categorySuggestions(suggestions_, edit_->text()));
}

}  // namespace morvane
