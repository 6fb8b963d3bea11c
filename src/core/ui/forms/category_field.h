// CategoryField: a text field that suggests existing values as the user types, for
// the product category (at most 50 characters), the product brand (60, labelled
// "Brand") and the party category (50). Choosing a suggestion puts it in the field.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QCompleter;
class QLabel;
class QLineEdit;
class QStringListModel;

namespace morvane {

class AppLocalizations;

// The suggestions for typed text: those whose lower-case form contains the trimmed,
// lower-cased text and is not equal to it, in the order given; all when nothing is
// typed.
QStringList categorySuggestions(const QStringList& suggestions, const QString& typed);

class CategoryField : public QWidget {
 public:
  // The label is label (default: "Category"), a space and "(optional)"; key becomes
  // the text field's object name.
  CategoryField(const AppLocalizations& texts, QStringList suggestions,
                const std::optional<QString>& label, const QString& key, int maxLength,
                QWidget* parent = nullptr);

  QLineEdit* lineEdit() const { return edit_; }
  QString text() const;
  QString labelText() const;
  // What the suggestion list offers now.
  QStringList offered() const;
  // Replaces the existing values, for a list that arrives or changes after the field is made.
  void setSuggestions(QStringList suggestions);

 private:
  void refresh();

  QStringList suggestions_;
  QLabel* label_;
  QLineEdit* edit_;
  QStringListModel* model_;
  QCompleter* completer_;
};

}  // namespace morvane
