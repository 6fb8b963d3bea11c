// A flat push button of one line (a menu's entry) that shows as much of its text as its
// width allows and ends a cut text with "…"; the whole text is then its tooltip. Its wish
// is the whole text; it may shrink to a few letters. The text is shown as it is: an "&" in
// it is no keyboard mark.
#pragma once

#include <QPushButton>

namespace morvane {

class ElidedButton : public QPushButton {
  Q_OBJECT

 public:
  explicit ElidedButton(const QString& text, QWidget* parent = nullptr);
  ElidedButton(const QIcon& icon, const QString& text, QWidget* parent = nullptr);

  void setFullText(const QString& text);
  QString fullText() const { return full_; }
  // Room its face keeps at the right for a part laid over it (a group's arrow).
  void setKeptRight(int pixels);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // What the face takes beside its text: the look's padding and the icon.
  int chrome() const;
  void elide();

  QString full_;
  int keptRight_ = 0;
};

}  // namespace morvane
