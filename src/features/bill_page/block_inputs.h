// Showing the open bill in the bill page's blocks without disturbing the person: a box
// takes the bill's text only while nobody is typing in it, a label or button only when
// its text differs, and a drop-down is filled again only when its entries change, so the
// current choice, an open list and the cursor stay where they are. UI thread only.
#pragma once

#include <QString>
#include <QVariant>

#include <vector>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace morvane {

// Sets the text unless the box has the focus or shows it already.
void showText(QLineEdit* box, const QString& text);
void showText(QPlainTextEdit* box, const QString& text);
// Sets the text when it differs.
void showText(QLabel* label, const QString& text);
void showText(QAbstractButton* button, const QString& text);

struct ComboEntry {
  QString label;
  QVariant data;
  bool operator==(const ComboEntry&) const = default;
};

// Fills the drop-down with the entries when they differ from what it holds, then makes
// `current` (-1 for none) its choice when it is not already.
void showEntries(QComboBox* box, const std::vector<ComboEntry>& entries, int current);

}  // namespace morvane
