/*
 * Builds a line edit with an optional label above and a hidden error line below, and returns
 * pointers through which the caller reads the text and shows messages.
 */
#include "features/items/labelled_field.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace morvane {

std::string LabelledField::text() const { return edit->text().toStdString(); }

// No message clears and hides the line; an empty message would still show it, as a blank line.
void LabelledField::showError(const std::optional<std::string>& message) const {
  error->setText(QString::fromStdString(message.value_or("")));
  error->setVisible(message.has_value());
}

LabelledField addLabelledField(QWidget* parent, QBoxLayout* into, const QString& key,
                               const QString& label, bool digits) {
  auto* box = new QVBoxLayout();
  box->setContentsMargins(0, 0, 0, 0);
  if (!label.isEmpty()) box->addWidget(new QLabel(label, parent));
  LabelledField field;
  field.edit = new QLineEdit(parent);
  field.edit->setObjectName(key);
  if (digits) {
    // One shared pattern serves every digits field. It also lets through an empty text and
    // "1.2.3", so the caller still has to check the number.
    static const QRegularExpression kDigits(QStringLiteral("[0-9.]*"));
    field.edit->setValidator(new QRegularExpressionValidator(kDigits, field.edit));
    field.edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  }
  box->addWidget(field.edit);
  field.error = new QLabel(parent);
  field.error->setObjectName(key + QStringLiteral("-error"));
  field.error->setStyleSheet(QStringLiteral("color: palette(bright-text);"));
  field.error->setWordWrap(true);
  field.error->hide();
  box->addWidget(field.error);
  into->addLayout(box, 1);
  return field;
}

}  // namespace morvane
