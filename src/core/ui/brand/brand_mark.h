// BrandMark (the square badge) and BrandLogo (the badge followed by the painted word
// mark "Morvane"). Shown on the sign-in page, the side menu, the lock page and the
// already-open page. For assistive technology the logo is one element, "Morvane".
#pragma once

#include <QWidget>

#include "core/ui/brand/brand_painters.h"

namespace morvane {

class BrandMark : public QWidget {
 public:
  explicit BrandMark(int size, bool onDark = false, QWidget* parent = nullptr);
  void setOnDark(bool onDark);
  bool onDark() const { return painter_.ring(); }
  // From now on the badge takes the brightness of the page it stands on, also after a
  // change of look.
  void followPage();
  QSize sizeHint() const override { return {size_, size_}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int size_;
  BrandMarkPainter painter_;
};

// The word mark: the initial alone, then "orv" in navy (white on dark) and "ane" in
// gold, scaled down (never up) to the width it gets.
class BrandWordMark : public QWidget {
 public:
  explicit BrandWordMark(int badgeSize, bool onDark, QWidget* parent = nullptr);
  void setOnDark(bool onDark);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }
  // The factor the word mark is drawn at in its current width, at most 1.
  qreal scale() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QFont font() const;
  qreal capHeight() const { return 0.74 * fontSize_; }

  qreal fontSize_;
  bool onDark_;
};

class BrandLogo : public QWidget {
 public:
  explicit BrandLogo(int size, bool onDark = false, QWidget* parent = nullptr);
  void setOnDark(bool onDark);
  // From now on the logo takes the brightness of the page it stands on (white and ringed
  // on a dark one), also after a change of look.
  void followPage();
  BrandMark* mark() const { return mark_; }
  BrandWordMark* wordMark() const { return word_; }

 private:
  BrandMark* mark_;
  BrandWordMark* word_;
};

}  // namespace morvane
