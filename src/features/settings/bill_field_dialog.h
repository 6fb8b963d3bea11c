// The dialog of one custom bill field: name, type (locked when bills use the field),
// options for a choice, the kinds it shows on and whether it prints. The rules live in
// BillFieldForm. It writes nothing: answered carries the new field, or none to remove
// it; Cancel answers nothing. Opened with open().
#pragma once

#include <QDialog>

#include <map>
#include <optional>
#include <string>

#include "features/settings/bill_field_form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace morvane {

class BillFieldDialog : public QDialog {
  Q_OBJECT

 public:
  BillFieldDialog(std::optional<BillField> field, bool used, QWidget* parent);

  const BillFieldForm& form() const { return form_; }
  void save();

 signals:
  void answered(const FieldEdit& edit);

 private:
  void showState();

  BillFieldForm form_;
  QLineEdit* name_ = nullptr;
  QLabel* nameError_ = nullptr;
  QComboBox* type_ = nullptr;
  QLabel* options_ = nullptr;
  QLineEdit* optionsText_ = nullptr;
  QLabel* optionsNote_ = nullptr;
  std::map<std::string, QCheckBox*> kinds_;
  QPushButton* save_ = nullptr;
};

}  // namespace morvane
