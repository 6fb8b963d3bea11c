// Narrow: holds one child at the top centre of the space it is given, never wider than
// a maximum (640 points on most forms and lists); a child whose horizontal size policy
// expands is as wide as the space allows up to that maximum. Used by forms and lists.
#pragma once

#include <QWidget>

namespace morvane {

class Narrow : public QWidget {
 public:
  explicit Narrow(QWidget* child, int maxWidth = 640, QWidget* parent = nullptr);

  QWidget* child() const { return child_; }
  int maxWidth() const { return maxWidth_; }

 private:
  QWidget* child_;
  int maxWidth_;
};

}  // namespace morvane
