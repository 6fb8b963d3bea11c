// Sales per salesman, brand and referrer, and the closing of a counter.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "data/repositories/queries/query_errors.h"
#include "data/repositories/reports/report_fixture.h"

namespace morvane::report_test {
namespace {

// Rows are built on top of ReportTest's helpers. Amounts are in paise and quantities in
// thousandths of a unit: a line of 3000 at 1000 paise is three units and is worth 3000 paise.
class SalesTotals : public ReportTest {
 protected:
  const DateRange april{"2025-04-01", "2025-04-30"};

  // The rate is in basis points: 250 on sales of 150000 gives 150000 × 250 / 10000 = 3750. An
  // absent rate is written as SQL NULL, not 0, and the report then gives no incentive figure.
  void staff(const std::string& id, const std::string& name, std::optional<std::int64_t> bp) {
    db->execute("INSERT INTO staff (id, name, incentive_bp, field_hlcs) VALUES (?, ?, ?, '{}')",
                {id, name, bp ? SqlValue(*bp) : SqlValue{}});
  }
  // Buys ten units at 10000 paise on the first day of the period, so a unit sold afterwards costs
  // 10000. An item made with item() alone has no purchase behind it, and its cost is expected to
  // be unknown, not 0.
  void stocked(const std::string& itemId, Payload more = Payload::object()) {
    item(itemId, more);
    document("p-" + itemId, "purchase", "2025-04-01",
             {plainLine("p-" + itemId + "-l", itemId, 10000, 10000)});
  }
  // A credit note of one unit at the price, made from a line of a bill.
  void returned(const std::string& id, const std::string& billId, const std::string& lineId,
                const std::string& itemId, std::int64_t price, const std::string& date) {
    Payload back = plainLine(id + "-l", itemId, 1000, price);
    // The note itself names no salesman or referrer, so the links to the bill line and the bill
    // are what tie the return to theirs.
    back["source_line_id"] = lineId;
    document(id, "credit_note", date, {back}, std::nullopt, {{"source_document_id", billId}});
  }
};

// Rows come largest sales first, 150000, 30000 and 10000, with the group without a salesman after
// them although its 999999 is the greatest.
TEST_F(SalesTotals, SalesmenWithIncentivesUnknownCostsAndTheUnassignedGroupLast) {
  staff("st1", "Kiran", 250);
  staff("st2", "Lata", std::nullopt);
  staff("st3", "Mohan", 100);
  stocked("it");
  item("unknown");
  auto sale = [&](const std::string& id, const std::string& itemId, std::int64_t price,
                  std::optional<std::string> salesman, Payload more = Payload::object()) {
    if (salesman) more["salesman_id"] = *salesman;
    document(id, "sale", "2025-04-05", {plainLine(id + "-l", itemId, 1000, price)}, std::nullopt,
             more);
  };
  sale("b1", "it", 100000, "st1");
  sale("b2", "it", 50000, "st1");
  sale("b3", "unknown", 10000, "st2");
  sale("b4", "it", 40000, "st3");
  // The return is dated after the period but belongs to a bill inside it: st3's sales fall from
  // 40000 to 30000, and the cost from 10000 to 0 because the unit came back.
  returned("c4", "b4", "b4-l", "it", 10000, "2025-05-03");
  // A bill made from an order with a salesman has none of its own.
  document("o1", "sale_order", "2025-04-05", {plainLine("o1-l", "it", 1000, 999999)}, std::nullopt,
           {{"salesman_id", "st2"}});
  // The order's salesman st2 must not be borrowed for this bill. If it were, st2 would show
  // 1009999 and the unassigned group would be missing.
  sale("b5", "it", 999999, std::nullopt, {{"source_document_id", "o1"}});

  const auto totals = ReportQueries(*db).salesBySalesman(april);
  ASSERT_EQ(totals.size(), 4u);
  EXPECT_EQ(totals[0].staffId, "st1");
  EXPECT_EQ(totals[0].name, "Kiran");
  EXPECT_EQ(totals[0].bills, 2);
  EXPECT_EQ(totals[0].salesPaise, 150000);
  EXPECT_EQ(totals[0].costPaise, 20000);
  EXPECT_EQ(totals[0].incentivePaise(), 3750);
  EXPECT_EQ(totals[1].staffId, "st3");
  EXPECT_EQ(totals[1].salesPaise, 30000);  // the later return is taken off
  EXPECT_EQ(totals[1].costPaise, 0);
  EXPECT_EQ(totals[2].staffId, "st2");
  EXPECT_EQ(totals[2].costPaise, std::nullopt);
  EXPECT_EQ(totals[2].incentivePaise(), std::nullopt);
  EXPECT_EQ(totals[3].staffId, std::nullopt);
  EXPECT_EQ(totals[3].name, "");
  EXPECT_EQ(totals[3].salesPaise, 999999);
}

// A salesman's bills are those billProfits lists for them: each bill once however many
// lines it has and whatever was returned from it, later returns included, a bill whose lines
// came back counted still, and a bill of the period before not counted for its return.
TEST_F(SalesTotals, ASalesmansBillsAreCountedOnceEachAsBillProfitsListsThem) {
  staff("st1", "Kiran", std::nullopt);
  stocked("it");
  const Payload kiran{{"salesman_id", "st1"}};
  document("b1", "sale", "2025-04-05",
           {plainLine("b1-a", "it", 1000, 10000), plainLine("b1-b", "it", 2000, 10000),
            plainLine("b1-c", "it", 1000, 5000)},
           std::nullopt, kiran);
  returned("c1", "b1", "b1-a", "it", 10000, "2025-04-06");
  returned("c2", "b1", "b1-b", "it", 10000, "2025-05-02");
  document("b2", "sale", "2025-04-07", {plainLine("b2-a", "it", 1000, 20000)}, std::nullopt, kiran);
  returned("c3", "b2", "b2-a", "it", 20000, "2025-04-08");
  document("b0", "sale", "2025-03-30", {plainLine("b0-a", "it", 1000, 30000)}, std::nullopt, kiran);
  // This note is dated in April but its bill is from March, so it must change neither the count
  // nor the amount; otherwise April would lose 30000 for a sale it did not include.
  returned("c0", "b0", "b0-a", "it", 30000, "2025-04-02");
  document("b3", "sale", "2025-04-09", {plainLine("b3-a", "it", 3000, 1000)});

  const ReportQueries q(*db);
  const auto totals = q.salesBySalesman(april);
  ASSERT_EQ(totals.size(), 2u);
  EXPECT_EQ(totals[0].staffId, "st1");
  EXPECT_EQ(totals[0].bills, 2);
  // b1 sells 35000 and gets two returns of 10000, and b2's 20000 cancels out, which leaves 15000.
  // b0 and c0 have no part in the sum.
  EXPECT_EQ(totals[0].salesPaise, 10000 + 20000 + 5000 - 10000 - 10000 + 20000 - 20000);
  EXPECT_EQ(totals[1].staffId, std::nullopt);
  EXPECT_EQ(totals[1].bills, 1);
  EXPECT_EQ(totals[1].salesPaise, 3000);
  // Ties the two reports together: billProfits must list b1, b2 and b3, the same bills that the
  // two groups count as 2 and 1.
  EXPECT_EQ(static_cast<std::int64_t>(q.billProfits(april.to, april).size()),
            totals[0].bills + totals[1].bills);
  // Narrowed to a firm, the notes' half still reads (each table is narrowed where it is named).
  const ReportQueries firm(*db, "firm:0123456789abcdef0123456789abcdef0123");
  EXPECT_NO_THROW(firm.salesBySalesman(april));
  EXPECT_NO_THROW(firm.billProfits(april.to, april));
}

TEST_F(SalesTotals, BrandsNetOfReturnsWithAFullyReturnedBrandKeptAndNoBrandLast) {
  stocked("soap", {{"brand", "Lux"}});
  stocked("tea", {{"brand", "Tata"}});
  stocked("loose");
  item("unknown", {{"brand", "Odd"}});
  // The last line has no item and counts towards no brand: the row without a brand holds the loose
  // item's 90000, not 90777.
  document("b1", "sale", "2025-04-02",
           {plainLine("b1-a", "soap", 2000, 5000), plainLine("b1-b", "tea", 1000, 20000),
            plainLine("b1-c", "loose", 1000, 90000), plainLine("b1-d", "unknown", 1000, 1000),
            plainLine("b1-e", std::nullopt, 1000, 777)});
  Payload back = plainLine("c1-l", "soap", 2000, 5000);
  back["source_line_id"] = "b1-a";
  document("c1", "credit_note", "2025-04-03", {back}, std::nullopt, {{"source_document_id", "b1"}});

  std::size_t movementReads = 0;
  // Counts the statements that read stock_movements while the report runs. The lambda refers to a
  // local variable, so the observer must be cleared before the test returns.
  db->setStatementObserver([&](std::string_view sql) {
    if (sql.find("FROM stock_movements") != std::string_view::npos) ++movementReads;
  });
  const auto brands = ReportQueries(*db).salesByBrand(april);
  db->setStatementObserver({});
  EXPECT_EQ(movementReads, 1u);  // the book's one pass gives the average cost its openings
  ASSERT_EQ(brands.size(), 4u);
  EXPECT_EQ(brands[0], (BrandTotal{"Tata", 1000, 20000, 10000}));
  EXPECT_EQ(brands[1], (BrandTotal{"Odd", 1000, 1000, std::nullopt}));
  EXPECT_EQ(brands[2], (BrandTotal{"Lux", 0, 0, 0}));
  // The row without a brand closes the list although its 90000 is the largest amount.
  EXPECT_EQ(brands[3], (BrandTotal{std::nullopt, 1000, 90000, 10000}));
}

TEST_F(SalesTotals, ReferrersWithTheirSalesCommissionAndBalance) {
  party("r1", "Agent", {{"commission_kind", "percent"}, {"commission_value", 500}});
  party("r2", "Friend");
  party("r3", "Stranger");
  item("it");
  document("b1", "sale", "2025-04-02", {plainLine("b1-l", "it", 1000, 40000)}, std::nullopt,
           {{"referrer_id", "r2"}});
  returned("c1", "b1", "b1-l", "it", 5000, "2025-05-09");
  // r3's one bill lies before the period and r3 has no ledger entry, so no row is expected for r3.
  document("b2", "sale", "2025-03-02", {plainLine("b2-l", "it", 1000, 40000)}, std::nullopt,
           {{"referrer_id", "r3"}});
  // A party's balance is debits less credits: for r2, 500 − 2000 = −1500. r1's 300 dates from
  // January and still counts, because the balance is not limited to the period, and r1 is listed
  // without a sale in it.
  db->execute(
      "INSERT INTO ledger_entries (id, journal_id, source_type, source_id, account, party_id, "
      "entry_date, debit_paise, credit_paise) VALUES ('e1', 'j1', 'commission', 'b1', "
      "'receivables', 'r2', '2025-04-02', 0, 2000), ('e2', 'j2', 'payment', 'y', 'receivables', "
      "'r2', '2025-04-20', 500, 0), ('e3', 'j3', 'payment', 'z', 'receivables', 'r1', "
      "'2025-01-01', 300, 0)");
  const auto rows = ReportQueries(*db).commissions(april);
  ASSERT_EQ(rows.size(), 2u);
  // The May return is taken off the April bill: 40000 − 5000 = 35000. The commission is the 2000
  // credited in the ledger.
  EXPECT_EQ(rows[0], (CommissionTotal{"Friend", 1, 35000, 2000, -1500}));
  EXPECT_EQ(rows[1], (CommissionTotal{"Agent", 0, 0, 0, 300}));
}

TEST_F(SalesTotals, CounterClosingHandsOverCashReceivedLessCashPaidOut) {
  item("it");
  document("b1", "sale", "2025-04-10", {plainLine("b1-l", "it", 1000, 300000)});
  document("b2", "sale", "2025-04-10", {plainLine("b2-l", "it", 1000, 100000)}, std::nullopt,
           {{"made_by_name", "Asha"}});
  payment("y1", std::nullopt, "in", 500000, "2025-04-10");
  payment("y2", std::nullopt, "in", 20000, "2025-04-10", "upi");
  // The cancelled 999 must stay out, so cash paid out is 70000 for the active expense and 50000
  // for the salary below: 120000.
  db->execute(
      "INSERT INTO expenses (id, category, amount_paise, mode, paid_on, status, created_by) "
      "VALUES ('e1', 'Tea', 70000, 'cash', '2025-04-10', 'active', 'u1'), ('e2', 'Tea', 999, "
      "'cash', '2025-04-10', 'cancelled', 'u1')");
  db->execute(
      "INSERT INTO staff_payments (id, staff_id, kind, amount_paise, mode, paid_on, status, "
      "created_by) VALUES ('sp1', 'st', 'salary', 50000, 'cash', '2025-04-10', 'active', 'u2')");

  ReportQueries reports(*db);
  const CounterClosing all = reports.counterClosing(april, std::nullopt);
  EXPECT_EQ(all.bills, 2);
  EXPECT_EQ(all.salesPaise, 400000);
  EXPECT_EQ(all.moneyIn, (std::map<std::string, std::int64_t>{{"cash", 500000}, {"upi", 20000}}));
  EXPECT_EQ(all.moneyOut, (std::map<std::string, std::int64_t>{{"cash", 120000}}));
  // 500000 received less 120000 paid, both in cash; the 20000 received by upi is not part of it.
  EXPECT_EQ(all.cashToHandOverPaise(), 380000);
  ASSERT_EQ(all.byPerson.size(), 1u);
  EXPECT_EQ(all.byPerson[0], (Total{"Asha", std::nullopt, 2, 400000, 0}));

  // Narrowed to u2, to whom only the salary belongs, the closing goes negative. With no cash entry
  // in moneyIn, the missing side counts as 0.
  const CounterClosing other = reports.counterClosing(april, std::string("u2"));
  EXPECT_EQ(other.bills, 0);
  EXPECT_TRUE(other.moneyIn.empty());
  EXPECT_EQ(other.cashToHandOverPaise(), -50000);
  EXPECT_EQ(
      reports.counterClosing({"2025-05-01", "2025-05-31"}, std::nullopt).cashToHandOverPaise(), 0);
  EXPECT_EQ(CounterClosing{}.cashToHandOverPaise(), 0);
}

TEST_F(SalesTotals, CounterClosingListsPeopleLargestFirstUnderTheGreatestNameTheirBillsCarry) {
  item("it");
  // Who billed each: u3 the most; four people tie, told apart by who they are (no one first).
  const std::vector<
      std::tuple<std::string, std::int64_t, std::optional<std::string>, std::optional<std::string>>>
      bills = {{"b1", 100000, "u2", "Ravi"},  {"b2", 100000, "u2", "Ravi K"},
               {"b3", 200000, "u1", "Asha"},  {"b4", 200000, std::nullopt, "Old counter"},
               {"b5", 500000, "u3", "Meena"}, {"b6", 200000, "u0", std::nullopt},
               {"b7", 900000, "u3", "Meena"}};
  // NULL is written for b4's person and b6's name. b7 is dated in May, so u3's second and larger
  // bill must not count.
  for (const auto& [id, paise, by, name] : bills) {
    document(id, "sale", id == "b7" ? "2025-05-02" : "2025-04-10",
             {plainLine(id + "-l", "it", 1000, paise)});
    db->execute("UPDATE invoices SET created_by = ?, created_by_name = ? WHERE id = ?",
                {by ? SqlValue(*by) : SqlValue{}, name ? SqlValue(*name) : SqlValue{}, id});
  }
  // An order is not a bill: the totals stay at six bills and 1300000 without its 700000.
  document("q1", "sale_order", "2025-04-10", {plainLine("q1-l", "it", 1000, 700000)});

  ReportQueries reports(*db);
  const CounterClosing all = reports.counterClosing(april, std::nullopt);
  EXPECT_EQ(all.bills, 6);
  EXPECT_EQ(all.salesPaise, 1300000);
  // Four rows tie at 200000 and follow the person's id: NULL, u0, u1, u2. Sorting by name would
  // put the empty name first among them. u2's bills carry "Ravi" and "Ravi K", and the greater
  // string names the row.
  const std::vector<Total> expected = {{"Meena", std::nullopt, 1, 500000, 0},
                                       {"Old counter", std::nullopt, 1, 200000, 0},
                                       {"", std::nullopt, 1, 200000, 0},
                                       {"Asha", std::nullopt, 1, 200000, 0},
                                       {"Ravi K", std::nullopt, 2, 200000, 0}};
  EXPECT_EQ(all.byPerson, expected);

  const CounterClosing one = reports.counterClosing(april, std::string("u2"));
  EXPECT_EQ(one.bills, 2);
  EXPECT_EQ(one.salesPaise, 200000);
  EXPECT_EQ(one.byPerson, (std::vector<Total>{{"Ravi K", std::nullopt, 2, 200000, 0}}));
}

}  // namespace
}  // namespace morvane::report_test
