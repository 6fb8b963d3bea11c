// The dialog behind "Your own…" on the numbering page: one field for a prefix of the
// user's own, checked by NumberingModel::ownPrefix when Done is pressed. Opened with
// open(); reports the accepted prefix through chosen and writes nothing.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace morvane {

class OwnPrefixDialog : public QDialog {
  Q_OBJECT

 public:
  OwnPrefixDialog(const QString& current, QWidget* parent);

  QLineEdit* field() const { return field_; }
  // Checks the field; closes with the prefix when it is valid, else shows the hint as error.
  void finish();

 signals:
  void chosen(const QString& prefix);

 private:
  QLineEdit* field_;
  QLabel* note_;
};

}  // namespace morvane
