// Our tonal-palette generator: a seed colour's hue and chroma in CIE LCh, and a scale of
// tones (lightness 0 black to 100 white) kept inside the sRGB gamut by lowering chroma.
// schemeFromSeed picks each colour role's tone from five such palettes, light or dark.
#pragma once

#include <QColor>

#include "app/theme/color_scheme.h"

namespace morvane {

class TonalPalette {
 public:
  TonalPalette(double hue, double chroma) : hue_(hue), chroma_(chroma) {}
  static TonalPalette of(const QColor& colour);
  // The colour's tone: its CIE Lab lightness.
  static double toneOf(const QColor& colour);
  // The colour of this hue and chroma at the tone (0 to 100), chroma lowered as needed.
  QColor tone(double tone) const;
  double hue() const { return hue_; }
  double chroma() const { return chroma_; }

 private:
  double hue_;
  double chroma_;
};

ColorScheme schemeFromSeed(const QColor& seed, Brightness brightness);

}  // namespace morvane
