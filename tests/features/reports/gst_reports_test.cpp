// The GST, GST-purchases and TDS/TCS builders and the GST workbook over taxed bills: who gets
// only the not-registered note, the state tax heading, the set-off rows, the problem rows and
// the party totals; the workbook is read back with openpyxl.
#include "features/reports/gst_reports.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <map>

#include "data/repositories/reports/gst_report_fixture.h"
#include "features/reports/gst_excel.h"
#include "features/reports/read_workbook.h"
#include "features/reports/report_doc_reading.h"
#include "features/sharing/outside_tools.h"

namespace morvane {
namespace {

using namespace doc_reading;
using query_test::TaxedDoc;
using query_test::TaxedLine;

// Stores taxed bills, purchases, notes and payments in a test database, builds the GST,
// GST-purchases and TDS/TCS reports from them, and compares the figures with sums worked out by
// hand. A test fills the database first and builds the report after, because the builders read
// what is stored at the time of the call. Report documents are searched by title, label or key,
// and amounts in them are in paise. The workbook tests go one step further: they write the file,
// read it back and check cells by address, where amounts are in rupees.
const AppLocalizations en = lookupAppLocalizations("en");

class GstReports : public query_test::GstReportTest {
 protected:
  // Returned by value, so a test can move the range or set a period label on its own copy. The
  // range starts as April, and bills meant to count there must be dated in it.
  ReportParams params() {
    ReportParams p = paramsFor(april);
    p.reportsRight = true;
    return p;
  }
  // Builds a new document from the database at each call. A test that changes rows must call it
  // again, since a document built earlier keeps its old figures.
  ReportDoc gst() { return buildGstReport(reports, params(), en); }
};

TEST(GstRatePercent, WholeAndDecimalRates) {
  // Rates are in hundredths of a percent: 1800 / 100 gives 18 and 250 / 100 gives 2.5. Trailing
  // zeros are dropped, so 25 is 0.25% and 1800 has no decimal point.
  const std::vector<std::pair<std::int64_t, std::string>> cases = {
      {1800, "18%"}, {250, "2.5%"}, {25, "0.25%"}, {0, "0%"}};
  for (const auto& [bp, text] : cases) EXPECT_EQ(gstRatePercent(bp), text) << bp;
}

TEST_F(GstReports, OnlyRegularBusinessesGetTheReturns) {
  // With a taxed bill in the month, the empty summary and sections below can come from the GST
  // mode and not from a month without sales.
  store({.id = "s1"});
  for (const char* mode : {"composition", "none"}) {
    db->execute("UPDATE business SET gst_mode = ?", {std::string(mode)});
    const ReportDoc doc = gst();
    EXPECT_TRUE(doc.summary().empty()) << mode;
    EXPECT_TRUE(doc.sections().empty()) << mode;
    EXPECT_EQ(doc.notes(),
              (std::vector<std::string>{"This business is not registered for regular GST, so "
                                        "GSTR-1 and GSTR-3B do not apply."}));
  }
}

TEST_F(GstReports, TheStateTaxHeadingFollowsTheHomeState) {
  struct Case {
    std::optional<std::string> state;
    std::string head;
  };
  // Of the three cases one state code gives UTGST. The last case has no state at all and must fall
  // back to SGST.
  const std::vector<Case> cases = {{"04", "UTGST"}, {"07", "SGST"}, {std::nullopt, "SGST"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state.value_or("none"));
    // An empty SqlValue is bound as NULL, which is how the missing state reaches the business row.
    db->execute("UPDATE business SET state_code = ?", {c.state ? SqlValue(*c.state) : SqlValue{}});
    const ReportDoc doc = gst();
    EXPECT_NE(labelled(doc, "GST to pay: " + c.head), nullptr);
    EXPECT_EQ(titled(doc, "GSTR-1 B2B: customers with GSTIN")->headers.back(), c.head);
    // Columns of this table, which the tests below address by number: 0 the tax head, 1 the tax
    // due, 2 to 4 the credit used from IGST, CGST and the state tax, 5 what is paid in cash.
    const auto& setOff = titled(doc, "How the GST is paid (GSTR-3B section 6)")->headers;
    EXPECT_EQ(setOff[4], "From " + c.head + " credit");
    // Rows 0 to 2 are IGST, CGST and the state tax, so the name of the state tax has to change in
    // the row label as well as in the headings.
    EXPECT_EQ(cellText(titled(doc, "How the GST is paid (GSTR-3B section 6)")->rows[2][0]), c.head);
  }
}

TEST_F(GstReports, SgstCreditNeverPaysCgstTax) {
  store({.id = "s1"});  // 900 CGST and 900 SGST on 10000
  store({.id = "p1", .type = "purchase", .number = 2, .partyId = "reg"});
  // The tax stands both on the lines and on the bill, so both are set to zero to keep them in
  // agreement. The sale is left with 900 CGST due and the purchase with 900 SGST credit: equal
  // amounts that still must not cancel out.
  db->execute("UPDATE invoice_lines SET sgst_paise = 0 WHERE invoice_id = 's1'");
  db->execute("UPDATE invoices SET sgst_paise = 0 WHERE id = 's1'");
  db->execute("UPDATE invoice_lines SET cgst_paise = 0 WHERE invoice_id = 'p1'");
  db->execute("UPDATE invoices SET cgst_paise = 0 WHERE id = 'p1'");

  const ReportDoc doc = gst();
  const auto& rows = titled(doc, "How the GST is paid (GSTR-3B section 6)")->rows;
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(cellText(rows[1][0]), "CGST");
  EXPECT_EQ(paise(rows[1][1]), 900);
  EXPECT_EQ(paise(rows[1][4]), 0) << "nothing from SGST credit";
  // CGST due 900, credit used 0, so the full 900 goes to cash. The 900 of SGST credit shows up
  // unused in the last row, under column 4.
  EXPECT_EQ(paise(rows[1][5]), 900);
  EXPECT_EQ(cellText(rows[3][0]), "Credit left");
  EXPECT_EQ(paise(rows[3][4]), 900);
  EXPECT_EQ(paise(labelled(doc, "GST to pay: CGST")->value), 900);
  EXPECT_EQ(paise(keyed(doc, "gst-to-pay")->value), 900);
  EXPECT_TRUE(keyed(doc, "gst-to-pay")->big);
}

TEST_F(GstReports, TableEightAndProblemRows) {
  store({.id = "s1"});
  const ReportDoc clean = gst();
  // The summary drops its non-GST line when there are no such sales, while table 8 just below
  // keeps its Non-GST row with 0.
  EXPECT_EQ(labelled(clean, "GSTR-3B non-GST sales"), nullptr);
  const auto& table8 = titled(clean, "GSTR-1 table 8: nil rated, exempt and non-GST sales")->rows;
  ASSERT_EQ(table8.size(), 3u);
  EXPECT_EQ(cellText(table8[2][0]), "Non-GST");
  EXPECT_EQ(paise(table8[2][1]), 0);
  EXPECT_EQ(keyed(clean, "gst-issues"), nullptr);
  EXPECT_TRUE(titled(clean, "Fix before filing GSTR-1")->rows.empty());
  // The table of problems is among the ten sections although it has no rows here; an empty table
  // is kept in the document.
  EXPECT_EQ(clean.sections().size(), 10u);

  db->execute("UPDATE business SET gstin = NULL");
  const ReportDoc doc = gst();
  // An assertion that stops the test, because the next lines read through this pointer and it is
  // null when there are no problems.
  ASSERT_NE(keyed(doc, "gst-issues"), nullptr);
  EXPECT_GE(number(keyed(doc, "gst-issues")->value), 1);
  EXPECT_EQ(keyed(doc, "gst-issues")->tone, Tone::bad);
  const auto& first = titled(doc, "Fix before filing GSTR-1")->rows.at(0);
  // The missing GSTIN belongs to the shop and not to a bill, so the two cells before the message
  // stay blank. It is also expected ahead of problems on bills.
  EXPECT_EQ(cellText(first[0]), "");
  EXPECT_EQ(cellText(first[1]), "");
  EXPECT_EQ(cellText(first[2]), "The shop has no GSTIN: add it in Business profile");
}

// Each table of the PDF stands under its title, read back by pdftotext: the B2B, B2C, HSN
// and nil-rated tables can be told apart.
TEST_F(GstReports, ThePdfTitlesEveryTableWithRows) {
  store({.id = "s1"});
  const ReportDoc doc = gst();
  BusinessData business;
  business.id = "b1";
  business.name = "Sharma Stores";
  QTemporaryDir dir;
  const auto pdf = testing_tools::writeFile(
      std::filesystem::path(dir.path().toStdString()) / "gst.pdf", doc.toPdf(business));
  // The closing dash makes pdftotext write to standard output, which is where the text is taken
  // from; -layout keeps the words of a line together as they stand on the page.
  const std::string text =
      testing_tools::runCommand("pdftotext -layout " + testing_tools::quoted(pdf) + " -").output;
  // Hides the helper of the same name for the rest of this test, so a section cannot be looked up
  // by title below this line.
  int titled = 0;
  for (const ReportSection& section : doc.sections()) {
    // A table without rows is not looked for in the PDF; the check covers the tables that have
    // something to print.
    if (section.rows.empty()) continue;
    ++titled;
    EXPECT_NE(text.find(section.title), std::string::npos) << section.title << "\n" << text;
  }
  // Keeps the loop from passing on a document whose tables are nearly all empty and therefore
  // skipped.
  EXPECT_GE(titled, 4);
}

TEST_F(GstReports, PurchasesCreditNetsDebitNotesAndSkipsSuppliersWithoutGstin) {
  // This home state turns the heading of the GST report into UTGST. The purchases report is
  // expected to keep SGST, as the last check here shows.
  db->execute("UPDATE business SET state_code = '04'");
  store({.id = "p1",
         .type = "purchase",
         .partyId = "reg",
         .lines = {TaxedLine{.taxablePaise = 100000}}});
  store({.id = "d1",
         .type = "debit_note",
         .number = 2,
         .partyId = "reg",
         .lines = {TaxedLine{.taxablePaise = 10000}}});
  store({.id = "p2", .type = "purchase", .number = 3, .partyId = "walkin"});

  const ReportDoc doc = buildGstPurchasesReport(reports, params(), en);
  // 100,000 bought less 10,000 returned. The default line of p2 is not in the sum, as its supplier
  // has no GSTIN.
  EXPECT_EQ(paise(doc.summary()[0].value), 90000);
  // At 18% the purchase gives 18,000 and the debit note takes back 1,800, which leaves 16,200 of
  // credit.
  EXPECT_EQ(paise(keyed(doc, "itc")->value), 18000 - 1800);
  EXPECT_TRUE(keyed(doc, "itc")->big);
  ASSERT_EQ(titles(doc), (std::vector<std::string>{"Supplier bills", "Returns to supplier"}));
  EXPECT_EQ(doc.sections()[0].rows.size(), 1u) << "the supplier without a GSTIN is left out";
  EXPECT_EQ(cellText(doc.sections()[0].rows[0][0]), "Kiran Traders");
  EXPECT_EQ(doc.sections()[0].headers.back(), "SGST");
}

// A March B2C large sale to another state is returned in full in April, a month whose only
// sale is a B2B one within the state: the credit note makes no credit and no figure below 0.
TEST_F(GstReports, CreditNotesBeyondAMonthsTaxAreCarriedNotMadeCredit) {
  returnedLargeSaleAndALocalOne();

  const ReportDoc doc = gst();
  // The taxable value is not netted across heads: the sale within the state stays taxable,
  // and the return carries its own taxable value.
  EXPECT_EQ(paise(labelled(doc, "GSTR-3B taxable sales")->value), 100'000);
  // This is the taxable value carried, 9,000,000 paise. The tax on it, 18% or 1,620,000, is in the
  // last column of the payment table.
  EXPECT_EQ(paise(keyed(doc, "gst-reduction-carried")->value), 9'000'000);
  EXPECT_EQ(keyed(doc, "gst-reduction-carried")->label, "Reduction carried to later months");
  // The local sale alone: 18% of 100,000 is 18,000, half of it CGST and half SGST. The larger IGST
  // reduction must leave both halves whole.
  EXPECT_EQ(paise(keyed(doc, "gst-collected")->value), 18'000);
  EXPECT_EQ(paise(labelled(doc, "GST to pay: IGST")->value), 0);
  EXPECT_EQ(paise(labelled(doc, "GST to pay: CGST")->value), 9'000);
  EXPECT_EQ(paise(labelled(doc, "GST to pay: SGST")->value), 9'000);
  EXPECT_EQ(paise(keyed(doc, "gst-to-pay")->value), 18'000);
  const ReportSection* paid = titled(doc, "How the GST is paid (GSTR-3B section 6)");
  ASSERT_EQ(paid->headers.size(), 8u);
  EXPECT_EQ(paid->headers[6], "Reduction brought forward");
  EXPECT_EQ(paid->headers[7], "Reduction carried to later months");
  const auto& rows = paid->rows;
  ASSERT_EQ(rows.size(), 4u) << "the reduction carried is no row of credit";
  // Goes through IGST, CGST and SGST. IGST has nothing due and carries 1,620,000; the other two
  // owe 9,000 each, use no credit and pay it in cash.
  for (std::size_t head = 0; head < 3; ++head) {
    EXPECT_EQ(paise(rows[head][1]), head == 0 ? 0 : 9'000) << head;
    for (std::size_t part = 2; part <= 4; ++part) EXPECT_EQ(paise(rows[head][part]), 0) << head;
    EXPECT_EQ(paise(rows[head][5]), head == 0 ? 0 : 9'000) << head;
    EXPECT_EQ(paise(rows[head][6]), 0) << head;
    EXPECT_EQ(paise(rows[head][7]), head == 0 ? 1'620'000 : 0) << head;
  }
  EXPECT_EQ(cellText(rows[3][0]), "Credit left");
  for (std::size_t part = 2; part <= 4; ++part) EXPECT_EQ(paise(rows[3][part]), 0);

  // March, with nothing taken off, has no line of carried reduction.
  ReportParams march = params();
  march.range = {"2025-03-01", "2025-03-31"};
  const ReportDoc before = buildGstReport(reports, march, en);
  EXPECT_EQ(keyed(before, "gst-reduction-carried"), nullptr);
  EXPECT_EQ(titled(before, "How the GST is paid (GSTR-3B section 6)")->rows.size(), 4u);
}

// May sells 1,00,000 to another state (IGST 18,000): the 16,200 April carried is brought
// forward into May's IGST, shown as brought forward and never as credit, and May pays 1,800.
TEST_F(GstReports, MayUsesTheReductionAprilCarried) {
  // May is asked for without an April report being built first, so the amount carried has to be
  // worked out from the documents dated before the range.
  returnedLargeSaleAndALocalOne();
  store({.id = "y1",
         .number = 3,
         .date = "2025-05-06",
         .partyId = "reg",
         .placeOfSupply = "29",
         .lines = {TaxedLine{.taxablePaise = 10'000'000}}});
  ReportParams may = params();
  may.range = {"2025-05-01", "2025-05-31"};
  const ReportDoc doc = buildGstReport(reports, may, en);
  // IGST of 18% on 10,000,000 is 1,800,000; less the 1,620,000 brought forward, 180,000 is left to
  // pay.
  EXPECT_EQ(paise(labelled(doc, "GST to pay: IGST")->value), 180'000);
  EXPECT_EQ(paise(keyed(doc, "gst-to-pay")->value), 180'000);
  EXPECT_EQ(paise(keyed(doc, "gst-reduction-brought-forward")->value), 9'000'000);
  // The taxable value is reduced in the same way: 10,000,000 less 9,000,000.
  EXPECT_EQ(paise(labelled(doc, "GSTR-3B taxable sales")->value), 1'000'000);
  const auto& rows = titled(doc, "How the GST is paid (GSTR-3B section 6)")->rows;
  ASSERT_EQ(rows.size(), 4u);
  // The tax due in column 1 is already net of the reduction in column 6; taking column 6 off again
  // would count it twice.
  EXPECT_EQ(paise(rows[0][1]), 180'000);
  EXPECT_EQ(paise(rows[0][2]), 0) << "nothing from IGST credit";
  EXPECT_EQ(paise(rows[0][6]), 1'620'000);
  EXPECT_EQ(paise(rows[0][7]), 0);

  // April and May as one range pay what the two months pay one by one.
  ReportParams both = params();
  both.range = {"2025-04-01", "2025-05-31"};
  // Over the joined range the return meets the May sale directly: 18,000 for the local sale plus
  // 1,800,000 - 1,620,000 of IGST.
  EXPECT_EQ(paise(keyed(buildGstReport(reports, both, en), "gst-to-pay")->value), 18'000 + 180'000);
}

// Three purchases at 18 %, one of them from a supplier without a GSTIN, and one whose tax
// went into its cost: the GST summary counts the credit the GST-purchases report counts.
TEST_F(GstReports, OnlyBillsThatGiveCreditCountInTheSetOff) {
  store({.id = "s1", .partyId = "reg", .lines = {TaxedLine{.taxablePaise = 500'000}}});
  // The last argument marks a purchase whose tax is part of its cost. Numbers start at 2 because
  // the sale above takes the default one.
  const auto purchase = [&](std::string id, std::int64_t number, std::string party,
                            std::int64_t taxable, bool inCost = false) {
    store({.id = std::move(id),
           .type = "purchase",
           .number = number,
           .partyId = std::move(party),
           .lines = {TaxedLine{.taxablePaise = taxable}},
           .taxInCost = inCost});
  };
  purchase("p1", 2, "reg", 120'000);
  purchase("p2", 3, "reg", 120'000);
  purchase("p3", 4, "walkin", 80'000);  // no GSTIN: its 14,400 gives no credit
  purchase("p4", 5, "reg", 50'000, true);

  const ReportDoc doc = gst();
  const ReportDoc purchases = buildGstPurchasesReport(reports, params(), en);
  // Credit comes from p1 and p2: 18% of 240,000 is 43,200. Counting p3 as well would give 57,600.
  EXPECT_EQ(paise(keyed(purchases, "itc")->value), 43'200);
  EXPECT_EQ(paise(labelled(doc, "GST paid on supplier bills (credit)")->value), 43'200);
  EXPECT_EQ(paise(keyed(doc, "gst-to-pay")->value), 90'000 - 43'200);
  // Credit is set off head by head: 45,000 of CGST due less half of the 43,200.
  EXPECT_EQ(paise(labelled(doc, "GST to pay: CGST")->value), 45'000 - 21'600);
  EXPECT_EQ(purchases.sections()[0].rows.size(), 2u) << "nor is a bill whose tax is in its cost";
  EXPECT_EQ(paise(purchases.summary()[0].value), 240'000);
  // Asks the query directly, so the figure is checked below both builders. The fields are taxable
  // value, IGST, CGST and SGST.
  EXPECT_EQ(reports.gst(april).inputTaxCredit, (GstAmounts{240'000, 0, 21'600, 21'600}));
}

TEST_F(GstReports, TdsTcsTotalsPerPartyOnlyForTwoOrMore) {
  Party other = partyRow("p2", "Ravi");
  other.pan = "PQRSX6789K";
  put(db->parties(), other);
  const auto sale = [&](const std::string& id, std::int64_t number, const std::string& party,
                        std::int64_t tds) {
    // The date is made by adding the bill number to a leading zero, so the number must stay
    // between 1 and 9.
    Invoice s = invoiceRow(id, "sale", number, "2025-04-0" + std::to_string(number), 100000, party);
    // The rate is in thousandths of a percent: 1000 is shown as 1%.
    s.tdsMilliPct = 1000;
    s.tdsPaise = tds;
    put(db->invoices(), s);
  };
  sale("s1", 1, "reg", 1000);
  Payment in = paymentRow("m1", "reg", 50000, "2025-04-05");
  in.tdsPaise = 500;
  put(db->payments(), in);

  const ReportDoc one = buildTdsTcsReport(reports, params(), en);
  ASSERT_EQ(titles(one), (std::vector<std::string>{"TDS cut by customers"}));
  const auto& rows = one.sections()[0].rows;
  ASSERT_EQ(rows.size(), 2u) << "one party: no total rows";
  EXPECT_EQ(cellText(rows[1][1]), "Money In");
  // A payment carries a TDS amount but no rate here, so its rate cell is blank instead of 0%.
  EXPECT_EQ(cellText(rows[1][4]), "");
  EXPECT_EQ(cellText(rows[1][5]), "");
  EXPECT_EQ(cellText(rows[0][5]), "1%");
  EXPECT_EQ(paise(keyed(one, "tt-tds-total")->value), 1500);

  // Stored with 2000 under the same rate and bill amount as s1 with 1000. The total expected below
  // is 2000, so the stored amount is what counts and not one worked out from the rate.
  sale("s2", 6, "p2", 2000);
  const ReportDoc two = buildTdsTcsReport(reports, params(), en);
  const auto& all = two.sections()[0].rows;
  // Three entries (s1, the payment and s2) and one total row for each of the two parties, placed
  // after the entries.
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(cellText(all[3][1]), "Total");
  EXPECT_EQ(cellText(all[3][2]), "Kiran Traders");
  EXPECT_EQ(paise(all[3][6]), 1500);
  EXPECT_EQ(cellText(all[4][2]), "Ravi");
  EXPECT_EQ(cellText(all[4][3]), "PQRSX6789K");
  EXPECT_EQ(paise(all[4][6]), 2000);
}

// ---- the workbook

class GstWorkbook : public GstReports {
 protected:
  // Builds the workbook with the chosen sheets and reads the finished file back, so the checks see
  // what a spreadsheet program would. The period label is set here because it is printed in the
  // heading of the sheets.
  std::vector<testing_tools::ReadSheet> book(const std::vector<std::string>& keys) {
    const ExcelExport e = gstExcel();
    ReportParams p = params();
    p.periodLabel = "April 2025";
    return testing_tools::readWorkbook(e.build(reports, p, keys, "Asha Stores"));
  }
  static std::vector<std::string> names(const std::vector<testing_tools::ReadSheet>& sheets) {
    std::vector<std::string> out;
    for (const auto& s : sheets) out.push_back(s.name);
    return out;
  }
};

TEST_F(GstWorkbook, OptionsAndSheetsInOrder) {
  const ExcelExport e = gstExcel();
  std::vector<std::string> keys;
  for (const auto& o : e.options) keys.push_back(o.key);
  // Nine options make ten sheets, because "cdn" gives one sheet for registered buyers and one for
  // the others.
  EXPECT_EQ(keys, (std::vector<std::string>{"summary", "issues", "b2b", "b2cl", "b2cs", "cdn",
                                            "hsn", "nil", "docs"}));
  EXPECT_TRUE(e.options[0].locked);
  EXPECT_TRUE(std::none_of(e.options.begin() + 1, e.options.end(),
                           [](const ExcelOption& o) { return o.locked; }));

  EXPECT_EQ(names(book({"summary"})), (std::vector<std::string>{"GSTR-3B summary"}));
  const auto all = book(keys);
  EXPECT_EQ(names(all), (std::vector<std::string>{
                            "GSTR-3B summary", "Fix before filing", "B2B", "B2C large",
                            "B2C others", "Credit notes registered", "Credit notes others",
                            "HSN summary", "Nil exempt non-GST", "Documents issued"}));
  const auto& summary = all[0];
  EXPECT_EQ(summary.cells.at("A1"), "Asha Stores");
  EXPECT_EQ(summary.cells.at("A2"), "April 2025");
  EXPECT_EQ(summary.cells.at("E4"), "From SGST credit");
  EXPECT_EQ(summary.widths.at("F"), 18);
  const auto& notes = all[5];
  // No bill is stored in this test. Headings stand in row 4 and data would start in row 5, which
  // is why A4 is filled and A5 is missing.
  EXPECT_EQ(notes.cells.at("A4"), "GSTIN") << "an empty credit-note sheet keeps its headings";
  EXPECT_FALSE(notes.cells.contains("A5"));
}

TEST_F(GstWorkbook, TheSummaryCarriesReductionsAndCountsOnlyCreditGiven) {
  returnedLargeSaleAndALocalOne();
  store({.id = "p1",
         .type = "purchase",
         .number = 3,
         .partyId = "reg",
         .lines = {TaxedLine{.taxablePaise = 20'000}}});
  store({.id = "p2",
         .type = "purchase",
         .number = 4,
         .partyId = "walkin",
         .lines = {TaxedLine{.taxablePaise = 80'000}}});

  const auto sheet = book({"summary"}).at(0);
  // Rows are found by the label in column A, since their position depends on which lines the
  // summary has. A label that occurs twice keeps its first row, because emplace does not
  // overwrite.
  std::map<std::string, int> rowOf;
  for (int r = 5; r < 20; ++r) {
    const auto cell = sheet.cells.find("A" + std::to_string(r));
    if (cell != sheet.cells.end() && cell->second.is_string())
      rowOf.emplace(cell->second.get<std::string>(), r);
  }
  // An unknown label or an empty cell throws and fails the test, so a missing row cannot be taken
  // for 0.
  const auto at = [&](const std::string& column, const std::string& label) {
    return sheet.cells.at(column + std::to_string(rowOf.at(label))).get<double>();
  };
  EXPECT_EQ(at("B", "IGST"), 0);
  EXPECT_EQ(at("C", "CGST"), 0) << "no IGST credit made of the credit note";
  EXPECT_EQ(at("D", "CGST"), 18);
  // In rupees: CGST due on the local sale is 90, the credit from p1 is 9% of 200 or 18, and 72 is
  // left for cash. The purchase from "walkin" adds nothing.
  EXPECT_EQ(at("F", "CGST"), 72);
  EXPECT_EQ(at("C", "Credit left"), 0);
  // The reduction carried stands in a column of its own, never under a credit.
  EXPECT_EQ(sheet.cells.at("H4"), "Reduction carried to later months");
  EXPECT_EQ(at("H", "IGST"), 16200);
  EXPECT_EQ(at("C", "IGST"), 0);
  EXPECT_EQ(at("B", "Taxable sales"), 1000);
  EXPECT_EQ(at("B", "GST on purchases (before any reversal)"), 36);
  // The taxable value carried follows the taxable sales, not netted across heads.
  const int taxable = rowOf.at("Taxable sales");
  // Found by its place right under the taxable sales and not by its label, as the place is what is
  // being checked.
  EXPECT_EQ(sheet.cells.at("A" + std::to_string(taxable + 1)), "Reduction carried to later months");
  EXPECT_EQ(sheet.cells.at("B" + std::to_string(taxable + 1)).get<double>(), 90000);
}

TEST_F(GstWorkbook, CompositionGetsOneSheet) {
  db->execute("UPDATE business SET gst_mode = 'composition'");
  // Three sheets are asked for, yet the single sheet with the note replaces them all.
  const auto sheets = book({"summary", "b2b", "hsn"});
  ASSERT_EQ(names(sheets), (std::vector<std::string>{"GST"}));
  EXPECT_EQ(sheets[0].cells.at("A4"),
            "This business is not registered for regular GST, so GSTR-1 and GSTR-3B do not "
            "apply.");
  EXPECT_TRUE(sheets[0].widths.empty());
}

TEST_F(GstWorkbook, LargeBillsPlacesAndRates) {
  // Inter-state to buyers without a GSTIN: 1,00,000.00 stays small, 1,00,000.01 is large.
  store({.id = "b1",
         .partyId = "walkin",
         .placeOfSupply = "29",
         .lines = {TaxedLine{.rateBp = 25, .taxablePaise = 1000}},
         .totalPaise = 10'000'000});
  // Its line is worth just 1000 paise while the bill total is one paisa over the limit, so it is
  // the total that decides whether a bill is large.
  store({.id = "b2",
         .number = 2,
         .partyId = "walkin",
         .placeOfSupply = "29",
         .lines = {TaxedLine{.taxablePaise = 1000}},
         .totalPaise = 10'000'001});
  store({.id = "b3", .number = 3, .partyId = "walkin", .placeOfSupply = "98"});
  store({.id = "b4", .number = 4, .partyId = "walkin"});  // the home state, 27
  const auto sheets = book({"summary", "b2cl", "b2cs"});
  ASSERT_EQ(sheets.size(), 3u);
  const auto& large = sheets[1];
  EXPECT_EQ(large.cells.at("A5"), "INV-0002");
  EXPECT_EQ(large.cells.at("C5"), 100000.01);
  EXPECT_EQ(large.cells.at("D5"), "29-Karnataka");
  EXPECT_FALSE(large.cells.contains("A6"));
  const auto& small = sheets[2];
  // Rows are compared in sheet order, by place. If the large bill b2 were counted here too, there
  // would be a second row for 29-Karnataka, at 18.
  std::vector<std::pair<std::string, double>> rows;
  for (int r = 5; small.cells.contains("A" + std::to_string(r)); ++r)
    rows.emplace_back(small.cells.at("A" + std::to_string(r)),
                      small.cells.at("B" + std::to_string(r)).get<double>());
  EXPECT_EQ(rows, (std::vector<std::pair<std::string, double>>{
                      {"27-Maharashtra", 18}, {"29-Karnataka", 0.25}, {"98", 18}}))
      << "an unknown code stays bare";
}

}  // namespace
}  // namespace morvane
