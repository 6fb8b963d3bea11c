// Goods by bill field, pending orders, serials, expiring batches, the staff month and
// the expense list.
#include <gtest/gtest.h>

#include "registers_fixture.h"

namespace morvane::query_test {
namespace {

// One unit of soap is 1000 thousandths in quantity and 1000 paise in taxable value, so in these
// tests a product's quantity and its value come out as the same number.
class GoodsRegister : public RegisterTest {
 protected:
  void SetUp() override {
    standardShop();
    put(db->items(), itemRow("soap", "Soap"));
  }
  // Raised before use, so a test's first bill is number 1. GoogleTest makes a new fixture object
  // for each test, which starts the count again; the "INV-0001" expected for the first order
  // relies on that.
  std::int64_t number_ = 0;
  // Stores the bill at once, so later changes to the returned copy do not reach the database. The
  // total stays 1000 whatever lines are added; source is the id of the document this one was made
  // from.
  Invoice bill(const std::string& id, const std::string& type,
               std::optional<std::string> fields = std::nullopt,
               std::optional<std::string> source = std::nullopt) {
    Invoice i = invoiceRow(id, type, ++number_, "2025-04-10", 1000);
    i.customFields = std::move(fields);
    i.sourceDocumentId = std::move(source);
    put(db->invoices(), i);
    return i;
  }
  // Position is fixed at 1, as the bills here have one line each. fromLine ties the line to the
  // line it was billed from, on top of the link between the two documents.
  void line(const std::string& id, const std::string& billId, std::int64_t units,
            std::optional<std::string> fromLine = std::nullopt) {
    InvoiceLine l = lineRow(id, billId, 1, "soap", units * 1000);
    l.taxablePaise = units * 1000;
    l.sourceLineId = std::move(fromLine);
    put(db->invoiceLines(), l);
  }
};

TEST_F(GoodsRegister, GoodsByFieldCountChallansOnceAndTakeReturnsOffTheirBillsValue) {
  const std::string rao = R"({"doctor":"Dr. Rao"})";
  bill("b1", "sale", rao);
  line("l1", "b1", 3);
  bill("ch", "delivery_challan", rao);
  line("lc", "ch", 2);
  bill("b2", "sale", rao, "ch");  // billed from the challan: already counted
  line("l2", "b2", 2, "lc");
  // The note has no fields of its own; it finds its doctor through its source bill b1.
  bill("c1", "credit_note", std::nullopt, "b1");
  line("l3", "c1", 1);
  bill("b3", "sale", R"({"doctor":""})");
  line("l4", "b3", 7);
  bill("b4", "sale");
  line("l5", "b4", 7);
  bill("b5", "sale", R"({"doctor":"Dr. Iyer"})");
  line("l6", "b5", 1);
  bill("c2", "credit_note", std::nullopt, "b5");  // all of Dr. Iyer's goods came back
  line("l7", "c2", 1);

  // Dr. Rao has 3 units from b1 and 2 from the challan, nothing more from b2, less 1 returned: 4
  // units, or 4000. The 7 units of b3 and of b4 fall away because the field is empty or missing,
  // and Dr. Iyer's 1 - 1 = 0 leaves no row.
  EXPECT_EQ(reports.goodsByField({"2025-04-01", "2025-04-30"}, "doctor"),
            (std::vector<FieldGoods>{{"Dr. Rao", "Soap", "pcs", 4000, 4000}}));
}

TEST_F(GoodsRegister, GoodsByAFieldWhoseNameHoldsQuotesBackslashesAndPoints) {
  // In this raw string the JSON escapes stand as written, and the key they spell is Dr. "A\B", the
  // same text the C++ literal below passes in. Quotes, backslashes and points also have a meaning
  // in JSON paths, so the name has to be matched as one plain key. The return must find it through
  // its source as well: 3 - 1 = 2 units.
  bill("b1", "sale", R"({"Dr. \"A\\B\"":"Rao"})");
  line("l1", "b1", 3);
  bill("c1", "credit_note", std::nullopt, "b1");
  line("l2", "c1", 1);
  EXPECT_EQ(reports.goodsByField({"2025-04-01", "2025-04-30"}, "Dr. \"A\\B\""),
            (std::vector<FieldGoods>{{"Rao", "Soap", "pcs", 2000, 2000}}));
}

TEST_F(GoodsRegister, PendingOrdersListWhatIsLeftOfPartlyDeliveredLines) {
  bill("o1", "sale_order");
  line("ol1", "o1", 5);
  // The sale is tied to the order by document only, with no line link, and its 2 units still count
  // as delivered: 5 - 2 = 3 units stay pending.
  bill("s1", "sale", std::nullopt, "o1");
  line("sl1", "s1", 2);
  bill("o2", "sale_order");
  line("ol2", "o2", 1);
  bill("s2", "sale", std::nullopt, "o2");
  // Delivers the whole of o2, which therefore drops off the list instead of showing 0.
  line("sl2", "s2", 1);

  const auto rows = reports.pendingOrders();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].number, "INV-0001");
  EXPECT_EQ(rows[0].pendingMilli, 3000);
  EXPECT_EQ(rows[0].orderedMilli, 5000);
  EXPECT_EQ(rows[0].party, "");
}

