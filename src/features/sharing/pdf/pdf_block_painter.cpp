// Block measuring and painting. Everything is computed in points and converted to device
// pixels only when drawing.
#include "features/sharing/pdf/pdf_block_painter.h"

#include <QImage>
#include <QPen>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <numeric>

#include "features/sharing/pdf/pdf_barcode.h"
#include "features/sharing/pdf/pdf_text.h"

namespace morvane {

namespace {

// Measures and paints a tree of document blocks. height, naturalWidth and minimumWidth visit a
// block and call themselves on its children; paint walks the same tree, asks height for sizes
// again and hands each child its place. Painting has to use the width that measuring used, or the
// heights no longer match. A table first gets column widths and a text factor from fit, and that
// factor acts through textScale_, which const methods change for a scope and scaled applies to a
// text's style. Measured texts are kept in maps that are emptied when full.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Shaping rounds widths a little; a natural width with this much to spare never wraps.
constexpr double kNaturalSlackPt = 0.5;

// The closing brace keeps {page} from matching inside {pages}, so the two replacements do not
// disturb each other. Without the style's pageNumbers flag the braces are printed as they stand.
QString withNumbers(const PdfText& text, const PdfPageNumbers& numbers) {
  if (!text.style.pageNumbers) return text.text;
  QString out = text.text;
  out.replace(QStringLiteral("{pages}"), QString::number(numbers.pages));
  out.replace(QStringLiteral("{page}"), QString::number(numbers.page));
  return out;
}

double alignedLeft(PdfAlign align, double xPt, double availablePt, double usedPt) {
  if (align == PdfAlign::center) return xPt + (availablePt - usedPt) / 2;
  if (align == PdfAlign::right) return xPt + availablePt - usedPt;
  return xPt;
}

// A width above 0 in fixed is kept; the others split what is left by their flex. With fixed {100,
// 0, 0}, flex {0, 1, 3} and 300 points, 200 are left and the widths are 100, 50 and 150. When the
// fixed widths alone exceed widthPt, the flexible ones get 0 and the sum stays too wide.
std::vector<double> shareWidths(const std::vector<double>& fixed, const std::vector<double>& flex,
                                double widthPt) {
  const double used = std::accumulate(fixed.begin(), fixed.end(), 0.0);
  const double shares = std::accumulate(flex.begin(), flex.end(), 0.0);
  const double left = std::max(0.0, widthPt - used);
  std::vector<double> widths(fixed.size());
  for (std::size_t i = 0; i < fixed.size(); ++i) {
    widths[i] = fixed[i] > 0 || shares <= 0 ? fixed[i] : left * flex[i] / shares;
  }
  return widths;
}

// The smallest text size factor a table that keeps its words whole is shrunk to.
constexpr double kSmallestTextScale = 0.5;

// Sets the text size factor for a scope, multiplying the one already set.
class TextScaleScope {
 public:
  // Scopes nest: a factor of 0.5 on a slot of 0.8 gives 0.4. The destructor puts back the saved
  // value instead of dividing, so no rounding error stays behind.
  TextScaleScope(double& slot, double factor) : slot_(slot), old_(slot) { slot_ = old_ * factor; }
  ~TextScaleScope() { slot_ = old_; }
  TextScaleScope(const TextScaleScope&) = delete;
  TextScaleScope& operator=(const TextScaleScope&) = delete;

