// The text field of the product master dialogs: a label over a line edit under its
// element key, and a message line under it (key + "-error") shown only while a check
// fails. The unit picker and the units page's two dialogs use it.
#pragma once

#include <QString>

#include <optional>
#include <string>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace morvane {

struct LabelledField {
  QLineEdit* edit = nullptr;
  QLabel* error = nullptr;

  std::string text() const;
  void showError(const std::optional<std::string>& message) const;
};

// An empty label leaves the label line out. A digits field takes digits and a point only.
LabelledField addLabelledField(QWidget* parent, QBoxLayout* into, const QString& key,
                               const QString& label, bool digits = false);

}  // namespace morvane
