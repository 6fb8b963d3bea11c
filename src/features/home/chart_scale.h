// The numbers behind every home chart: the axis scale, the short money text of its
// labels, the series colours, and the easing of the grow animation with its staggers.
// All amounts are whole paise; the scale and the text are exact integer arithmetic, so
// the same amount always gives the same ticks and text. Used by the chart geometry and
// the dashboard model.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace morvane {

// An axis from 0 to top in steps of step, both in paise; top is never below the largest
// value shown and the axis has 2 to 5 ticks.
struct AxisScale {
  std::int64_t top = 0;
  std::int64_t step = 0;
  bool operator==(const AxisScale&) const = default;
};

AxisScale niceScale(std::int64_t largest);

// "₹0", "₹50", "₹1000", "₹1.2K", "₹12K", "₹10L", "₹1.2Cr": whole rupees below ₹1000,
// else the quotient by thousand, lakh or crore with one decimal below 10 (a trailing
// ".0" dropped), all rounded half up.
QString shortRupees(std::int64_t paise);

using ChartColor = std::uint32_t;  // opaque ARGB

inline constexpr std::array<ChartColor, 6> kSeriesPalette{0xFF2E9E6B, 0xFF3F6FD8, 0xFFE9A92B,
                                                          0xFFE5533D, 0xFF8C6BD9, 0xFF2BB3C0};
inline constexpr ChartColor kSalesColor = 0xFF2E9E6B;
inline constexpr ChartColor kPurchasesColor = 0xFF3F6FD8;
// Cash, UPI, bank, not paid yet.
inline constexpr std::array<ChartColor, 4> kPaymentColors{0xFF2E9E6B, 0xFF3F6FD8, 0xFF2BB3C0,
                                                          0xFFE5533D};

inline ChartColor seriesColor(std::size_t index) {
  return kSeriesPalette[index % kSeriesPalette.size()];
}

// The standard cubic Bezier easings; each gives exactly 0 at 0 and 1 at 1.
double easeOutCubic(double t);
double easeInOutCubic(double t);
double easeIn(double t);

// How far item index of count has grown at t: the first starts at once, the last
// halfway through, and every item is whole at t = 1.
double staggered(double t, int index, int count);

// The grow value of card index at the run value (0 to 1 over the whole run): cards start
// 10 per cent of the run apart, the fifth and later 40 per cent in.
double cardGrow(double run, int index);

}  // namespace morvane
