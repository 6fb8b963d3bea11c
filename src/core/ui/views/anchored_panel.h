// AnchoredPanel: a panel that floats over a page just under a field (its anchor) and takes
// no room in the page's layout, so nothing on the page moves when it comes, goes or grows.
// It holds one content widget and shows while the content is shown and the focus is in the
// anchor or in the panel, like a list that drops from a box; with no room below the anchor
// it stands above it. Down in the anchor steps onto the panel's first button, the arrows
// walk its buttons in the order they read, Enter presses one, Escape goes back to the
// anchor and Tab from a button goes on as Tab from the anchor does.
#pragma once

#include <QFrame>
#include <QPointer>

#include <vector>

class QAbstractButton;

namespace morvane {

class AnchoredPanel : public QFrame {
 public:
  // host: the page widget the panel floats in, its parent; anchor: a field inside host;
  // span: the widget inside host whose left edge and width the panel takes (the anchor
  // when none). The panel takes content as its child.
  AnchoredPanel(QWidget* content, QWidget* anchor, QWidget* host, QWidget* span = nullptr);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shows or hides the panel by the content and the focus.
  void follow();
  void place();
  // The content's buttons on show, in reading order: by line, then from the left.
  std::vector<QAbstractButton*> buttons() const;
  bool holdsFocus() const;
  void watchButtons(QObject* parent);
  bool buttonKey(QAbstractButton* button, int key, Qt::KeyboardModifiers modifiers);

  QWidget* content_;
  QPointer<QWidget> anchor_;
  QPointer<QWidget> span_;
  QWidget* host_;
};

}  // namespace morvane
