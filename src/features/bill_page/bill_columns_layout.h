// BillColumnsLayout: the layout of one line of the bill table (the header, a row, the
// footer). It puts each cell exactly over its column's span as BillColumns gives it for
// the line's width, so that a heading and the boxes under it always share one x-range
// whatever the cells ask for. A cell may cover several adjacent columns and the gaps
// between them (a pair's heading); dividers sit in the gaps before their columns; the end
// slot follows the last column. A line narrower than its columns' width folds in two, as
// BillColumns folds it, each line as tall as its tallest cell. Made over a run of columns instead
// of the whole line, it lays out the inside of a cell that covers that run, its first column at the
// left edge. Every cell takes the line's height, that of its tallest cell.
#pragma once

#include <QLayout>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "features/bill_page/bill_columns.h"

namespace morvane {

class BillColumnsLayout : public QLayout {
 public:
  // The whole line: every column, then the end slot.
  explicit BillColumnsLayout(BillColumns cols, QWidget* parent = nullptr);
  // The columns first to first + count - 1 only.
  BillColumnsLayout(BillColumns cols, int first, int count, QWidget* parent = nullptr);
  ~BillColumnsLayout() override;

  // The cell over the column at `column` and the span - 1 columns after it.
  void addCell(QWidget* cell, int column, int span = 1);
  // A divider in the gap before the column at `column`.
  void addDivider(QWidget* divider, int column);
  void addEndSlot(QWidget* slot);
  // A whole line laid out again over other columns, as columnsLine lays it out: the cells
  // given stand over their new columns, the dividers are made again and the end slot
  // stays. The cells of the old columns are only taken out, so a cell given again keeps
  // its widget and the focus in it; the owner deletes those it does not give again.
  void setColumns(BillColumns cols, const std::map<std::string, QWidget*>& cells,
                  const std::map<std::string, int>& spans = {});
  // The x-range the layout gives the column at `column` in a line `width` wide.
  BillColumns::Span spanOf(int column, int width) const;

  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override;
  Qt::Orientations expandingDirections() const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;
  void setGeometry(const QRect& rect) override;

 private:
  enum class Place { cell, divider, end, unplaced };
  struct Entry {
    QLayoutItem* item;
    Place place;
    int column;
    int span;
  };
  // The spans of the layout's columns (and of the end slot, for a whole line), from the
  // layout's left edge.
  std::vector<BillColumns::Span> spansAt(int width) const;
  BillColumns::Span rangeOf(const Entry& entry, const std::vector<BillColumns::Span>& spans) const;
  int leastWidth() const;
  // The height of each line of a line `width` wide (the second 0 when it does not fold).
  std::array<int, 2> lineHeights(int width, bool least) const;
  int heightAt(int width, bool least) const;
  // Each key's cell over its column or over the columns `spans` gives it, and the dividers.
  void placeCells(const std::map<std::string, QWidget*>& cells,
                  const std::map<std::string, int>& spans);

  BillColumns cols_;
  int first_ = 0;
  int count_ = 0;
  bool whole_ = true;
  std::vector<Entry> entries_;
};

// One line of the table over the given cells by key: each shown key's cell over its
// column, or over the columns that `spans` gives it (then the columns it covers have no
// cell of their own), a divider before each column that BillColumns::edge names (none
// inside a covering cell) and the end slot holding endSlot (or nothing). Install it on
// the line's widget or add it to its layout.
BillColumnsLayout* columnsLine(const BillColumns& cols,
                               const std::map<std::string, QWidget*>& cells, QWidget* endSlot,
                               const std::map<std::string, int>& spans = {});

}  // namespace morvane
