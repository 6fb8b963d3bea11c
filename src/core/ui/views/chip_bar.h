// A bar of filter chips (checkable buttons) that a screen hands over whole after each
// change, kept by key: each chip is made once, and a redraw only changes its text,
// icon, checked state and whether it shows, so a chip with the keyboard focus keeps it
// through a keystroke elsewhere or a live change. Only a chip whose key has gone is
// deleted (later, so it may be the one being clicked), and only a new key makes a button.
// The chips wrap onto further rows, or stay on one row as wide as they are, for a bar that
// scrolls sideways (the scroll area around the bar moves it).
#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class QAbstractButton;
class QLayout;

namespace morvane {

struct FilterChip {
  enum class Look {
    chip,  // a checkable chip
    mark,  // a small plain button beside a chip (the × that clears it)
  };
  QString key = {};  // the button's object name, unique in the bar
  QString text = {};
  bool checked = false;
  bool shown = true;
  QIcon icon = {};
  Look look = Look::chip;
  // Run on a click with the state the click left the chip in; the latest one given runs.
  std::function<void(bool checked)> onClick = {};
};

class ChipBar : public QWidget {
 public:
  enum class Shape { wrapping, oneRow };
  explicit ChipBar(QWidget* parent = nullptr, Shape shape = Shape::wrapping);

  // Shows chips in their order.
  void setChips(std::vector<FilterChip> chips);
  // The chip of key, or null.
  QAbstractButton* chip(const QString& key) const;

 private:
  struct Held {
    QAbstractButton* button = nullptr;
    std::function<void(bool)> onClick;
  };
  QAbstractButton* make(const FilterChip& chip);

  QLayout* layout_;
  std::map<QString, Held> held_;
  std::vector<QString> laidOut_;  // the keys of the shown chips, in the layout's order
};

}  // namespace morvane
