// Texts are measured with the document's own layout so the barcode gets exactly the height
// the texts leave; the bars are capped so a tall label does not get a needlessly tall code.
#include "features/sharing/stickers/sticker_label.h"

#include <algorithm>
#include <vector>

#include "core/money/money.h"
#include "domain/barcode/ean13.h"

namespace morvane {

namespace {

// Empty text counts as blank too. Only the ASCII space and tab to carriage return are blank, so a
// UTF-8 no-break space keeps its line.
bool blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

QString qs(const std::string& text) { return QString::fromStdString(text); }
QString money(std::int64_t paise) { return qs(Money(paise).format()); }

// A line too long for the label gets smaller type instead of a second row, so one long text cannot
// push the barcode out.
PdfTextStyle lineStyle(double sizePt, bool bold) {
  PdfTextStyle style;
  style.sizePt = sizePt;
  style.bold = bold;
  style.align = PdfAlign::center;
  style.shrinkToFit = true;
  style.wrap = false;
  return style;
}

// Stacks the blocks of one label from top to bottom while used_ sums their measured heights. Order
// matters: addBarcode() sizes the bars from what was added or reserved before it, and finish()
// comes last because it moves the blocks out. Layout and painter are held by reference and must
// outlive it.
class Composer {
 public:
  Composer(const StickerLayout& layout, const PdfBlockPainter& measure)
      : layout_(layout),
        measures_(StickerMeasures::of(layout)),
        measure_(measure),
        innerWidthPt_(PageFormat::mm(layout.width - 2 * measures_.paddingMm)),
        innerHeightPt_(PageFormat::mm(layout.height - 2 * measures_.paddingMm)) {}

  const StickerMeasures& measures() const { return measures_; }
  double pt(double size) const { return size * measures_.scale; }

  // The height is taken before the move, as a moved-from block has nothing left to measure.
  void add(PdfBlock block) {
    used_ += measure_.height(block, innerWidthPt_);
    blocks_.push_back(std::move(block));
  }

  // The barcode centred in the height left (or in at most that height when the block is
  // not the last), its bars no taller than 0.4 x its width + 6 x scale points.
  void addBarcode(const std::string& code, BarcodeSize size, bool fillRest) {
    const double widthPt = innerWidthPt_ * size.fraction();
    const bool digits = !measures_.tiny;
    const double digitsPt = digits ? pt(5) * 1.25 : 0;
    const double room = innerHeightPt_ - used_ - reserved_;
    // With a point or less left the label goes without a barcode; nothing is reported.
    if (room <= 1) return;
    // At scale 1 a code 80 pt wide with digits is capped at 32 + 6 + 6.25 = 44.25 pt. A room of 50
    // pt gives that height and, with fillRest, a gap of 2.875 pt above; a room of 30 pt gives 30
    // pt and no gap.
    const double height = std::min(room, 0.4 * widthPt + pt(6) + digitsPt);
    const double above = fillRest ? (room - height) / 2 : 0;
    if (above > 0) add(PdfGap{above});
    add(PdfBarcode{StickerLabel::symbology(code), code, widthPt, height, digits, PdfAlign::center});
  }

  // Height the later blocks need, kept free when the barcode is sized.
  void reserve(double heightPt) { reserved_ = heightPt; }
  double heightOf(const PdfBlock& block) const { return measure_.height(block, innerWidthPt_); }

  // With centreDown, half the free height becomes a gap at the top and the other half stays empty
  // below, since the box has a fixed height. When the texts already fill the label, free is not
  // positive and they start at the top padding.
  PdfBlock finish(bool centreDown) {
    std::vector<PdfBlock> children;
    const double free = innerHeightPt_ - used_;
    if (centreDown && free > 0) children.push_back(PdfGap{free / 2});
    for (PdfBlock& block : blocks_) children.push_back(std::move(block));
    PdfBox box;
    box.children = std::move(children);
    box.padding = PageMargins::all(PageFormat::mm(measures_.paddingMm));
    // The box is given the full label size, padding included; the inner sizes used for measuring
    // had the padding of both sides taken off.
    box.widthPt = PageFormat::mm(layout_.width);
    box.heightPt = PageFormat::mm(layout_.height);
    return box;
  }

