// Named paper sizes: A4 is 210 x 297 mm and A5 148 x 210 mm.
#include "features/sharing/pdf/page_format.h"

namespace morvane {

PageFormat PageFormat::a4(PageMargins margins) { return sheetMm(210, 297, margins); }

PageFormat PageFormat::a5(PageMargins margins) { return sheetMm(148, 210, margins); }

PageFormat PageFormat::sheetMm(double widthMm, double heightMm, PageMargins margins) {
  return PageFormat{mm(widthMm), mm(heightMm), margins};
}

PageFormat PageFormat::rollMm(double widthMm, PageMargins margins) {
  return PageFormat{mm(widthMm), std::nullopt, margins};
}

PageFormat PageFormat::landscape() const {
  if (!heightPt) return *this;
  return PageFormat{*heightPt, widthPt, margins};
}

}  // namespace morvane
