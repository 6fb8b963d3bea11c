// The scale and the short text work on paise with integer quotients only: a real
// division would turn ₹999.99 into "₹1K" or a top of 1,000 into 999.9999 on some inputs.
#include "features/home/chart_scale.h"

#include <QEasingCurve>
#include <QPointF>

#include <algorithm>

namespace morvane {

namespace {

// n / d rounded half up, for n >= 0 and d >= 1.
std::int64_t halfUp(std::int64_t n, std::int64_t d) { return n / d + (n % d * 2 >= d ? 1 : 0); }

std::int64_t ceilDiv(std::int64_t n, std::int64_t d) { return n / d + (n % d != 0 ? 1 : 0); }

QString quotient(std::int64_t paise, std::int64_t unit) {
  if (paise >= 10 * unit) return QString::number(halfUp(paise, unit));
  const std::int64_t tenths = halfUp(paise * 10, unit);
  if (tenths % 10 == 0) return QString::number(tenths / 10);
  return QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

QEasingCurve bezier(double x1, double y1, double x2, double y2) {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
  return curve;
}

double eased(const QEasingCurve& curve, double t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return curve.valueForProgress(t);
}

}  // namespace

AxisScale niceScale(std::int64_t largest) {
  if (largest < 1) return {100000, 50000};
  // rough = largest / 4, at least one rupee; a step c is not below it when
  // 4c >= max(largest, 400).
  const std::int64_t need = ceilDiv(std::max<std::int64_t>(largest, 400), 4);
  std::int64_t p = 100;  // the power of ten at or below rough
  while (p <= largest / 40) p *= 10;
  std::int64_t step = 10 * p;
  for (const std::int64_t candidate : {p, 2 * p, 5 * p / 2, 5 * p}) {
    if (candidate >= need) {
      step = candidate;
      break;
    }
  }
  return {step * ceilDiv(largest, step), step};
}

QString shortRupees(std::int64_t paise) {
  const QString rupee = QStringLiteral("₹");
  if (paise < 0) return QLatin1Char('-') + shortRupees(-paise);
  constexpr std::int64_t kCrore = 1'000'000'000, kLakh = 10'000'000, kThousand = 100'000;
  if (paise >= kCrore) return rupee + quotient(paise, kCrore) + QStringLiteral("Cr");
  if (paise >= kLakh) return rupee + quotient(paise, kLakh) + QStringLiteral("L");
  if (paise >= kThousand) return rupee + quotient(paise, kThousand) + QStringLiteral("K");
  return rupee + QString::number(halfUp(paise, 100));
}

double easeOutCubic(double t) {
  static const QEasingCurve curve = bezier(0.215, 0.61, 0.355, 1.0);
  return eased(curve, t);
}

double easeInOutCubic(double t) {
  static const QEasingCurve curve = bezier(0.645, 0.045, 0.355, 1.0);
  return eased(curve, t);
}

double easeIn(double t) {
  static const QEasingCurve curve = bezier(0.42, 0.0, 1.0, 1.0);
  return eased(curve, t);
}

double staggered(double t, int index, int count) {
  if (t >= 1) return 1;
  const double offset = count > 1 ? 0.5 * index / (count - 1) : 0.0;
  return easeOutCubic(std::clamp((t - offset) / (1 - offset), 0.0, 1.0));
}

double cardGrow(double run, int index) {
  const double delay = std::min(0.1 * index, 0.4);
  return std::clamp((run - delay) / (1 - delay), 0.0, 1.0);
}

}  // namespace morvane