// S1 came in and went out. S2 did the same and came back on 10 April, so it is held with that date
// and not its first one. S3 arrives after the date asked for. The question is put under a firm's
// scope, and S2 is listed all the same.
TEST_F(GoodsRegister, SerialsHeldOnTheDateWithTheirLatestInDate) {
  const auto entry = [&](const std::string& id, const std::string& serial, std::int64_t direction,
                         const std::string& on) {
    put(db->serialEntries(), SerialEntry{id, "soap", serial, direction, on, std::nullopt, "sale"});
  };
  entry("e1", "S1", 1, "2025-04-01");
  entry("e2", "S1", -1, "2025-04-05");
  entry("e3", "S2", 1, "2025-04-01");
  entry("e4", "S2", -1, "2025-04-05");
  entry("e5", "S2", 1, "2025-04-10");
  entry("e6", "S3", 1, "2025-05-01");
  EXPECT_EQ(scopedTo("firm:" + kFirmA).serials("2025-04-30"),
            (std::vector<SerialRow>{{"Soap", std::nullopt, "S2", 1, std::string("2025-04-10")}}));
}

TEST_F(GoodsRegister, ExpiringStockCoversExpiredBatchesAndTheNextNinetyDays) {
  // A batch of quantity 0 is stored without any movement, so it has an expiry date but no stock.
  // The others get one opening movement, dated well before the report.
  const auto batch = [&](const std::string& id, const std::string& expiry, std::int64_t qty) {
    Batche b;
    b.id = id;
    b.itemId = "soap";
    b.number = "B-" + id;
    b.expiryOn = expiry;
    b.fieldHlcs = "{}";
    put(db->batches(), b);
    if (qty == 0) return;
    StockMovement m = movementRow("m-" + id, "soap", qty);
    m.batchId = id;
    m.occurredOn = "2023-06-01";
    m.kind = "opening";
    put(db->stockMovements(), m);
  };
  Item soap = itemRow("soap", "Soap");
  soap.openingUnitCostPaise = 1001;
  // SetUp has already stored this product, so the row is replaced here to give it an opening cost.
  db->upsert(db->items(), soap);
  // In the leap year 2024, 31 March is 90 days after 1 January (30 + 29 + 31) and is the last day
  // covered. "late" expires on day 91 and is left out.
  batch("edge", "2024-03-31", 2500);
  batch("old", "2023-12-01", 1000);
  batch("late", "2024-04-01", 1000);
  batch("empty", "2024-02-01", 0);

  const auto rows = reports.expiringStock("2024-01-01");
  ASSERT_EQ(rows.size(), 2u);
  // Earliest expiry first, though "edge" was stored before "old". A batch that had expired before
  // the report date is still listed.
  EXPECT_EQ(rows[0].batch, "B-old");
  EXPECT_EQ(rows[1].batch, "B-edge");
  EXPECT_EQ(rows[1].stockMilli, 2500);
  EXPECT_EQ(rows[1].unitCostPaise, 1001);  // from the product's FIFO lots
  EXPECT_EQ(rows[1].valuePaise(), 2503);
  // A month 13 is refused with an error, not read as a date with nothing due.
  EXPECT_THROW(reports.expiringStock("2024-13-01"), ReportDateError);

  ExpiringRow valued{"Soap", "pcs", "B", "2024-03-31", 2500, 1001};
  EXPECT_EQ(valued.valuePaise(), 2503);  // 2502.5 rounds up
  // Without a unit cost the value is unknown, which must stay apart from a value of 0.
  valued.unitCostPaise.reset();
  EXPECT_EQ(valued.valuePaise(), std::nullopt);
}

TEST_F(GoodsRegister, ExpiringStockWithNoBatchDueNeverBuildsTheCostingBook) {
  Item soap = itemRow("soap", "Soap");
  soap.openingUnitCostPaise = 1001;
  db->upsert(db->items(), soap);
  // The product has stock and a cost but no batch, so the costing would have something to read if
  // it were built.
  StockMovement m = movementRow("m-1", "soap", 1000);
  m.occurredOn = "2023-06-01";
  m.kind = "opening";
  put(db->stockMovements(), m);

  std::vector<std::string> statements;
  // The observer writes to a local vector by reference. It has to be taken off again before the
  // test ends, or a later statement would write to a vector that is gone.
  db->setStatementObserver([&](std::string_view sql) { statements.emplace_back(sql); });
  EXPECT_TRUE(reports.expiringStock("2024-01-01").empty());
  db->setStatementObserver({});
  // With no statement recorded the loop below would pass without checking anything.
  ASSERT_FALSE(statements.empty());
  for (const std::string& sql : statements) {
    // The costing read is known by this piece of its SQL, so the text here and the query have to
    // change together.
    EXPECT_EQ(sql.find("FROM items it"), std::string::npos) << sql;
  }
}

