// The names and width shares of the barcode sizes. Scanners need the bars wide enough to
// resolve, so even the small size keeps more than half of the label's width.
#include "features/sharing/stickers/barcode_size.h"

namespace morvane {

BarcodeSize BarcodeSize::from(std::optional<std::string_view> name) {
  if (name == "small") return small;
  if (name == "large") return large;
  return medium;
}

std::string_view BarcodeSize::name() const {
  switch (value_) {
    case small:
      return "small";
    case large:
      return "large";
    case medium:
      break;
  }
  return "medium";
}

double BarcodeSize::fraction() const {
  switch (value_) {
    case small:
      return 0.6;
    case large:
      return 1.0;
    case medium:
      break;
  }
  return 0.8;
}

}  // namespace morvane
