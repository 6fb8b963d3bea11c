// The small helpers of the document blocks: style variations and the table of texts.
#include "features/sharing/pdf/pdf_blocks.h"

namespace morvane {

// Builds plain block values; nothing here measures or paints. Each style method changes one field
// on a copy, so calls can be chained and a style shared by many blocks stays as it was. The table
// and label helpers rely on this to vary only the alignment of the style they are given.
PdfTextStyle PdfTextStyle::withSize(double size) const {
  PdfTextStyle copy = *this;
  copy.sizePt = size;
  return copy;
}

PdfTextStyle PdfTextStyle::withBold(bool on) const {
  PdfTextStyle copy = *this;
  copy.bold = on;
  return copy;
}

PdfTextStyle PdfTextStyle::withColor(QColor value) const {
  PdfTextStyle copy = *this;
  copy.color = value;
  return copy;
}

PdfTextStyle PdfTextStyle::withAlign(PdfAlign value) const {
  PdfTextStyle copy = *this;
  copy.align = value;
  return copy;
}

PdfTable PdfTable::ofTexts(const std::vector<QString>& headings,
                           const std::vector<std::vector<QString>>& rows,
                           const std::vector<PdfAlign>& aligns, const PdfTextStyle& headingStyle,
                           const PdfTextStyle& bodyStyle) {
  // A column past the end of `aligns` is left-aligned, so a short or empty list is fine.
  const auto alignOf = [&](std::size_t column) {
    return column < aligns.size() ? aligns[column] : PdfAlign::left;
  };
  PdfTable table;
  // The headings alone set the column count; each column keeps the default flex of 1, so all share
  // the width equally.
  table.columns.assign(headings.size(), PdfTableColumn{});
  std::vector<PdfBlock> head;
  for (std::size_t i = 0; i < headings.size(); ++i) {
    head.push_back(PdfText{headings[i], headingStyle.withAlign(alignOf(i))});
  }
  table.header.push_back(std::move(head));
  for (const auto& row : rows) {
    std::vector<PdfBlock> cells;
    // Fits each row to the headings: with 3 headings, a row of 2 texts gets an empty third cell
    // and a row of 5 loses its last two.
    for (std::size_t i = 0; i < headings.size(); ++i) {
      cells.push_back(
          PdfText{i < row.size() ? row[i] : QString(), bodyStyle.withAlign(alignOf(i))});
    }
    table.rows.push_back(std::move(cells));
  }
  return table;
}

PdfBlock pdfText(const QString& text, const PdfTextStyle& style) { return PdfText{text, style}; }

PdfBlock pdfGap(double heightPt) { return PdfGap{heightPt}; }

PdfBlock stack(std::vector<PdfBlock> children) { return PdfStack{std::move(children), 0}; }

PdfRowItem fixedItem(PdfBlock block, double width) {
  return PdfRowItem{std::move(block), width, 0};
}
PdfRowItem flexItem(PdfBlock block, double flex) { return PdfRowItem{std::move(block), 0, flex}; }
// Zero for both width and flex marks a natural width; flex must be given, as its default is 1.
PdfRowItem naturalItem(PdfBlock block) { return PdfRowItem{std::move(block), 0, 0}; }

PdfBlock pdfLabelValue(const QString& label, const QString& value, const PdfTextStyle& style) {
  // The value keeps its natural width and the label's flex of 1 takes the rest, less the 8 points
  // between them.
  return PdfRow{{PdfRowItem{PdfText{label, style}, 0, 1},
                 PdfRowItem{PdfText{value, style.withAlign(PdfAlign::right)}, 0, 0}},
                8,
                PdfCrossAlign::top};
}

}  // namespace morvane
