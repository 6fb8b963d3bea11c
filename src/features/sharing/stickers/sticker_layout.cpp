// The fixed label stocks as data, and the page each stock prints on.
#include "features/sharing/stickers/sticker_layout.h"

#include <algorithm>

namespace morvane {

const std::vector<StickerLayout>& StickerLayout::fixed() {
  // Each row gives id, width, height, left, top, gap, columns, rows. More than one row makes the
  // stock an A4 sheet: "a4x65" is 5 x 13 labels, and its margins, labels and gaps must fit the
  // page.
  static const std::vector<StickerLayout> layouts = {
      {"jewel30x12", 30, 12, 0, 0, 0, 1, 1},        {"roll38x25", 38, 25, 0, 0, 0, 1, 1},
      {"roll50x25", 50, 25, 0, 0, 0, 1, 1},         {"roll2x38x25", 38, 25, 0, 0, 2, 2, 1},
      {"roll2x50x25", 50, 25, 0, 0, 2, 2, 1},       {"tag50x75", 50, 75, 0, 0, 0, 1, 1},
      {"box100x50", 100, 50, 0, 0, 0, 1, 1},        {"carton100x150", 100, 150, 0, 0, 0, 1, 1},
      {"a4x65", 38.1, 21.2, 4.7, 10.7, 2.5, 5, 13}, {"a4x24", 64, 33.9, 7.2, 13.1, 2.5, 3, 8},
  };
  return layouts;
}

StickerLayout StickerLayout::from(std::string_view id, std::optional<double> w,
                                  std::optional<double> h) {
  if (id == "custom" && w && h) return custom(*w, *h);
  const auto& all = fixed();
  for (const StickerLayout& layout : all) {
    if (layout.id == id) return layout;
  }
  // Looked up by id, so renaming this stock in the table would make the first one, a narrow roll,
  // the fallback.
  for (const StickerLayout& layout : all) {
    if (layout.id == "a4x65") return layout;
  }
  return all.front();
}

StickerLayout StickerLayout::custom(double w, double h) {
  const auto held = [](double v) { return std::clamp(v, kMinCustomMm, kMaxCustomMm); };
  return StickerLayout{"custom", held(w), held(h), 0, 0, 0, 1, 1};
}

PageFormat StickerLayout::pageFormat() const {
  if (isSheet()) return PageFormat::a4();
  // One gap fewer than columns: "roll2x38x25" gives a page of 2 x 38 + 2 = 78 mm by 25 mm.
  return PageFormat::sheetMm(width * columns + gap * (columns - 1), height);
}

}  // namespace morvane