 private:
  double& slot_;
  double old_;
};

// How many measured texts each of the painter's memories holds before it is emptied.
constexpr std::size_t kKeptTexts = 100'000;
// And how many laid-out texts, each holding its shaped glyphs.
constexpr std::size_t kKeptLayouts = 2'000;

const QRegularExpression& blanks() {
  thread_local const QRegularExpression pattern(QStringLiteral("\\s+"));
  return pattern;
}

}  // namespace

// Moves width from columns above their minimum to columns below it, in proportion to what each has
// spare or misses, so the sum stays the same. Widths {100, 20} with minimums {40, 50} have 60
// spare and 30 missing: half the spare is taken, giving {70, 50}. With less spare than missing,
// the wide columns drop to their minimum and the narrow ones get only a part. Fixed columns
// neither give nor take. minimum and fixed must be at least as long as widths.
std::vector<double> widenToMinimum(std::vector<double> widths, const std::vector<double>& minimum,
                                   const std::vector<bool>& fixed) {
  double missing = 0;
  double spare = 0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    if (fixed[i]) continue;
    if (widths[i] < minimum[i]) missing += minimum[i] - widths[i];
    if (widths[i] > minimum[i]) spare += widths[i] - minimum[i];
  }
  if (missing <= 0 || spare <= 0) return widths;
  const double taken = std::min(1.0, missing / spare);
  const double given = std::min(1.0, spare / missing);
  for (std::size_t i = 0; i < widths.size(); ++i) {
    if (fixed[i]) continue;
    if (widths[i] < minimum[i]) {
      widths[i] += (minimum[i] - widths[i]) * given;
    } else {
      widths[i] -= (widths[i] - minimum[i]) * taken;
    }
  }
  return widths;
}

std::size_t PdfBlockPainter::TextKeyHash::operator()(const TextKey& key) const {
  std::size_t hash = qHash(key.text);
  const auto mix = [&hash](std::size_t part) {
    hash ^= part + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
  };
  mix(std::hash<double>()(key.sizePt));
  mix(std::hash<double>()(key.letterSpacingPt));
  mix(std::hash<double>()(key.widthPt));
  mix(static_cast<std::size_t>(key.face) * 31 + static_cast<std::size_t>(key.align) * 7 +
      static_cast<std::size_t>(key.maxLines) * 131 + (key.bold ? 1 : 0) + (key.wrap ? 2 : 0) +
      (key.shrinkToFit ? 4 : 0));
  mix(key.color);
  return hash;
}

// A style property that changes a text's size or look has to be in the key, or two different texts
// share one entry. device_ and scale_ are not in it, so kept results hold only for the device and
// scale they were made with.
PdfBlockPainter::TextKey PdfBlockPainter::keyOf(const QString& text, const PdfTextStyle& style,
                                                double widthPt) {
  return TextKey{text,
                 style.sizePt,
                 style.letterSpacingPt,
                 widthPt,
                 static_cast<int>(style.face),
                 static_cast<int>(style.align),
                 style.maxLines,
                 style.bold,
                 style.wrap,
                 style.shrinkToFit,
                 style.color.rgba()};
}

// Heights are kept apart from the layouts: they are small, so many more can be held, and a height
// is still known after its layout was dropped.
double PdfBlockPainter::textHeight(const QString& text, const PdfTextStyle& style,
                                   double widthPt) const {
  TextKey key = keyOf(text, style, widthPt);
  if (const auto known = heights_.find(key); known != heights_.end()) return known->second;
  const double height = layoutOf(text, style, widthPt).heightPt();
  if (heights_.size() >= kKeptTexts) heights_.clear();
  heights_.emplace(std::move(key), height);
  return height;
}

const PdfTextLayout& PdfBlockPainter::layoutOf(const QString& text, const PdfTextStyle& style,
                                               double widthPt) const {
  TextKey key = keyOf(text, style, widthPt);
  if (const auto known = layouts_.find(key); known != layouts_.end()) return *known->second;
  if (layouts_.size() >= kKeptLayouts) layouts_.clear();
  auto layout = std::make_unique<PdfTextLayout>(text, style, widthPt, device_, scale_);
  // The reference holds only until layouts_ is next emptied, which a later call to layoutOf can
  // do, so use it at once as paint does. The unique_ptr keeps the layout at one address while the
  // map grows.
  return *layouts_.emplace(std::move(key), std::move(layout)).first->second;
}

double PdfBlockPainter::lineWidth(const QString& text, const PdfTextStyle& style) const {
  TextKey key = keyOf(text, style, -1);
  if (const auto known = lineWidths_.find(key); known != lineWidths_.end()) return known->second;
  const double width = PdfTextLayout::singleLineWidthPt(text, style, device_, scale_);
  if (lineWidths_.size() >= kKeptTexts) lineWidths_.clear();
  lineWidths_.emplace(std::move(key), width);
  return width;
}

