// The profit, bill profit, position, stock, lots and day-book reports over a small
// business written through the operation log.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/repositories/queries/query_errors.h"
#include "data/repositories/reports/report_fixture.h"

namespace morvane::report_test {
namespace {

// The helpers write to the database on two paths. stocked() goes through document(), which also
// gives a bill number, a lot and journal lines, while ledger() inserts one bare entry that no
// document stands behind. Quantities are in thousandths and prices in paise, so a line of 4000 at
// 25000 is 4 units at 250.00 and sells for 100000.
class CostingReports : public ReportTest {
 protected:
  // The end of this period also serves as the costing date in most tests: the cost book is read up
  // to 30 April, and a movement dated in May is not in it.
  const DateRange april{"2025-04-01", "2025-04-30"};

  // Writes one side of a journal only, so nothing here has to balance. The id doubles as the
  // source id, and as the journal id unless one is given; two calls given the same journal become
  // one journal, which the day-book tests rely on. No party or money account is set, so tests that
  // need one insert their own entries.
  void ledger(const std::string& id, const std::string& account, std::int64_t debit,
              std::int64_t credit, const std::string& date = "2025-04-15",
              const std::string& journal = "") {
    db->execute(
        "INSERT INTO ledger_entries (id, journal_id, source_type, source_id, account, entry_date, "
        "debit_paise, credit_paise) VALUES (?, ?, 'manual', ?, ?, ?, ?, ?)",
        {id, journal.empty() ? id : journal, id, account, date, debit, credit});
  }
  // 10 units bought at 100.00 each on the first of April.
  void stocked(const std::string& itemId) {
    item(itemId);
    // The lot is worth 10 x 10000 = 100000 paise. The purchase has no party, and it takes a number
    // from the same run as the sales, so the numbers a test expects depend on how many items were
    // stocked before.
    document("p-" + itemId, "purchase", "2025-04-01",
             {plainLine("p-" + itemId + "-l", itemId, 10000, 10000)});
  }
};

// The sale is 4 units at 250.00 costing 100.00 each, and one unit comes back in May. The bill's
// own profit follows the bill, so it drops to 3 units: 75000 sales, 30000 cost, margin 45000 /
// 75000 = 6000 basis points. The period's profit follows the dates, so April keeps all 4 units and
// May takes the return.
TEST_F(CostingReports, ALaterCreditNoteCountsInTheBillProfitsButNotInThePeriodProfit) {
  party("c1", "Ravi");
  stocked("it");
  document("s1", "sale", "2025-04-10", {plainLine("s1-l", "it", 4000, 25000)}, "c1");
  Payload back = plainLine("c1-l", "it", 1000, 25000);
  // Ties the returned unit to the line it was sold on; the document link given below ties the note
  // to the bill.
  back["source_line_id"] = "s1-l";
  document("cn", "credit_note", "2025-05-05", {back}, "c1", {{"source_document_id", "s1"}});

  ReportQueries reports(*db);
  const auto bills = reports.billProfits(april.to, april);
  ASSERT_EQ(bills.size(), 1u);
  EXPECT_EQ(bills[0].billId, "s1");
  EXPECT_EQ(bills[0].number, "INV-0002");  // the purchase took the first number
  EXPECT_EQ(bills[0].party, "Ravi");
  EXPECT_EQ(bills[0].salesPaise, 75000);
  EXPECT_EQ(bills[0].costPaise, 30000);
  EXPECT_EQ(bills[0].marginBp(), 6000);
  // Asked by bill id instead of by period, and with a costing date after the return, the report
  // gives the same row. By then the return is in the book at 100.00, the same as the average used
  // before.
  EXPECT_EQ(reports.billProfits("2025-05-31", std::nullopt, std::string("s1")), bills);

  const ProfitReport profit = reports.profit(april);
  EXPECT_EQ(profit.netSalesPaise, 100000);
  EXPECT_EQ(profit.costOfGoodsPaise, 40000);
  const ProfitReport may = ReportQueries(*db).profit({"2025-05-01", "2025-05-31"});
  // May holds nothing but the credit note, so both figures are negative: one unit's price and one
  // unit's cost taken back.
  EXPECT_EQ(may.netSalesPaise, -25000);
  EXPECT_EQ(may.costOfGoodsPaise, -10000);
  // With neither a period nor a bill id there is nothing to limit the report to, and it refuses
  // instead of listing everything.
  EXPECT_THROW(reports.billProfits(april.to, std::nullopt), QueryArgumentError);
}

// A party's bills are costed from a narrower read than the whole business, and the narrowing must
// not change a figure. It may leave out other items, but not other parties' movements of the same
// items, because those decide which lots are left for this party.
TEST_F(CostingReports, APartysBillProfitsAreThePeriodsForItsBillsReadFromItsItemsAlone) {
  party("c1", "Ravi");
  party("c2", "Sita");
  stocked("it");
  stocked("other");
  // Two prices of "it" in FIFO order: Sita's earlier sale takes the cheaper lot.
  document("p2", "purchase", "2025-04-02", {plainLine("p2-l", "it", 10000, 20000)});
  // Takes all 10 units at 100.00 and 2 of those at 200.00. Were this sale left out of the party's
  // read, s1 would take 4 units at 100.00 and cost 40000 before its return instead of 80000.
  document("s0", "sale", "2025-04-03", {plainLine("s0-l", "it", 12000, 30000)}, "c2");
  document("s1", "sale", "2025-04-10", {plainLine("s1-a", "it", 4000, 25000)}, "c1");
  document("s2", "sale", "2025-04-11", {plainLine("s2-l", "other", 1000, 15000)}, "c2");
  Payload back = plainLine("c1-l", "it", 1000, 25000);
  back["source_line_id"] = "s1-a";
  // Dated after the costing date, so the book to 30 April does not hold it and the unit has to be
  // costed another way: at the average of the purchases, (100000 + 200000) / 20 units = 15000 a
  // unit.
  document("cn", "credit_note", "2025-05-05", {back}, "c1", {{"source_document_id", "s1"}});
  // Never purchased, so no lot can cost its sale and the price typed on the item is used.
  item("typed", {{"purchase_price_paise", 4000}});
  document("s3", "sale", "2025-04-12", {plainLine("s3-l", "typed", 1000, 9000)}, "c1");
  // A line without an item has neither a lot nor a typed price, so its bill's cost stays empty
  // instead of becoming 0.
  document("s4", "sale", "2025-04-13", {plainLine("s4-l", std::nullopt, 1000, 5000)}, "c1");

  std::vector<BillProfit> expected;
  // The expected rows come from the report over the whole business with Sita's two bills dropped,
  // which keeps that report's order as well as its figures.
  for (const BillProfit& bill : ReportQueries(*db).billProfits(april.to, april)) {
    if (bill.billId != "s0" && bill.billId != "s2") expected.push_back(bill);
  }
  ASSERT_EQ(expected.size(), 3u);
  // 4 units at 200.00 once Sita's bill took the cheaper lot; the return, after the costing
  // date, at the average 150.00.
  EXPECT_EQ(expected[0].costPaise, 65000);
  EXPECT_EQ(expected[1].costPaise, 4000);  // the typed price
  EXPECT_EQ(expected[2].costPaise, std::nullopt);

  std::vector<std::string> statements;
  // The observer holds a reference to the local vector. It is set just before the one read under
  // test and cleared right after, so the later queries are not recorded.
  db->setStatementObserver([&](std::string_view sql) { statements.emplace_back(sql); });
  const auto bills = ReportQueries(*db).partyBillProfits(april.to, april, "c1");
  db->setStatementObserver({});
  EXPECT_EQ(bills, expected);
  ASSERT_FALSE(statements.empty());
  for (const std::string& sql : statements) {
    // Statements that read movements or items must carry a list of ids. Without it the figures
    // would still be right, but the party's page would read the whole business's stock.
    if (sql.find("FROM stock_movements") != std::string::npos ||
        sql.find("FROM items it") != std::string::npos) {
      EXPECT_NE(sql.find(" IN ("), std::string::npos) << sql;
    }
  }
  EXPECT_TRUE(ReportQueries(*db).partyBillProfits(april.to, april, "nobody").empty());

  // The history with profit gives the same figures from its own pass over the bills' lines,
  // the return made after the period included; a bill the sight does not see has none.
  const auto figures = ReportQueries(*db).partyBillFigures(april.to, april, "c1");
  ASSERT_EQ(figures.size(), 3u);
  EXPECT_EQ(ReportQueries(*db).partyHistory("c1", april, {}, true).billFigures, figures);
  // Figures are left out unless the last argument asks for them, even for a party that has bills.
  EXPECT_TRUE(ReportQueries(*db).partyHistory("c1", april).billFigures.empty());
  EXPECT_TRUE(ReportQueries(*db).partyHistory("nobody", april, {}, true).billFigures.empty());
  // Gives s1 to u2 and every other document, the credit note among them, to u1.
  db->execute("UPDATE invoices SET created_by = CASE id WHEN 's1' THEN 'u2' ELSE 'u1' END");
  const BillSight own = BillSight::of({"billing", "purchases"},
                                      UserGrid(std::nullopt, "own", std::nullopt, {}), "u2", "F1");
  // u2 sees s1 alone, but its figures are unchanged: the return still counts, although u1 made the
  // credit note. Sight decides which bills are shown, not what goes into a shown bill's profit.
  EXPECT_EQ(ReportQueries(*db).partyHistory("c1", april, own, true).billFigures,
            (std::unordered_map<std::string, BillCostFigures>{{"s1", figures.at("s1")}}));
}

// Here the return falls before the costing date, so the book itself costs it. That is what
// separates this case from the one above, where the averages were needed.
TEST_F(CostingReports, APartysBillFiguresReadItsLinesAndTheBusinessOnceAndAveragesOnlyWhenNeeded) {
  party("c1", "Ravi");
  stocked("it");
  document("s1", "sale", "2025-04-10", {plainLine("s1-a", "it", 4000, 25000)}, "c1");
  Payload back = plainLine("c1-l", "it", 1000, 25000);
  back["source_line_id"] = "s1-a";
  document("cn", "credit_note", "2025-04-12", {back}, "c1", {{"source_document_id", "s1"}});
  document("s2", "sale", "2025-04-13", {plainLine("s2-l", "it", 2000, 26000)}, "c1");

  // Runs one piece of work and returns the statements it sent. The observer is cleared before the
  // vector is returned, as it refers to that local.
  const auto read = [&](const std::function<void()>& run) {
    std::vector<std::string> statements;
    db->setStatementObserver([&](std::string_view sql) { statements.emplace_back(sql); });
    run();
    db->setStatementObserver({});
    return statements;
  };
  // Counts statements that hold the fragment, not how often the fragment occurs, so a statement
  // naming it twice still counts as one read.
  const auto count = [](const std::vector<std::string>& statements, std::string_view part) {
    return std::count_if(statements.begin(), statements.end(), [&](const std::string& sql) {
      return sql.find(part) != std::string::npos;
    });
  };
  std::unordered_map<std::string, BillCostFigures> figures;
  const auto statements =
      read([&] { figures = ReportQueries(*db).partyBillFigures(april.to, april, "c1"); });
  // Each line has its cost in the book: the average purchase costs are never read.
  EXPECT_EQ(count(statements, "FROM business"), 1);
  EXPECT_EQ(count(statements, "c.source_document_id"), 1);
  // This literal is how the read of the average purchase costs is recognised. If that statement's
  // text changes, the fragment must change with it, or this check would pass without testing
  // anything.
  EXPECT_EQ(count(statements, "'debit_note'"), 0);
  // s1 sells 4 units and takes one back: 100000 - 25000 = 75000, costing 40000 - 10000 = 30000. s2
  // sells 2 units at 260.00, costing 2 x 10000.
  EXPECT_EQ(figures, (std::unordered_map<std::string, BillCostFigures>{{"s1", {75000, 30000}},
                                                                       {"s2", {52000, 20000}}}));
  for (const BillProfit& bill : ReportQueries(*db).partyBillProfits(april.to, april, "c1")) {
    // The figures and the full bill profits are worked out on separate calls and must agree for
    // each bill; at() throws if the figures lack one.
    EXPECT_EQ(figures.at(bill.billId), (BillCostFigures{bill.salesPaise, bill.costPaise}));
  }

  // A line the book cannot cost (of a product that keeps no stock) reads them, once.
  item("service", {{"track_stock", false}});
  // Two units at 50.00 make the average 5000. Since the item keeps no stock this purchase makes no
  // lot, so the average is the one place the cost can come from.
  document("p2", "purchase", "2025-04-01", {plainLine("p2-l", "service", 2000, 5000)});
  document("s3", "sale", "2025-04-14",
           {plainLine("s3-a", "service", 1000, 9000), plainLine("s3-b", "service", 3000, 9000)},
           "c1");
  const auto more =
      read([&] { figures = ReportQueries(*db).partyBillFigures(april.to, april, "c1"); });
  // Both lines of s3 need the average, yet it is read once for the whole call and not once for
  // each line.
  EXPECT_EQ(count(more, "'debit_note'"), 1);
  // 4 units in two lines: 4 x 9000 = 36000 sales and 4 x 5000 = 20000 cost.
  EXPECT_EQ(figures.at("s3"), (BillCostFigures{36000, 20000}));
}

// An edit replaces what the bill took from stock before. If the old quantities stayed, tea would
// be costed for 2 + 3 = 5 units after the first edit, and its stock would fall further with each
// edit. The remaining stock value is checked too, since it would show a leftover movement even
// where the bill's own cost looked right.
TEST_F(CostingReports, AnEditedBillIsCostedForItsLinesOnceAfterEveryEditAndNoneOnceCancelled) {
  party("c1", "Ravi");
  stocked("tea");
  stocked("rice");
  document("s1", "sale", "2025-04-10",
           {plainLine("s1-a", "tea", 2000, 25000), plainLine("s1-b", "rice", 1000, 15000)}, "c1");
  // A quantity and a price changed, then the quantity again; the second line kept as it was.
  edit("s1", 1, "sale", "2025-04-10",
       {plainLine("s1-a", "tea", 3000, 24000), plainLine("s1-b", "rice", 1000, 15000)}, "c1");
  // A new ReportQueries is made after each change, so no figure can come from a book that an
  // earlier one had read.
  ReportQueries once(*db);
  auto bills = once.billProfits(april.to, april);
  ASSERT_EQ(bills.size(), 1u);
  // Tea is now 3 units at 240.00 and rice is still 1 at 150.00; the cost is 3 and 1 units at
  // 100.00.
  EXPECT_EQ(bills[0].salesPaise, 72000 + 15000);
  EXPECT_EQ(bills[0].costPaise, 30000 + 10000);
  EXPECT_EQ(once.profit(april).costOfGoodsPaise, 40000);

  edit("s1", 2, "sale", "2025-04-10",
       {plainLine("s1-a", "tea", 1000, 24000), plainLine("s1-b", "rice", 1000, 15000)}, "c1");
  ReportQueries twice(*db);
  bills = twice.billProfits(april.to, april);
  ASSERT_EQ(bills.size(), 1u);
  EXPECT_EQ(bills[0].costPaise, 10000 + 10000);
  // One unit of tea is sold, so 9 of the 10 remain at 100.00. The units given back by the smaller
  // quantity are in stock again at their old cost.
  EXPECT_EQ(twice.fifoBook(april.to)->stockValue("tea"), 90000);

  apply(op("invoice", "s1", "cancel", {{"cancelled_at", "2025-04-10T12:00:00Z"}}));
  ReportQueries cancelled(*db);
  EXPECT_TRUE(cancelled.billProfits(april.to, april).empty());
  EXPECT_EQ(cancelled.profit(april).costOfGoodsPaise, 0);
  // Cancelling gives the last unit back as well, and the lot is whole again.
  EXPECT_EQ(cancelled.fifoBook(april.to)->stockValue("tea"), 100000);
}

// Unknown cost is kept apart from zero cost. The period's profit still adds up the costs it knows
// and lists the lines it could not cost, while a single bill with one such line shows no cost at
// all, since a partial cost would make its margin look too good.
TEST_F(CostingReports, ALineOfUnknownCostIsListedAndLeavesTheBillWithoutCostOrMargin) {
  stocked("known");
  item("unknown");
  document("s1", "sale", "2025-04-10",
           {plainLine("s1-a", "known", 1000, 30000), plainLine("s1-b", "unknown", 2000, 5000),
            plainLine("s1-c", std::nullopt, 1000, 7000)});
  // Sold for nothing but with a known cost, which gives the other way for a margin to be empty.
  document("s2", "sale", "2025-04-11", {plainLine("s2-a", "known", 1000, 0)});
  ReportQueries reports(*db);
  const ProfitReport profit = reports.profit(april);
  // 30000 + 10000 + 7000 + 0: the lines of unknown cost still count as sales.
  EXPECT_EQ(profit.netSalesPaise, 47000);
  // The two known units only, one on each bill; nothing is added for s1-b and s1-c.
  EXPECT_EQ(profit.costOfGoodsPaise, 20000);
  ASSERT_EQ(profit.unknownCostLines.size(), 2u);
  // The amount is what the line sold for, 2 x 5000 = 10000, as there is no cost to give. In the
  // list of typed costs the same place holds the cost instead.
  EXPECT_EQ(profit.unknownCostLines[0], (Total{"Line s1-b", std::nullopt, 2000, 10000, 0}));
  EXPECT_EQ(profit.unknownCostLines[1].label, "Line s1-c");

  const auto bills = reports.billProfits(april.to, april);
  ASSERT_EQ(bills.size(), 2u);
  // The bills are told apart by id, so the order of the report is not part of this test.
  for (const BillProfit& bill : bills) {
    if (bill.billId == "s1") {
      EXPECT_EQ(bill.costPaise, std::nullopt);
      EXPECT_EQ(bill.marginBp(), std::nullopt);
    } else {
      EXPECT_EQ(bill.costPaise, 10000);
      // A margin is a share of the sales, so it has no value when they are 0, even though the cost
      // is known.
      EXPECT_EQ(bill.marginBp(), std::nullopt);  // sales 0
    }
  }
}

// A period with nothing sold costs nothing: no report reads a stock movement for it, and
// the profit still has its other figures.
TEST_F(CostingReports, APeriodWithoutSalesBuildsNoCostBook) {
  party("c1", "Ravi");
  stocked("it");
  document("s1", "sale", "2025-04-10", {plainLine("s1-l", "it", 4000, 25000)}, "c1");
  // Gives May one figure besides sales, so an empty period can be told from a report that gave up
  // early.
  ledger("sal", "salary", 70000, 0, "2025-05-03");
  const DateRange may{"2025-05-01", "2025-05-31"};
  // Each entry runs one report and tells whether its answer is right for an empty May. All of them
  // go through the same check of statements below, so a new report that costs sales can be added
  // as one more entry.
  const std::vector<std::pair<std::string, std::function<bool(const ReportQueries&)>>> reports = {
      {"profit",
       [&](const ReportQueries& q) {
         const ProfitReport p = q.profit(may);
         return p.salariesPaise == 70000 && p.netSalesPaise == 0 && p.costOfGoodsPaise == 0;
       }},
      {"brands", [&](const ReportQueries& q) { return q.salesByBrand(may).empty(); }},
      {"salesmen", [&](const ReportQueries& q) { return q.salesBySalesman(may).empty(); }},
      {"bill profits", [&](const ReportQueries& q) { return q.billProfits(may.to, may).empty(); }},
      {"a party's bills",
       [&](const ReportQueries& q) { return q.partyBillProfits(may.to, may, "c1").empty(); }},
  };
  for (const auto& [name, run] : reports) {
    SCOPED_TRACE(name);
    std::vector<std::string> statements;
    db->setStatementObserver([&](std::string_view sql) { statements.emplace_back(sql); });
    EXPECT_TRUE(run(ReportQueries(*db)));
    db->setStatementObserver({});
    // Without this the loop below would pass on an empty list, for example if the observer were
    // never called.
    ASSERT_FALSE(statements.empty());
    for (const std::string& sql : statements) {
      EXPECT_EQ(sql.find("stock_movements"), std::string::npos) << sql;
    }
  }
  // April has a sale: its profit reads the book.
  std::vector<std::string> april;
  db->setStatementObserver([&](std::string_view sql) { april.emplace_back(sql); });
  // The local list named april hides the fixture's period, hence this->. The 4 units sold cost
  // 100.00 each.
  EXPECT_EQ(ReportQueries(*db).profit(this->april).costOfGoodsPaise, 40000);
  db->setStatementObserver({});
  EXPECT_TRUE(std::any_of(april.begin(), april.end(), [](const std::string& sql) {
    return sql.find("stock_movements") != std::string::npos;
  }));
}

// The item is bought and sold, but keeps no stock, so there is nothing to value and the movements
// need not be read. The goods added at the end show that the shortcut ends as soon as one item
// does keep stock.
TEST_F(CostingReports, WithNoStockedProductStockAndPositionBuildNoCostBook) {
  item("service", {{"track_stock", false}});
  document("p1", "purchase", "2025-04-01", {plainLine("p1-l", "service", 2000, 10000)});
  document("s1", "sale", "2025-04-10", {plainLine("s1-l", "service", 1000, 25000)});
  std::vector<std::string> statements;
  db->setStatementObserver([&](std::string_view sql) { statements.emplace_back(sql); });
  const ReportQueries reports(*db);
  EXPECT_TRUE(reports.stock(april.to).empty());
  const BusinessPosition position = reports.position(april.to);
  // Cleared only after both stock() and position() have run, so the list covers the two reports
  // together.
  db->setStatementObserver({});
  EXPECT_EQ(position.stockValuePaise, 0);
  EXPECT_EQ(position.unknownCostItems, 0);
  ASSERT_FALSE(statements.empty());
  for (const std::string& sql : statements) {
    EXPECT_EQ(sql.find("stock_movements"), std::string::npos) << sql;
  }
  // A product that keeps stock is listed and valued from the book.
  stocked("goods");
  const auto listed = ReportQueries(*db).stock(april.to);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].itemId, "goods");
  // The service is still not listed; the single row is the 10 units of goods at 100.00.
  EXPECT_EQ(listed[0].valuePaise(), 100000);
}

