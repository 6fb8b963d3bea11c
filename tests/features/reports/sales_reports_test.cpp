// The sales, purchases and counter-closing builders over a small business.
#include "features/reports/sales_reports.h"

#include <gtest/gtest.h>

#include "data/repositories/reports/registers_fixture.h"
#include "features/reports/report_doc_reading.h"

namespace morvane::query_test {
namespace {

const AppLocalizations en = lookupAppLocalizations("en");

// The range's shape picks the comparison. Whole calendar months go back by as many months, so
// March to May gives December to February, and a range from the 1st within one month keeps its day
// numbers a month earlier. The others take the same number of days just before: 30/05/2024 to
// 31/05/2025 is 367 days, and so is 29/05/2023 to 29/05/2024.
TEST(PreviousRange, ComparisonPeriods) {
  const std::vector<std::pair<DateRange, DateRange>> cases = {
      {{"2024-03-01", "2024-03-15"}, {"2024-02-01", "2024-02-15"}},
      {{"2024-03-01", "2024-03-31"}, {"2024-02-01", "2024-02-29"}},
      {{"2024-04-01", "2025-03-31"}, {"2023-04-01", "2024-03-31"}},
      {{"2024-03-01", "2024-05-31"}, {"2023-12-01", "2024-02-29"}},
      {{"2024-05-30", "2025-05-31"}, {"2023-05-29", "2024-05-29"}},
      {{"2024-03-10", "2024-03-16"}, {"2024-03-03", "2024-03-09"}},
      {{"2024-03-01", "2024-03-01"}, {"2024-02-01", "2024-02-01"}},
      {{"2024-03-02", "2024-03-02"}, {"2024-03-01", "2024-03-01"}},
      // A month's last day ends the comparison on its month's last day.
      {{"2024-04-01", "2024-04-30"}, {"2024-03-01", "2024-03-31"}},
  };
  for (const auto& [range, expected] : cases)
    EXPECT_EQ(previousRange(range), expected) << range.from << " " << range.to;
}

// Gives the first summary line with this key, or null, which the tests use to assert that a line
// is left out. The pointer leads into the document's summary, so the document must stay in a
// variable while the line is read.
const SummaryLine* line(const ReportDoc& doc, const std::string& key) {
  for (const auto& l : doc.summary())
    if (l.key == key) return &l;
  return nullptr;
}

// Matches the shown text, so a lookup depends on the English words and on a count inside them, as
// in "Customer returns (1)".
const SummaryLine* labelled(const ReportDoc& doc, const std::string& label) {
  for (const auto& l : doc.summary())
    if (l.label == label) return &l;
  return nullptr;
}

// Throws with the title when nothing matches, which stops a test at once and lets another assert
// with EXPECT_THROW that a section is absent.
const ReportSection& section(const ReportDoc& doc, const std::string& title) {
  for (const auto& s : doc.sections())
    if (s.title == title) return s;
  throw std::runtime_error("no section " + title);
}

class SalesReportsTest : public RegisterTest {
 protected:
  void SetUp() override {
    standardShop();
    put(db->parties(), partyRow("p1", "Meena"));
  }

  // Totals are in paise: 150000 reads as 1500.00 in a report. A user other than u1 is named Ravi.
  void bill(const std::string& id, const std::string& type, std::int64_t number,
            const std::string& date, std::int64_t total, const std::string& user = "u1") {
    Invoice i = invoiceRow(id, type, number, date, total, "p1");
    i.createdBy = user;
    i.createdByName = user == "u1" ? "Asha" : "Ravi";
    put(db->invoices(), i);
  }

  // The amount stays positive and the direction says which way the money went. With an invoice id
  // the whole amount is allocated to that bill, under an id made from the payment's own; an empty
  // id leaves the payment on no bill.
  void pay(const std::string& id, const std::string& invoice, std::int64_t amount,
           const std::string& date, const std::string& direction = "in",
           const std::string& mode = "cash", const std::string& user = "u1") {
    Payment p = paymentRow(id, "p1", amount, date, direction, mode);
    p.createdBy = user;
    put(db->payments(), p);
    if (!invoice.empty())
      put(db->paymentAllocations(), allocationRow("a-" + id, id, invoice, amount));
  }

