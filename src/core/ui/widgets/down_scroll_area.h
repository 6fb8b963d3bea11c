// A scroll area that scrolls up and down only, for a dialog's or a pane's body: it asks
// for the width its contents need at the text size they have, so the dialog around it
// widens to them instead of scrolling them sideways. Asked to, it also asks for the whole
// height of its contents, for a dialog that grows to its list as far as the window allows.
#pragma once

#include <QScrollArea>

class QVBoxLayout;

namespace morvane {

class DownScrollArea : public QScrollArea {
 public:
  explicit DownScrollArea(QWidget* parent = nullptr);

  void setAsksWholeHeight(bool on);

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int contentsWidth() const;

  bool wholeHeight_ = false;
};

// A dialog's body that scrolls up and down: the widget to fill, in a scroll area that takes the
// column's spare height, so a long form stays within the window at any text size.
QWidget* addScrollingBody(QWidget* dialog, QVBoxLayout* column);

}  // namespace morvane
