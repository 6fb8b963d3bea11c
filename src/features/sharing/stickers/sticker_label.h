// Composes the block of one price sticker inside its label box: the standard label (shop,
// name, price lines, then the barcode in the height left) or a designed label (header,
// barcode, text lines, centred down the box). Called by StickerPdf for each filled position;
// the block is exactly the label's size, so nothing it holds reaches a neighbouring label.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "features/sharing/pdf/pdf_block_painter.h"
#include "features/sharing/pdf/pdf_blocks.h"
#include "features/sharing/stickers/barcode_size.h"
#include "features/sharing/stickers/sticker.h"
#include "features/sharing/stickers/sticker_layout.h"

namespace morvane {

// The measures every label of a stock shares.
struct StickerMeasures {
  double scale = 1;   // type sizes are points times this; a 38 x 25 mm label has 1
  bool tiny = false;  // under 16 mm high: no "MRP " prefix, no price line, no digits
  double paddingMm = 1.5;

  static StickerMeasures of(const StickerLayout& layout);
};

class StickerLabel {
 public:
  // EAN-13 for a valid EAN-13 code, Code 128 for any other text.
  static BarcodeKind symbology(std::string_view code);

  // measure lays texts out the way the document will, to find the height left for the bars.
  static PdfBlock build(const Sticker& sticker, const StickerLayout& layout, BarcodeSize size,
                        const std::optional<std::string>& shop, const PdfBlockPainter& measure);
};

}  // namespace morvane
