// A one-line label that shows as much of its text as its width allows and ends a cut
// text with "…"; the whole text is then its tooltip. Used where a name or a caption of
// any length sits in a fixed place (the top bar's shop name, a summary card's label).
#pragma once

#include <QLabel>

namespace morvane {

class ElidedLabel : public QLabel {
 public:
  explicit ElidedLabel(QWidget* parent = nullptr);
  void setFullText(const QString& text);
  QString fullText() const { return full_; }
  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void elide();

  QString full_;
};

}  // namespace morvane
