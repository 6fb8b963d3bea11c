// Report costing: how each stock movement becomes a cost move, the book cache, the
// fallbacks of the average and typed purchase costs, and the unit cost of held stock.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data/repositories/queries/queries.h"
#include "data/repositories/reports/report_fixture.h"
#include "domain/ids/deterministic_id.h"

namespace morvane::report_test {
namespace {

// Tests costing in two layers. costMove is fed rows made by this function, where "more" adds or
// replaces columns, and must name the step, cost and line for each movement. The ReportCosting
// tests then store documents and movements and read lots, line costs and averages through
// ReportQueries. Quantities are in thousandths of a unit and costs in paise. A ReportQueries keeps
// the books it has loaded, so a test that changes the data builds a new one to see the change.
ResultRow movement(const std::string& kind, std::int64_t q, ResultRow more = {}) {
  ResultRow row{{"id", std::string("m1")},
                {"item_id", std::string("it")},
                {"q", q},
                {"kind", kind},
                {"source_id", std::string("line")},
                {"occurred_on", std::string("2025-04-01")},
                {"bs", std::int64_t{1000}}};
  for (auto& [key, value] : more) row[key] = value;
  return row;
}

TEST(CostMove, EachKindAndSignGivesItsStepCostAndReturnedLine) {
  // An empty cost means the cost is unknown, which is not the same as 0. returnOf names the line
  // whose goods come back, and stays empty when the movement is not tied to one.
  struct Case {
    std::string kind;
    std::int64_t q;
    ResultRow more;
    CostStep step;
    std::optional<std::int64_t> cost;
    std::optional<std::string> returnOf;
    std::string lotKind;
  };
  // A null column, as the database returns it, in contrast to a column that the row lacks.
  const SqlValue none{};
  // A lot's cost is its share of a line or of a typed pack cost. Purchase: 4000 of 10000 at 100000
  // gives 40000, and a line quantity of 0 gives an unknown cost, not a division by zero. Opening:
  // 3000 x 1001 / 1000 = 3003, and 1000 x 1000 / 3000 = 333. An undone debit note takes its share
  // of the purchase line: 2000 of 10000 at 100000 is 20000. A source line alone does not make a
  // return: the negative credit note and the cancelled one both ignore it.
  const std::vector<Case> cases = {
      {"purchase",
       10000,
       {{"amt", std::int64_t{100000}}, {"lq", std::int64_t{10000}}},
       CostStep::lotIn,
       100000,
       std::nullopt,
       "purchase"},
      // Part of the line moved: its share of the amount.
      {"purchase",
       4000,
       {{"amt", std::int64_t{100000}}, {"lq", std::int64_t{10000}}},
       CostStep::lotIn,
       40000,
       std::nullopt,
       "purchase"},
      {"purchase",
       10000,
       {{"amt", std::int64_t{100000}}, {"lq", std::int64_t{0}}},
       CostStep::lotIn,
       std::nullopt,
       std::nullopt,
       "purchase"},
      {"purchase_cancel", -10000, {}, CostStep::lotUndo, std::nullopt, std::nullopt, "purchase"},
      {"opening",
       3000,
       {{"oc", std::int64_t{1001}}},
       CostStep::lotIn,
       3003,
       std::nullopt,
       "opening"},
      {"opening", 3000, {{"oc", none}}, CostStep::lotIn, std::nullopt, std::nullopt, "opening"},
      {"opening",
       1000,
       {{"oc", std::int64_t{1000}}, {"bs", std::int64_t{3000}}},
       CostStep::lotIn,
       333,
       std::nullopt,
       "opening"},
      {"debit_note",
       -2000,
       {{"src", std::string("pl")}},
       CostStep::lotUndo,
       std::nullopt,
       std::string("pl"),
       "purchase"},
      {"debit_note_cancel",
       2000,
       {{"pamt", std::int64_t{100000}}, {"plq", std::int64_t{10000}}},
       CostStep::lotIn,
       20000,
       std::nullopt,
       "purchase"},
      {"credit_note",
       1000,
       {{"src", std::string("sl")}},
       CostStep::outUndo,
       std::nullopt,
       std::string("sl"),
       "purchase"},
      {"credit_note",
       -1000,
       {{"src", std::string("sl")}},
       CostStep::out,
       std::nullopt,
       std::nullopt,
       "purchase"},
      {"invoice", -1000, {}, CostStep::out, std::nullopt, std::nullopt, "purchase"},
      {"invoice_cancel", 1000, {}, CostStep::outUndo, std::nullopt, std::nullopt, "purchase"},
      {"credit_note_cancel",
       1000,
       {{"src", std::string("sl")}},
       CostStep::outUndo,
       std::nullopt,
       std::nullopt,
       "purchase"},
      {"adjustment", 1000, {}, CostStep::lotIn, std::nullopt, std::nullopt, "adjustment"},
      {"adjustment", -1000, {}, CostStep::out, std::nullopt, std::nullopt, "purchase"},
      {"container_in", 1000, {}, CostStep::lotIn, std::nullopt, std::nullopt, "return"},
  };
  for (const Case& c : cases) {
    const auto move = ReportQueries::costMove(movement(c.kind, c.q, c.more), "first");
    // Stops the test here, since the lines below read through the optional.
    ASSERT_TRUE(move) << c.kind;
    EXPECT_EQ(move->step, c.step) << c.kind << " " << c.q;
    EXPECT_EQ(move->costPaise, c.cost) << c.kind << " " << c.q;
    EXPECT_EQ(move->returnOf, c.returnOf) << c.kind << " " << c.q;
    EXPECT_EQ(move->lotKind, c.lotKind) << c.kind << " " << c.q;
    // The quantity has no sign; the step tells whether goods come in or go out.
    EXPECT_EQ(move->qtyMilli, std::llabs(c.q));
  }
  // A movement of nothing gives no move at all.
  EXPECT_FALSE(ReportQueries::costMove(movement("purchase", 0), "first"));
}

TEST(CostMove, TheFirstFirmSharesTheFirmlessKeyAndAMissingSourceIsTheMovement) {
  // Two fallbacks in one row: the first firm's stock uses the bare item id as its key, and a null
  // source makes the movement's own id the line id.
  const auto first = ReportQueries::costMove(
      movement("invoice", -1, {{"firm_id", std::string("first")}, {"source_id", SqlValue{}}}),
      "first");
  EXPECT_EQ(first->itemKey, "it");
  EXPECT_EQ(first->lineId, "m1");
  const auto other =
      ReportQueries::costMove(movement("invoice", -1, {{"firm_id", std::string("f2")}}), "first");
  // Another firm gets its own key, so its sales cannot draw on lots kept under the bare item id.
  EXPECT_EQ(other->itemKey, "it|f2");
  EXPECT_EQ(other->lineId, "line");
}

class ReportCosting : public ReportTest {
 protected:
  // "typed": 118.00 with GST at 18 % in it; "packed": 10.00 for a pack of three; "nothing"
  // without a price.
  void typedItems() {
    // A rate of 1800 is 18 %, so the typed 11800 holds 11800 x 10000 / 11800 = 10000 without tax.
    db->execute(
        "INSERT INTO tax_rates (id, label, rate_bp, is_active, field_hlcs) VALUES ('gst18', "
        "'GST 18%', 1800, 1, '{}')");
    item("typed", {{"purchase_price_paise", 11800},
                   {"purchase_price_includes_tax", true},
                   {"tax_rate_id", "gst18"}});
    // The price is for the whole pack: 1000 x 1000 / 3000 = 333 a unit.
    item("packed", {{"purchase_price_paise", 1000}, {"base_size_milli", 3000}});
    item("nothing");
  }
  // 10 units bought for 1000.00 without GST, 1180.00 with it.
  void taxedPurchase(const std::string& id, const std::string& itemId, const std::string& date) {
    Payload l = plainLine(id + "-l", itemId, 10000, 10000);
    // Quantity times price stays 100000, so the total with tax is a different figure and a test
    // can tell which of the two was used as the cost.
    l["total_paise"] = 118000;
    document(id, "purchase", date, {l});
  }
};

TEST_F(ReportCosting, APurchaseEntersAtItsTaxableValueOnlyWhenTheBusinessIsGstRegular) {
  item("it");
  taxedPurchase("p1", "it", "2025-04-01");
  const auto lots = ReportQueries(*db).fifoBook("2025-04-30")->lotsOf("it");
  ASSERT_EQ(lots.size(), 1u);
  EXPECT_EQ(lots[0].costPaise, 100000);
  EXPECT_EQ(lots[0].kind, "purchase");

  db->execute("UPDATE business SET gst_mode = 'composition'");
  // The same purchase now enters with its tax. The new ReportQueries matters, as an earlier one
  // could answer from its cache.
  EXPECT_EQ(ReportQueries(*db).fifoBook("2025-04-30")->lotsOf("it").at(0).costPaise, 118000);
}

TEST_F(ReportCosting, TheCacheLoadsEachKeyOnceAndKeepsWhatItFirstSaw) {
  item("it");
  taxedPurchase("p1", "it", "2025-04-01");
  ReportQueries reports(*db);
  const auto book = reports.fifoBook("2025-04-30", std::string("it"));
  // Compares the pointers: the second call has to return the very same book, not an equal one.
  EXPECT_EQ(reports.fifoBook("2025-04-30", std::string("it")), book);
  const auto other = reports.fifoBook("2025-04-30", std::string("other"));
  EXPECT_NE(other, book);
  // The item is part of the cache key but does not narrow the book: the one asked for "other"
  // still holds the lots of "it".
  EXPECT_EQ(other->lotsOf("it"), book->lotsOf("it"));

  taxedPurchase("p2", "it", "2025-04-02");
  // The book was loaded before p2, so this object goes on answering 10000 while a new one sees
  // 20000.
  EXPECT_EQ(reports.fifoBook("2025-04-30", std::string("it"))->stockMilli("it"), 10000);
  EXPECT_EQ(ReportQueries(*db).fifoBook("2025-04-30")->stockMilli("it"), 20000);
  // Only movements up to the date are loaded.
  EXPECT_EQ(reports.fifoBook("2025-04-01")->stockMilli("it"), 10000);
}

TEST_F(ReportCosting, ADebitNoteTakesFromItsOwnPurchaseAndACreditNoteReturnsAtTheSaleCost) {
  item("it");
  document("p1", "purchase", "2025-04-01", {plainLine("p1-l", "it", 10000, 10000)});
  document("p2", "purchase", "2025-04-02", {plainLine("p2-l", "it", 10000, 20000)});
  Payload back = plainLine("d1-l", "it", 5000, 20000);
  // Ties the return to the second purchase. The lots below show five units gone from p2-l,
  // although p1 was the older one.
  back["source_line_id"] = "p2-l";
  document("d1", "debit_note", "2025-04-03", {back}, std::nullopt, {{"source_document_id", "p2"}});
  document("s1", "sale", "2025-04-04", {plainLine("s1-l", "it", 10000, 30000)});
  Payload ret = plainLine("c1-l", "it", 2000, 30000);
  // Ties the return to the sale, so its cost comes from there: 2 of 10 units at 100000 is 20000.
  // The selling price would have given 60000.
  ret["source_line_id"] = "s1-l";
  document("c1", "credit_note", "2025-04-05", {ret}, std::nullopt, {{"source_document_id", "s1"}});

  ReportQueries reports(*db);
  const auto book = reports.fifoBook("2025-04-30");
  // The sale took the first purchase's 10 units at 100.00 each.
  EXPECT_EQ(book->outCost("s1-l"), 100000);
  // The first purchase is sold out and has no lot left. What remains is half of the second one and
  // the returned goods as a lot of their own.
  const auto lots = book->lotsOf("it");
  ASSERT_EQ(lots.size(), 2u);
  EXPECT_EQ(lots[0].lineId, "p2-l");
  EXPECT_EQ(lots[0].qtyMilli, 5000);
  EXPECT_EQ(lots[0].costPaise, 100000);
  EXPECT_EQ(lots[1].kind, "return");
  EXPECT_EQ(lots[1].costPaise, 20000);

  // lineCosts works on rows the caller reads, with these column names. q turns quantity and unit
  // size into thousandths of the base unit, and the added 500 rounds halves up.
  const auto lines = reports.rows(
      "SELECT l.id, l.item_id, l.source_line_id AS src, i.type, ((l.qty_milli * "
      "l.unit_size_milli + 500) / 1000) AS q FROM invoice_lines l JOIN invoices i ON i.id = "
      "l.invoice_id WHERE i.type IN ('sale', 'credit_note')");
  const auto costs = reports.lineCosts(lines, "2025-04-30", *book);
  // The flag is false because the cost comes from the book; it is true where the typed price
  // stands in.
  EXPECT_EQ(costs.at("s1-l"), (LineCost{100000, false}));
  EXPECT_EQ(costs.at("c1-l"), (LineCost{20000, false}));
}

TEST_F(ReportCosting, EachMovementIsPricedByItsItemAndLinesAndOneWithoutItsItemIsLeftOut) {
  item("it", {{"opening_unit_cost_paise", 1001}, {"base_size_milli", 2000}});
  document("p1", "purchase", "2025-04-01", {plainLine("p1-l", "it", 4000, 25000)});
  Payload back = plainLine("d1-l", "it", 1000, 25000);
  // This link serves twice: the debit note takes from p1-l's lot, and the movement that undoes it
  // leads from d1-l to p1-l to find its price. 1000 of 4000 at 100000 is 25000.
  back["source_line_id"] = "p1-l";
  document("d1", "debit_note", "2025-04-02", {back}, std::nullopt, {{"source_document_id", "p1"}});
  // Written straight into the table to get movements that no document here makes, among them one
  // for an item that does not exist.
  const std::string movement =
      "INSERT INTO stock_movements (id, item_id, qty_delta_milli, kind, source_id, occurred_on) "
      "VALUES (?, ?, ?, ?, ?, ?)";
  db->execute(movement, {"m-open", "it", 3000, "opening", SqlValue{}, "2025-03-31"});
  // A debit note undone brings back a quarter of the purchase line at its price.
  db->execute(movement, {"m-undo", "it", 1000, "debit_note_cancel", "d1-l", "2025-04-03"});
  // Its source is a real purchase line, so a price could be found; the missing item alone keeps it
  // out.
  db->execute(movement, {"m-gone", "no-such-item", 5000, "purchase", "p1-l", "2025-04-01"});

  const auto book = ReportQueries(*db).fifoBook("2025-04-30");
  std::vector<std::pair<std::string, std::optional<std::int64_t>>> lots;
  for (const CostLot& lot : book->lotsOf("it")) lots.emplace_back(lot.kind, lot.costPaise);
  // Opening: (3000 x 1001 + 1000) / 2000; the purchase's 4 units less the one sent back.
  const std::vector<std::pair<std::string, std::optional<std::int64_t>>> expected{
      {"opening", 1502}, {"purchase", 75000}, {"purchase", 25000}};
  EXPECT_EQ(lots, expected);
  // Asking for an item the book does not know gives no lots and a stock of 0, not an error.
  EXPECT_TRUE(book->lotsOf("no-such-item").empty());
  EXPECT_EQ(book->stockMilli("no-such-item"), 0);
}

TEST_F(ReportCosting, TheFirstFirmAndFirmlessStockShareLotsButASecondFirmDoesNot) {
  item("it");
  document("p1", "purchase", "2025-04-01", {plainLine("p1-l", "it", 10000, 10000)});
  // The first firm's id is derived from the business id. The purchase names no firm, yet this sale
  // must find its lot: one unit at 10000.
  document("s1", "sale", "2025-04-02", {plainLine("s1-l", "it", 1000, 30000)}, std::nullopt,
           {{"firm_id", DeterministicId::firm("biz")}});
  // The second firm never bought the item, so this sale has no lot to take from and its cost is
  // unknown.
  document("s2", "sale", "2025-04-02", {plainLine("s2-l", "it", 1000, 30000)}, std::nullopt,
           {{"firm_id", "f2"}});
  db->execute(
      "INSERT INTO stock_movements (id, item_id, qty_delta_milli, kind, occurred_on) VALUES "
      "('t1', 'it', -4000, 'transfer_out', '2025-04-02'), "
      "('t2', 'it', -1000, 'Transfer_out', '2025-04-03'), "
      "('t3', 'it', 1000, 'TRANSFERS', '2025-04-03')");
  const auto book = ReportQueries(*db).fifoBook("2025-04-30");
  EXPECT_EQ(book->outCost("s1-l"), 10000);
  EXPECT_EQ(book->outCost("s2-l"), std::nullopt);
  // No transfer is costed, whatever the case of its kind: 10 in, 2 sold (one of them short
  // in the second firm), and the purchase's lot is the only one.
  EXPECT_EQ(book->stockMilli("it"), 8000);
  const auto lots = book->lotsOf("it");
  ASSERT_EQ(lots.size(), 1u);
  EXPECT_EQ(lots[0].kind, "purchase");
  // One less than the 10 bought, and one more than the stock of 8000: the second firm's sale
  // lowers the stock total but takes nothing from this lot.
  EXPECT_EQ(lots[0].qtyMilli, 9000);
}

TEST_F(ReportCosting, TypedPriceWithTaxInARegularBusinessIsTakenOutBeforeOneRounding) {
  typedItems();
  document("s1", "sale", "2025-04-02",
           {plainLine("s1-l", "typed", 2000, 30000), plainLine("s1-n", "nothing", 1000, 100)});
  ReportQueries reports(*db);
  // "nothing" is left out of the map, not listed at 0.
  EXPECT_EQ(reports.typedCost(),
            (std::map<std::string, std::int64_t>{{"typed", 10000}, {"packed", 333}}));
  const auto lines = reports.rows(
      "SELECT l.id, l.item_id, l.source_line_id AS src, i.type, ((l.qty_milli * "
      "l.unit_size_milli + 500) / 1000) AS q FROM invoice_lines l JOIN invoices i ON i.id = "
      "l.invoice_id");
  const auto costs = reports.lineCosts(lines, "2025-04-30", *reports.fifoBook("2025-04-30"));
  // No purchase exists, so the typed price stands in: 2 units at 10000, with the flag set. The
  // line with no typed price either has an unknown cost and the flag unset.
  EXPECT_EQ(costs.at("s1-l"), (LineCost{20000, true}));
  EXPECT_EQ(costs.at("s1-n"), (LineCost{std::nullopt, false}));

  db->execute("UPDATE business SET gst_mode = 'none'");
  // Outside a GST-regular business the price counts as typed, with its tax.
  EXPECT_EQ(ReportQueries(*db).typedCost().at("typed"), 11800);
}

TEST_F(ReportCosting, ADatedBookGivesTheTypedPricesTheFallbackCostsRead) {
  typedItems();
  // A price of 0 is a border case: the two ways of reading have to treat it alike, whichever way
  // that is.
  item("free", {{"purchase_price_paise", 0}});
  // A price below zero prices no opening stock, but the fallback takes it as typed.
  db->execute(
      "INSERT INTO items (id, name, unit, purchase_price_paise, field_hlcs) VALUES ('below', "
      "'Below', 'pcs', -100, '{}')");
  // The book keeps typed prices in a list indexed by its own item numbers, with gaps for items
  // without one. Turning the numbers back into ids gives a map that can be compared with
  // typedCost.
  const auto typedOf = [](const ReportQueries::DatedBook& book) {
    std::map<std::string, std::int64_t> out;
    for (std::uint32_t item = 0; item < book.typedUnit.size(); ++item) {
      if (book.typedUnit[item]) out.emplace(book.itemIds.text(item), *book.typedUnit[item]);
    }
    return out;
  };
  // Both modes are needed, because tax is taken out of a typed price in one and not in the other.
  for (const char* mode : {"regular", "none"}) {
    SCOPED_TRACE(mode);
    db->execute("UPDATE business SET gst_mode = ?", {std::string(mode)});
    const ReportQueries reports(*db);
    const auto book = reports.loadDatedBook("2025-04-30");
    EXPECT_EQ(book.gstMode, mode);
    EXPECT_EQ(typedOf(book), reports.typedCost());
    // One item without a price and one with, so that a book of a few items must also agree with
    // the direct read on a gap.
    const std::vector<std::string> some{"nothing", "typed"};
    EXPECT_EQ(typedOf(reports.loadItemsBook("2025-04-30", some)), reports.typedCost(some));
  }
  // The loop leaves the mode at "none". A fixed figure here shows that the mode really reached the
  // prices, which comparing the two reads alone would not.
  EXPECT_EQ(ReportQueries(*db).typedCost().at("typed"), 11800);
}

TEST_F(ReportCosting, AverageCostWithTheOpeningStockOfTheBooksPassIsTheSameAsItsOwnRead) {
  item("it", {{"opening_unit_cost_paise", 1001}, {"base_size_milli", 3000}});
  item("only-open", {{"opening_unit_cost_paise", 2500}});
  item("odd", {{"opening_unit_cost_paise", 1001}, {"base_size_milli", 3000}});
  item("no-cost");
  // Bought and sent back in full: no quantity is left to divide by, so it has no average.
  item("returned");
  document("p1", "purchase", "2025-04-01", {plainLine("p1-l", "it", 4000, 25000)});
  Payload back = plainLine("d1-l", "it", 1000, 25000);
  back["source_line_id"] = "p1-l";
  document("d1", "debit_note", "2025-04-02", {back}, std::nullopt, {{"source_document_id", "p1"}});
  document("p2", "purchase", "2025-04-01", {plainLine("p2-l", "returned", 2000, 1000)});
  Payload all = plainLine("d2-l", "returned", 2000, 1000);
  all["source_line_id"] = "p2-l";
  document("d2", "debit_note", "2025-04-02", {all}, std::nullopt, {{"source_document_id", "p2"}});
  const std::string movement =
      "INSERT INTO stock_movements (id, item_id, qty_delta_milli, kind, occurred_on) VALUES "
      "(?, ?, ?, ?, ?)";
  // Openings before, on and after the dates; one whose rounding of a half counts, one taken
  // out, one of an item without an opening cost.
  db->execute(movement, {"o1", "it", 3000, "opening", "2025-03-31"});
  db->execute(movement, {"o2", "it", 1000, "opening", "2025-04-05"});
  // Falls out of both quantity and cost: the average of "it" divides by 7 units, 3 bought net plus
  // openings of 3 and 1, with this half unit not taken off.
  db->execute(movement, {"o3", "it", -500, "opening", "2025-04-06"});
  db->execute(movement, {"o4", "only-open", 2000, "opening", "2025-04-01"});
  db->execute(movement, {"o5", "no-cost", 1000, "opening", "2025-04-01"});
  // Later than the other openings, so it counts for the last date in the loop alone.
  db->execute(movement, {"o6", "only-open", 1000, "opening", "2025-05-10"});
  db->execute(movement, {"o7", "odd", 1000, "opening", "2025-04-01"});
  ReportQueries reports(*db);
  // The dates fall before the purchases, on the day of one opening or another, and after the last,
  // so a cut-off wrong by a day shows up.
  for (const char* date : {"2025-03-31", "2025-04-01", "2025-04-05", "2025-04-30", "2025-05-31"}) {
    SCOPED_TRACE(date);
    // The average has two routes, one using the opening stock already gathered with the book and
    // one reading it anew, and they must not drift apart.
    EXPECT_EQ(reports.averageCost(date, *reports.datedBook(date)), reports.averageCost(date));
    // A book of some items gives those items' costs of the whole book, read by their lines.
    std::map<std::string, std::int64_t> some = reports.averageCost(date);
    // Drops the other items from the full result, so the book of two items is measured against the
    // same figures.
    std::erase_if(some, [](const auto& cost) { return cost.first != "it" && cost.first != "odd"; });
    EXPECT_EQ(reports.averageCost(date, reports.loadItemsBook(date, {"it", "odd"})), some);
  }
  // (75000 of purchases less the return + 1001 + 334 of openings) / 7 units; 1000 x 1001 /
  // 3000 = 333.67 rounded once per movement.
  const auto average = reports.averageCost("2025-04-30", *reports.datedBook("2025-04-30"));
  EXPECT_EQ(average, (std::map<std::string, std::int64_t>{
                         {"it", 10905}, {"odd", 334}, {"only-open", 2500}}));
}

TEST_F(ReportCosting, AverageCostTakesPurchaseReturnsOffAndLeavesSalesOut) {
  item("it");
  document("p1", "purchase", "2025-04-01", {plainLine("p1-l", "it", 10000, 10000)});
  document("p2", "purchase", "2025-04-02", {plainLine("p2-l", "it", 10000, 30000)});
  Payload back = plainLine("d1-l", "it", 5000, 30000);
  back["source_line_id"] = "p2-l";
  document("d1", "debit_note", "2025-04-03", {back}, std::nullopt, {{"source_document_id", "p2"}});
  // Priced far from the purchases, so the average would move visibly if sales were counted.
  document("s1", "sale", "2025-04-04", {plainLine("s1-l", "it", 3000, 99900)});
  ReportQueries reports(*db);
  // (100000 + 300000 - 150000) / 15 units = 16666.67
  EXPECT_EQ(reports.averageCost("2025-04-30").at("it"), 16667);
  // On that day the first purchase stands alone. A day earlier there is nothing to average, and
  // the map is empty.
  EXPECT_EQ(reports.averageCost("2025-04-01").at("it"), 10000);
  EXPECT_TRUE(reports.averageCost("2025-03-31").empty());
}

TEST_F(ReportCosting, HeldStockUnitCostIsUnknownWithAnUnpricedLotAndTheLastCostWhenNoneIsLeft) {
  item("held");
  item("unpriced");
  item("soldOut");
  document("p1", "purchase", "2025-04-01",
           {plainLine("p1-a", "held", 4000, 2500), plainLine("p1-b", "unpriced", 1000, 5000),
            plainLine("p1-c", "soldOut", 2000, 7000)});
  document("s1", "sale", "2025-04-02", {plainLine("s1-c", "soldOut", 2000, 9000)});
  // container_in brings a lot without a cost, so "unpriced" holds one unit at 5000 and one of
  // unknown cost.
  db->execute(
      "INSERT INTO stock_movements (id, item_id, qty_delta_milli, kind, occurred_on) VALUES "
      "('a1', 'unpriced', 1000, 'container_in', '2025-03-01')");
  ReportQueries reports(*db);
  const auto costs = reports.stockUnitCost("2025-04-30");
  // "unpriced" is missing altogether, as part of its stock has no known cost; "soldOut" has no lot
  // left and keeps the 7000 of its last one.
  EXPECT_EQ(costs, (std::map<std::string, std::int64_t>{{"held", 2500}, {"soldOut", 7000}}));
  const auto book = reports.fifoBook("2025-04-30");
  for (const char* id : {"held", "unpriced", "soldOut"}) {
    const auto found = costs.find(id);
    // The single-item function must agree with the map, so an item missing there has to give an
    // empty result here.
    EXPECT_EQ(ReportQueries::stockLotsUnitCost(*book, id),
              found == costs.end() ? std::nullopt : std::optional(found->second))
        << id;
  }
}

TEST_F(ReportCosting, LiveUnitCostsPreferTheNextFifoCostThenTheAverageThenTheTypedPrice) {
  item("fifo", {{"purchase_price_paise", 99}});
  item("typed", {{"purchase_price_paise", 4200}});
  item("nothing");
  document("p1", "purchase", "2025-04-01", {plainLine("p1-a", "fifo", 1000, 1500)});
  document("p2", "purchase", "2025-04-02", {plainLine("p2-a", "fifo", 1000, 2500)});
  const Queries queries(*db);
  const auto costs = queries.averageCosts().now();
  // "fifo" costs 1500, the oldest lot still held, not the average of 2000 and not its typed 99.
  // "typed" was never bought and falls back to its price; "nothing" has neither and is left out.
  EXPECT_EQ(costs, (std::map<std::string, std::int64_t>{{"fifo", 1500}, {"typed", 4200}}));
  // Lists the tables the figures rest on. A change in what the costs read has to be matched here.
  EXPECT_EQ(queries.averageCosts().tables(),
            (std::set<std::string>{"invoices", "invoice_lines", "business", "items", "tax_rates",
                                   "stock_movements"}));
}

}  // namespace
}  // namespace morvane::report_test