// Gathers the parts of the net profit from three places: sales and costs from the documents,
// salaries, discounts and commission from the ledger, and expenses from their own table. Each part
// that must be left out has an entry here: a salary of March and a cancelled expense.
TEST_F(CostingReports, NetProfitTakesSalariesExpensesDiscountsAndCommissionOff) {
  stocked("it");
  item("typed", {{"purchase_price_paise", 3000}});
  document("s1", "sale", "2025-04-10",
           {plainLine("s1-l", "it", 2000, 50000), plainLine("s1-t", "typed", 1000, 5000)});
  ledger("sal", "salary", 30000, 0);
  ledger("dg", "discount_given", 1000, 0);
  // Entered as a credit, as it is a gain: it is the one ledger amount here that raises the net
  // profit.
  ledger("dr", "discount_received", 0, 2500);
  ledger("com", "commission", 4000, 0);
  ledger("old", "salary", 99999, 0, "2025-03-31");
  // The cancelled rent of 7000 shares its category with the active one, so counting it would show
  // as 27000 under Rent.
  db->execute(
      "INSERT INTO expenses (id, category, amount_paise, mode, paid_on, status) VALUES "
      "('e1', 'Rent', 20000, 'cash', '2025-04-05', 'active'), ('e2', 'Tea', 500, 'cash', "
      "'2025-04-06', 'active'), ('e3', 'Rent', 7000, 'cash', '2025-04-07', 'cancelled')");
  const ProfitReport p = ReportQueries(*db).profit(april);
  EXPECT_EQ(p.netSalesPaise, 105000);
  // 2 units from the lot, 20000, and one at the typed price, 3000. A typed cost is included in the
  // total and listed as well, so the reader can see which part rests on a typed price.
  EXPECT_EQ(p.costOfGoodsPaise, 23000);
  EXPECT_EQ(p.typedCostLines, (std::vector<Total>{{"Line s1-t", std::nullopt, 1000, 3000, 0}}));
  EXPECT_EQ(p.salariesPaise, 30000);
  EXPECT_EQ(p.expensesByCategory,
            (std::vector<std::pair<std::string, std::int64_t>>{{"Rent", 20000}, {"Tea", 500}}));
  EXPECT_EQ(p.discountsGivenPaise, 1000);
  EXPECT_EQ(p.discountsReceivedPaise, 2500);
  EXPECT_EQ(p.commissionPaise, 4000);
  // Comes to 29000; 20500 is the two active expenses together.
  EXPECT_EQ(p.netProfitPaise(), 105000 + 2500 - 23000 - 30000 - 20500 - 1000 - 4000);
}