// Letter spacing shrinks along with the size. Column widths, padding, row spacing and line
// thicknesses are not touched by textScale_.
PdfTextStyle PdfBlockPainter::scaled(const PdfTextStyle& style) const {
  if (textScale_ == 1) return style;
  PdfTextStyle out = style;
  out.sizePt *= textScale_;
  out.letterSpacingPt *= textScale_;
  return out;
}

std::vector<double> PdfBlockPainter::rowWidths(const PdfRow& row, double widthPt) const {
  const double spacing = row.items.empty() ? 0 : row.spacingPt * (row.items.size() - 1);
  const double available = std::max(0.0, widthPt - spacing);
  std::vector<double> fixed(row.items.size(), 0);
  std::vector<double> flex(row.items.size(), 0);
  double used = 0;
  for (std::size_t i = 0; i < row.items.size(); ++i) {
    const PdfRowItem& item = row.items[i];
    if (item.widthPt > 0) {
      fixed[i] = item.widthPt;
    } else if (item.flex <= 0) {
      // Natural widths are taken from left to right, each capped by what the items before it left
      // over. Flexible items share what remains at the end, so one standing before a natural item
      // takes nothing from it.
      fixed[i] = naturalWidth(item.block, std::max(0.0, available - used));
      // Blocks without a natural width, such as a rule or a table, would vanish at 0, so they
      // share the rest as one flex part.
      if (fixed[i] <= 0) flex[i] = 1;
    } else {
      flex[i] = item.flex;
    }
    used += fixed[i];
  }
  return shareWidths(fixed, flex, available);
}

// Goes over the header and every row, so one long word anywhere decides its column's minimum. The
// result depends on the text factor in force, and cells beyond the last column are ignored.
std::vector<double> PdfBlockPainter::minimumColumnWidths(const PdfTable& table) const {
  std::vector<double> minimum(table.columns.size(), 0);
  const auto take = [&](const std::vector<PdfBlock>& row) {
    for (std::size_t i = 0; i < row.size() && i < minimum.size(); ++i) {
      minimum[i] = std::max(minimum[i], minimumWidth(row[i]) + 2 * table.paddingPt);
    }
  };
  for (const auto& row : table.header) take(row);
  table.eachRow(0, table.rowCount(),
                [&](std::size_t, const std::vector<PdfBlock>& row) { take(row); });
  return minimum;
}

PdfBlockPainter::TableFit PdfBlockPainter::fit(const PdfTable& table, double widthPt) const {
  // Only tables that keep words whole are remembered, because measuring them goes through all
  // their rows; for others the widths are simple arithmetic. The key holds the table's address, so
  // an entry is right only while that same table stays there unchanged. textScale_ is part of the
  // key because a surrounding table may already shrink the text.
  if (!fits_ || !table.keepWordsWhole) return measureFit(table, widthPt);
  const auto key = std::make_tuple(&table, widthPt, textScale_);
  if (const auto kept = fits_->find(key); kept != fits_->end()) return kept->second;
  return fits_->emplace(key, measureFit(table, widthPt)).first->second;
}

PdfBlockPainter::TableFit PdfBlockPainter::measureFit(const PdfTable& table, double widthPt) const {
  std::vector<double> fixed;
  std::vector<double> flex;
  std::vector<bool> isFixed;
  for (const PdfTableColumn& column : table.columns) {
    fixed.push_back(column.widthPt > 0 ? column.widthPt : 0);
    flex.push_back(column.widthPt > 0 ? 0 : std::max(0.0, column.flex));
    isFixed.push_back(column.widthPt > 0);
  }
  TableFit out{shareWidths(fixed, flex, widthPt), 1};
  if (!table.keepWordsWhole || table.columns.empty()) return out;
  std::vector<double> minimum;
  // Shaping does not scale exactly with the size, so close in over a few rounds.
  for (int round = 0; round < 5; ++round) {
    // The trial factor is applied on top of the one in force and taken back at the end of the
    // round, so out.textScale is relative to the surrounding text.
    const TextScaleScope scope(textScale_, out.textScale);
    minimum = minimumColumnWidths(table);
    for (std::size_t i = 0; i < minimum.size(); ++i) {
      if (isFixed[i]) minimum[i] = fixed[i];
    }
    const double needed = std::accumulate(minimum.begin(), minimum.end(), 0.0);
    if (needed <= widthPt || out.textScale <= kSmallestTextScale) break;
    // With 500 points of room and 600 needed, the factor becomes 500 / 600 * 0.99 = 0.825. The
    // 0.99 aims slightly low to leave room for rounding. Padding and fixed columns do not shrink
    // with the text, which is another reason one round can fall short.
    out.textScale = std::max(kSmallestTextScale, out.textScale * widthPt / needed * 0.99);
  }
  out.widths = widenToMinimum(out.widths, minimum, isFixed);
  return out;
}

