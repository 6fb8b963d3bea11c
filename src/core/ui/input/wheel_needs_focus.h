// The mouse-wheel rule of every screen: a drop-down or a number box takes the wheel only
// while it has the focus; otherwise the wheel scrolls the page it sits in, so turning
// the wheel over a long page never changes a value the pointer passes. One filter on the
// application does it for every such box, in pages and dialogs alike; it also gives them
// Qt::StrongFocus, so that the wheel no longer gives them the focus.
#pragma once

#include <QObject>

namespace morvane {

class WheelNeedsFocus : public QObject {
 public:
  explicit WheelNeedsFocus(QObject* parent = nullptr) : QObject(parent) {}

  // Installs one filter on the running application, owned by owner.
  static void install(QObject& owner);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace morvane
