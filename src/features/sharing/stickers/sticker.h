// One price sticker to print: the standard label (name, price, MRP, barcode) or, when the
// caller composed text lines, a designed label with an optional header. Built by the item
// catalogue screens and laid out by StickerPdf; amounts are paise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morvane {

struct Sticker {
  std::string name;
  std::int64_t pricePaise = 0;
  std::optional<std::string> barcode;  // none or empty: no bars
  std::optional<std::int64_t> mrpPaise;
  std::optional<std::string> header;
  std::optional<std::vector<std::string>> lines;  // given: a designed label

  bool operator==(const Sticker&) const = default;
};

}  // namespace morvane
