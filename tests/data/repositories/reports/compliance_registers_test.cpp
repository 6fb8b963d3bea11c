// The compliance registers: scheduled drugs, filed GST months, cancelled and edited bills
// and TDS/TCS, each over a few rows that show what is listed and what is left out.
#include "data/local/database_errors.h"
#include "data/repositories/queries/query_fixture.h"
#include "data/repositories/reports/report_queries.h"

namespace morvane::query_test {
namespace {

// Stores a few bills, payments and filings, reads them back through ReportQueries and compares the
// rows field by field. SetUp lays down the shop with its bill series and the party p1, whose name
// and PAN the registers are expected to show. Each test also stores something that must not be
// listed, so the row count is asserted before rows are read by index. The shared reports object
// has no firm scope; the last test builds scoped ones on the same database.
class ComplianceTest : public QueryTest {
 protected:
  void SetUp() override {
    standardShop();
    Party p = partyRow("p1", "Meena Medicals");
    p.pan = "ABCDE1234F";
    put(db->parties(), p);
  }
  // Built before SetUp stores a row, so the registers have to read the database when they are
  // called.
  ReportQueries reports{*db};
  const DateRange april{"2025-04-01", "2025-04-30"};
};

TEST_F(ComplianceTest, ScheduleRegisterListsOnlyScheduledProductsWithBatchAndPrescription) {
  Item drug = itemRow("drug", "Alprazolam 0.5");
  // The schedule on the product decides the listing; the soap line on the same bill has none and
  // is left out.
  drug.drugSchedule = "H1";
  put(db->items(), drug);
  put(db->items(), itemRow("soap", "Soap"));
  put(db->batches(), Batche{"bt1", "drug", "B-77"});
  Invoice bill = invoiceRow("b1", "sale", 1, "2025-04-05", 5000, "p1");
  bill.prescription = R"({"doctor":"Dr Rao"})";
  put(db->invoices(), bill);
  InvoiceLine withBatch = lineRow("l1", "b1", 1, "drug", 2000);
  // Only l1 gets a batch. l4 sells the same drug without one and must still be listed, with an
  // empty batch, so the batch may not be a condition for the row.
  withBatch.batchId = "bt1";
  withBatch.unit = "strip";
  put(db->invoiceLines(), withBatch);
  put(db->invoiceLines(), lineRow("l2", "b1", 2, "soap", 1000));
  // A line without a product has no schedule to read and is left out.
  put(db->invoiceLines(), lineRow("l3", "b1", 3, std::nullopt, 1000));
  put(db->invoiceLines(), lineRow("l4", "b1", 4, "drug", 500));
  Invoice cancelled = invoiceRow("b2", "sale", 2, "2025-04-06", 5000);
  // The drug on this bill would be listed but for the bill's status.
  cancelled.status = "cancelled";
  put(db->invoices(), cancelled);
  put(db->invoiceLines(), lineRow("l5", "b2", 1, "drug", 1000));

  const auto rows = reports.scheduleRegister(april);
  ASSERT_EQ(rows.size(), 2u);
  // The product text is the line's own name, not the item's, and the bill number is the series
  // prefix with the number padded to four digits.
  EXPECT_EQ(rows[0], (ScheduleRow{"2025-04-05", "INV-0001", "Line l1", "H1", 2000, "strip", "B-77",
                                  R"({"doctor":"Dr Rao"})"}));
  EXPECT_EQ(rows[1].qtyMilli, 500);
  EXPECT_EQ(rows[1].batch, std::nullopt);
}

TEST_F(ComplianceTest, FiledMonthsCountTheWholeMonthAndSkipDeletedFilings) {
  put(db->invoices(), invoiceRow("b1", "sale", 1, "2025-04-02", 1000));
  put(db->invoices(), invoiceRow("b2", "sale", 2, "2025-04-30", 2000));
  put(db->invoices(), invoiceRow("b3", "purchase", 3, "2025-04-28", 9000));
  put(db->invoices(), invoiceRow("b4", "sale", 4, "2025-05-03", 4000));
  // Filings differ here only in id, month and return type; the shared filing date lies outside
  // April and does not affect which month they belong to.
  const auto filing = [](std::string id, std::string period, std::string type) {
    GstFiling f;
    f.id = std::move(id);
    f.period = std::move(period);
    f.returnType = std::move(type);
    f.filedOn = "2025-05-11";
    f.fieldHlcs = "{}";
    return f;
  };
  // f2 is stored before f1 but expected after it, so the order does not come from insertion.
  put(db->gstFilings(), filing("f2", "2025-04", "GSTR-3B"));
  put(db->gstFilings(), filing("f1", "2025-04", "GSTR-1"));
  GstFiling gone = filing("f3", "2025-05", "GSTR-1");
  // Without the deletion mark this filing would add May to the result, as its month is within the
  // range asked for.
  gone.deletedAt = DateTime(1'700'000'000);
  put(db->gstFilings(), gone);
  put(db->gstFilings(), filing("f4", "2025-06", "GSTR-1"));

  // The range starts on 15 April, yet the bill of 2 April is counted: dates pick whole months.
  // April's sales are 1000 + 2000 = 3000 over two bills, without the purchase; June is out of
  // range.
  const auto months = reports.filedMonths({"2025-04-15", "2025-05-20"});
  ASSERT_EQ(months.size(), 2u);
  EXPECT_EQ(months[0],
            (FiledMonth{"f1", "2025-04", "GSTR-1", "2025-05-11", std::nullopt, 2, 3000}));
  EXPECT_EQ(months[1].returnType, "GSTR-3B");
}

TEST_F(ComplianceTest, CancelledBillsNameThePartyElseTheWalkInElseNothing) {
  // The number n sets the date, the total and, for 3, the type, so a credit note is covered as
  // well. It is appended to "2025-04-1", so it must stay a single digit.
  const auto cancelled = [](std::string id, std::int64_t n, std::optional<std::string> party,
                            std::optional<std::string> walkIn) {
    Invoice i = invoiceRow(std::move(id), n == 3 ? "credit_note" : "sale", n,
                           "2025-04-1" + std::to_string(n), 1000 * n, std::move(party));
    i.status = "cancelled";
    i.cashCustomerName = std::move(walkIn);
    i.cancelledAt = DateTime(1'740'000'000);
    i.cancelReason = "typo";
    return i;
  };
  // Has both a party and a walk-in name, to show that the party wins.
  put(db->invoices(), cancelled("c1", 1, "p1", "ignored"));
  put(db->invoices(), cancelled("c2", 2, std::nullopt, "Ravi"));
  put(db->invoices(), cancelled("c3", 3, std::nullopt, std::nullopt));
  put(db->invoices(), invoiceRow("ok", "sale", 4, "2025-04-14", 1000));
  const auto bills = reports.cancelledBills(april);
  ASSERT_EQ(bills.size(), 3u);
  EXPECT_EQ(bills[0], (CancelledBill{"c1", "2025-04-11", "INV-0001", "Meena Medicals", 1000,
                                     DateTime(1'740'000'000), "typo"}));
  EXPECT_EQ(bills[1].party, "Ravi");
  // With neither name the party is an empty string, not a missing value.
  EXPECT_EQ(bills[2].party, "");
}

TEST_F(ComplianceTest, EditedBillsShowTheFirstTotalFromTheVersionOneSnapshot) {
  Invoice edited = invoiceRow("e1", "sale", 1, "2025-04-03", 118000, "p1");
  // A version above 1 is what marks a bill as edited; e3 below stays at version 1 and is left out.
  edited.version = 2;
  edited.editedByName = "Asha";
  edited.editedAt = DateTime(1'744'000'000);
  edited.editedAfterFiling = true;
  put(db->invoices(), edited);
  // The old total of 100000 exists only inside this snapshot, while the bill itself now holds
  // 118000.
  put(db->invoiceVersions(),
      InvoiceVersion{"v1", "e1", 1, R"({"invoice":{"id":"e1","totalPaise":100000},"lines":[]})",
                     std::nullopt, std::nullopt, DateTime(1'743'000'000)});
  Invoice binned = invoiceRow("e2", "sale", 2, "2025-04-04", 5000);
  binned.version = 3;
  // A deleted bill stays in this register. It has no snapshot and no editor's name, so its first
  // total is unknown and its editor is an empty string.
  binned.status = "deleted";
  put(db->invoices(), binned);
  put(db->invoices(), invoiceRow("e3", "sale", 3, "2025-04-05", 7000));

  const auto bills = reports.editedBills(april);
  ASSERT_EQ(bills.size(), 2u);
  EXPECT_EQ(bills[0], (EditedBill{"e1", "2025-04-03", "INV-0001", "Meena Medicals", "Asha", 118000,
                                  2, 100000, DateTime(1'744'000'000), true}));
  EXPECT_EQ(bills[1].firstTotalPaise, std::nullopt);
  EXPECT_EQ(bills[1].editedBy, "");
  EXPECT_EQ(bills[1].version, 3);

  // A snapshot without a total counts 0; one that is not a bill fails the register.
  db->execute("UPDATE invoice_versions SET snapshot = '{\"invoice\":{}}'");
  EXPECT_EQ(reports.editedBills(april)[0].firstTotalPaise, 0);
  // Three ways of not being a bill: text that is not JSON, JSON without an invoice, and an invoice
  // that is not an object. Each has to throw, not pass for an unknown first total.
  for (const char* bad : {"not json", "{\"lines\":[]}", "{\"invoice\":5}"}) {
    // Needs no WHERE, as v1 is the one snapshot stored.
    db->execute("UPDATE invoice_versions SET snapshot = ?", {std::string(bad)});
    EXPECT_THROW(reports.editedBills(april), RowReadError) << bad;
  }
}

TEST_F(ComplianceTest, TdsTcsListsBillsAndPaymentsByDate) {
  Invoice sale = invoiceRow("s1", "sale", 1, "2025-04-09", 1180000, "p1");
  // Tax is reckoned on the subtotal and not on the total of 1180000: 1000 thousandths of a percent
  // is 1 %, and 1 % of 1000000 is 10000.
  sale.subtotalPaise = 1000000;
  sale.tdsMilliPct = 1000;
  sale.tdsPaise = 10000;
  put(db->invoices(), sale);
  Invoice purchase = invoiceRow("pu1", "purchase", 2, "2025-04-02", 500000, "p1");
  purchase.supplierBillNumber = "SUP/9";
  // 100 thousandths of a percent is 0.1 %, and 0.1 % of 500000 is 500.
  purchase.tcsMilliPct = 100;
  purchase.tcsPaise = 500;
  put(db->invoices(), purchase);
  Invoice saleTcs = invoiceRow("s2", "sale", 3, "2025-04-03", 9000);  // TCS on a sale: not listed
  saleTcs.tcsPaise = 90;
  put(db->invoices(), saleTcs);
  // A payment keeps the tax amount but no rate or taxable value, so its row shows 0 and an empty
  // base.
  Payment in = paymentRow("m1", "p1", 495000, "2025-04-05");
  in.tdsPaise = 5000;
  in.reference = "UTR1";
  put(db->payments(), in);
  // Without a party the row is still listed, with an empty name and no PAN.
  Payment out = paymentRow("m2", std::nullopt, 1000, "2025-04-20", "out");
  out.tcsPaise = 20;
  put(db->payments(), out);
  Payment binned = paymentRow("m3", "p1", 1000, "2025-04-06");
  binned.tdsPaise = 10;
  binned.status = "deleted";
  put(db->payments(), binned);

  const auto rows = reports.tdsTcs(april);
  ASSERT_EQ(rows.size(), 4u);
  // Rows come in date order across bills and payments, not in the order stored. The flag is true
  // for a bill and false for a payment, whose reference then stands where the bill number would.
  EXPECT_EQ(rows[0], (TdsTcsRow{"tcs", "2025-04-02", true, "INV-0002", "SUP/9", "Meena Medicals",
                                "ABCDE1234F", 500000, 100, 500, std::nullopt}));
  EXPECT_EQ(rows[1], (TdsTcsRow{"tds", "2025-04-05", false, "UTR1", std::nullopt, "Meena Medicals",
                                "ABCDE1234F", std::nullopt, 0, 5000, std::nullopt}));
  EXPECT_EQ(rows[2],
            (TdsTcsRow{"tds", "2025-04-09", true, "INV-0001", std::nullopt, "Meena Medicals",
                       "ABCDE1234F", 1000000, 1000, 10000, std::nullopt}));
  EXPECT_EQ(rows[3].kind, "tcs");
  EXPECT_EQ(rows[3].party, "");
  EXPECT_EQ(rows[3].pan, std::nullopt);
}

TEST_F(ComplianceTest, ARegisterOfAFirmSeesOnlyThatFirmsDocuments) {
  const std::string firm = "0b9e8a52-3333-4c5d-8e9f-0a1b2c3d4e5f";
  Invoice mine = invoiceRow("c1", "sale", 1, "2025-04-11", 1000);
  mine.status = "cancelled";
  mine.firmId = firm;
  put(db->invoices(), mine);
  // Belongs to no firm, which is what tells the two scopes apart: "firm:" leaves it out, "firm1:"
  // takes it in.
  Invoice other = invoiceRow("c2", "sale", 2, "2025-04-12", 1000);
  other.status = "cancelled";
  put(db->invoices(), other);
  EXPECT_EQ(ReportQueries(*db, "firm:" + firm).cancelledBills(april).size(), 1u);
  EXPECT_EQ(ReportQueries(*db, "firm1:" + firm).cancelledBills(april).size(), 2u);
  EXPECT_THROW(ReportQueries(*db, std::string("godown-1")).tdsTcs(april), QueryArgumentError);
  // As long as a firm's id but without hyphens or a prefix, so it has to be taken for a godown;
  // the message must repeat it in full.
  const std::string godown = "0123456789abcdef0123456789abcdef0123";
  try {
    ReportQueries(*db, godown).tdsTcs(april);
    ADD_FAILURE() << "TDS/TCS narrowed to a godown";
  } catch (const QueryArgumentError& e) {
    EXPECT_EQ(std::string(e.what()), "Not available for a godown: " + godown);
  }
}

}  // namespace
}  // namespace morvane::query_test