std::vector<double> PdfBlockPainter::cellHeights(const PdfTable& table,
                                                 const std::vector<PdfBlock>& row,
                                                 const std::vector<double>& widths) const {
  // A row may have fewer or more cells than there are columns; the smaller count wins, and
  // paintRow relies on that size.
  std::vector<double> heights(std::min(row.size(), widths.size()));
  for (std::size_t i = 0; i < heights.size(); ++i) {
    heights[i] = height(row[i], std::max(0.0, widths[i] - 2 * table.paddingPt));
  }
  return heights;
}

double PdfBlockPainter::rowHeightOf(const PdfTable& table, const std::vector<double>& heights) {
  const double tallest = heights.empty() ? 0 : *std::max_element(heights.begin(), heights.end());
  return tallest + 2 * table.paddingPt;
}

// Expects the table's text factor to be set already, while rowHeight sets it first. Calling the
// wrong one applies the factor twice or not at all.
double PdfBlockPainter::rowHeightAtScale(const PdfTable& table, const std::vector<PdfBlock>& row,
                                         const std::vector<double>& widths) const {
  return rowHeightOf(table, cellHeights(table, row, widths));
}

double PdfBlockPainter::rowHeight(const PdfTable& table, const std::vector<PdfBlock>& row,
                                  const TableFit& fit) const {
  const TextScaleScope scope(textScale_, fit.textScale);
  return rowHeightAtScale(table, row, fit.widths);
}

double PdfBlockPainter::headerHeight(const PdfTable& table, const TableFit& fit) const {
  double total = 0;
  for (const auto& row : table.header) total += rowHeight(table, row, fit);
  return total;
}

// The narrowest width that keeps words whole, from which the table columns get their minimum.
// Images, barcodes, grids and nested tables reach the last case and ask for nothing.
double PdfBlockPainter::minimumWidth(const PdfBlock& block) const {
  return std::visit(
      Overloaded{
          [&](const PdfText& text) {
            // Text that stays on one line or shrinks to fit makes no demand on its column.
            if (!text.style.wrap || text.style.shrinkToFit || text.text.isEmpty()) return 0.0;
            double widest = 0;
            const PdfTextStyle style = scaled(text.style);
            for (const QString& word : text.text.split(blanks(), Qt::SkipEmptyParts)) {
              widest = std::max(widest, lineWidth(word, style));
            }
            return widest > 0 ? widest + kNaturalSlackPt : 0.0;
          },
          [&](const PdfRow& row) {
            double total = row.items.empty() ? 0 : row.spacingPt * (row.items.size() - 1);
            double shares = 0;
            double perShare = 0;
            for (const PdfRowItem& item : row.items) {
              if (item.widthPt > 0) {
                total += item.widthPt;
              } else if (item.flex <= 0) {
                total += naturalWidth(item.block, 1e6);
              } else {
                shares += item.flex;
                // Flex items get their width by share, so the neediest one sets the size of a
                // share: minimums of 60 at flex 2 and 50 at flex 1 ask for 30 and 50 a share, so 3
                // shares of 50 make 150.
                perShare = std::max(perShare, minimumWidth(item.block) / item.flex);
              }
            }
            return total + perShare * shares;
          },
          [&](const PdfStack& stack) {
            double widest = 0;
            for (const PdfBlock& child : stack.children) {
              widest = std::max(widest, minimumWidth(child));
            }
            return widest;
          },
          [&](const PdfBox& box) {
            if (box.widthPt) return *box.widthPt;
            double widest = 0;
            for (const PdfBlock& child : box.children) {
              widest = std::max(widest, minimumWidth(child));
            }
            return widest + box.padding.left + box.padding.right;
          },
          [](const auto&) { return 0.0; },
      },
      block.node());
}

