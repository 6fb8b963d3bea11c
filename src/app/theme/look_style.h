// The application's style over the platform's own: check-box and radio indicators drawn from
// the look's palette, so that their box and their chosen state read in the dark look as well
// as the light (the platform style outlines them in a shade of the window colour, which
// vanishes on a dark page). Everything else is the platform style's.
#pragma once

#include <QProxyStyle>

namespace morvane {

class LookStyle : public QProxyStyle {
 public:
  LookStyle();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

// Makes LookStyle the application's style, once; later calls leave it.
void installLookStyle();

}  // namespace morvane
