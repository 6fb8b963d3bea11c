// SegmentedSwitch: a row of joined buttons of equal width of which exactly one is chosen.
// Each segment's button carries the key it was added with; changed tells the new index.
#pragma once

#include <QWidget>

#include <vector>

class QPushButton;
class QHBoxLayout;

namespace morvane {

class SegmentedSwitch : public QWidget {
  Q_OBJECT

 public:
  explicit SegmentedSwitch(QWidget* parent = nullptr);
  QPushButton* addSegment(const QString& label, const QString& key);
  int current() const { return current_; }
  void setCurrent(int index);

  // The segments share the width equally, so each asks for the room of the widest.
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 signals:
  void changed(int index);

 private:
  QHBoxLayout* row_ = nullptr;
  std::vector<QPushButton*> segments_;
  int current_ = 0;
};

}  // namespace morvane
