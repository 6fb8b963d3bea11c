// LazyRows: a scrolling column of rows of one height, of which only those scrolled into
// view (and a screen below) are made; a made row is kept until the rows are reset. Rows
// are made in order as they come into view, so the keyboard's Tab follows them.
#pragma once

#include <QScrollArea>

#include <functional>
#include <map>

namespace morvane {

class LazyRows : public QScrollArea {
  Q_OBJECT

 public:
  using Maker = std::function<QWidget*(int index, QWidget* parent)>;

  LazyRows(int rowHeight, Maker make, QWidget* parent = nullptr);

  // Forgets every made row and shows count rows from the top.
  void reset(int count);
  int count() const { return count_; }
  // The row at index once made, else null.
  QWidget* made(int index) const;
  const std::map<int, QWidget*>& madeRows() const { return made_; }
  // Scrolls the row into view, making it.
  void reveal(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void fill();

  int rowHeight_;
  Maker make_;
  QWidget* canvas_;
  int count_ = 0;
  std::map<int, QWidget*> made_;
};

}  // namespace morvane
