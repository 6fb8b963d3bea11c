// Colours go sRGB -> linear -> XYZ (D65) -> CIE Lab and back; a palette tone is the Lab
// lightness, so tones compare across hues. Out-of-gamut tones are found by halving the
// chroma interval, which keeps hue and tone exact.
#include "app/theme/tonal_palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace morvane {
namespace {

// 216/24389 is (6/29)^3, about 0.00886, where the cube root of the Lab curve meets its straight
// part. Multiplied by kKappa it gives exactly 8, the lightness at which linearOfLch changes
// branch.
constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;
// Dividing X, Y and Z by these makes white come out as 1, 1, 1, so a grey has a and b close to 0
// and white has lightness 100.
constexpr double kXn = 0.95047, kYn = 1.0, kZn = 1.08883;

double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double fromLinear(double c) {
  return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}
// Both branches give 6/29 at kEpsilon: the cube root directly, the line as (8 + 16) / 116. The
// curve therefore has no step there, and linearOfLch can undo it branch by branch.
double f(double t) { return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0; }

struct Linear {
  double r, g, b;
  // The slack absorbs rounding noise. Without it a colour on the edge of the gamut, with a channel
  // at a hair below 0, would be sent to the chroma search in tone().
  bool inGamut() const {
    constexpr double kSlack = 1e-9;
    return r >= -kSlack && r <= 1 + kSlack && g >= -kSlack && g <= 1 + kSlack && b >= -kSlack &&
           b <= 1 + kSlack;
  }
};

// Takes the hue in degrees and undoes labOf. The channels may fall outside 0 to 1, which is how
// tone() learns that a chroma is too high for the lightness.
Linear linearOfLch(double l, double c, double h) {
  const double rad = h * std::numbers::pi / 180.0;
  const double a = c * std::cos(rad);
  const double bb = c * std::sin(rad);
  const double fy = (l + 16.0) / 116.0;
  const double fx = fy + a / 500.0;
  const double fz = fy - bb / 200.0;
  const double xr = fx * fx * fx > kEpsilon ? fx * fx * fx : (116.0 * fx - 16.0) / kKappa;
  const double yr = l > kKappa * kEpsilon ? fy * fy * fy : l / kKappa;
  const double zr = fz * fz * fz > kEpsilon ? fz * fz * fz : (116.0 * fz - 16.0) / kKappa;
  const double x = xr * kXn, y = yr * kYn, z = zr * kZn;
  return {3.2404542 * x - 1.5371385 * y - 0.4985314 * z,
          -0.9692660 * x + 1.8760108 * y + 0.0415560 * z,
          0.0556434 * x - 0.2040259 * y + 1.0572252 * z};
}

// The clamps take off the slack that inGamut lets through, so each channel rounds to a whole
// number from 0 to 255.
QColor colourOf(const Linear& lin) {
  auto to8 = [](double c) {
    return static_cast<int>(
        std::lround(std::clamp(fromLinear(std::clamp(c, 0.0, 1.0)), 0.0, 1.0) * 255.0));
  };
  return QColor(to8(lin.r), to8(lin.g), to8(lin.b));
}

struct Lab {
  double l, a, b;
};

Lab labOf(const QColor& colour) {
  // A colour held in another form, such as HSV, is turned into RGB once before its channels are
  // read. Alpha plays no part in the result.
  const QColor c = colour.toRgb();
  const double r = toLinear(c.redF()), g = toLinear(c.greenF()), b = toLinear(c.blueF());
  const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
  const double fx = f(x / kXn), fy = f(y / kYn), fz = f(z / kZn);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

}  // namespace

double TonalPalette::toneOf(const QColor& colour) { return labOf(colour).l; }

TonalPalette TonalPalette::of(const QColor& colour) {
  const Lab lab = labOf(colour);
  const double a = lab.a;
  const double bb = lab.b;
  // atan2 gives -180 to 180 degrees, so negative angles are moved up a full turn: -30 becomes 330.
  // For a grey, a and b are close to 0 and the angle says little.
  double hue = std::atan2(bb, a) * 180.0 / std::numbers::pi;
  if (hue < 0) hue += 360.0;
  return TonalPalette(hue, std::hypot(a, bb));
}

QColor TonalPalette::tone(double tone) const {
  const double l = std::clamp(tone, 0.0, 100.0);
  // At the two ends black and white are the only colours in gamut, so they are returned without a
  // search.
  if (l <= 0.0) return QColor(0, 0, 0);
  if (l >= 100.0) return QColor(255, 255, 255);
  if (linearOfLch(l, chroma_, hue_).inGamut()) return colourOf(linearOfLch(l, chroma_, hue_));
  // Bisection over chroma: low stays in gamut, starting from the grey at 0, and high stays out of
  // it. From 48 the first try is 24; if that fits, the next is 36. After 24 halvings the gap is
  // under 0.00001.
  double low = 0.0, high = chroma_;
  for (int i = 0; i < 24; ++i) {
    const double mid = (low + high) / 2.0;
    if (linearOfLch(l, mid, hue_).inGamut())
      low = mid;
    else
      high = mid;
  }
  // low is used, not the last mid, because only low is known to be in gamut.
  return colourOf(linearOfLch(l, low, hue_));
}

ColorScheme schemeFromSeed(const QColor& seed, Brightness brightness) {
  const TonalPalette key = TonalPalette::of(seed);
  // The floor keeps the main colour vivid for a dull seed: a chroma of 20 is raised to 48, while
  // 70 stays 70.
  const TonalPalette primary(key.hue(), std::max(key.chroma(), 48.0));
  const TonalPalette secondary(key.hue(), 16.0);
  // The hue is turned by 60 degrees and wrapped, so 330 becomes 30.
  const TonalPalette tertiary(std::fmod(key.hue() + 60.0, 360.0), 24.0);
  const TonalPalette neutral(key.hue(), 4.0);
  const TonalPalette variant(key.hue(), 8.0);
  // The error palette comes from a fixed red, so it is the same for every seed.
  const TonalPalette error = TonalPalette::of(QColor(0xB3, 0x26, 0x1E));
  const bool light = brightness == Brightness::light;
  // Each role's tone in light and in dark.
  auto t = [light](double inLight, double inDark) { return light ? inLight : inDark; };

  ColorScheme s;
  s.brightness = brightness;
  // A role and the "on" role drawn over it are kept at least 60 tones apart: 40 under 100 in
  // light, 80 under 20 in dark. Changing one tone of a pair changes the contrast of its text.
  s.primary = primary.tone(t(40, 80));
  s.onPrimary = primary.tone(t(100, 20));
  s.primaryContainer = primary.tone(t(90, 30));
  s.onPrimaryContainer = primary.tone(t(10, 90));
  s.secondary = secondary.tone(t(40, 80));
  s.onSecondary = secondary.tone(t(100, 20));
  s.secondaryContainer = secondary.tone(t(90, 30));
  s.onSecondaryContainer = secondary.tone(t(10, 90));
  s.tertiary = tertiary.tone(t(40, 80));
  s.onTertiary = tertiary.tone(t(100, 20));
  s.tertiaryContainer = tertiary.tone(t(90, 30));
  s.onTertiaryContainer = tertiary.tone(t(10, 90));
  s.error = error.tone(t(40, 80));
  s.onError = error.tone(t(100, 20));
  s.errorContainer = error.tone(t(90, 30));
  s.onErrorContainer = error.tone(t(10, 90));
  s.surface = neutral.tone(t(98, 6));
  s.onSurface = neutral.tone(t(10, 90));
  s.onSurfaceVariant = variant.tone(t(30, 80));
  // From lowest to highest the containers darken in light (100 down to 90) and lighten in dark (4
  // up to 22), so the order of these steps must hold in both.
  s.surfaceContainerLowest = neutral.tone(t(100, 4));
  s.surfaceContainerLow = neutral.tone(t(96, 10));
  s.surfaceContainer = neutral.tone(t(94, 12));
  s.surfaceContainerHigh = neutral.tone(t(92, 17));
  s.surfaceContainerHighest = neutral.tone(t(90, 22));
  s.outline = variant.tone(t(50, 60));
  s.outlineVariant = variant.tone(t(80, 30));
  s.inverseSurface = neutral.tone(t(20, 90));
  s.onInverseSurface = neutral.tone(t(95, 20));
  s.inversePrimary = primary.tone(t(80, 40));
  s.shadow = QColor(0, 0, 0);
  s.scrim = QColor(0, 0, 0);
  return s;
}

}  // namespace morvane
