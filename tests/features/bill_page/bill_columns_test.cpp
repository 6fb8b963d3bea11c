// Which columns the bill page's table shows and in which order, their widths at a text
// scale, the dividers around pairs, and the footer's totals.
#include "features/bill_page/bill_columns.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using Keys = std::vector<std::string>;

// Every key comes out switched on, in the order given, so a position in keys is the same position
// in setup.columns. A test that needs a column off switches it off there afterwards.
PrintSetup saved(const Keys& keys) {
  PrintSetup setup;
  std::vector<TableColumn> columns;
  for (const auto& key : keys) columns.push_back(TableColumn{key, true, std::nullopt});
  setup.columns = columns;
  return setup;
}

// The product settings stay at their defaults and the third argument stays empty, so a difference
// between two results comes from the saved columns, the GST flag or the kind of bill.
Keys shown(const PrintSetup& setup, bool gstShop, const std::string& kind = "sale") {
  return BillColumns::shownKeys(setup, ProductSettings(), {}, gstShop, kind);
}

TEST(BillColumns, WithoutASavedListTheEverydayColumnsShowInOrder) {
  EXPECT_EQ(shown(PrintSetup(), true),
            (Keys{"sno", "name", "hsn", "qty", "unit", "price", "gst_pct", "gst_amt",
                  "discount_pct", "discount", "amount"}));
  EXPECT_EQ(shown(PrintSetup(), false),
            (Keys{"sno", "name", "qty", "unit", "price", "discount_pct", "discount", "amount"}))
      << "no HSN and no GST columns on an unregistered shop's sale";
  // An unregistered shop still sees the GST rate on what it buys, while HSN stays hidden. The kind
  // therefore has to be looked at as well as the GST flag: the same shop's sale above has neither
  // column.
  for (const char* kind : {"purchase", "purchase_order"}) {
    const auto keys = shown(PrintSetup(), false, kind);
    EXPECT_NE(std::find(keys.begin(), keys.end(), "gst_pct"), keys.end()) << kind;
    EXPECT_EQ(std::find(keys.begin(), keys.end(), "hsn"), keys.end()) << kind;
  }
}

TEST(BillColumns, GstColumnsMoveBeforeTheDiscountsAndOffColumnsStayOut) {
  // The saved list has the discounts ahead of the GST pair. The result moves gst_pct and gst_amt
  // in front of discount_pct and puts the missing hsn right after the name; the other keys keep
  // their saved order.
  EXPECT_EQ(shown(saved({"sno", "name", "qty", "unit", "price", "discount_pct", "discount",
                         "gst_pct", "gst_amt", "amount"}),
                  true),
            (Keys{"sno", "name", "hsn", "qty", "unit", "price", "gst_pct", "gst_amt",
                  "discount_pct", "discount", "amount"}))
      << "HSN is locked in a GST shop, though the saved list left it out";
  // Here both GST columns already stand before the discount, with the amount ahead of the rate.
  // That order inside the pair must survive too, so the move may not rebuild the pair in a fixed
  // order.
  const Keys first{"name", "hsn",   "gst_amt",  "gst_pct", "qty",
                   "unit", "price", "discount", "amount"};
  const auto kept = shown(saved(first), true);
  // Just the first nine keys are compared, as many as were saved. Keys missing from the saved
  // list, such as sno and discount_pct, may follow them without failing this check.
  EXPECT_EQ(Keys(kept.begin(), kept.begin() + 9), first) << "already first: unchanged";

  auto setup = saved({"sno", "name", "qty", "unit", "price", "amount", "mrp", "code"});
  // Positions 0 and 1 are sno and name. Both are switched off in the same way, yet only sno may
  // disappear.
  setup.columns->at(0).on = false;
  setup.columns->at(1).on = false;
  const auto keys = shown(setup, false);
  EXPECT_EQ(std::find(keys.begin(), keys.end(), "sno"), keys.end()) << "off";
  EXPECT_NE(std::find(keys.begin(), keys.end(), "name"), keys.end()) << "the name always shows";
  EXPECT_EQ(std::find(keys.begin(), keys.end(), "mrp"), keys.end()) << "MRP is not recorded";
  EXPECT_NE(std::find(keys.begin(), keys.end(), "code"), keys.end());
}

