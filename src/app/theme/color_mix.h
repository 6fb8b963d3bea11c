// Mixing two colours: each of alpha, red, green and blue is a + (b - a) * t on channel
// fractions, rounded to the nearest 8-bit value; t is the share of b. And the contrast
// ratio of two opaque colours by their relative luminance, 1 to 21.
#pragma once

#include <QColor>

namespace morvane {

QColor mix(const QColor& a, const QColor& b, double t);

double contrastRatio(const QColor& a, const QColor& b);

}  // namespace morvane
