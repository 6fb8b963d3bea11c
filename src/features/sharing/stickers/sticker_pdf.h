// Lays price stickers out on label stock and returns the PDF titled "Stickers": many labels
// per A4 sheet, or one row of labels per page on a roll. On a started sheet the positions
// before `start` stay empty; rolls ignore it. Called by the item catalogue's print and
// preview; layout and barcode failures reach the caller.
#pragma once

#include <QByteArray>

#include <optional>
#include <string>
#include <vector>

#include "features/sharing/pdf/pdf_document.h"
#include "features/sharing/stickers/barcode_size.h"
#include "features/sharing/stickers/sticker.h"
#include "features/sharing/stickers/sticker_layout.h"

namespace morvane {

class StickerPdf {
 public:
  // shop heads the standard labels at least 24 mm high; start counts from 1.
  static QByteArray build(const std::vector<Sticker>& stickers, BarcodeSize size,
                          const StickerLayout& layout,
                          const std::optional<std::string>& shop = std::nullopt, int start = 1);
  // The same labels as a document, for printing its own pages; no section without stickers.
  static PdfDocument document(const std::vector<Sticker>& stickers, BarcodeSize size,
                              const StickerLayout& layout,
                              const std::optional<std::string>& shop = std::nullopt, int start = 1);

  // The empty positions before the first sticker: start - 1 held to one sheet on a sheet,
  // none on a roll.
  static int skipped(const StickerLayout& layout, int start);
};

}  // namespace morvane
