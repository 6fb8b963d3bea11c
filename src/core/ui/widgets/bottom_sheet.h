// BottomSheet: a modal panel along the bottom edge of the window with a list of rows
// (icon, label, an optional check mark). Opened with open(); tapping a row closes the
// sheet first and then runs the row's action, so the action may open another page.
#pragma once

#include <QDialog>
#include <QIcon>

#include <functional>

class QVBoxLayout;

namespace morvane {

class BottomSheet : public QDialog {
  Q_OBJECT

 public:
  explicit BottomSheet(QWidget* parent);
  // The row's control is a flat button with objectName key.
  QWidget* addRow(const QIcon& icon, const QString& label, const QString& key,
                  std::function<void()> action, bool selected = false);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QVBoxLayout* rows_ = nullptr;
};

}  // namespace morvane
