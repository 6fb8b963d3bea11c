// The profit, bill-profit and year-end builders through the operation log, so that costs
// come from real purchases: the net-loss line, the order and margins of bills, and the
// year-end's choice of lines, sections and notes over one cost cache.
#include "features/reports/profit_reports.h"

#include <gtest/gtest.h>

#include "data/repositories/reports/report_fixture.h"
#include "features/reports/goods_reports.h"
#include "features/reports/report_doc_reading.h"

namespace morvane {
namespace {

using namespace doc_reading;
using report_test::plainLine;

// Passed to every builder below; the expected labels are its exact wording, and the two notes in
// the uncosted test are compared only by their first characters.
const AppLocalizations en = lookupAppLocalizations("en");

// Reads a margin in hundredths of a percent, so 5000 is 50 %. An empty result means the cell has
// no margin, which is different from 0. std::get throws if the cell is of another kind, so a wrong
// column fails the test.
std::optional<std::int64_t> rate(const Cell& cell) {
  return std::get<PercentCell>(cell.kind()).value;
}

class ProfitReports : public report_test::ReportTest {
 protected:
  // The range is moved into p first and read back from there; after the move the argument no
  // longer holds its dates. Today is set to the last day of the period.
  ReportParams params(DateRange range = {"2025-04-01", "2025-04-30"}) {
    ReportParams p;
    p.range = std::move(range);
    p.today = p.range.to;
    p.periodLabel = "Period";
    p.reportsRight = true;
    return p;
  }
  // Ten units bought at the unit cost on 1 April.
  void bought(const std::string& itemId, std::int64_t unitCostPaise,
              Payload more = Payload::object()) {
    item(itemId, std::move(more));
    document("p-" + itemId, "purchase", "2025-04-01",
             {plainLine("p-" + itemId + "-l", itemId, 10000, unitCostPaise)});
  }
  // Sells a single unit, so the price is also the bill's sales and the unit cost is its whole
  // cost.
  void sold(const std::string& id, const std::string& itemId, std::int64_t pricePaise,
            const std::string& date = "2025-04-05") {
    document(id, "sale", date, {plainLine(id + "-l", itemId, 1000, pricePaise)});
  }
};

// Gross profit is 20000 - 19999 = 1 paisa, less 5000 rent gives -4999. The minus moves into the
// label "Net loss" and the value shows as 4999, whereas the rent line keeps its minus. Both cost
// sections appear although the only product sold has a purchase bill.
TEST_F(ProfitReports, ExpensesAboveTheGrossProfitGiveANetLoss) {
  bought("a", 19999);
  sold("s1", "a", 20000);
  db->execute(
      "INSERT INTO expenses (id, category, amount_paise, mode, paid_on, status) VALUES "
      "('x1', 'rent', 5000, 'cash', '2025-04-10', 'active')");
  const ReportDoc doc = buildProfitReport(ReportQueries(*db), params(), en);
  const SummaryLine* net = keyed(doc, "net-profit");
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->label, "Net loss");
  EXPECT_EQ(paise(net->value), 4999);
  EXPECT_EQ(net->tone, Tone::bad);
  EXPECT_TRUE(net->big);
  EXPECT_EQ(paise(labelled(doc, "Rent")->value), -5000);
  EXPECT_EQ(paise(labelled(doc, "Salaries")->value), 0) << "shown at 0 too";
  EXPECT_EQ(titles(doc), (std::vector<std::string>{"Sold, cost not known",
                                                   "Cost from the purchase price on the product"}));
  EXPECT_TRUE(doc.notes().empty());
}

// Costed bills run from the lowest profit up, equal profits in bill order, and uncosted bills come
// after them all. The two purchases take numbers 1 and 2, so s1 to s5 are INV-0003 to INV-0007.
TEST_F(ProfitReports, BillsLowestProfitFirstUncostedLastWithExactMargins) {
  bought("a", 19999);
  bought("b", 20001);
  item("never-bought");
  sold("s1", "a", 20000);             // +1 paisa
  sold("s2", "never-bought", 50000);  // no cost
  sold("s3", "b", 20000);             // -1 paisa
  sold("s4", "never-bought", 100);    // no cost
  sold("s5", "a", 20000);             // +1 paisa, after s1

  const ReportDoc doc = buildBillProfitReport(ReportQueries(*db), params(), en);
  const auto rows = rowsOf(doc.sections().at(0));
  std::vector<std::string> order;
  for (const auto& row : rows) order.push_back(cellText(row[0]));
  EXPECT_EQ(order,
            (std::vector<std::string>{"INV-0005", "INV-0003", "INV-0007", "INV-0004", "INV-0006"}));
  // One paisa on 20000 is half of a hundredth of a percent. Halves round away from zero, so the
  // loss gives -1 and the gain gives 1.
  EXPECT_EQ(rate(rows[0][6]), -1);
  EXPECT_EQ(rate(rows[1][6]), 1);
  EXPECT_EQ(rate(rows[3][6]), std::nullopt);
  EXPECT_EQ(cellText(rows[3][4]), "cost not known");
  EXPECT_EQ(cellText(rows[3][5]), "");

  EXPECT_EQ(number(labelled(doc, "Bills")->value), 5);
  // Only the three costed bills, 3 x 20000; the 50000 and the 100 are left out so that sales and
  // profit cover the same bills. The profit beside it is -1 + 1 + 1 = 1.
  EXPECT_EQ(paise(labelled(doc, "Sales (without GST)")->value), 60000);
  EXPECT_EQ(paise(keyed(doc, "bill-profit-total")->value), 1);
  EXPECT_EQ(keyed(doc, "bill-profit-total")->tone, Tone::good);
  EXPECT_EQ(number(keyed(doc, "loss-bills")->value), 1) << "uncosted bills are never losses";
  EXPECT_EQ(doc.notes().size(), 2u);
}

// With no costed sales there is nothing to divide by, so the margin line is left out, as is the
// count of losses. The total stays at 0 with the good tone, and the note on uncosted products
// explains why.
TEST_F(ProfitReports, WhenNoBillIsCostedThereIsNoMarginLine) {
  item("never-bought");
  sold("s1", "never-bought", 50000);
  const ReportDoc doc = buildBillProfitReport(ReportQueries(*db), params(), en);
  EXPECT_EQ(number(labelled(doc, "Bills")->value), 1);
  EXPECT_EQ(paise(keyed(doc, "bill-profit-total")->value), 0);
  EXPECT_EQ(keyed(doc, "bill-profit-total")->tone, Tone::good);
  EXPECT_EQ(labelled(doc, "Average margin"), nullptr);
  EXPECT_EQ(keyed(doc, "loss-bills"), nullptr);
  ASSERT_EQ(doc.notes().size(), 2u);
  EXPECT_EQ(doc.notes()[0].substr(0, 13), "Cost is the a");
  EXPECT_EQ(doc.notes()[1].substr(0, 16), "Some products we");
}

// The year-end puts together the profit, position, stock and ageing reports. It takes their main
// lines but not the overdue one, prefixes the ageing section titles, and must read costs once for
// all of them.
TEST_F(ProfitReports, YearEndTakesLinesByKeyAndPlaceAndSharesOneCostCache) {
  bought("a", 10000);
  item("never-bought");  // held without a cost: the position and the stock give one note
  // Puts two units in stock without a purchase, so there is a held product whose value cannot be
  // counted.
  db->execute(
      "INSERT INTO stock_movements (id, item_id, qty_delta_milli, kind, occurred_on) VALUES "
      "('adj', 'never-bought', 2000, 'adjustment', '2025-04-02')");
  party("c1", "Ravi");
  document("s1", "sale", "2025-04-05", {plainLine("s1-l", "a", 1000, 15000)}, "c1");

  // The cost read is recognised by its join text. If that SQL is reworded this counts 0 and the
  // text here must follow; more than 1 means the parts no longer share a cache.
  int fifoReads = 0;
  db->setStatementObserver([&](std::string_view sql) {
    if (sql.find("LEFT JOIN invoice_lines pl ON pl.id = l.source_line_id") !=
        std::string_view::npos)
      ++fifoReads;
  });
  const ReportDoc doc = buildYearEndReport(ReportQueries(*db), params(), en);
  db->setStatementObserver({});
  EXPECT_EQ(fifoReads, 1);

  std::vector<std::optional<std::string>> keys;
  for (const auto& line : doc.summary()) keys.push_back(line.key);
  EXPECT_EQ(keys, (std::vector<std::optional<std::string>>{
                      "net-profit", "pos-owners", "stock-value", "youll-get", std::nullopt}));
  EXPECT_EQ(doc.summary().back().label, "You'll give");
  EXPECT_EQ(paise(keyed(doc, "youll-get")->value), 15000);
  EXPECT_EQ(titles(doc),
            (std::vector<std::string>{"Profit and loss", "What the business has",
                                      "What the business owes", "Owner's money in the business",
                                      "Stock in hand", "Who owes you, whom you owe: You'll get",
                                      "Who owes you, whom you owe: You'll give"}));
  const auto& pl = doc.sections()[0].rows;
  EXPECT_EQ(cellText(pl.back()[0]), "Net profit");
  // One unit sold at 15000 that cost 10000.
  EXPECT_EQ(paise(pl.back()[1]), 5000);
  const std::string note =
      "Products never bought on a supplier bill have no cost, so their value is not counted.";
  // Both the position and the stock report give this note, and the combined document must keep it
  // once.
  EXPECT_EQ(std::count(doc.notes().begin(), doc.notes().end(), note), 1);

  // Without the reports right the stock value line goes and the other four stay.
  ReportParams limited = params();
  limited.reportsRight = false;
  const ReportDoc without = buildYearEndReport(ReportQueries(*db), limited, en);
  EXPECT_EQ(keyed(without, "stock-value"), nullptr);
  EXPECT_EQ(without.summary().size(), 4u);
}

// Lux sells 10000 and gets all of it back, so its net sales are 0 and a margin would divide by
// zero. Tata makes 10000 on 20000, which is 50 %. Total sales are 0 + 20000 + 90000 = 110000, and
// the row without a brand comes last despite its 90000.
TEST_F(ProfitReports, BrandsKeepTheRowWithoutABrandLastAndAZeroSaleWithoutMargin) {
  bought("soap", 5000, {{"brand", "Lux"}});
  bought("tea", 10000, {{"brand", "Tata"}});
  bought("loose", 10000);
  document("s1", "sale", "2025-04-02",
           {plainLine("s1-a", "soap", 2000, 5000), plainLine("s1-b", "tea", 1000, 20000),
            plainLine("s1-c", "loose", 1000, 90000)});
  Payload back = plainLine("c1-l", "soap", 2000, 5000);
  // Ties the returned line to the sold one; the quantity and price match s1-a, so the credit note
  // cancels that line completely.
  back["source_line_id"] = "s1-a";
  document("c1", "credit_note", "2025-04-03", {back}, std::nullopt, {{"source_document_id", "s1"}});

  const ReportDoc doc = buildBrandsReport(ReportQueries(*db), params(), en);
  EXPECT_EQ(paise(keyed(doc, "brands-sales")->value), 110000);
  const auto& rows = doc.sections().at(0).rows;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(cellText(rows[0][0]), "Tata");
  EXPECT_EQ(rate(rows[0][4]), 5000);
  EXPECT_EQ(cellText(rows[1][0]), "Lux");
  EXPECT_EQ(rate(rows[1][4]), std::nullopt) << "sales that net to 0 have no margin";
  EXPECT_EQ(cellText(rows[2][0]), "No brand") << "last although its sales are the largest";
  EXPECT_EQ(paise(rows[2][3]), 80000);
}

}  // namespace
}  // namespace morvane
