// The building blocks of a printed document: texts, gaps, rules, rows, stacks, boxes,
// images, barcodes, tables whose heading repeats on every page, and grids of equal cells
// for label sheets. They are plain values that the document writers put together and that
// the layout (pdf_document.h) measures, breaks into pages and paints; all sizes in points.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "features/sharing/fonts/document_fonts.h"
#include "features/sharing/pdf/page_format.h"

namespace morvane {

enum class PdfAlign { left, center, right };
enum class PdfCrossAlign { top, center, bottom };

struct PdfTextStyle {
  double sizePt = 10;
  bool bold = false;
  QColor color = QColor(0, 0, 0);
  double letterSpacingPt = 0;
  PdfAlign align = PdfAlign::left;
  FontFace face = FontFace::sans;
  bool wrap = true;          // false: one line, cut at the right edge
  int maxLines = 0;          // 0: as many as the text needs; else cut with an ellipsis
  bool shrinkToFit = false;  // one line, made smaller until it fits the width
  bool pageNumbers = false;  // "{page}" and "{pages}" are replaced at painting time

  PdfTextStyle withSize(double size) const;
  PdfTextStyle withBold(bool on = true) const;
  PdfTextStyle withColor(QColor value) const;
  PdfTextStyle withAlign(PdfAlign value) const;
};

struct PdfLineStyle {
  double widthPt = 0.5;
  QColor color = QColor(0, 0, 0);
  bool dashed = false;
};

class PdfBlock;

struct PdfText {
  QString text;
  PdfTextStyle style;
};

// Empty space; in a row, a flexible item made of a gap fills the space left.
struct PdfGap {
  double heightPt = 0;
};

// A horizontal line across the width, taking the line's thickness.
struct PdfRule {
  PdfLineStyle line;
};

// Pictures are decoded from their file bytes (PNG, JPEG); one that cannot be decoded
// leaves its place empty. The picture is fitted into the box keeping its proportions.
struct PdfImage {
  QByteArray bytes;
  double widthPt = 0;
  double heightPt = 0;
  PdfAlign align = PdfAlign::left;
};

enum class BarcodeKind { qr, ean13, code128 };
// How much of a QR code may be lost and still read: about 7 % (low) or 15 % (medium).
enum class QrCorrection { low, medium };

// Drawn as vectors. Linear codes fill the box; a QR code is square, as large as fits.
struct PdfBarcode {
  BarcodeKind kind = BarcodeKind::qr;
  std::string text;
  double widthPt = 0;
  double heightPt = 0;
  bool showText = true;  // the digits under a linear code
  PdfAlign align = PdfAlign::left;
  QrCorrection correction = QrCorrection::medium;
};

struct PdfRowItem;

// Items side by side; an item has a fixed width, or shares the width left by its flex.
struct PdfRow {
  std::vector<PdfRowItem> items;
  double spacingPt = 0;
  PdfCrossAlign crossAlign = PdfCrossAlign::top;
};

struct PdfStack {
  std::vector<PdfBlock> children;
  double spacingPt = 0;
};

struct PdfBox {
  std::vector<PdfBlock> children;  // stacked
  PageMargins padding;
  std::optional<PdfLineStyle> border;
  std::optional<QColor> fill;
  std::optional<double> widthPt;   // none: the full width
  std::optional<double> heightPt;  // none: as tall as the content
  PdfAlign align = PdfAlign::left;
  bool borderSidesOnly = false;  // the border's left and right lines only
};

struct PdfTableColumn {
  double widthPt = 0;  // above 0: fixed
  double flex = 1;     // the share of the width left by the fixed columns
};

// Breaks between rows; the heading rows repeat at the top of every page the table reaches.
struct PdfTable {
  std::vector<PdfTableColumn> columns;
  std::vector<std::vector<PdfBlock>> header;
  std::vector<std::vector<PdfBlock>> rows;
  std::optional<QColor> headerFill;
  std::vector<std::optional<QColor>> rowFills;  // by body row; missing: none
  std::optional<PdfLineStyle> grid;             // lines round and between the cells
  // What `grid` rules: every cell boxed, or (columns) only the lines between neighbouring
  // columns, one under the heading and one above a closing totals row; `sideRules` adds
  // the outer left and right lines to the columns form.
  enum class Rules { all, columns };
  Rules rules = Rules::all;
  bool sideRules = false;
  bool closingRow = false;  // the last body row is a totals row
  double paddingPt = 3;
  // No word breaks inside itself (a figure is one word): every column gets at least the
  // width of its widest word, taken from the columns that have more than they need, and
  // when even that is too little the whole table's text is made smaller until it fits.
  bool keepWordsWhole = false;
  // What stands over the table (its title) on every page it reaches, `captionGapPt` above
  // the heading rows and never left alone at the foot of a page; none when empty.
  std::vector<PdfBlock> caption;
  double captionGapPt = 4;
  // Empty space under the last row, ruled like the columns (a form's column rules that run
  // on down to what follows the table).
  double trailingSpacePt = 0;

