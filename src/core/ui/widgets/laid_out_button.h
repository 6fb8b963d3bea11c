// A push button whose face is a layout of its own (an avatar, a name over a phone and a
// balance; a title over a subtitle that wraps): it asks for the room that layout needs in
// the fonts and scripts its texts end up in, where a plain push button measures only a
// text of its own and cuts taller content. The look's least size for buttons is one more
// wish beside its layout's, never a fixed minimum that would squeeze that layout.
#pragma once

#include <QPushButton>

namespace morvane {

class LaidOutButton : public QPushButton {
  Q_OBJECT

 public:
  explicit LaidOutButton(QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

 protected:
  bool event(QEvent* event) override;

 private:
  void keepLooksLeastSize();

  QSize looksLeast_;
};

}  // namespace morvane