 private:
  const StickerLayout& layout_;
  // Must stay declared above the two inner sizes: members are initialised in declaration order,
  // and those two read its padding.
  StickerMeasures measures_;
  const PdfBlockPainter& measure_;
  double innerWidthPt_;
  double innerHeightPt_;
  double used_ = 0;
  double reserved_ = 0;
  std::vector<PdfBlock> blocks_;
};

// Texts first, barcode last: the bars take the height the texts leave, so a block added after them
// would find no room kept for it.
PdfBlock standard(const Sticker& sticker, const StickerLayout& layout, BarcodeSize size,
                  const std::optional<std::string>& shop, const PdfBlockPainter& measure) {
  Composer label(layout, measure);
  const bool tiny = label.measures().tiny;
  if (shop && layout.height >= 24) label.add(pdfText(qs(*shop), lineStyle(label.pt(5), false)));

  PdfTextStyle nameStyle;
  nameStyle.sizePt = label.pt(7.5);
  nameStyle.bold = true;
  nameStyle.align = PdfAlign::center;
  // A name longer than its lines is cut at its end with an ellipsis, also on one line.
  nameStyle.maxLines = layout.height < 24 ? 1 : 2;
  label.add(pdfText(qs(sticker.name), nameStyle));

  // Without an MRP the large line is the price. With one it shows the MRP, and a selling price
  // below it follows in smaller type: 9000 paise against an MRP of 10000 gives both lines, equal
  // amounts give the MRP line alone.
  QString priceLine = money(sticker.pricePaise);
  if (sticker.mrpPaise)
    priceLine = (tiny ? QString() : QStringLiteral("MRP ")) + money(*sticker.mrpPaise);
  label.add(pdfText(priceLine, lineStyle(label.pt(9), true)));
  if (sticker.mrpPaise && sticker.pricePaise < *sticker.mrpPaise && !tiny) {
    label.add(pdfText("Price " + money(sticker.pricePaise), lineStyle(label.pt(7), false)));
  }
  if (sticker.barcode && !sticker.barcode->empty()) label.addBarcode(*sticker.barcode, size, true);
  return label.finish(false);
}

// Needs sticker.lines to be set, which build() checks before calling. The barcode stands above the
// lines, so these are composed and measured first, their height is reserved, and they are added
// only after the bars are sized. Blank lines are dropped and take no height.
PdfBlock designed(const Sticker& sticker, const StickerLayout& layout, BarcodeSize size,
                  const PdfBlockPainter& measure) {
  Composer label(layout, measure);
  if (sticker.header && !blank(*sticker.header)) {
    label.add(pdfText(qs(*sticker.header), lineStyle(label.pt(6.5), true)));
  }
  std::vector<PdfBlock> lines;
  double linesHeight = 0;
  for (const std::string& line : *sticker.lines) {
    if (blank(line)) continue;
    lines.push_back(pdfText(qs(line), lineStyle(label.pt(5.5), false)));
    linesHeight += label.heightOf(lines.back());
  }
  if (sticker.barcode && !sticker.barcode->empty()) {
    // The code's digits keep clear of the first line under them.
    const double gap = lines.empty() ? 0 : label.pt(2);
    label.reserve(linesHeight + gap);
    label.addBarcode(*sticker.barcode, size, false);
    label.reserve(0);
    if (gap > 0) label.add(PdfGap{gap});
  }
  for (PdfBlock& line : lines) label.add(std::move(line));
  return label.finish(true);
}

}  // namespace

StickerMeasures StickerMeasures::of(const StickerLayout& layout) {
  StickerMeasures m;
  // The tighter side decides. 50 x 25 mm gives min(1, 1.32) = 1, 100 x 150 mm gives min(6, 2.63) =
  // 2.63, and 30 x 12 mm gives 0.48, raised to 0.55 so that the type does not shrink further.
  m.scale = std::clamp(std::min(layout.height / 25.0, layout.width / 38.0), 0.55, 3.0);
  m.tiny = layout.height < 16;
  m.paddingMm = m.tiny ? 0.8 : 1.5;
  return m;
}

BarcodeKind StickerLabel::symbology(std::string_view code) {
  return Ean13::isValid(code) ? BarcodeKind::ean13 : BarcodeKind::code128;
}

// An empty list of lines still selects the designed label, because only its presence is tested.
// Designed labels do not get the shop name.
PdfBlock StickerLabel::build(const Sticker& sticker, const StickerLayout& layout, BarcodeSize size,
                             const std::optional<std::string>& shop,
                             const PdfBlockPainter& measure) {
  if (sticker.lines) return designed(sticker, layout, size, measure);
  return standard(sticker, layout, size, shop, measure);
}

}  // namespace morvane
