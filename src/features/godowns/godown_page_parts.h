// Small parts the godown and transfer pages share: a card that answers a tap anywhere
// outside its buttons, a scrolling column limited to the page width, and the joining of
// a line's parts with " · ".
#pragma once

#include <QFrame>

#include <functional>
#include <string>
#include <vector>

class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace morvane {

class GodownTapCard : public QFrame {
 public:
  GodownTapCard(std::function<void()> onTap, QWidget* parent);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onTap_;
};

// Sets up the page's column without margins and adds the top bar with the title; returns
// the bar for its buttons.
QHBoxLayout* godownTopBar(QWidget* owner, QVBoxLayout* page, const QString& title);
// A text button under its element key.
QPushButton* godownTextButton(QWidget* owner, const char* key, const QString& text);
// Puts next in place of the part on show (if any) at the end of column.
void replaceGodownPart(QWidget*& shown, QWidget* next, QVBoxLayout* column);

// A scroll area added to page holding a column at most 640 points wide; returns the
// column's layout.
QVBoxLayout* godownPageColumn(QWidget* owner, QBoxLayout* page);

// The non-empty parts joined by " · ".
std::string joinDotted(const std::vector<std::string>& parts);

}  // namespace morvane
