// A round progress spinner for content that is loading: a turning arc in the
// palette's highlight colour. Runs only while visible.
#pragma once

#include <QWidget>

class QTimer;

namespace morvane {

class Spinner : public QWidget {
 public:
  explicit Spinner(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {40, 40}; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;

 private:
  QTimer* timer_;
  int angle_ = 0;
};

}  // namespace morvane