  // Body rows made when they are measured or painted instead of held, for a table too long
  // to keep as blocks (a year's register): `count` rows, row i made by make(i), each time
  // the same. With a source `rows` stays empty, and the document's memory stays that of a
  // page whatever the rows.
  struct RowSource {
    std::size_t count = 0;
    std::function<std::vector<PdfBlock>(std::size_t)> make;
  };
  std::optional<RowSource> rowSource;

  std::size_t rowCount() const { return rowSource ? rowSource->count : rows.size(); }
  // Calls use(i, row) for the body rows i in [from, to), in order.
  template <class Use>
  void eachRow(std::size_t from, std::size_t to, Use&& use) const;

  // A table of texts: one style for the heading, one for the body, alignment per column.
  static PdfTable ofTexts(const std::vector<QString>& headings,
                          const std::vector<std::vector<QString>>& rows,
                          const std::vector<PdfAlign>& aligns, const PdfTextStyle& headingStyle,
                          const PdfTextStyle& bodyStyle);
};

// Equal cells left to right, top to bottom, as on a sheet of labels; breaks between rows.
// A cell's content is clipped to the cell.
struct PdfGrid {
  int columns = 1;
  double cellWidthPt = 0;
  double cellHeightPt = 0;
  double gapXPt = 0;
  double gapYPt = 0;
  std::vector<PdfBlock> cells;
};

struct PdfPageBreak {};

class PdfBlock {
 public:
  using Node = std::variant<PdfText, PdfGap, PdfRule, PdfImage, PdfBarcode, PdfRow, PdfStack,
                            PdfBox, PdfTable, PdfGrid, PdfPageBreak>;

  template <typename T>
  requires std::is_constructible_v<Node, T&&> PdfBlock(T&& node)
      : node_(std::forward<T>(node)) {}  // NOLINT: blocks convert implicitly

  const Node& node() const { return node_; }

 private:
  Node node_;
};

struct PdfRowItem {
  PdfBlock block;
  double widthPt = 0;  // above 0: fixed
  double flex = 1;
};

template <class Use>
void PdfTable::eachRow(std::size_t from, std::size_t to, Use&& use) const {
  to = std::min(to, rowCount());
  for (std::size_t i = from; i < to; ++i) {
    if (rowSource) {
      const std::vector<PdfBlock> made = rowSource->make(i);
      use(i, made);
    } else {
      use(i, rows[i]);
    }
  }
}

// Shorthands for the common blocks.
PdfBlock pdfText(const QString& text, const PdfTextStyle& style);
PdfBlock pdfGap(double heightPt);
// A row of a label taking the width and a value at the right.
PdfBlock pdfLabelValue(const QString& label, const QString& value, const PdfTextStyle& style);
// Children one under the other, no spacing.
PdfBlock stack(std::vector<PdfBlock> children);
// Row items of a fixed width, a share of the free width, or their natural width.
PdfRowItem fixedItem(PdfBlock block, double width);
PdfRowItem flexItem(PdfBlock block, double flex = 1);
PdfRowItem naturalItem(PdfBlock block);

}  // namespace morvane