// Works out the same balances a second way, from the documents and payments, and compares them
// with what the report reads from the journal. The dates leave b5 out on both sides. c1 owes 90000
// - 50000 = 40000, while c2 has paid 30000 too much and the supplier is still owed 60000 - 20000 =
// 40000.
TEST_F(CostingReports, PositionReceivablesMatchTheDocumentsOfThePeriod) {
  party("c1", "Ravi");
  party("c2", "Meena");
  party("s1", "Supplier");
  stocked("it");
  document("b1", "sale", "2025-04-02", {plainLine("b1-l", "it", 2000, 30000)}, "c1");
  document("b2", "sale", "2025-04-03", {plainLine("b2-l", "it", 1000, 30000)}, "c1");
  document("b3", "sale", "2025-04-04", {plainLine("b3-l", "it", 1000, 40000)}, "c2");
  document("b4", "purchase", "2025-04-05", {plainLine("b4-l", "it", 5000, 12000)}, "s1");
  document("b5", "sale", "2025-05-01", {plainLine("b5-l", "it", 1000, 40000)}, "c2");
  payment("y1", "c1", "in", 50000, "2025-04-06");
  payment("y2", "c2", "in", 70000, "2025-04-06", "upi");
  payment("y3", "s1", "out", 20000, "2025-04-07");

  // Worked out from the documents, not from the journal.
  std::map<std::string, std::int64_t> owed;
  // A sale adds to what a party owes and a purchase takes from it; no other type of document is
  // written in this test. The purchase made by stocked() has no party, so 100000 owed lands in the
  // group with the empty name.
  for (const auto& row : db->query(
           "SELECT coalesce(party_id, '') AS party, CASE type WHEN 'sale' THEN total_paise ELSE "
           "-total_paise END AS t FROM invoices WHERE status = 'final' AND invoice_date <= "
           "'2025-04-30'")) {
    // Documents without a party make up one group of their own.
    owed[std::get<std::string>(row.at("party"))] += std::get<std::int64_t>(row.at("t"));
  }
  std::int64_t cash = 0, bank = 0;
  for (const auto& row : db->query("SELECT party_id, direction, mode, amount_paise FROM payments "
                                   "WHERE paid_on <= '2025-04-30'")) {
    // Money in lowers what the party owes and raises the cash or bank; money out does the reverse.
    // The two signs are opposite on purpose.
    const bool in = std::get<std::string>(row.at("direction")) == "in";
    const std::int64_t amount = std::get<std::int64_t>(row.at("amount_paise"));
    owed[std::get<std::string>(row.at("party_id"))] += in ? -amount : amount;
    (std::get<std::string>(row.at("mode")) == "cash" ? cash : bank) += in ? amount : -amount;
  }
  std::int64_t toGet = 0, toGive = 0;
  // Each party is netted first and then goes wholly to one side, so the two totals are not simply
  // the debits and the credits.
  for (const auto& [id, balance] : owed) (balance > 0 ? toGet : toGive) += std::llabs(balance);
  // Makes sure that both sides hold something, or the comparison below could pass on zeros.
  ASSERT_GT(toGet, 0);
  ASSERT_GT(toGive, 0);

  const BusinessPosition p = ReportQueries(*db).position(april.to);
  EXPECT_EQ(p.toGetPaise, toGet);
  EXPECT_EQ(p.toGivePaise, toGive);
  ASSERT_EQ(p.moneyPlaces.size(), 2u);
  EXPECT_EQ(p.moneyPlaces[0].kind, "cash");
  EXPECT_EQ(p.moneyPlaces[0].balancePaise, cash);
  // The upi payment of 70000: a mode other than cash is counted as bank.
  EXPECT_EQ(p.moneyPlaces[1].balancePaise, bank);
  EXPECT_EQ(p.moneyPaise(), cash + bank);
  // 10 + 5 bought, 4 sold in April: 6 left at 100.00 and 5 at 120.00.
  EXPECT_EQ(p.stockValuePaise, 6 * 10000 + 5 * 12000);
  EXPECT_EQ(p.unknownCostItems, 0);
}