TEST(BillColumns, SpansPutTheColumnsInOrderWithTheNameTakingWhatIsLeft) {
  // At 600 the name gets 600 - 24 - 4 - 4 - 68 - 32 = 468. The gap is 4 pixels between columns,
  // and the end slot follows the last column without one.
  const BillColumns cols({"sno", "name", "qty"}, 1.0);
  using Span = BillColumns::Span;
  // sno 24, a gap, the name, a gap, qty 68, then the 32-pixel end slot.
  EXPECT_EQ(cols.spans(600), (std::vector<Span>{{0, 24}, {28, 468}, {500, 68}, {568, 32}}));
  // The least width here is 24 + 100 + 68 + 3 * 4 + 32 + 4 = 240. The name ends up with 108, its
  // own 100 and the 8 pixels that the two gaps and the other boxes leave over.
  EXPECT_EQ(cols.spans(cols.minWidth()),
            (std::vector<Span>{{0, 24}, {28, 108}, {140, 68}, {208, 32}}))
      << "the least line gives the name its own width and what the frame keeps";
  EXPECT_EQ(cols.spans(200), (std::vector<Span>{{0, 24}, {28, 140}, {100, 68, 1}, {168, 32}}))
      << "narrower, the quantity goes under the name";
  // The keys are given with qty first, so the front span is the quantity's: 30 fixed pixels and 38
  // * 1.5 = 57 make 87. The last span has to end exactly at the line's width at this scale too.
  const BillColumns scaled({"qty", "name"}, 1.5);
  EXPECT_EQ(scaled.spans(500).front(), (Span{0, 87}));
  EXPECT_EQ(scaled.spans(500).back().end(), 500);
}

// Narrower than its columns side by side, a line folds: the name with the columns that
// tell the product apart on the first line, the figures on the second, ending where the
// first line's end slot begins.
TEST(BillColumns, ANarrowLineFoldsItsFiguresUnderTheName) {
  using Span = BillColumns::Span;
  const BillColumns cols({"sno", "name", "hsn", "qty", "unit", "price", "gst_pct", "gst_amt",
                          "discount_pct", "discount", "amount"},
                         1.0);
  // The eleven columns take 844 pixels, then come 11 * 4 for gaps and 32 + 4 for the end: 924. The
  // fold starts one pixel below that, so the least width itself still fits on one line.
  EXPECT_EQ(cols.minWidth(), 924);
  // The sum holds the second line's eight figures from qty to amount, with the seven gaps between
  // them and the 36 pixels at the end, 712 in all. sno, name and hsn are left out because they
  // stay on the first line.
  EXPECT_EQ(cols.foldedWidth(), 68 + 72 + 108 + 76 + 72 + 68 + 92 + 92 + 7 * 4 + 32 + 4);
  EXPECT_EQ(cols.leastWidth(), cols.foldedWidth());
  EXPECT_FALSE(cols.folds(924));
  EXPECT_TRUE(cols.folds(923));
  for (const int width : {cols.minWidth(), 2000}) {
    const auto wide = cols.spans(width);
    EXPECT_TRUE(std::all_of(wide.begin(), wide.end(), [](const Span& s) { return s.line == 0; }));
  }

  // At 766 the end slot starts at 734. The name is 630 wide and ends at 658, and after a gap hsn
  // fills 662 to 734.
  const auto spans = cols.spans(766);
  EXPECT_EQ((std::vector<Span>(spans.begin(), spans.begin() + 3)),
            (std::vector<Span>{{0, 24, 0}, {28, 766 - 28 - 4 - 72 - 32, 0}, {662, 72, 0}}));
  EXPECT_EQ(spans.back(), (Span{734, 32, 0})) << "the end slot ends the first line";
  // The figures need 712 - 36 = 676 pixels and must end at 734, so qty begins at 58. Any spare
  // room on the second line is left in front of the figures.
  EXPECT_EQ(spans[3], (Span{734 - (cols.foldedWidth() - 36), 68, 1})) << "qty begins the second";
  EXPECT_EQ(spans[10], (Span{734 - 92, 92, 1})) << "the amount ends it under the end slot's edge";
  // Spans 3 to 10 are the figures in key order. The loop stops before span 11, the end slot, which
  // belongs to the first line and would break the chain of gaps.
  for (std::size_t i = 4; i < 11; ++i) EXPECT_EQ(spans[i].x, spans[i - 1].end() + 4) << i;

  const BillColumns figures({"qty", "price", "amount"}, 1.0);
  EXPECT_EQ(figures.foldedWidth(), figures.minWidth()) << "a line of figures alone never folds";
  EXPECT_FALSE(figures.folds(100));
  const BillColumns names({"sno", "name", "code"}, 1.0);
  EXPECT_FALSE(names.folds(100)) << "nor one without figures";
}