std::size_t PdfBlockPainter::gridRows(const PdfGrid& grid) {
  const std::size_t columns = static_cast<std::size_t>(std::max(1, grid.columns));
  // Rounds up: 7 cells in 3 columns make (7 + 2) / 3 = 3 rows, and an empty grid makes none.
  return (grid.cells.size() + columns - 1) / columns;
}

double PdfBlockPainter::stackHeight(const std::vector<PdfBlock>& children, double spacing,
                                    double widthPt) const {
  double total = 0;
  for (const PdfBlock& child : children) total += height(child, widthPt);
  if (children.size() > 1) total += spacing * (children.size() - 1);
  return total;
}

// Page numbers are not known here, so {page} and {pages} are measured as written. A page break
// takes no height.
double PdfBlockPainter::height(const PdfBlock& block, double widthPt) const {
  return std::visit(
      Overloaded{
          [&](const PdfText& text) { return textHeight(text.text, scaled(text.style), widthPt); },
          [](const PdfGap& gap) { return gap.heightPt; },
          [](const PdfRule& rule) { return rule.line.widthPt; },
          [](const PdfImage& image) { return image.heightPt; },
          [](const PdfBarcode& code) { return code.heightPt; },
          [&](const PdfRow& row) {
            const std::vector<double> widths = rowWidths(row, widthPt);
            double tallest = 0;
            for (std::size_t i = 0; i < row.items.size(); ++i) {
              tallest = std::max(tallest, height(row.items[i].block, widths[i]));
            }
            return tallest;
          },
          [&](const PdfStack& stack) {
            return stackHeight(stack.children, stack.spacingPt, widthPt);
          },
          [&](const PdfBox& box) {
            if (box.heightPt) return *box.heightPt;
            const double outer = box.widthPt ? std::min(*box.widthPt, widthPt) : widthPt;
            const double inner = std::max(0.0, outer - box.padding.left - box.padding.right);
            return stackHeight(box.children, 0, inner) + box.padding.top + box.padding.bottom;
          },
          [&](const PdfTable& table) {
            // fit has to run before the table's own factor is set, since it measures relative to
            // the factor in force; rowHeight then applies the result row by row.
            const TableFit laid = fit(table, widthPt);
            double total = headerHeight(table, laid);
            table.eachRow(0, table.rowCount(), [&](std::size_t, const std::vector<PdfBlock>& row) {
              total += rowHeight(table, row, laid);
            });
            return total + table.trailingSpacePt;
          },
          [](const PdfGrid& grid) {
            const std::size_t rows = gridRows(grid);
            // Gaps lie only between rows: 3 rows of 50 with a gap of 5 need 160. The test for 0
            // also keeps the unsigned rows - 1 from wrapping round.
            return rows == 0 ? 0.0 : rows * grid.cellHeightPt + (rows - 1) * grid.gapYPt;
          },
          [](const PdfPageBreak&) { return 0.0; },
      },
      block.node());
}

// The width a block would take if it were free to choose, up to maxWidthPt. Rules, gaps and tables
// have none and give 0, which rowWidths turns into a flexible share.
double PdfBlockPainter::naturalWidth(const PdfBlock& block, double maxWidthPt) const {
  const double wanted = std::visit(
      Overloaded{
          [&](const PdfText& text) {
            return lineWidth(text.text, scaled(text.style)) + kNaturalSlackPt;
          },
          [](const PdfImage& image) { return image.widthPt; },
          [](const PdfBarcode& code) { return code.widthPt; },
          [&](const PdfRow& row) {
            double total = row.items.empty() ? 0 : row.spacingPt * (row.items.size() - 1);
            for (const PdfRowItem& item : row.items) {
              total += item.widthPt > 0 ? item.widthPt : naturalWidth(item.block, maxWidthPt);
            }
            return total;
          },
          [&](const PdfStack& stack) {
            double widest = 0;
            for (const PdfBlock& child : stack.children) {
              widest = std::max(widest, naturalWidth(child, maxWidthPt));
            }
            return widest;
          },
          [&](const PdfBox& box) {
            if (box.widthPt) return *box.widthPt;
            double widest = 0;
            for (const PdfBlock& child : box.children) {
              widest = std::max(widest, naturalWidth(child, maxWidthPt));
            }
            return widest + box.padding.left + box.padding.right;
          },
          [](const PdfGrid& grid) {
            const int columns = std::max(1, grid.columns);
            return columns * grid.cellWidthPt + (columns - 1) * grid.gapXPt;
          },
          [](const auto&) { return 0.0; },
      },
      block.node());
  return std::min(wanted, maxWidthPt);
}