  ReportParams params(DateRange range) {
    ReportParams p;
    p.range = std::move(range);
    // The label does not follow the range: the May report below carries April too.
    p.periodLabel = "April";
    return p;
  }
};

TEST_F(SalesReportsTest, SalesSummaryRegisterAndComparison) {
  bill("b1", "sale", 1, "2025-04-02", 150000);
  pay("m1", "b1", 50000, "2025-04-02", "in", "cash");
  pay("m2", "b1", 100000, "2025-04-02", "in", "upi");
  bill("r1", "credit_note", 2, "2025-04-03", 50000);
  pay("m3", "r1", 20000, "2025-04-03", "out", "cash");

  const ReportDoc april = buildSalesReport(reports, params({"2025-04-01", "2025-04-30"}), en);
  EXPECT_EQ(april.subtitle(), "April");
  ASSERT_NE(line(april, "sales-total"), nullptr);
  // The sale less the return: 1500.00 - 500.00.
  EXPECT_EQ(line(april, "sales-total")->value.csv(), "1000.00");
  // The refund lowers Received, the unpaid part of the return lowers Balance due.
  EXPECT_EQ(line(april, "sales-received")->value.csv(), "1300.00");
  // The sale is paid in full and leaves 0.00; the return of 500.00 had 200.00 paid back and leaves
  // 300.00 owed to the customer, so the sum falls below zero.
  EXPECT_EQ(line(april, "sales-pending")->value.csv(), "-300.00");
  EXPECT_EQ(line(april, "sales-pending")->tone, Tone::normal);
  EXPECT_EQ(line(april, "sales-change"), nullptr);  // March had no sales
  ASSERT_NE(labelled(april, "Customer returns (1)"), nullptr);
  EXPECT_EQ(labelled(april, "Customer returns (1)")->value.csv(), "-500.00");

  const auto bills = doc_reading::rowsOf(section(april, "Bills and returns"));
  ASSERT_EQ(bills.size(), 2u);
  // Two payments on one bill still give one row, with both modes in one cell.
  EXPECT_EQ(bills[0][4].display(), "Cash, UPI");
  EXPECT_EQ(bills[1][3].display(), "Customer return");
  EXPECT_EQ(bills[1][5].csv(), "500.00");  // a return's row stays positive
  EXPECT_EQ(bills[1][6].csv(), "300.00");
  EXPECT_EQ(doc_reading::billIdsOf(section(april, "Bills and returns")),
            (std::vector<std::string>{"b1", "r1"}));

  // An equal month before: 0 basis points, good.
  bill("b0", "sale", 3, "2025-03-10", 100000);
  // The first document was built before the March bill was stored, so the report is built again.
  // April counts net of its return, 1000.00 against March's 1000.00; its gross 1500.00 would give
  // 5000 basis points.
  const ReportDoc again = buildSalesReport(reports, params({"2025-04-01", "2025-04-30"}), en);
  ASSERT_NE(line(again, "sales-change"), nullptr);
  EXPECT_EQ(line(again, "sales-change")->label, "Compared with 01/03/2025 to 31/03/2025");
  EXPECT_EQ(std::get<PercentCell>(line(again, "sales-change")->value.kind()).value, 0);
  EXPECT_EQ(line(again, "sales-change")->tone, Tone::good);

  // A month without sales after one with: -10000, bad.
  const ReportDoc may = buildSalesReport(reports, params({"2025-05-01", "2025-05-31"}), en);
  ASSERT_NE(line(may, "sales-change"), nullptr);
  // From April's net 1000.00 to 0.00 is a fall of 100 %, which is 10000 basis points.
  EXPECT_EQ(std::get<PercentCell>(line(may, "sales-change")->value.kind()).value, -10000);
  EXPECT_EQ(line(may, "sales-change")->tone, Tone::bad);
  EXPECT_EQ(labelled(may, "Customer returns (1)"), nullptr);
}

TEST_F(SalesReportsTest, PurchasesUseTheSupplierWords) {
  bill("pb1", "purchase", 1, "2025-04-02", 80000);
  const ReportDoc doc = buildPurchasesReport(reports, params({"2025-04-01", "2025-04-30"}), en);
  EXPECT_EQ(line(doc, "purchases-total")->value.csv(), "800.00");
  // Nothing is paid on this bill, so the whole 800.00 is owed and the line is marked bad.
  EXPECT_EQ(line(doc, "purchases-pending")->tone, Tone::bad);
  const auto bills = doc_reading::rowsOf(section(doc, "Supplier bills and returns"));
  ASSERT_EQ(bills.size(), 1u);
  EXPECT_EQ(bills[0][3].display(), "Supplier bill");
  EXPECT_NO_THROW(section(doc, "Suppliers"));
  EXPECT_THROW(section(doc, "By day"), std::runtime_error);
}

TEST_F(SalesReportsTest, AProductsQuantityIsShownInItsOwnUnits) {
  Item strips = itemRow("i1", "Tablets");
  strips.unit = "box";
  strips.baseUnit = "strip";
  // Sizes and quantities count thousandths of the main unit. A strip is 100, a tenth of a box, so
  // the 2300 bought below is 2.3 boxes, shown as 2300 / 100 = 23 strips. The pack between the two
  // must not be chosen.
  strips.baseSizeMilli = 100;
  strips.midUnit = "pack";
  strips.midSizeMilli = 500;
  put(db->items(), strips);
  put(db->items(), itemRow("i2", "Soap"));
  bill("pb1", "purchase", 1, "2025-04-02", 80000);
  put(db->invoiceLines(), lineRow("pl1", "pb1", 1, "i1", 2300));
  put(db->invoiceLines(), lineRow("pl2", "pb1", 2, "i2", 4000));
  const ReportDoc doc = buildPurchasesReport(reports, params({"2025-04-01", "2025-04-30"}), en);
  // A map leaves the order of the rows out of the check. Its keys are the names on the bill lines,
  // not the items' "Tablets" and "Soap".
  std::map<std::string, std::string> shown;
  for (const auto& row : doc_reading::rowsOf(section(doc, "Products")))
    shown[row.at(0).display()] = row.at(1).display();
  EXPECT_EQ(shown,
            (std::map<std::string, std::string>{{"Line pl1", "23 strip"}, {"Line pl2", "4 pcs"}}));
}

TEST_F(SalesReportsTest, CounterClosing) {
  bill("b1", "sale", 1, "2025-04-02", 150000, "u1");
  pay("m1", "b1", 150000, "2025-04-02", "in", "cash", "u1");
  // Cash paid out against no bill must still lower the cash to hand over.
  pay("m2", "", 30000, "2025-04-02", "out", "cash", "u1");
  bill("b2", "sale", 2, "2025-04-02", 70000, "u2");
  pay("m3", "b2", 70000, "2025-04-02", "in", "upi", "u2");

  ReportParams all = params({"2025-04-02", "2025-04-02"});
  const ReportDoc doc = buildCounterReport(reports, all, en);
  EXPECT_EQ(labelled(doc, "Total sales")->value.csv(), "2200.00");
  // A mode without money keeps its line at 0.00 under money in, while under money out it gets no
  // line.
  EXPECT_EQ(labelled(doc, "Money in: Bank")->value.csv(), "0.00");
  EXPECT_NE(labelled(doc, "Money out: Cash"), nullptr);
  EXPECT_EQ(labelled(doc, "Money out: UPI"), nullptr);
  // Cash only: 1500.00 in less 300.00 out. The 700.00 by UPI is not in the drawer.
  EXPECT_EQ(line(doc, "cash-to-hand-over")->value.csv(), "1200.00");
  ASSERT_EQ(doc.sections().at(0).rows.size(), 2u);
  EXPECT_EQ(doc.sections()[0].rows[0][0].display(), "Asha");

  ReportParams own = all;
  // Narrows the report to one user's bills and payments. The cash was all taken and paid by u1, so
  // u2 hands over 0.00, and the line is still there.
  own.createdBy = "u2";
  const ReportDoc mine = buildCounterReport(reports, own, en);
  EXPECT_EQ(labelled(mine, "Total sales")->value.csv(), "700.00");
  EXPECT_EQ(labelled(mine, "Money in: UPI")->value.csv(), "700.00");
  EXPECT_EQ(line(mine, "cash-to-hand-over")->value.csv(), "0.00");
  EXPECT_EQ(mine.sections().at(0).rows.size(), 1u);
}

}  // namespace
}  // namespace morvane::query_test
