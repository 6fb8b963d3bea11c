// A screen's live redraw that costs nothing while nobody sees the screen: while it is shown,
// a request redraws at once; while it is hidden (under a page pushed over it, or retired) a
// request only marks it stale, and it redraws once when it is shown again. Held by the screen
// as a member declared before its subscriptions, so that no live change outlives it.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace morvane {

class RedrawWhenShown : public QObject {
 public:
  RedrawWhenShown(QWidget& screen, std::function<void()> redraw);

  void request();
  bool stale() const { return stale_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& screen_;
  std::function<void()> redraw_;
  bool stale_ = false;
};

}  // namespace morvane
