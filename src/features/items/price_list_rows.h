// LazyRows: a scrolling column of rows of one height, of which only those scrolled into
// view (and a screen below) are made. Each row has a key (a product id): when the rows
// change, a made row whose key is still there is kept with its focus and typing, moved to
// its new place and handed to the updater, and the scroll stays; a row whose key went is
// dropped. Rows are made in order as they come into view, so the keyboard's Tab follows
// them.
#pragma once

#include <QScrollArea>

#include <functional>
#include <map>
#include <vector>

namespace morvane {

class LazyRows : public QScrollArea {
  Q_OBJECT

 public:
  using Maker = std::function<QWidget*(int index, QWidget* parent)>;
  // Shows the present values in a kept row; it must not end an edit.
  using Updater = std::function<void(int index, QWidget* row)>;

  LazyRows(int rowHeight, Maker make, Updater update = {}, QWidget* parent = nullptr);

  // Forgets every made row and shows the rows of keys from the top.
  void reset(std::vector<QString> keys);
  // Shows the rows of keys, keeping the made rows whose key stays and the scroll.
  void setRows(std::vector<QString> keys);
  int count() const { return static_cast<int>(keys_.size()); }
  // The row at index once made, else null.
  QWidget* made(int index) const;
  const std::map<int, QWidget*>& madeRows() const { return made_; }
  // Scrolls the row into view, making it.
  void reveal(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void drop(QWidget* row);
  void fitCanvas();
  void fill();

  int rowHeight_;
  Maker make_;
  Updater update_;
  QWidget* canvas_;
  std::vector<QString> keys_;
  std::map<int, QWidget*> made_;
};

}  // namespace morvane