// What a column's box holds grows with the text, not its frame and padding (30 pixels).
TEST(BillColumns, WidthsFollowTheTextScaleUpToTwice) {
  const Keys keys{"sno", "name", "qty", "discount_pct", "discount", "gst_pct", "gst_amt"};
  // Scales outside 1 to 2 are brought into that range. For qty, 38 of the 68 pixels grow: 1.5 adds
  // 19, and 3.0 counts as 2.0 and adds 38.
  const BillColumns plain(keys, 1.0), larger(keys, 1.5), huge(keys, 3.0);
  EXPECT_EQ(plain.width("qty"), 68);
  EXPECT_EQ(larger.width("qty"), 68 + 19);
  EXPECT_EQ(huge.width("qty"), 68 + 38);
  EXPECT_EQ(huge.scale(), 2.0);
  EXPECT_EQ(plain.minWidth(), 24 + 100 + 68 + 68 + 92 + 76 + 72 + 7 * 4 + 32 + 4);
  EXPECT_EQ(BillColumns(keys, 0.5).width("qty"), 68) << "never below the plain width";

  std::vector<bool> edges;
  // True is expected at index 3, before discount_pct, and at index 5, before gst_pct. The second
  // column of each pair, at 4 and 6, has no divider in front of it.
  for (int i = 0; i < static_cast<int>(keys.size()); ++i) edges.push_back(plain.edge(i));
  EXPECT_EQ(edges, (std::vector<bool>{false, false, false, true, false, true, false}))
      << "dividers before and between the pairs, a plain gap inside each";
  // With the pair the other way round, the divider still goes before whichever of the two comes
  // first.
  EXPECT_TRUE(BillColumns({"qty", "discount", "discount_pct"}, 1).edge(1));
}

TEST(BillColumns, TheFooterAddsTheFilledRowsButNotTheChargeLines) {
  BillDraft bill(false, "sale", 1);
  auto rice = std::make_shared<BillRow>();
  rice->text = "Rice";
  rice->unit = "kg";
  rice->qtyMilli = 2000;
  rice->pricePaise = 5000;
  rice->discount = LineDiscount{false, 500};
  auto soap = std::make_shared<BillRow>();
  soap->text = "Soap";
  soap->qtyMilli = 3000;
  soap->pricePaise = 1000;
  // The third row is empty, as on an open bill. It must not count as a filled row, or the footer
  // would match it with the third result below.
  bill.rows = {rice, soap, std::make_shared<BillRow>()};

  InvoiceResult preview;
  // Results belong to the filled rows by position: the first to rice, the second to soap. The
  // third has no row of its own, and adding it would make the amount 18000 instead of 13000.
  preview.lines = {LineResult{8475, 1800, 763, 762, 0, 10000}, LineResult{3000, 0, 0, 0, 0, 3000},
                   LineResult{5000, 0, 0, 0, 0, 5000}};
  const auto totals = BillColumns::footer(bill, preview);
  EXPECT_EQ(totals.qtyMilli, 5000) << "2 kg and 3 pcs";
  EXPECT_EQ(totals.discountPaise, 500);
  // Only rice is taxed. Its two halves differ by one paisa, 763 + 762 = 1525, so the footer has to
  // add both and not double one of them.
  EXPECT_EQ(totals.gstPaise, 1525);
  EXPECT_EQ(totals.taxablePaise, 11475);
  EXPECT_EQ(totals.amountPaise, 13000) << "the shipping line is left out";
  // Without a preview there are no results to add, so the amount is 0 even though the rows are
  // filled.
  EXPECT_EQ(BillColumns::footer(bill, std::nullopt).amountPaise, 0);
}

}  // namespace
}  // namespace morvane
