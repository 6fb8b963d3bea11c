// The label stock price stickers are printed on: one label's size, where the first label
// sits on the page, the gap between labels side by side, and how many labels go across and
// down a page. A stock of more than one row is an A4 sheet of ready-cut labels; any other is
// a roll printed one page per row. Lengths are millimetres; a custom size is held to 10..200.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "features/sharing/pdf/page_format.h"

namespace morvane {

struct StickerLayout {
  std::string id;
  double width = 0;
  double height = 0;
  double left = 0;
  double top = 0;
  double gap = 0;  // between labels side by side; labels of one column touch
  int columns = 1;
  int rows = 1;

  static constexpr double kMinCustomMm = 10;
  static constexpr double kMaxCustomMm = 200;

  // The ten fixed stocks in the order the screens list them.
  static const std::vector<StickerLayout>& fixed();
  // The fixed stock with that id; "custom" with both sizes gives custom(w, h); anything else
  // (an unknown id, or "custom" without both sizes) gives "a4x65".
  static StickerLayout from(std::string_view id, std::optional<double> w = std::nullopt,
                            std::optional<double> h = std::nullopt);
  // One label of w x h mm, each side held to 10..200 mm, no margins and no gap.
  static StickerLayout custom(double w, double h);

  bool isSheet() const { return rows > 1; }
  int perPage() const { return columns * rows; }
  // A4 for a sheet; for a roll a page as wide as one row of labels and one label high. No
  // margins either way: labels are placed from the page's top-left corner.
  PageFormat pageFormat() const;

  bool operator==(const StickerLayout&) const = default;
};

}  // namespace morvane