// Netting is done inside each party before the sums are made. c1's two lines give 3000 to get and
// c2's credit gives 700 to give; netting across parties would show 2400 to get and nothing to
// give.
TEST_F(CostingReports, PositionNetsEachPartysReceivablesAndTheLinesWithoutAPartyAsOne) {
  party("c1", "Ravi");
  party("c2", "Meena");
  // Unlike the fixture's ledger(), this sets a party. No party is written as NULL and an empty one
  // as an empty string, so both forms can be tested.
  const auto line = [&](const std::string& id, const std::string& account,
                        std::optional<std::string> partyId, std::int64_t debit, std::int64_t credit,
                        const std::string& date = "2025-04-15") {
    SqlArgs args{id, id, id, account};
    // Pushed separately because the value may be NULL; its place after the account must match the
    // order of the columns below.
    args.emplace_back(partyId ? SqlValue(*partyId) : SqlValue());
    args.insert(args.end(), {date, debit, credit});
    db->execute(
        "INSERT INTO ledger_entries (id, journal_id, source_type, source_id, account, party_id, "
        "entry_date, debit_paise, credit_paise) VALUES (?, ?, 'manual', ?, ?, ?, ?, ?, ?)",
        args);
  };
  line("a", "receivables", "c1", 5000, 0);
  line("b", "receivables", "c1", 0, 2000);
  line("c", "receivables", "c2", 0, 700);
  // Without a party and with an empty one: one party, netted to 100 owed to the business.
  line("d", "receivables", std::nullopt, 400, 0);
  // Were NULL and the empty string two groups, this would add 300 to give and leave 400 to get,
  // not 100.
  line("e", "receivables", "", 0, 300);
  // Another account's line of a party, and a line after the date, owe nothing.
  line("f", "sales", "c2", 0, 9000);
  line("g", "receivables", "c2", 0, 50000, "2025-05-01");
  const BusinessPosition p = ReportQueries(*db).position(april.to);
  EXPECT_EQ(p.toGetPaise, 3000 + 100);
  EXPECT_EQ(p.toGivePaise, 700);
}