QPen PdfBlockPainter::penOf(const PdfLineStyle& line) const {
  QPen pen(line.color, px(line.widthPt));
  if (line.dashed && line.widthPt > 0) {
    // Dashes and gaps of 3 points each, whatever the thickness (Qt counts in widths).
    pen.setDashPattern({3.0 / line.widthPt, 3.0 / line.widthPt});
  }
  return pen;
}

void PdfBlockPainter::strokeLine(QPainter& painter, const PdfLineStyle& line, QPointF from,
                                 QPointF to) const {
  QPen pen = penOf(line);
  // Qt's default square cap would run half a line width past each end.
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  painter.drawLine(from, to);
}

// Each child is measured at the width it is painted in, so y moves on by what stackHeight counted.
// The spacing added after the last child has no effect.
void PdfBlockPainter::paintStack(QPainter& painter, const std::vector<PdfBlock>& children,
                                 double spacing, double xPt, double yPt, double widthPt,
                                 const PdfPageNumbers& numbers) const {
  double y = yPt;
  for (const PdfBlock& child : children) {
    const double h = height(child, widthPt);
    paint(painter, child, xPt, y, widthPt, h, numbers);
    y += h + spacing;
  }
}

// Only a row reads heightPt, to place its items within it; the other cases go by their own sizes.
// Coordinates stay in points until px turns them into pixels for a draw call.
void PdfBlockPainter::paint(QPainter& painter, const PdfBlock& block, double xPt, double yPt,
                            double widthPt, double heightPt, const PdfPageNumbers& numbers) const {
  std::visit(
      Overloaded{
          [&](const PdfText& text) {
            layoutOf(withNumbers(text, numbers), scaled(text.style), widthPt)
                .draw(painter, xPt, yPt);
          },
          [](const PdfGap&) {},
          [](const PdfPageBreak&) {},
          [&](const PdfRule& rule) {
            // A line is drawn around its middle, so a 2 point rule at y 100 is centred on 101 and
            // covers 100 to 102.
            const double y = px(yPt + rule.line.widthPt / 2);
            painter.save();
            strokeLine(painter, rule.line, QPointF(px(xPt), y), QPointF(px(xPt + widthPt), y));
            painter.restore();
          },
          [&](const PdfImage& image) {
            const QImage picture = QImage::fromData(image.bytes);
            // Bytes that cannot be read as an image paint nothing, but height still keeps their
            // place free.
            if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) return;
            const double boxWidth = std::min(image.widthPt, widthPt);
            // One factor for both sides keeps the picture's shape: 400 by 200 pixels in 100 by 100
            // points takes the smaller of 0.25 and 0.5 and becomes 100 by 50, at the top of its
            // place.
            const double fit =
                std::min(boxWidth / picture.width(), image.heightPt / picture.height());
            const double w = picture.width() * fit;
            const double h = picture.height() * fit;
            const double left = alignedLeft(image.align, xPt, widthPt, w);
            painter.drawImage(QRectF(px(left), px(yPt), px(w), px(h)), picture);
          },
          [&](const PdfBarcode& code) {
            const double w = std::min(code.widthPt, widthPt);
            const double left = alignedLeft(code.align, xPt, widthPt, w);
            PdfBarcode placed = code;
            placed.align = PdfAlign::left;
            PdfBarcodePainter::paint(painter, placed,
                                     QRectF(px(left), px(yPt), px(w), px(code.heightPt)));
          },
          [&](const PdfRow& row) {
            const std::vector<double> widths = rowWidths(row, widthPt);
            double x = xPt;
            for (std::size_t i = 0; i < row.items.size(); ++i) {
              const double h = height(row.items[i].block, widths[i]);
              double y = yPt;
              // In a row 40 high, an item of 10 moves down by 15 when centred and by 30 at the
              // bottom.
              if (row.crossAlign == PdfCrossAlign::center) y += (heightPt - h) / 2;
              if (row.crossAlign == PdfCrossAlign::bottom) y += heightPt - h;
              paint(painter, row.items[i].block, x, y, widths[i], h, numbers);
              x += widths[i] + row.spacingPt;
            }
          },
          [&](const PdfStack& stack) {
            paintStack(painter, stack.children, stack.spacingPt, xPt, yPt, widthPt, numbers);
          },
          [&](const PdfBox& box) {
            const double w = box.widthPt ? std::min(*box.widthPt, widthPt) : widthPt;
            const double h = height(block, widthPt);
            const double left = alignedLeft(box.align, xPt, widthPt, w);
            const QRectF outline(px(left), px(yPt), px(w), px(h));
            painter.save();
            if (box.fill) painter.fillRect(outline, *box.fill);
            // With a set height the children can be taller than the box, so they are cut at its
            // edge. IntersectClip keeps a clip set further out, such as a grid cell's, in force.
            if (box.heightPt) painter.setClipRect(outline, Qt::IntersectClip);
            paintStack(painter, box.children, 0, left + box.padding.left, yPt + box.padding.top,
                       std::max(0.0, w - box.padding.left - box.padding.right), numbers);
            painter.restore();
            // Drawn after the restore, so the box's own clip does not cut off the outer half of
            // the stroke, and on top of the children.
            if (box.border) {
              painter.save();
              painter.setPen(penOf(*box.border));
              painter.setBrush(Qt::NoBrush);
              if (box.borderSidesOnly) {
                painter.drawLine(outline.topLeft(), outline.bottomLeft());
                painter.drawLine(outline.topRight(), outline.bottomRight());
              } else {
                painter.drawRect(outline);
              }
              painter.restore();
            }
          },
          [&](const PdfTable& table) {
            paintTableRows(painter, table, 0, table.rowCount(), xPt, yPt, widthPt, numbers);
          },
          [&](const PdfGrid& grid) {
            paintGridRows(painter, grid, 0, gridRows(grid), xPt, yPt, numbers);
          },
      },
      block.node());
}

