// A layout that places its items in rows from left to right, wrapping to a new row
// when the width runs out, each row centred (ErrorView's actions) or, for a row of
// controls that begins at the page's edge (a report's period and filters), from the left.
#pragma once

#include <QLayout>
#include <QList>

namespace morvane {

class FlowLayout : public QLayout {
 public:
  FlowLayout(QWidget* parent, int hSpacing, int vSpacing);
  ~FlowLayout() override;

  void setRowsFromLeft(bool fromLeft) { fromLeft_ = fromLeft; }

  void addItem(QLayoutItem* item) override;
  int count() const override { return int(items_.size()); }
  QLayoutItem* itemAt(int index) const override { return items_.value(index); }
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
  void setGeometry(const QRect& rect) override;
  QSize sizeHint() const override { return minimumSize(); }
  QSize minimumSize() const override;

 private:
  int arrange(const QRect& rect, bool apply) const;

  QList<QLayoutItem*> items_;
  int hSpacing_;
  int vSpacing_;
  bool fromLeft_ = false;
};

}  // namespace morvane
