// Icons drawn in one colour: every visible pixel of a standard icon painted over. The
// colour is asked for each time the icon is drawn, so a button or a list row showing an
// icon in a colour of the look (the loss red, the quiet grey) takes the new look's colour
// when the look changes. A label holds a picture rather than an icon: IconLabel draws its
// picture again when the look changes.
#pragma once

#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QStyle>

#include <functional>

#include "core/ui/format/money_tone.h"

namespace morvane {

// The icon in the colour the function gives at each drawing.
QIcon tintedIcon(const QIcon& base, std::function<QColor()> colour);
// The style's standard icon in a colour that is the same in every look.
QIcon tintedIcon(const QStyle* style, QStyle::StandardPixmap which, const QColor& colour);
// The style's standard icon in the look's colour of a gain or a loss.
QIcon toneIcon(const QStyle* style, QStyle::StandardPixmap which, MoneyTone tone);
// The icon in the colour of a role of the application's palette, which is the look's.
QIcon paletteIcon(const QIcon& base, QPalette::ColorRole role);

// A label showing an icon at a size, drawn again whenever the look changes.
class IconLabel : public QLabel {
 public:
  IconLabel(QIcon icon, int size, QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void draw();

  QIcon icon_;
  int size_;
};

}  // namespace morvane
