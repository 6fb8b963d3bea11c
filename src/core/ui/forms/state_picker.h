// StatePicker: a drop-down of the Indian states and union territories that fills the
// width, labelled "State", standing for the two-digit GST state code. With allowNone a
// first entry "Not set" stands for no state. Used by the business, firm and party forms,
// the GST registration dialog and the business profile.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;

namespace morvane {

class AppLocalizations;

class StatePicker : public QWidget {
 public:
  using OnChanged = std::function<void(const std::optional<QString>& code)>;

  StatePicker(const AppLocalizations& texts, const std::optional<QString>& selected,
              OnChanged onChanged, bool allowNone, QWidget* parent = nullptr);

  std::optional<QString> selectedCode() const;
  QComboBox* comboBox() const { return combo_; }
  QString labelText() const;

 private:
  QLabel* label_;
  QComboBox* combo_;
  OnChanged onChanged_;
};

}  // namespace morvane