// Sends one amount to each class of account, with different sizes so that an amount in the wrong
// class changes an expected figure. An account that fits no class, here suspense, goes to the rest
// and is not dropped.
TEST_F(CostingReports, PositionClassifiesBalancesAndListsMoneyAccountsThatHaveLines) {
  // Two accounts are deleted and one is live. The deleted one with an entry must stay, or its 700
  // would vanish from the money; the deleted one without entries is left out, and the live one is
  // listed though it has none.
  db->execute(
      "INSERT INTO money_accounts (id, name, kind, deleted_at, field_hlcs) VALUES ('ma1', "
      "'Old bank', 'bank', 5, '{}'), ('ma2', 'Gone', 'bank', 5, '{}'), ('ma3', 'Wallet', "
      "'wallet', NULL, '{}')");
  db->execute(
      "INSERT INTO ledger_entries (id, journal_id, source_type, source_id, account, "
      "money_account_id, entry_date, debit_paise, credit_paise) VALUES ('x1', 'x1', 'manual', "
      "'x1', 'bank', 'ma1', '2025-04-02', 700, 0)");
  ledger("eq", "opening_equity", 0, 100000);
  ledger("sa", "sales", 0, 5000);
  ledger("gi", "gst_in_cgst", 300, 0);
  ledger("go", "gst_out_cgst", 0, 100);
  ledger("adv", "staff_advance", 2000, 0);
  ledger("tds", "tds_receivable", 150, 0);
  ledger("tcs", "tcs_paid", 50, 0);
  ledger("odd", "suspense", 900, 0);
  ledger("bc", "balance_correction", 100, 0);
  // Dated after the report's day; counted, it would raise the profit so far to 5677.
  ledger("late", "sales", 0, 777, "2025-05-02");
  const BusinessPosition p = ReportQueries(*db).position(april.to);
  std::vector<std::string> names;
  for (const auto& place : p.moneyPlaces) names.push_back(place.name.value_or("-"));
  // The two unnamed places come first, ahead of the accounts that have a name.
  EXPECT_EQ(names, (std::vector<std::string>{"-", "-", "Old bank", "Wallet"}));
  EXPECT_EQ(p.moneyPlaces[2].balancePaise, 700);
  EXPECT_EQ(p.ownersOpeningPaise, 100000);
  EXPECT_EQ(p.profitSoFarPaise, 4900);  // the balance correction is an expense
  // Tax paid on purchases less tax collected on sales: 300 - 100. A positive balance counts among
  // what the business has.
  EXPECT_EQ(p.gstBalancePaise, 200);
  EXPECT_EQ(p.staffAdvancePaise, 2000);
  EXPECT_EQ(p.tdsTcsToClaimPaise, 200);
  EXPECT_EQ(p.restPaise, 900);
  EXPECT_EQ(p.hasPaise(), 700 + 2000 + 200 + 200 + 900);
  // 100000 opening plus 4900 profit.
  EXPECT_EQ(p.ownersMoneyPaise(), 104900);
}

// These three reports are refused for a single godown, since a journal-wide figure under a
// godown's name would be misleading. Stock can be split by place and is allowed, and a firm's
// scope, marked by its prefix, is accepted by position().
TEST_F(CostingReports, ReportsOverTheJournalRefuseAGodownScope) {
  const std::string godown = "0123456789abcdef0123456789abcdef0123";
  ReportQueries reports(*db, godown);
  EXPECT_THROW(reports.position(april.to), QueryArgumentError);
  EXPECT_THROW(reports.profit(april), QueryArgumentError);
  EXPECT_THROW(reports.dayBook(april, std::nullopt), QueryArgumentError);
  EXPECT_NO_THROW(reports.stock(april.to));
  EXPECT_NO_THROW(ReportQueries(*db, "firm:" + godown).position(april.to));
}

