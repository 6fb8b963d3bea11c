// The colour behind a control is the commonest colour of a thin ring around it; its fill
// the commonest colour inside it, away from its edge and rounded corners; its edge on one
// side the band of pixels along that side over the middle half of the side (clear of the
// corners), taken at the contrast that four positions in five along it reach, so that a
// letter touching the band does not pass for an edge.
#include "support/qt/control_contrast.h"

#include <QAbstractButton>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "support/qt/text_contrast.h"

namespace morvane {
namespace {

constexpr double kControlContrast = 3.0;

// The shot's pixels of a rectangle in window coordinates.
QRect inShot(const QImage& shot, const QRect& rect) {
  const double ratio = shot.devicePixelRatio();
  return QRect(rect.topLeft() * ratio, rect.size() * ratio) & shot.rect();
}

QColor commonest(const QImage& shot, const QRect& rect, const QRect& leaveOut = QRect()) {
  std::unordered_map<QRgb, int> counts;
  const QRect area = inShot(shot, rect);
  const QRect hole = leaveOut.isNull() ? QRect() : inShot(shot, leaveOut);
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (!hole.contains(x, y)) ++counts[shot.pixel(x, y)];
  if (counts.empty()) return {};
  return QColor(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                  return a.second < b.second || (a.second == b.second && a.first > b.first);
                })->first);
}

enum class Side { top, bottom, left, right };
constexpr Side kSides[] = {Side::top, Side::bottom, Side::left, Side::right};

const char* sideName(Side side) {
  switch (side) {
    case Side::top:
      return "top";
    case Side::bottom:
      return "bottom";
    case Side::left:
      return "left";
    case Side::right:
      return "right";
  }
  return "";
}

// How the band along one side of the rectangle, depth pixels deep, stands out from the
// colour.
double sideContrast(const QImage& shot, const QRect& windowRect, Side side, const QColor& against,
                    int depth) {
  const QRect r = inShot(shot, windowRect);
  const bool across = side == Side::top || side == Side::bottom;
  const int length = across ? r.width() : r.height();
  const int from = (across ? r.left() : r.top()) + length / 4;
  const int to = (across ? r.right() : r.bottom()) - length / 4;
  std::vector<double> strongest;
  for (int at = from; at <= to; ++at) {
    double best = 1;
    for (int d = 0; d < depth; ++d) {
      QPoint p;
      switch (side) {
        case Side::top:
          p = {at, r.top() + d};
          break;
        case Side::bottom:
          p = {at, r.bottom() - d};
          break;
        case Side::left:
          p = {r.left() + d, at};
          break;
        case Side::right:
          p = {r.right() - d, at};
          break;
      }
      if (r.contains(p)) best = std::max(best, contrast(QColor(shot.pixel(p)), against));
    }
    strongest.push_back(best);
  }
  if (strongest.empty()) return 1;
  std::sort(strongest.begin(), strongest.end());
  return strongest[strongest.size() / 5];
}

bool carriesCheckMark(const QString& text) {
  return text.contains(QChar(0x2713)) || text.contains(QChar(0x2714));
}

}  // namespace

std::string ratioText(double ratio) { return QString::number(ratio, 'f', 2).toStdString() + ":1"; }

QImage partOf(const QImage& shot, const QRect& rect) { return shot.copy(inShot(shot, rect)); }

QRect textBandOf(const QRect& rect) {
  return rect.adjusted(6, rect.height() / 4, -6, -rect.height() / 4);
}

QColor colourAround(const QImage& shot, const QRect& rect) {
  return commonest(shot, rect.adjusted(-5, -5, 5, 5), rect.adjusted(-1, -1, 1, 1));
}

QColor fillOf(const QImage& shot, const QRect& rect, int insetX, int insetY) {
  return commonest(shot, rect.adjusted(insetX, insetY, -insetX, -insetY));
}

double edgeContrast(const QImage& shot, const QRect& rect, const QColor& against) {
  double weakest = 21;
  for (const Side side : kSides)
    weakest = std::min(weakest, sideContrast(shot, rect, side, against, 3));
  return weakest;
}

std::optional<std::string> sameButForColour(const QImage& shot, const ShownChoice& chosen,
                                            const ShownChoice& other) {
  if (carriesCheckMark(chosen.text) && !carriesCheckMark(other.text)) return std::nullopt;
  const QColor fillChosen = fillOf(shot, chosen.rect, 4, 4);
  const QColor fillOther = fillOf(shot, other.rect, 4, 4);
  const double fills = contrast(fillChosen, fillOther);
  if (fills >= kControlContrast) return std::nullopt;
  std::string sides;
  for (const Side side : kSides) {
    const double markChosen = sideContrast(shot, chosen.rect, side, fillChosen, 4);
    const double markOther = sideContrast(shot, other.rect, side, fillOther, 4);
    if ((markChosen >= kControlContrast) != (markOther >= kControlContrast)) return std::nullopt;
    sides += std::string(sides.empty() ? "" : ", ") + sideName(side) + " " + ratioText(markChosen) +
             "/" + ratioText(markOther);
  }
  return "fills " + ratioText(fills) + " apart, no mark of its own (" + sides + ") against \"" +
         other.text.toStdString() + "\"";
}

double hoveredTextContrast(QWidget& window, QAbstractButton& button) {
  QTest::mouseMove(&button, button.rect().center());
  const QImage hovered =
      window.grab(QRect(button.mapTo(&window, QPoint(0, 0)), button.size())).toImage();
  return textContrast(hovered.copy(textBandOf(hovered.rect())));
}

void takePointerAway(QWidget& window) {
  QTest::mouseMove(&window, QPoint(window.width() + 20, window.height() + 20));
}

}  // namespace morvane
