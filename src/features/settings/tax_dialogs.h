// The dialogs of the taxes page, each over its form: the GST registration (GstinDialog),
// a new tax rate (RateDialog), a tax rate's new name (RenameRateDialog) and a tax group
// (GroupDialog). They are opened with open(), answer once through closedWith (none when
// cancelled or dismissed) and write nothing; the page writes the answer.
#pragma once

#include <QDialog>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "features/settings/group_form.h"
#include "features/settings/gstin_form.h"
#include "features/settings/rate_form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace morvane {

class StatePicker;

class GstinDialog : public QDialog {
  Q_OBJECT

 public:
  GstinDialog(GstinForm form, QWidget* parent);
  const GstinForm& form() const { return form_; }

 signals:
  void closedWith(std::optional<GstinChoice> choice);

 private:
  void save();

  GstinForm form_;
  QLineEdit* field_;
  StatePicker* picker_;
  QLabel* error_;
  std::optional<GstinChoice> result_;
};

class RateDialog : public QDialog {
  Q_OBJECT

 public:
  explicit RateDialog(QWidget* parent);
  const RateForm& form() const { return form_; }

 signals:
  void closedWith(std::optional<RateResult> result);

 private:
  void refresh();
  void save();

  RateForm form_;
  QComboBox* kind_;
  QLineEdit* percent_;
  QLabel* percentError_;
  QLineEdit* name_;
  QLabel* nameError_;
  std::optional<RateResult> result_;
};

class RenameRateDialog : public QDialog {
  Q_OBJECT

 public:
  RenameRateDialog(const std::string& label, QWidget* parent);

 signals:
  // The trimmed text from Save.
  void closedWith(std::optional<std::string> name);

 private:
  QLineEdit* name_;
  std::optional<std::string> result_;
};

class GroupDialog : public QDialog {
  Q_OBJECT

 public:
  GroupDialog(GroupForm form, QWidget* parent);
  const GroupForm& form() const { return form_; }

 signals:
  void closedWith(std::optional<GroupResult> result);

 private:
  void refresh();

  GroupForm form_;
  QLineEdit* name_;
  std::map<std::string, QCheckBox*> ticks_;
  QWidget* supplyRow_;
  QComboBox* supplyKind_;
  QLabel* note_;
  QPushButton* save_;
  std::optional<GroupResult> result_;
};

}  // namespace morvane