TEST_F(CostingReports, StockListsVariantsNotTheirParentAndValuesByPlaceFromTheUnitCost) {
  stocked("plain");
  item("shirt", {{"option_1", "Size"}});
  // Having a variant is what takes the parent off the list; the variant stands there in its own
  // right and names its parent.
  item("shirt-m", {{"parent_item_id", "shirt"}});
  item("untracked", {{"track_stock", false}});
  item("empty");
  document("p2", "purchase", "2025-04-02", {plainLine("p2-l", "shirt-m", 3000, 20000)},
           std::nullopt, {{"godown_id", "g1"}});
  // One unit sold with none bought: the stock goes to -1, and as nothing tells its cost it has no
  // value, which is not the same as a value of 0.
  document("s1", "sale", "2025-04-03", {plainLine("s1-l", "empty", 1000, 100)});

  ReportQueries reports(*db);
  const auto rows = reports.stock(april.to);
  std::vector<std::string> ids;
  for (const auto& r : rows) ids.push_back(r.itemId);
  EXPECT_EQ(ids, (std::vector<std::string>{"empty", "plain", "shirt-m"}));
  EXPECT_EQ(rows[1].fifoValuePaise, 100000);
  EXPECT_EQ(rows[1].valuePaise(), 100000);
  EXPECT_EQ(rows[2].parentItemId, "shirt");
  EXPECT_EQ(rows[0].stockMilli, -1000);
  EXPECT_EQ(rows[0].valuePaise(), std::nullopt);

  // The book's lots are not kept by godown, so a place has no FIFO value and is valued at its
  // quantity times the item's unit cost: 3 x 20000 = 60000. An item with nothing in the godown is
  // still listed, with 0.
  const auto inGodown = reports.stock(april.to, std::string("g1"));
  EXPECT_EQ(inGodown[2].stockMilli, 3000);
  EXPECT_EQ(inGodown[2].fifoValuePaise, std::nullopt);
  EXPECT_EQ(inGodown[2].unitCostPaise, 20000);
  EXPECT_EQ(inGodown[2].valuePaise(), 60000);
  EXPECT_EQ(inGodown[1].stockMilli, 0);
  EXPECT_EQ(reports.stock(april.to, std::string())[1].stockMilli, 10000);
}

// The quantity and the cost book are read from the same movements but by different rules, so they
// may disagree. When they do, the FIFO value is withheld and the stock is valued at its unit cost.
TEST_F(CostingReports, StockCountsEveryMovementUpToTheDateTransfersIncludedButCostsNoTransfer) {
  stocked("it");  // 10 units at 100.00
  // Written straight to the table because the kinds matter: one transfer has its kind in mixed
  // case and must be recognised all the same. The two transfers do not cancel out, which leaves
  // the count 1.5 units below the book.
  db->execute(
      "INSERT INTO stock_movements (id, item_id, qty_delta_milli, kind, occurred_on) VALUES "
      "('t1', 'it', -2000, 'transfer_out', '2025-04-05'), "
      "('t2', 'it', 500, 'TRANSFER_in', '2025-04-06'), "
      "('late', 'it', -1000, 'adjustment', '2025-05-02')");
  const auto rows = ReportQueries(*db).stock(april.to);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].stockMilli, 8500);
  // The book took no transfer and holds all 10 units, so the stock has no FIFO value.
  EXPECT_EQ(rows[0].fifoValuePaise, std::nullopt);
  EXPECT_EQ(rows[0].unitCostPaise, 10000);
  // 8.5 units at 100.00.
  EXPECT_EQ(rows[0].valuePaise(), 85000);
  // The adjustment of 2 May is now within the date and takes one more unit off.
  EXPECT_EQ(ReportQueries(*db).stock("2025-05-31").at(0).stockMilli, 7500);
}

// An opening lot comes from the item itself and has no bill to name, while a purchase lot carries
// its bill's number, supplier, date and batch.
TEST_F(CostingReports, ProductLotsNameTheirBillsAndBatches) {
  party("s1", "Supplier");
  item("it", {{"opening_stock_milli", 2000},
              {"opening_stock_date", "2025-03-01"},
              {"opening_unit_cost_paise", 5000}});
  db->execute(
      "INSERT INTO batches (id, item_id, number, field_hlcs) VALUES ('bt1', 'it', 'B-7', '{}')");
  Payload l = plainLine("p1-l", "it", 3000, 8000);
  l["batch_id"] = "bt1";
  document("p1", "purchase", "2025-04-02", {l}, "s1");
  const auto lots = ReportQueries(*db).productLots("it", april.to);
  ASSERT_EQ(lots.size(), 2u);
  EXPECT_EQ(lots[0].kind, "opening");
  EXPECT_EQ(lots[0].billNumber, std::nullopt);
  // The cost of the whole lot and not of one unit: 2 x 5000.
  EXPECT_EQ(lots[0].costPaise, 10000);
  // The opening stock took no bill number, so the purchase has the first one.
  EXPECT_EQ(lots[1], (LotRow{"purchase", "2025-04-02", "INV-0001", "Supplier", "2025-04-02", "B-7",
                             3000, 24000}));
}

// A person who sees only their own bills still counts every lot's stock and cost, but learns
// the number, supplier and date only of the purchases they may see.
TEST_F(CostingReports, ProductLotsNameOnlyTheBillsThePersonSees) {
  party("s1", "Supplier");
  item("it");
  document("mine", "purchase", "2025-04-02", {plainLine("mine-l", "it", 1000, 8000)}, "s1");
  document("theirs", "purchase", "2025-04-03", {plainLine("theirs-l", "it", 2000, 9000)}, "s1");
  // The bills are made first and given their owners afterwards, as the sight is decided by who
  // created them.
  db->execute("UPDATE invoices SET created_by = CASE id WHEN 'mine' THEN 'u2' ELSE 'u1' END");
  const BillSight own = BillSight::of({"billing", "purchases"},
                                      UserGrid(std::nullopt, "own", std::nullopt, {}), "u2", "F1");
  const auto lots = ReportQueries(*db).productLots("it", april.to, own);
  ASSERT_EQ(lots.size(), 2u);
  EXPECT_EQ(lots[0], (LotRow{"purchase", "2025-04-02", "INV-0001", "Supplier", "2025-04-02",
                             std::nullopt, 1000, 8000}));
  // The lot keeps its own date, quantity and cost, 2 x 9000. Only what comes from the bill is
  // blank, and that includes the bill's date, though it is the same day.
  EXPECT_EQ(lots[1], (LotRow{"purchase", "2025-04-03", std::nullopt, std::nullopt, std::nullopt,
                             std::nullopt, 2000, 18000}));
}

