// The editor of the extra detail lines inside a larger form: one line per row of the
// caller's MoreDetailsController (drag handle, name, number, print tick, remove), the add
// buttons the controller offers, and the row messages when the owning form validates.
// Dragging a row by its handle onto another row's place moves it there.
#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace morvane {

class AppLocalizations;
class FlowLayout;
class MoreDetailsController;

class MoreDetailsEditor : public QWidget {
 public:
  MoreDetailsEditor(MoreDetailsController& controller, const QString& hint,
                    QWidget* parent = nullptr);

  // Shows each row's messages under its fields; true when every row passes.
  bool validate();
  // Moves the row under the handle released at a point of this editor.
  void dropRow(std::size_t from, QPoint at);

 private:
  struct RowWidgets {
    QWidget* line = nullptr;
    QLabel* nameError = nullptr;
    QLabel* valueError = nullptr;
  };

  void rebuildRows();
  void rebuildAdds();

  MoreDetailsController& controller_;
  QVBoxLayout* rowsLayout_;
  QWidget* rowsBox_;
  QLabel* tickLegend_;
  QWidget* addsBox_;
  FlowLayout* adds_;
  std::vector<RowWidgets> rows_;
};

}  // namespace morvane