TEST_F(GoodsRegister, StaffMonthSkipsMembersOutsideTheMonthAndSumsPayAndAdvances) {
  const auto member = [&](const std::string& id, const std::string& name,
                          std::optional<std::string> joined, std::optional<std::string> left) {
    StaffMember m;
    m.id = id;
    m.name = name;
    m.payType = "monthly";
    m.ratePaise = 3000000;
    m.joinedOn = std::move(joined);
    m.leftOn = std::move(left);
    m.fieldHlcs = "{}";
    put(db->staffMembers(), m);
  };
  member("anil", "Anil", "2024-01-01", std::nullopt);
  // A missing date leaves that side open, so Bina belongs to any month. Gone left the day before
  // April began and Late joins the day after it ends.
  member("bina", "Bina", std::nullopt, std::nullopt);
  member("gone", "Gone", std::nullopt, "2025-03-31");
  member("late", "Late", "2025-05-01", std::nullopt);
  const auto pay = [&](const std::string& id, const std::string& staff, const std::string& kind,
                       std::optional<std::string> month, std::int64_t amount,
                       std::int64_t deducted) {
    StaffPayment p;
    p.id = id;
    p.staffId = staff;
    p.kind = kind;
    p.month = std::move(month);
    p.amountPaise = amount;
    p.advanceDeductedPaise = deducted;
    p.mode = "cash";
    p.paidOn = "2025-04-30";
    p.status = "active";
    put(db->staffPayments(), p);
  };
  pay("p1", "anil", "salary", "2025-04", 900000, 100000);
  pay("p2", "anil", "salary", "2025-03", 1000000, 0);  // another month
  // Advances are given without a month, and they count towards what is due all the same.
  pay("p3", "anil", "advance", std::nullopt, 300000, 0);
  pay("p4", "bina", "advance", std::nullopt, 50000, 0);
  pay("p5", "bina", "salary", "2025-04", 100000, 80000);
  put(db->attendanceDays(), AttendanceDay{"a1", "anil", "2025-04-02", "present", {}, {}, {}, "{}"});
  put(db->attendanceDays(), AttendanceDay{"a2", "anil", "2025-05-02", "present", {}, {}, {}, "{}"});

  const auto rows = reports.staffMonth("2025-04", "2025-04-30");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "Anil");
  // Pay for the month is the amount handed over plus the advance held back from it: 900000 +
  // 100000. The March salary p2 is not in it.
  EXPECT_EQ(rows[0].paidPaise, 1000000);
  // Advanced 300000, less the 100000 deducted from the April salary.
  EXPECT_EQ(rows[0].advanceDuePaise, 200000);
  EXPECT_EQ(rows[0].salary.present, 1);  // only the month's own mark
  // The expected value comes from the calculator itself, so this checks that the report passes it
  // the right marks, dates and rate, not the salary arithmetic.
  EXPECT_EQ(rows[0].salary, SalaryCalculator::month({{"2025-04-02", AttendanceStatus::present}},
                                                    "2024-01-01", std::nullopt, "2025-04", {},
                                                    PayType::monthly, 3000000, "2025-04-30"));
  EXPECT_EQ(rows[1].name, "Bina");
  // 50000 - 80000 would be -30000; the amount due stops at 0.
  EXPECT_EQ(rows[1].advanceDuePaise, 0);  // more deducted than was advanced
}

TEST_F(GoodsRegister, TheExpenseListOfAFirmReportStillListsEveryFirm) {
  put(db->expenses(), expenseRow("e1", "Rent", 500, "2025-04-09", kFirmA));
  put(db->expenses(), expenseRow("e2", "Tea", 20, "2025-04-02", kFirmB));
  Expense cancelled = expenseRow("e3", "Tea", 20, "2025-04-03");
  cancelled.status = "cancelled";
  put(db->expenses(), cancelled);
  std::vector<std::string> ids;
  for (const Expense& e : scopedTo("firm:" + kFirmA).expenseList({"2025-04-01", "2025-04-30"})) {
    ids.push_back(e.id);
  }
  // Both firms' expenses are listed under firm A's scope, unlike expenseTotals, which does narrow
  // to the firm. The order is by payment date, so e2 of 2 April precedes e1 of 9 April, and the
  // cancelled e3 is left out.
  EXPECT_EQ(ids, (std::vector<std::string>{"e2", "e1"}));
}

}  // namespace
}  // namespace morvane::query_test