// Money rows and bills are two separate lists. Sales on credit move no money, so b1 and b2 appear
// only among the bills, and the cancelled one is still listed there with its status. A payment
// from before the period has no row and goes into the opening balance.
TEST_F(CostingReports, DayBookRowsPerJournalWithLabelsOpeningsAndEveryBill) {
  party("c1", "Ravi");
  item("it");
  document("b1", "sale", "2025-04-02", {plainLine("b1-l", "it", 1000, 30000)}, "c1");
  document("b2", "sale", "2025-04-03", {plainLine("b2-l", "it", 1000, 10000)});
  db->execute("UPDATE invoices SET status = 'cancelled' WHERE id = 'b2'");
  payment("y0", "c1", "in", 1000, "2025-03-20");
  payment("y1", "c1", "in", 30000, "2025-04-04", "upi");
  // Two entries under one journal, which must come out as a single row with both a cash and a bank
  // amount.
  ledger("mv-c", "cash", 0, 500, "2025-04-05", "move");
  ledger("mv-b", "bank", 500, 0, "2025-04-05", "move");
  // The id equals the source id of the cash entry above; that match is how the row finds its note
  // to use as the label.
  db->execute(
      "INSERT INTO money_movements (id, kind, from_kind, to_kind, amount_paise, moved_on, note, "
      "status) VALUES ('mv-c', 'deposit', 'cash', 'bank', 500, '2025-04-05', 'To bank', "
      "'active')");

  db->execute("INSERT INTO staff (id, name, field_hlcs) VALUES ('st1', 'Anil', '{}')");
  // Goes through an operation, so the ledger entry behind the third row is written by the
  // operation and not by the test.
  apply(op("staff_payment", "sp1", "create",
           {{"staff_id", "st1"},
            {"kind", "salary"},
            {"month", "2025-04"},
            {"amount_paise", 20000},
            {"advance_deducted_paise", 0},
            {"mode", "cash"},
            {"paid_on", "2025-04-06"}}));

  ReportQueries reports(*db);
  const DayBook all = reports.dayBook(april, std::nullopt);
  EXPECT_EQ(all.openingCashPaise, 1000);
  EXPECT_EQ(all.openingBankPaise, 0);
  ASSERT_EQ(all.rows.size(), 3u);
  EXPECT_EQ(all.rows[0], (DayBookRow{"2025-04-04", "payment", "Ravi", 0, 30000}));
  EXPECT_EQ(all.rows[1].cashPaise, -500);
  EXPECT_EQ(all.rows[1].bankPaise, 500);
  EXPECT_EQ(all.rows[1].label, "To bank");
  EXPECT_EQ(all.rows[2], (DayBookRow{"2025-04-06", "staff_payment", "Anil", -20000, 0}));
  // 1000 - 500 - 20000. The balance may go below zero and is not held at 0.
  EXPECT_EQ(all.closingCashPaise(), -19500);
  // 0 + 30000 + 500.
  EXPECT_EQ(all.closingBankPaise(), 30500);
  ASSERT_EQ(all.bills.size(), 2u);
  EXPECT_EQ(all.bills[0], (DayBookBill{"2025-04-02", "INV-0001", "Ravi", "final", 30000, "sale"}));
  EXPECT_EQ(all.bills[1].status, "cancelled");

  const DayBook cash = reports.dayBook(april, std::string("cash"));
  EXPECT_EQ(cash.openingBankPaise, 0);
  // The upi payment has no cash side and drops out. The move to the bank stays, but with its bank
  // amount blanked to 0.
  ASSERT_EQ(cash.rows.size(), 2u);
  EXPECT_EQ(cash.rows[0].bankPaise, 0);
  EXPECT_EQ(cash.rows[0].cashPaise, -500);
}

// A download keeps each bill's figures in its own order and reads the bills' texts a page at a
// time: the texts come back in the page's order, whatever order the bills are stored in.
TEST_F(CostingReports, BillProfitPagesGiveTheBillsInThePagesOrder) {
  stocked("it");
  // Four bills alike in date, item and amounts, so their figures cannot tell them apart; what the
  // pages must keep is which bill each figure belongs to.
  for (const char* id : {"s1", "s2", "s3", "s4"})
    document(id, "sale", "2025-04-05", {plainLine(std::string(id) + "-l", "it", 1000, 20000)});
  ReportQueries reports(*db);
  const std::vector<BillProfit> bills = reports.billProfits(april.to, april);
  std::vector<BillProfitFigures> figures = reports.billProfitFigures(april.to, april);
  ASSERT_EQ(figures.size(), 4u);
  for (std::size_t i = 0; i < bills.size(); ++i) {
    EXPECT_EQ(figures[i].salesPaise, bills[i].salesPaise);
    EXPECT_EQ(figures[i].costPaise, bills[i].costPaise);
  }
  EXPECT_EQ(reports.billProfitsOf(figures), bills);
  // The two swaps turn the page round, so the texts must follow the page and not the order in
  // which the bills were written.
  std::swap(figures[0], figures[3]);
  std::swap(figures[1], figures[2]);
  const std::vector<BillProfit> turned = {bills[3], bills[2], bills[1], bills[0]};
  EXPECT_EQ(reports.billProfitsOf(figures), turned);
}

// A download reads the day book a run of days at a time: the index's days, each read alone,
// give the whole period's rows and bills in its order, with the counts and sums it tells.
TEST_F(CostingReports, DayBookDaysReadOneByOneMakeTheWholeBook) {
  // The index and the rows come from separate reads, so each day's count and sums are checked
  // against the rows that day really gives. 4 April is the full case: four rows, with cash 700 -
  // 500 = 200 and bank 30000 + 200 + 500 = 30700.
  party("c1", "Ravi");
  item("it");
  document("b1", "sale", "2025-04-02", {plainLine("b1-l", "it", 1000, 30000)}, "c1");
  document("b2", "sale", "2025-04-02", {plainLine("b2-l", "it", 1000, 10000)});
  document("b3", "purchase", "2025-04-09", {plainLine("b3-l", "it", 1000, 5000)}, "c1");
  // A day's bills of two types are one day of the index.
  document("b4", "purchase", "2025-04-02", {plainLine("b4-l", "it", 1000, 2000)}, "c1");
  // Before and after the period: y0 shows only in the opening cash, and y5 on 1 May shows nowhere.
  payment("y0", "c1", "in", 1000, "2025-03-20");
  payment("y1", "c1", "in", 30000, "2025-04-04", "upi");
  payment("y2", "c1", "in", 700, "2025-04-04");
  payment("y3", "c1", "in", 200, "2025-04-04", "bank");
  payment("y4", "c1", "out", 50, "2025-04-08");
  payment("y5", "c1", "in", 9, "2025-05-01");
  // A journal of two cash and bank entries is one row.
  ledger("mv-c", "cash", 0, 500, "2025-04-04", "move");
  ledger("mv-b", "bank", 500, 0, "2025-04-04", "move");

  ReportQueries reports(*db);
  // Run for both accounts and for cash alone, since the filter must act alike on the index, the
  // rows and the openings. Bills are not filtered by account.
  for (const std::optional<std::string>& account :
       {std::optional<std::string>(), std::optional<std::string>("cash")}) {
    SCOPED_TRACE(account.value_or("all"));
    const DayBook whole = reports.dayBook(april, account);
    const DayBookIndex index = reports.dayBookIndex(april, account, true);
    EXPECT_EQ(index.openingCashPaise, whole.openingCashPaise);
    EXPECT_EQ(index.openingBankPaise, whole.openingBankPaise);
    ASSERT_GE(index.moneyDays.size(), 2u);
    std::vector<DayBookRow> rows;
    for (const DayBookDay& day : index.moneyDays) {
      std::size_t count = 0;
      std::int64_t cash = 0, bank = 0;
      // A range that starts and ends on the same day gives that whole day.
      reports.eachDayBookRow({day.date, day.date}, account, [&](const DayBookRow& row) {
        ++count;
        cash += row.cashPaise;
        bank += row.bankPaise;
        rows.push_back(row);
      });
      EXPECT_EQ(count, day.rows) << day.date;
      EXPECT_EQ(cash, day.cashPaise) << day.date;
      EXPECT_EQ(bank, day.bankPaise) << day.date;
    }
    // The rows gathered day by day, put end to end, must also be in the whole book's order.
    EXPECT_EQ(rows, whole.rows);
    // 2 April, with three bills of two types, and 9 April with one.
    ASSERT_EQ(index.billDays.size(), 2u);
    std::vector<DayBookBill> bills;
    for (const DayBookDay& day : index.billDays) {
      const std::size_t before = bills.size();
      reports.eachDayBookBill({day.date, day.date},
                              [&](const DayBookBill& bill) { bills.push_back(bill); });
      // The list keeps growing across the days, so a day's own count is the growth.
      EXPECT_EQ(bills.size() - before, day.rows) << day.date;
    }
    EXPECT_EQ(bills, whole.bills);
  }
  EXPECT_TRUE(reports.dayBookIndex(april, std::nullopt, false).billDays.empty());
}

