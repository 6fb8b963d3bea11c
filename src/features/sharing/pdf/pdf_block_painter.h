// Measures and paints one block in a box of a given width, in points, for the document
// layout (pdf_document.cpp). Heights come from the same text layouts that are drawn, so a
// page never holds more than fits. Tables and grids are measured row by row so the layout
// can break them between rows.
#pragma once

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "features/sharing/pdf/pdf_blocks.h"
#include "features/sharing/pdf/pdf_text.h"

namespace morvane {

// What page-number texts print: this page's number over the whole document, and the count.
struct PdfPageNumbers {
  int page = 1;
  int pages = 1;
};

// A table's column widths with those below their minimum widened to it, the room taken from
// the columns above theirs in proportion to what each has to spare. Fixed columns keep
// their width.
std::vector<double> widenToMinimum(std::vector<double> widths, const std::vector<double>& minimum,
                                   const std::vector<bool>& fixed);

class PdfBlockPainter {
 public:
  // scale: device pixels per point of the device.
  PdfBlockPainter(QPaintDevice* device, double scale) : device_(device), scale_(scale) {}

  double height(const PdfBlock& block, double widthPt) const;
  // The width the block wants when given at most maxWidthPt; 0 when it takes what it gets.
  double naturalWidth(const PdfBlock& block, double maxWidthPt) const;

  // How a table is laid out in a width: its column widths and the factor its text sizes
  // are multiplied by (below 1 only for a table that keeps its words whole).
  struct TableFit {
    std::vector<double> widths;
    double textScale = 1;
  };
  TableFit fit(const PdfTable& table, double widthPt) const;
  // Keeps each table's fit, by the table's address, from now on: only for a painter whose
  // blocks stay in place and unchanged while it works (a document's, during its render).
  void keepTableFits() { fits_.emplace(); }
  // The height of each heading row and body row.
  double rowHeight(const PdfTable& table, const std::vector<PdfBlock>& row,
                   const TableFit& fit) const;
  double headerHeight(const PdfTable& table, const TableFit& fit) const;
  // The width of the widest word the block holds: below it a word would break.
  double minimumWidth(const PdfBlock& block) const;

  void paint(QPainter& painter, const PdfBlock& block, double xPt, double yPt, double widthPt,
             double heightPt, const PdfPageNumbers& numbers) const;
  // The heading rows, then body rows [from, to), from (x, y); gives the height painted.
  double paintTableRows(QPainter& painter, const PdfTable& table, std::size_t from, std::size_t to,
                        double xPt, double yPt, double widthPt,
                        const PdfPageNumbers& numbers) const;
  // Grid rows [from, to) from (x, y).
  void paintGridRows(QPainter& painter, const PdfGrid& grid, std::size_t from, std::size_t to,
                     double xPt, double yPt, const PdfPageNumbers& numbers) const;
  static std::size_t gridRows(const PdfGrid& grid);

 private:
  double px(double points) const { return points * scale_; }
  std::vector<double> rowWidths(const PdfRow& row, double widthPt) const;
  double stackHeight(const std::vector<PdfBlock>& children, double spacing, double widthPt) const;
  void paintStack(QPainter& painter, const std::vector<PdfBlock>& children, double spacing,
                  double xPt, double yPt, double widthPt, const PdfPageNumbers& numbers) const;
  PdfTextStyle scaled(const PdfTextStyle& style) const;
  std::vector<double> minimumColumnWidths(const PdfTable& table) const;
  TableFit measureFit(const PdfTable& table, double widthPt) const;
  // The height of each cell of a row, and the row's from them.
  std::vector<double> cellHeights(const PdfTable& table, const std::vector<PdfBlock>& row,
                                  const std::vector<double>& widths) const;
  static double rowHeightOf(const PdfTable& table, const std::vector<double>& heights);
  double rowHeightAtScale(const PdfTable& table, const std::vector<PdfBlock>& row,
                          const std::vector<double>& widths) const;
  double paintRow(QPainter& painter, const PdfTable& table, const std::vector<PdfBlock>& row,
                  const std::vector<double>& widths, double xPt, double yPt,
                  const std::optional<QColor>& fill, const PdfPageNumbers& numbers,
                  bool ruleAbove = false) const;
  QPen penOf(const PdfLineStyle& line) const;
  void strokeLine(QPainter& painter, const PdfLineStyle& line, QPointF from, QPointF to) const;

  // What decides a text's layout: its text, its style, and the width it is laid out in
  // (none for the width of one unwrapped line).
  struct TextKey {
    QString text;
    double sizePt;
    double letterSpacingPt;
    double widthPt;
    int face;
    int align;
    int maxLines;
    bool bold;
    bool wrap;
    bool shrinkToFit;
    QRgb color;
    bool operator==(const TextKey&) const = default;
  };
  struct TextKeyHash {
    std::size_t operator()(const TextKey& key) const;
  };
  static TextKey keyOf(const QString& text, const PdfTextStyle& style, double widthPt);
  double textHeight(const QString& text, const PdfTextStyle& style, double widthPt) const;
  // The text laid out, kept for the next time the same text is measured or drawn in the
  // same style and width; valid until the next call.
  const PdfTextLayout& layoutOf(const QString& text, const PdfTextStyle& style,
                                double widthPt) const;
  double lineWidth(const QString& text, const PdfTextStyle& style) const;

  QPaintDevice* device_;
  double scale_;
  // Texts measured before: a table's cells are measured to place its rows and again to
  // paint them, and its words once per fitting round. Bounded: emptied when full, so a long
  // table costs the memory of the last texts only.
  mutable std::unordered_map<TextKey, double, TextKeyHash> heights_;
  mutable std::unordered_map<TextKey, double, TextKeyHash> lineWidths_;
  // Texts laid out before: a register's rows repeat most of their texts (a type, a status,
  // an amount), each laid out once instead of once a row. Bounded likewise, smaller.
  mutable std::unordered_map<TextKey, std::unique_ptr<PdfTextLayout>, TextKeyHash> layouts_;
  // The text size factor of the table being measured or painted (nested ones multiply).
  mutable double textScale_ = 1;
  mutable std::optional<std::map<std::tuple<const PdfTable*, double, double>, TableFit>> fits_;
};

}  // namespace morvane
