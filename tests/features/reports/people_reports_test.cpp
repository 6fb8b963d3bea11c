// The salesman, commission, by-field, bill-history, staff, expense and loyalty builders:
// one table each, with the rounding, floors, section choices and signs that their figures
// depend on.
#include "features/reports/people_reports.h"

#include <gtest/gtest.h>

#include "data/repositories/reports/registers_fixture.h"
#include "data/repositories/reports/report_fixture.h"
#include "features/reports/report_doc_reading.h"

namespace morvane {
namespace {

using namespace doc_reading;

// These texts go into every builder below; expected titles such as "By category" are their exact
// English wording.
const AppLocalizations en = lookupAppLocalizations("en");
const DateRange april{"2025-04-01", "2025-04-30"};

// ---- salesmen and referrers, through the operation log so that costs and postings exist

class SalesPeople : public report_test::ReportTest {
 protected:
  // The rate bp is in hundredths of a percent, so 1000 means 10 %.
  void staff(const std::string& id, const std::string& name, std::optional<std::int64_t> bp) {
    db->execute("INSERT INTO staff (id, name, incentive_bp, field_hlcs) VALUES (?, ?, ?, '{}')",
                {id, name, bp ? SqlValue(*bp) : SqlValue{}});
  }
  // Sells one unit with no party and no product, so the bill's sales equal the price. Extra
  // document fields, such as the salesman or the referrer, come in through more.
  void sale(const std::string& id, std::int64_t pricePaise, Payload more = Payload::object()) {
    document(id, "sale", "2025-04-05",
             {report_test::plainLine(id + "-l", std::nullopt, 1000, pricePaise)}, std::nullopt,
             more);
  }
};

// The incentive is sales times rate: 5 x 1000 / 10000 = 0.5 paisa, which must become 1 and not 0.
// The bill without a salesman counts in the 20005 total, but its group stays last even with 20000
// against 5, and its incentive cell is blank rather than 0.
TEST_F(SalesPeople, IncentivesRoundExactlyAndTheUnassignedGroupHasNone) {
  staff("st1", "Kiran", 1000);
  sale("b1", 5, {{"salesman_id", "st1"}});  // 5 paise at 10 %: half a paisa, rounded up
  sale("b2", 20000);

  const ReportDoc doc = buildSalesmenReport(ReportQueries(*db), paramsFor(april), en);
  EXPECT_EQ(number(doc.summary()[0].value), 2);
  EXPECT_EQ(paise(doc.summary()[1].value), 20005);
  ASSERT_NE(keyed(doc, "salesmen-incentive"), nullptr);
  EXPECT_EQ(paise(keyed(doc, "salesmen-incentive")->value), 1);
  const auto& rows = doc.sections().at(0).rows;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(cellText(rows[0][0]), "Kiran");
  EXPECT_EQ(paise(rows[0][4]), 1);
  EXPECT_EQ(cellText(rows[1][0]), "No salesman") << "last, whatever its sales";
  EXPECT_EQ(cellText(rows[1][4]), "");
  EXPECT_EQ(doc.notes().size(), 1u);

  // Once no one has a rate, the incentive line disappears instead of showing 0.
  db->execute("UPDATE staff SET incentive_bp = NULL");
  const ReportDoc none = buildSalesmenReport(ReportQueries(*db), paramsFor(april), en);
  EXPECT_EQ(keyed(none, "salesmen-incentive"), nullptr);
}

// What is owed is the referrer's credits less debits, floored at 0. Friend has a credit of 2000
// and is owed 2000; Agent has a debit of 300, which would give -300 and shows as 0. Agent is
// listed although no bill in April names him.
TEST_F(SalesPeople, CommissionOwedIsNeverBelowZero) {
  party("r1", "Agent", {{"commission_kind", "percent"}, {"commission_value", 500}});
  party("r2", "Friend");
  sale("b1", 40000, {{"referrer_id", "r2"}});
  // The entries are written straight into the ledger to fix the amounts. The earned total of
  // exactly 2000 also shows that the sale itself added no commission for Friend, who has no terms
  // set.
  db->execute(
      "INSERT INTO ledger_entries (id, journal_id, source_type, source_id, account, party_id, "
      "entry_date, debit_paise, credit_paise) VALUES ('e1', 'j1', 'commission', 'b1', "
      "'receivables', 'r2', '2025-04-02', 0, 2000), ('e3', 'j3', 'payment', 'z', 'receivables', "
      "'r1', '2025-01-01', 300, 0)");

  const ReportDoc doc = buildCommissionReport(ReportQueries(*db), paramsFor(april), en);
  EXPECT_EQ(paise(keyed(doc, "commission-earned")->value), 2000);
  EXPECT_TRUE(keyed(doc, "commission-earned")->big);
  const auto& rows = doc.sections().at(0).rows;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(cellText(rows[0][0]), "Friend");
  EXPECT_EQ(paise(rows[0][4]), 2000);
  EXPECT_EQ(cellText(rows[1][0]), "Agent");
  EXPECT_EQ(number(rows[1][1]), 0);
  EXPECT_EQ(paise(rows[1][4]), 0) << "a referrer who owes the business is owed nothing";
}

// ---- fields, records, staff, expenses and loyalty over plain rows

class RecordReports : public query_test::RegisterTest {
 protected:
  // The product must exist before fieldBill refers to it in its lines.
  void SetUp() override {
    standardShop();
    put(db->items(), itemRow("soap", "Soap"));
  }
  std::int64_t number_ = 0;
  // Stores a sale and its one soap line at 1000 paise a unit. The taxable value equals the bill
  // total, so there is no GST to separate: 3 units make 3000 in both. The fields argument is JSON
  // text from field key to value.
  void fieldBill(const std::string& id, const std::string& fields, std::int64_t units) {
    Invoice i = invoiceRow(id, "sale", ++number_, "2025-04-10", units * 1000);
    i.customFields = fields;
    put(db->invoices(), i);
    InvoiceLine l = lineRow(id + "-l", id, 1, "soap", units * 1000);
    l.taxablePaise = units * 1000;
    put(db->invoiceLines(), l);
  }
  // A monthly salary of 3000000 paise. Joining in 2024 keeps the whole of April inside the
  // employment.
  void member(const std::string& id, const std::string& name) {
    StaffMember m;
    m.id = id;
    m.name = name;
    m.payType = "monthly";
    m.ratePaise = 3000000;
    m.joinedOn = "2024-01-01";
    m.fieldHlcs = "{}";
    put(db->staffMembers(), m);
  }
  // An active payment for the month of April, made on its last day.
  void salary(const std::string& id, const std::string& staffId, std::int64_t amount) {
    StaffPayment p;
    p.id = id;
    p.staffId = staffId;
    p.kind = "salary";
    p.month = "2025-04";
    p.amountPaise = amount;
    p.mode = "cash";
    p.paidOn = "2025-04-30";
    p.status = "active";
    put(db->staffPayments(), p);
  }
};

// Bills are grouped by the value of the chosen field. Three bills carry two dates, so the count is
// 2 while the amounts 3000 + 2000 + 1000 make 6000. Groups run from the earlier date to the later,
// not in the order the bills were stored.
TEST_F(RecordReports, ByFieldTitlesDateValuesAndWithoutAFieldAsksNothing) {
  fieldBill("b1", R"({"1":"2025-04-03"})", 3);
  fieldBill("b2", R"({"1":"2025-04-01"})", 2);
  fieldBill("b3", R"({"1":"2025-04-03"})", 1);
  ReportParams p = paramsFor(april);
  p.fieldKey = "1";
  // The field is of type date, so the stored 2025-04-01 appears as the title 01/04/2025.
  p.field = BillField{"Delivery", {"sale"}, true, BillFieldType::date, {}};

  const ReportDoc doc = buildByFieldReport(reports, p, en);
  EXPECT_EQ(number(doc.summary()[0].value), 2);
  EXPECT_EQ(paise(doc.summary()[1].value), 6000);
  EXPECT_EQ(titles(doc), (std::vector<std::string>{"01/04/2025", "03/04/2025"}));
  // b1 and b3 share 3 April and both sell soap, so their lines merge into one row.
  EXPECT_EQ(doc.sections()[1].rows.size(), 1u) << "one product row per value";

  // Without a field key the builder returns zero figures and one note and runs no SQL. The
  // observer is set only now, so the first report is not counted, and is removed straight after
  // because it refers to a local.
  int statements = 0;
  db->setStatementObserver([&](std::string_view) { ++statements; });
  const ReportDoc none = buildByFieldReport(reports, paramsFor(april), en);
  db->setStatementObserver({});
  EXPECT_EQ(statements, 0);
  EXPECT_EQ(number(none.summary()[0].value), 0);
  EXPECT_EQ(paise(none.summary()[1].value), 0);
  EXPECT_TRUE(none.sections().empty());
  EXPECT_EQ(none.notes().size(), 1u);
}

// One bill edited after filing appears both in the edited count and in the section for edits after
// filing. That line turns to the bad tone, while the line for filed bills keeps the normal one.
TEST_F(RecordReports, BillHistoryMarksEditsAfterFilingAndShowsDaysAsText) {
  put(db->parties(), partyRow("p1", "Meena"));
  Invoice edited = invoiceRow("e1", "sale", 1, "2025-04-03", 118000, "p1");
  // Marks a bill changed once, with no copy of its first version stored; the cell in column 3 is
  // therefore blank.
  edited.version = 2;
  edited.editedByName = "Asha";
  edited.editedAt = DateTime(1'744'000'000);  // 7 April in India
  edited.editedAfterFiling = true;
  put(db->invoices(), edited);
  Invoice gone = invoiceRow("c1", "sale", 2, "2025-04-11", 1000);
  gone.status = "cancelled";
  gone.cancelledAt = DateTime(1'744'350'000);  // 11 April in India
  put(db->invoices(), gone);

  const ReportDoc doc = buildBillHistoryReport(reports, paramsFor(april), en);
  EXPECT_EQ(number(keyed(doc, "bh-edited")->value), 1);
  EXPECT_EQ(keyed(doc, "bh-after-filing")->tone, Tone::bad);
  EXPECT_EQ(keyed(doc, "bh-filed")->tone, Tone::normal);
  EXPECT_EQ(number(keyed(doc, "bh-cancelled")->value), 1);
  EXPECT_EQ(titles(doc), (std::vector<std::string>{"Edited bills", "Edited after GST filing",
                                                   "GST filed", "Cancelled bills"}));
  const auto& row = doc.sections()[1].rows.at(0);
  EXPECT_EQ(cellText(row[3]), "") << "no first version stored";
  EXPECT_EQ(cellText(row[6]), "2025-04-07");
  EXPECT_EQ(cellText(doc.sections()[3].rows.at(0)[4]), "2025-04-11");
}

// To pay is earned less paid, floored at 0 for each person before the total is taken. Anil's
// 9000000 is three times a month's pay, so adding up unfloored amounts would pull the total far
// below what Bina is due.
TEST_F(RecordReports, StaffToPayIsNeverBelowZero) {
  member("a", "Anil");
  member("b", "Bina");
  salary("p1", "a", 9000000);  // far more than April earns
  put(db->attendanceDays(), AttendanceDay{"d1", "a", "2025-04-02", "present", {}, {}, {}, "{}"});
  put(db->attendanceDays(), AttendanceDay{"d2", "b", "2025-04-02", "present", {}, {}, {}, "{}"});
  ReportParams p = paramsFor(april);
  const ReportDoc doc = buildStaffReport(reports, p, en);
  const auto& rows = doc.sections().at(0).rows;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(paise(rows[0][9]), 0);
  // Read from the report rather than written as a number, so this test does not fix how a day's
  // pay is worked out. The check that it is above 0 keeps the comparisons below from passing as 0
  // against 0.
  const std::int64_t binaEarned = paise(rows[1][6]);
  EXPECT_GT(binaEarned, 0);
  EXPECT_EQ(paise(rows[1][9]), binaEarned);
  EXPECT_EQ(paise(doc.summary()[2].value), binaEarned) << "an overpaid member lowers nothing";
  EXPECT_TRUE(doc.summary()[2].big);
}

// The April report has no month section, with or without expenses; the April to May report has one
// between the other two. With no expenses the total still shows 0 and both remaining sections
// stay.
TEST_F(RecordReports, ExpensesByMonthOnlyOverTwoMonths) {
  const ReportDoc empty = buildExpensesReport(reports, paramsFor(april), en);
  EXPECT_EQ(paise(keyed(empty, "expenses-total")->value), 0);
  EXPECT_EQ(titles(empty), (std::vector<std::string>{"By category", "All expenses"}));

  // Dated on the first day of the period and counted, so the start date is included.
  put(db->expenses(), expenseRow("e1", "rent", 500000, "2025-04-01"));
  put(db->expenses(), expenseRow("e2", "tea_snacks", 2000, "2025-04-20"));
  EXPECT_EQ(titles(buildExpensesReport(reports, paramsFor(april), en)),
            (std::vector<std::string>{"By category", "All expenses"}));

  put(db->expenses(), expenseRow("e3", "tea_snacks", 3000, "2025-05-02"));
  const ReportDoc two = buildExpensesReport(reports, paramsFor({"2025-04-01", "2025-05-31"}), en);
  EXPECT_EQ(paise(keyed(two, "expenses-total")->value), 505000);
  ASSERT_EQ(titles(two), (std::vector<std::string>{"By category", "By month", "All expenses"}));
  const auto& months = two.sections()[1].rows;
  ASSERT_EQ(months.size(), 2u);
  EXPECT_EQ(cellText(months[0][0]), "2025-04");
  // Rent 500000 plus tea 2000. The 3000 of 2 May goes to the next row and completes the 505000
  // total.
  EXPECT_EQ(paise(months[0][1]), 502000);
  EXPECT_EQ(cellText(months[1][0]), "2025-05");
  EXPECT_EQ(cellText(two.sections()[0].rows[0][0]), "Rent");
}

// Points left are earned less redeemed, with no floor: Old Friend earns 2 and redeems 7, leaving
// -5. Meena's 5 come from January 2024, so what is left counts bills from before the period. The
// two add up to the 0 in the summary.
TEST_F(RecordReports, LoyaltyLeftMayGoBelowZeroAndNamesRemovedParties) {
  db->execute(
      R"(UPDATE business SET loyalty_settings = '{"on":true,"spend_per_point_paise":1000}')");
  put(db->parties(), partyRow("p1", "Meena"));
  Party gone = partyRow("p2", "Old Friend");
  // A party marked as deleted keeps its row and its name while its bills still count.
  gone.deletedAt = DateTime(1'700'000'000);
  put(db->parties(), gone);
  put(db->invoices(), invoiceRow("b1", "sale", 1, "2024-01-05", 5000, "p1"));  // 5 points
  Invoice spent = invoiceRow("b2", "sale", 2, "2025-04-05", 2000, "p2");       // 2 points
  spent.pointsRedeemed = 7;
  put(db->invoices(), spent);

  const ReportDoc doc = buildLoyaltyReport(reports, paramsFor(april), en);
  EXPECT_EQ(number(doc.summary()[0].value), 0);
  const auto& rows = doc.sections().at(0).rows;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(cellText(rows[0][0]), "Meena");
  EXPECT_EQ(number(rows[0][4]), 5);
  EXPECT_EQ(cellText(rows[1][0]), "Old Friend");
  EXPECT_EQ(number(rows[1][4]), -5);
}

}  // namespace
}  // namespace morvane