// Needs the table's text factor in force, as paintTableRows sets it, and returns the row's height
// so that the caller can move down.
double PdfBlockPainter::paintRow(QPainter& painter, const PdfTable& table,
                                 const std::vector<PdfBlock>& row,
                                 const std::vector<double>& widths, double xPt, double yPt,
                                 const std::optional<QColor>& fill, const PdfPageNumbers& numbers,
                                 bool ruleAbove) const {
  // Each cell is measured once: its height gives the row's and the box its block is painted in.
  const std::vector<double> heights = cellHeights(table, row, widths);
  const double h = rowHeightOf(table, heights);
  const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
  if (fill) painter.fillRect(QRectF(px(xPt), px(yPt), px(total), px(h)), *fill);
  const bool boxed = table.grid && table.rules == PdfTable::Rules::all;
  const QPen boxPen = boxed ? penOf(*table.grid) : QPen();
  double x = xPt;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    // A row with too few cells still gets the rules of its empty columns.
    if (i < heights.size()) {
      const double inner = std::max(0.0, widths[i] - 2 * table.paddingPt);
      paint(painter, row[i], x + table.paddingPt, yPt + table.paddingPt, inner, heights[i],
            numbers);
    }
    if (table.grid && table.rules == PdfTable::Rules::columns) {
      const double bottom = yPt + h;
      const auto vertical = [&](double at) {
        strokeLine(painter, *table.grid, QPointF(px(at), px(yPt)), QPointF(px(at), px(bottom)));
      };
      // Each column draws its left edge and the last one also the right, so a shared edge is drawn
      // once. Three columns get two lines without sideRules and four with them.
      if (i > 0 || table.sideRules) vertical(x);
      if (i + 1 == widths.size() && table.sideRules) vertical(x + widths[i]);
    } else if (boxed) {
      painter.save();
      painter.setPen(boxPen);
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(QRectF(px(x), px(yPt), px(widths[i]), px(h)));
      painter.restore();
    }
    x += widths[i];
  }
  if (table.grid && ruleAbove) {
    strokeLine(painter, *table.grid, QPointF(px(xPt), px(yPt)), QPointF(px(xPt + total), px(yPt)));
  }
  return h;
}

