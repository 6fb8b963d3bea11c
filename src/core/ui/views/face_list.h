// A growing list of a scrolling page (parties, bills, payments, reminders) as a Qt list: a
// model over the rows' faces and a view that paints each face, so a few thousand rows
// hold no widget each. The screen hands over all its faces after each change and the model
// follows each row by its key, so the page keeps its scroll, the current row and the focus
// while rows are added, removed or changed by a live change.
//
// The view is as tall as its rows, since the page around it scrolls, and brings the
// current row into the page's view as the keyboard moves it. A tap, or Enter on the
// current row, opens a row once; a tap on one of a row's buttons presses that button
// alone (or drops down its choices), and the context menu of a row (by mouse or the menu
// key) offers its buttons and choices too. A row whose title or lines its width cuts to
// "…" shows its whole words on a hover.
#pragma once

#include <QIcon>
#include <QListView>

#include <string>
#include <vector>

#include "core/ui/views/keyed_rows.h"
#include "core/ui/views/row_face.h"

namespace morvane {

class FaceRows : public KeyedRows<RowFace> {
 public:
  explicit FaceRows(QObject* parent = nullptr);

  void setFaces(std::vector<RowFace> faces);
  // The row of key, or an invalid index.
  QModelIndex indexOf(const std::string& key) const;
  const RowFace& face(const QModelIndex& index) const;
  QVariant data(const QModelIndex& index, int role) const override;
};

class FaceList : public QListView {
  Q_OBJECT

 public:
  explicit FaceList(QWidget* parent = nullptr);

  FaceRows* faces() const { return faces_; }
  void setFaces(std::vector<RowFace> faces);
  // The icons faces and buttons name by number.
  void setIcons(std::vector<QIcon> icons);
  const std::vector<QIcon>& icons() const { return icons_; }
  // The key of the current row; empty without one.
  std::string currentKey() const;
  // Where a row's button sits in the view's viewport; empty when the row has no such button.
  QRect buttonRect(const QModelIndex& index, const std::string& button) const;

 signals:
  void opened(const std::string& key);
  void pressed(const std::string& key, const std::string& button);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // A button without text names itself by its tooltip when the pointer rests on it.
  bool viewportEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  // The button of the row at pos, or empty.
  std::string buttonAt(const QPoint& pos, QModelIndex* row) const;
  // The buttons' menu at the global point at; reports the one chosen as pressed.
  void offer(const RowFace& face, const std::vector<RowButton>& buttons, const QPoint& at);
  void fitHeight();

  FaceRows* faces_;
  std::vector<QIcon> icons_;
  std::string pressedButton_;
  QPersistentModelIndex pressedRow_;
  bool merging_ = false;
};

}  // namespace morvane
