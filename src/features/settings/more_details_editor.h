// The editor of the extra detail lines inside a larger form: one line per row of the
// caller's MoreDetailsController (drag handle, name, number, print tick, remove), the add
// buttons the controller offers, and the row messages when the owning form validates.
// Dragging a row by its handle onto another row's place moves it there. The six lines (more
// for a stored list that holds more) and the add buttons are made once and show the
// controller's rows in place, so an add button that stays offered keeps the focus after its
// click.
#pragma once

#include <QString>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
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
    QLineEdit* name = nullptr;
    QLineEdit* value = nullptr;
    QCheckBox* print = nullptr;
    QLabel* nameError = nullptr;
    QLabel* valueError = nullptr;
  };

  RowWidgets makeRow(std::size_t index);
  // Lines for at least count rows: six, or more for a stored list that holds more.
  void ensureLines(std::size_t count);
  void makeAdds();
  void add(QToolButton* button, const std::string& name);
  // The controller's rows on the lines; a line past the last row hides. Row messages go.
  void showRows();
  // The add buttons the controller offers, in its order.
  void showAdds();

  MoreDetailsController& controller_;
  QWidget* rowsBox_;
  QVBoxLayout* rowsLayout_;
  QLabel* tickLegend_;
  QWidget* addsBox_;
  FlowLayout* adds_;
  std::vector<RowWidgets> rows_;  // one a line: kMaxRows, or as many as the stored rows
  std::vector<std::pair<std::string, QToolButton*>> named_;
  QToolButton* addOwn_ = nullptr;
};

}  // namespace morvane