// A bill whose series the business lacks is shown nowhere: neither among the bills nor in
// the days' counts a download pages them by, whether the other bills' series are all known.
TEST_F(CostingReports, ABillWithoutItsSeriesIsLeftOutOfTheBillsAndTheirDays) {
  item("it");
  document("b1", "sale", "2025-04-02", {plainLine("b1-l", "it", 1000, 30000)});
  document("b2", "sale", "2025-04-02", {plainLine("b2-l", "it", 1000, 10000)});
  ReportQueries reports(*db);
  // The loss is written to the database and stays there, so the complete case has to run first.
  for (const bool lost : {false, true}) {
    SCOPED_TRACE(lost);
    if (lost) db->execute("UPDATE invoices SET series_id = 'gone' WHERE id = 'b2'");
    const DayBookIndex index = reports.dayBookIndex(april, std::nullopt, true);
    // The day stays in the index because b1 is still on it; only its count falls from 2 to 1.
    ASSERT_EQ(index.billDays.size(), 1u);
    std::vector<DayBookBill> bills;
    reports.eachDayBookBill(april, [&](const DayBookBill& bill) { bills.push_back(bill); });
    EXPECT_EQ(bills.size(), lost ? 1u : 2u);
    // If the index still counted the lost bill, a download would set aside room for a row that
    // never comes.
    EXPECT_EQ(index.billDays[0].rows, bills.size());
    EXPECT_EQ(reports.dayBook(april, std::nullopt).bills, bills);
  }
}

// A cash sale's money row names the bill by the number its bill row prints, and its party
// when it has one.
TEST_F(CostingReports, ACashSalesMoneyRowPrintsItsBillsNumber) {
  party("c1", "Ravi");
  item("it");
  document("b1", "sale", "2025-04-02", {plainLine("b1-l", "it", 1000, 30000)}, "c1");
  document("b2", "sale", "2025-04-03", {plainLine("b2-l", "it", 1000, 10000)});
  document("b3", "sale", "2025-04-03", {plainLine("b3-l", "it", 1000, 10000)});
  // Two numbers at the edges of the format: one longer than the four places it is padded to, which
  // must not be cut, and a negative one, whose sign takes up one of the four places.
  db->execute("UPDATE invoices SET number = 12345 WHERE id = 'b2'");
  db->execute("UPDATE invoices SET number = -7 WHERE id = 'b3'");
  // A sale alone writes no cash entry here, so each bill gets one for its total, with the bill as
  // its source; the label is looked up through that source.
  for (const char* bill : {"b1", "b2", "b3"})
    db->execute(
        "INSERT INTO ledger_entries (id, journal_id, source_type, source_id, account, "
        "entry_date, debit_paise, credit_paise) SELECT 'cash-' || id, 'j-' || id, 'invoice', "
        "id, 'cash', invoice_date, total_paise, 0 FROM invoices WHERE id = ?",
        {std::string(bill)});

  // A payment of no party, after them, is named by no one.
  payment("y1", std::nullopt, "in", 500, "2025-04-04");

  const DayBook book = ReportQueries(*db).dayBook(april, std::nullopt);
  ASSERT_EQ(book.rows.size(), 4u);
  ASSERT_EQ(book.bills.size(), 3u);
  EXPECT_EQ(book.rows[0].label, "INV-0001 Ravi");
  EXPECT_EQ(book.rows[1].label, "INV-12345");
  EXPECT_EQ(book.rows[2].label, "INV--007");
  // Rows and bills line up by index because each bill has one money row on its own date, and the
  // payment, being later, comes last.
  for (std::size_t i = 0; i < book.bills.size(); ++i)
    EXPECT_TRUE(book.rows[i].label.starts_with(book.bills[i].number)) << book.rows[i].label;
  EXPECT_EQ(book.rows[3], (DayBookRow{"2025-04-04", "payment", "", 500, 0}));
}

// A journal's entries may be written apart and on either account: it is one row, summed,
// standing where its first entry was written, with the largest of its source types and the
// label of the largest of its sources.
TEST_F(CostingReports, DayBookSumsEachJournalsEntriesWhereverTheyWereWritten) {
  db->execute(
      "INSERT INTO money_movements (id, kind, from_kind, to_kind, amount_paise, moved_on, note, "
      "status) VALUES ('mv1', 'deposit', 'cash', 'bank', 30, '2025-04-10', 'To bank', "
      "'active')");
  // Sets the source type and the source freely, which ledger() does not, so entries of one journal
  // can disagree about both.
  const auto entry = [&](const std::string& id, const std::string& journal, const std::string& kind,
                         const std::string& source, const std::string& account,
                         const std::string& date, std::int64_t debit, std::int64_t credit) {
    db->execute(
        "INSERT INTO ledger_entries (id, journal_id, source_type, source_id, account, "
        "entry_date, debit_paise, credit_paise) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {id, journal, kind, source, account, date, debit, credit});
  };
  // Written first but dated last: rows go by date, and the order of writing decides only within a
  // day.
  entry("e0", "L", "manual", "ll", "cash", "2025-04-12", 7, 0);
  entry("e1", "J", "money_movement", "mv1", "cash", "2025-04-10", 100, 0);
  entry("e2", "K", "manual", "kk", "bank", "2025-04-10", 50, 0);
  // J's second entry comes after K's, on the other account and with a smaller type and source. J
  // still stands ahead of K because of e1, keeps money_movement, which sorts after manual, and
  // takes its label from mv1, which sorts after aaa.
  entry("e3", "J", "manual", "aaa", "bank", "2025-04-10", 0, 30);

  ReportQueries reports(*db);
  const std::vector<DayBookRow> expected = {
      {"2025-04-10", "money_movement", "To bank", 100, -30},
      {"2025-04-10", "manual", "", 0, 50},
      {"2025-04-12", "manual", "", 7, 0},
  };
  EXPECT_EQ(reports.dayBook(april, std::nullopt).rows, expected);
  std::vector<DayBookRow> days;
  // Reading the rows one by one over a range must group them just as the whole book does.
  reports.eachDayBookRow({"2025-04-10", "2025-04-12"}, std::nullopt,
                         [&](const DayBookRow& row) { days.push_back(row); });
  EXPECT_EQ(days, expected);
}

}  // namespace
}  // namespace morvane::report_test
