// The paper a section of a document is laid out on: its width, its height (none for a
// thermal roll, whose page grows with its content) and its margins, all in points. The bill,
// receipt, sticker and report writers pick one of the named sizes or give their own.
#pragma once

#include <optional>

namespace morvane {

struct PageMargins {
  double top = 0;
  double right = 0;
  double bottom = 0;
  double left = 0;

  static PageMargins all(double points) { return {points, points, points, points}; }
  bool operator==(const PageMargins&) const = default;
};

struct PageFormat {
  double widthPt = 0;
  std::optional<double> heightPt;  // none: a roll, as tall as its content
  PageMargins margins;

  static constexpr double kPointsPerMm = 72.0 / 25.4;
  static double mm(double millimetres) { return millimetres * kPointsPerMm; }

  static PageFormat a4(PageMargins margins = {});
  static PageFormat a5(PageMargins margins = {});
  // A page of any size, such as a label sheet, given in millimetres.
  static PageFormat sheetMm(double widthMm, double heightMm, PageMargins margins = {});
  // A roll of paper of the printable width given in millimetres.
  static PageFormat rollMm(double widthMm, PageMargins margins = {});
  // The same page turned on its side.
  PageFormat landscape() const;

  bool isRoll() const { return !heightPt.has_value(); }
  double contentWidth() const { return widthPt - margins.left - margins.right; }

  bool operator==(const PageFormat&) const = default;
};

}  // namespace morvane
