// The column layout of the bill page's table: which columns of the print setup's table
// show on the page for this shop and kind of bill (with the GST columns always before the
// discounts), their widths at the user's text scale, the table's least width, which gaps
// are dividers (around each pair of partner columns), where each column lies across a
// line, how a line too narrow for its columns folds in two, and the footer's totals over the
// filled rows. One value per rendering, shared by the header, the rows and the footer, so
// that all three put a column in the same place.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "domain/printing/print_setup.h"
#include "domain/products/product_settings.h"
#include "domain/tax/tax_calculator.h"
#include "features/bill_page/bill_draft.h"
#include "features/bill_page/row_edits.h"

namespace morvane {

class BillColumns {
 public:
  static constexpr int kGap = 4;
  static constexpr int kEndSlot = 32;
  // What a column's box takes beside its text: its frame, padding and a drop-down's arrow.
  static constexpr int kBoxChrome = 30;
  // Beyond the columns, the least width keeps this much for the table's frame.
  static constexpr int kSlack = 4;

  // textScale is what the user's text scale makes of 1; kept within 1.0 and 2.0.
  BillColumns(std::vector<std::string> keys, double textScale);

  // The print setup's columns that show on the page, in order.
  static std::vector<std::string> shownKeys(const PrintSetup& setup,
                                            const ProductSettings& settings,
                                            const FieldNames& names, bool gstShop,
                                            const std::string& kind);

  const std::vector<std::string>& keys() const { return keys_; }
  double scale() const { return scale_; }
  // Before the scale; "name" counts only towards the least width.
  static int baseWidth(const std::string& key);
  int width(const std::string& key) const;
  // The width of a line that holds every column side by side.
  int minWidth() const;
  // A line narrower than minWidth folds in two: the name with the columns that tell the
  // product apart (the serial number, codes, batch, own fields) on the first, the end slot
  // at its end; the quantity, unit, prices, taxes and amounts on the second, ending where
  // the end slot begins, so that no figure is hidden behind a sideways scroll. The first
  // line keeps the name at least its own width.
  static bool underTheName(const std::string& key);
  // The width a folded line needs; minWidth when the columns do not fold (all on one line).
  int foldedWidth() const;
  bool folds(int lineWidth) const;
  // Below this a line is laid out at this width inside a sideways scroll.
  int leastWidth() const;
  // Keeps the column at least this wide (after the scale): a control in its heading that
  // needs more room than the column's own width, such as the price's with-tax choice.
  void atLeast(const std::string& key, int width) { least_[key] = width; }

  // Where a column lies across a line, from its left edge.
  struct Span {
    int x = 0;
    int width = 0;
    int line = 0;  // 1: on a folded line's second line
    int end() const { return x + width; }
    bool operator==(const Span&) const = default;
  };
  // Each column's span in a line lineWidth wide, in order, a gap before all but the
  // first of each line; "name" takes what the others on its line leave, never less than its
  // width. The end slot's span comes last, right after the first line's last column.
  std::vector<Span> spans(int lineWidth) const;
  // Whether the separator before the column at i is a divider.
  bool edge(int i) const;
  bool startsPair(int a) const;

  struct Totals {
    std::int64_t qtyMilli = 0;  // added as they stand, whatever the units
    std::int64_t discountPaise = 0;
    std::int64_t gstPaise = 0;
    std::int64_t taxablePaise = 0;
    std::int64_t amountPaise = 0;
    bool operator==(const Totals&) const = default;
  };
  // Over the filled rows and their preview lines only, never the charge lines after them.
  static Totals footer(const BillDraft& bill, const std::optional<InvoiceResult>& preview);

  bool operator==(const BillColumns&) const = default;

 private:
  // The columns of one line of a folded line (0 or 1) and the gaps between them, the name's
  // own width counted or not.
  int lineColumnsWidth(int line, bool withName) const;

  std::vector<std::string> keys_;
  double scale_;
  std::map<std::string, int> least_;
};

}  // namespace morvane