// Paints the header and then the rows from "from" up to but not including "to", so each part of a
// table split into several calls starts with its heading. Returns the height used.
double PdfBlockPainter::paintTableRows(QPainter& painter, const PdfTable& table, std::size_t from,
                                       std::size_t to, double xPt, double yPt, double widthPt,
                                       const PdfPageNumbers& numbers) const {
  // The fit is made for the whole table and not for the rows painted here, so the columns line up
  // from one part to the next as long as widthPt is the same.
  const TableFit laid = fit(table, widthPt);
  const TextScaleScope scope(textScale_, laid.textScale);
  const std::vector<double>& widths = laid.widths;
  double y = yPt;
  const bool columnRules = table.rules == PdfTable::Rules::columns;
  for (const auto& row : table.header) {
    y += paintRow(painter, table, row, widths, xPt, y, table.headerFill, numbers);
  }
  const std::size_t count = table.rowCount();
  table.eachRow(from, to, [&](std::size_t i, const std::vector<PdfBlock>& row) {
    // rowFills goes by the row's place in the whole table and may be shorter than it; rows past
    // its end have no fill.
    const std::optional<QColor> fill =
        i < table.rowFills.size() ? table.rowFills[i] : std::optional<QColor>();
    // Rules::columns draws no lines between rows, so one is added under the heading in each part
    // and, with closingRow, above the table's last row. When both fall on the same row, one line
    // serves for both.
    const bool underHeading = columnRules && i == from && !table.header.empty();
    const bool closing = columnRules && table.closingRow && i + 1 == count;
    y += paintRow(painter, table, row, widths, xPt, y, fill, numbers, underHeading || closing);
  });
  // The space belongs to the end of the table, so a part that stops earlier leaves it out. The
  // column rules run on through it, or they would stop short of the table's full height.
  if (to >= count && table.trailingSpacePt > 0) {
    if (table.grid && columnRules) {
      double x = xPt;
      for (std::size_t i = 0; i < widths.size(); ++i) {
        const auto vertical = [&](double at) {
          strokeLine(painter, *table.grid, QPointF(px(at), px(y)),
                     QPointF(px(at), px(y + table.trailingSpacePt)));
        };
        if (i > 0 || table.sideRules) vertical(x);
        if (i + 1 == widths.size() && table.sideRules) vertical(x + widths[i]);
        x += widths[i];
      }
    }
    y += table.trailingSpacePt;
  }
  return y - yPt;
}

void PdfBlockPainter::paintGridRows(QPainter& painter, const PdfGrid& grid, std::size_t from,
                                    std::size_t to, double xPt, double yPt,
                                    const PdfPageNumbers& numbers) const {
  const std::size_t columns = static_cast<std::size_t>(std::max(1, grid.columns));
  for (std::size_t row = from; row < to; ++row) {
    // Rows are placed from the start of this part: with "from" at 2 and 3 columns, the first cell
    // painted is index 6 and sits at yPt.
    const double y = yPt + (row - from) * (grid.cellHeightPt + grid.gapYPt);
    for (std::size_t column = 0; column < columns; ++column) {
      const std::size_t index = row * columns + column;
      if (index >= grid.cells.size()) return;
      const double x = xPt + column * (grid.cellWidthPt + grid.gapXPt);
      painter.save();
      // Clipped cell by cell, so content too large for its cell cannot run into the next one.
      painter.setClipRect(QRectF(px(x), px(y), px(grid.cellWidthPt), px(grid.cellHeightPt)),
                          Qt::IntersectClip);
      paint(painter, grid.cells[index], x, y, grid.cellWidthPt, grid.cellHeightPt, numbers);
      painter.restore();
    }
  }
}

}  // namespace morvane
