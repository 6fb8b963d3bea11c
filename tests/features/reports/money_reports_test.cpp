// The day book, ageing, party history and position builders: which lines and sections
// show, their labels, keys and tones, over small businesses written row by row or through
// the operation log.
#include "features/reports/money_reports.h"

#include <gtest/gtest.h>

#include "data/repositories/reports/registers_fixture.h"
#include "data/repositories/reports/report_fixture.h"
#include "features/reports/report_doc_reading.h"

namespace morvane {
namespace {

using namespace doc_reading;

// The expected labels and titles below are literal English wording from these texts, so rewording
// one of them in the localizations makes a comparison here fail.
const AppLocalizations en = lookupAppLocalizations("en");

// ---- day book, through the operation log so that cancels post their reversals

class DayBookReport : public report_test::ReportTest {
 protected:
  const DateRange april{"2025-04-01", "2025-04-30"};

  // The account travels in the sale filter. Leaving it empty asks for cash and bank together with
  // the bills; a value narrows the book to that one account. ReportQueries is made anew on each
  // call, so everything the report should see must be stored before calling.
  ReportDoc build(std::optional<std::string> account) {
    ReportParams p = paramsFor(april);
    p.saleFilter.account = std::move(account);
    return buildDayBookReport(ReportQueries(*db), p, en);
  }
};

// Cancelling does not remove a row: the original stays on its own day and a second row with the
// opposite sign appears on the day of the cancel. By date that gives +30000 on the 4th, -50000 on
// the 5th, -30000 on the 10th and +50000 on the 12th, which together come to 0.
TEST_F(DayBookReport, CancelledPaymentsReadAsCancelledWithReversedAmounts) {
  party("c1", "Ravi");
  // One unit (1000 thousandths) at 5000 paise. This is the single bill that the second section
  // must list; the payments never become bill rows.
  document("b1", "sale", "2025-04-02", {report_test::plainLine("b1-l", std::nullopt, 1000, 5000)},
           "c1");
  payment("y1", "c1", "in", 30000, "2025-04-04");
  apply(op("payment", "y1", "cancel", {{"cancelled_at", "2025-04-10T10:00:00Z"}}));
  // The staff row is written directly and first, because the salary operation below names s1 and
  // its row needs that person.
  db->execute("INSERT INTO staff (id, name, field_hlcs) VALUES ('s1', 'Anil', '{}')");
  apply(op("staff_payment", "sp1", "create",
           {{"staff_id", "s1"},
            {"kind", "salary"},
            {"month", "2025-04"},
            {"amount_paise", 50000},
            {"advance_deducted_paise", 0},
            {"mode", "cash"},
            {"paid_on", "2025-04-05"}}));
  apply(op("staff_payment", "sp1", "cancel", {{"cancelled_at", "2025-04-12T10:00:00Z"}}));

  const ReportDoc doc = build(std::nullopt);
  EXPECT_EQ(doc.title(), "Day register");
  EXPECT_EQ(labels(doc), (std::vector<std::string>{"Cash at start", "Cash in hand at end",
                                                   "Bank and UPI at start", "Bank and UPI at end"}))
      << "with no account both pairs show, zeros included";
  EXPECT_EQ(keyed(doc, "cash-at-end")->big, true);
  // Both the payment and the salary moved cash, so the bank pair is there with nothing in it.
  EXPECT_EQ(paise(keyed(doc, "bank-at-end")->value), 0);
  EXPECT_EQ(titles(doc), (std::vector<std::string>{"Money in and out", "Bills made"}));

  struct Row {
    std::string type;
    std::int64_t cash;
  };
  std::vector<Row> rows;
  // Column 1 holds the kind of movement and column 3 its signed cash amount; money paid out is
  // negative.
  for (const auto& r : rowsOf(doc.sections()[0])) rows.push_back({cellText(r[1]), paise(r[3])});
  // Stops the test here on a wrong count, since the loop below indexes rows by the length of the
  // expected list.
  ASSERT_EQ(rows.size(), 4u);
  const std::vector<Row> expected = {{"Payment", 30000},
                                     {"Salary or advance", -50000},
                                     {"Payment cancelled", -30000},
                                     {"Salary or advance cancelled", 50000}};
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(rows[k].type, expected[k].type) << k;
    EXPECT_EQ(rows[k].cash, expected[k].cash) << k;
  }
  const auto bills = rowsOf(doc.sections()[1]);
  ASSERT_EQ(bills.size(), 1u);
  EXPECT_EQ(cellText(bills[0][2]), "Sale");
  EXPECT_EQ(cellText(bills[0][3]), "Ravi");
  EXPECT_EQ(cellText(bills[0][5]), "");
}

// The detail is the category's display text, followed by a colon and the note when there is one:
// tea_snacks with the note Guests reads "Tea and snacks: Guests", while rent without a note is
// just "Rent". The cancel on the 6th adds a third row, which must go through the same translation.
TEST_F(DayBookReport, AnExpenseReadsAsItsCategorysTextWithItsNote) {
  apply(op("expense", "e1", "create",
           {{"category", "tea_snacks"},
            {"note", "Guests"},
            {"amount_paise", 4000},
            {"mode", "cash"},
            {"paid_on", "2025-04-03"}}));
  apply(op("expense", "e2", "create",
           {{"category", "rent"},
            {"amount_paise", 90000},
            {"mode", "cash"},
            {"paid_on", "2025-04-04"}}));
  apply(op("expense", "e2", "cancel", {{"cancelled_at", "2025-04-06T10:00:00Z"}}));
  std::vector<std::string> details;
  const ReportDoc doc = build(std::nullopt);
  for (const auto& r : rowsOf(doc.sections()[0])) details.push_back(cellText(r[2]));
  EXPECT_EQ(details, (std::vector<std::string>{"Tea and snacks: Guests", "Rent", "Rent"}))
      << "never the stored key, also where the expense was cancelled";
}

// Naming an account drops the other account's pair and the bills section. "bank" keeps its pair
// although no bank money moved, whereas an unknown account gets no summary lines at all; the money
// section stays in both cases, empty if need be.
TEST_F(DayBookReport, AnAccountShowsOnlyItsOwnPairAndNoBills) {
  payment("y1", std::nullopt, "in", 30000, "2025-04-04");  // cash only
  // Without a bill in the period, the missing "Bills made" section would prove nothing about the
  // account filter.
  document("b1", "sale", "2025-04-02", {report_test::plainLine("b1-l", std::nullopt, 1000, 5000)});

  const ReportDoc bank = build("bank");
  EXPECT_EQ(labels(bank),
            (std::vector<std::string>{"Bank and UPI at start", "Bank and UPI at end"}));
  EXPECT_EQ(titles(bank), (std::vector<std::string>{"Money in and out"}));

  const ReportDoc quiet = build("no-such-account");
  EXPECT_TRUE(quiet.summary().empty()) << "nothing moved and nothing held";
  EXPECT_EQ(titles(quiet), (std::vector<std::string>{"Money in and out"}));
  EXPECT_FALSE(quiet.sections()[0].hasRows());
}

// ---- ageing and party history over plain rows

class PartyReports : public query_test::RegisterTest {
 protected:
  void SetUp() override { standardShop(); }

  // Gives a party its balance through one ledger entry dated before the bills: 4000 becomes a
  // debit of 4000 (the party owes), -700 a credit of 700 (the business owes). Invoice rows put
  // directly do not post to the ledger, so a test that wants both must store both with matching
  // amounts.
  void partyWithBalance(const std::string& id, std::int64_t balancePaise) {
    put(db->parties(), partyRow(id, "Party " + id));
    put(db->ledgerEntries(),
        entryRow("e-" + id, id, "2025-01-01", balancePaise > 0 ? balancePaise : 0,
                 balancePaise < 0 ? -balancePaise : 0));
  }
  // Feeds both the id and the bill number, so two bills in one test never collide. GoogleTest
  // builds a new fixture for each test, which restarts it at 1.
  std::int64_t number_ = 0;
  // Only builds the row. The caller stores it, and so can still change a field first, such as the
  // due date.
  Invoice bill(const std::string& party, const std::string& type, const std::string& date,
               std::int64_t totalPaise) {
    ++number_;
    return invoiceRow("bill-" + std::to_string(number_), type, number_, date, totalPaise, party);
  }
};

// Age runs from the bill date back from 30 June: 31 May is 30 days and falls in the first bucket,
// 30 May is 31 days and falls in the second, 31 March is 91 days and falls in the last. Bills from
// before the period's first day count too. A balance with no open bill behind it goes to the last
// bucket.
TEST_F(PartyReports, AgeingLinesSidesAndBucketColumns) {
  // As on 30 June: bills 30, 31 and 91 days old, and a balance without open bills.
  partyWithBalance("p30", 4000);
  put(db->invoices(), bill("p30", "sale", "2025-05-31", 4000));
  partyWithBalance("p31", 3000);
  Invoice late = bill("p31", "sale", "2025-05-30", 3000);
  // Due 15 days before the closing date, so the whole 3000 is overdue, yet the bill stays in the
  // second bucket because that follows its 31 days since billing, not the due date.
  late.dueDate = "2025-06-15";
  put(db->invoices(), late);
  partyWithBalance("p91", 2000);
  put(db->invoices(), bill("p91", "sale", "2025-03-31", 2000));
  partyWithBalance("nobills", 1000);
  partyWithBalance("supplier", -700);

  const ReportDoc doc = buildAgeingReport(reports, paramsFor({"2025-06-01", "2025-06-30"}), en);
  ASSERT_EQ(doc.summary().size(), 3u);
  const SummaryLine& get = doc.summary()[0];
  const SummaryLine& give = doc.summary()[1];
  const SummaryLine& overdue = doc.summary()[2];
  EXPECT_EQ(get.label, "You'll get");
  EXPECT_EQ(get.key, "youll-get");
  // 4000 + 3000 + 2000 + 1000. The supplier's 700 is not set off against it but has its own line.
  EXPECT_EQ(paise(get.value), 10000);
  EXPECT_TRUE(get.big);
  EXPECT_EQ(get.tone, Tone::good);
  EXPECT_EQ(give.label, "You'll give");
  // This line carries no key, so code that looks lines up by key cannot find it and has to go by
  // label or place.
  EXPECT_EQ(give.key, std::nullopt);
  EXPECT_EQ(paise(give.value), 700);
  EXPECT_EQ(give.tone, Tone::bad);
  EXPECT_EQ(overdue.label, "Overdue");
  EXPECT_EQ(overdue.key, "overdue");
  EXPECT_EQ(paise(overdue.value), 3000);

  ASSERT_EQ(titles(doc), (std::vector<std::string>{"You'll get", "You'll give"}));
  struct Case {
    std::string party;
    std::vector<std::int64_t> cells;  // total, overdue, the four buckets
  };
  const std::vector<Case> cases = {{"Party p30", {4000, 0, 4000, 0, 0, 0}},
                                   {"Party p31", {3000, 3000, 0, 3000, 0, 0}},
                                   {"Party p91", {2000, 0, 0, 0, 0, 2000}},
                                   {"Party nobills", {1000, 0, 0, 0, 0, 1000}}};
  const auto& rows = doc.sections()[0].rows;
  ASSERT_EQ(rows.size(), cases.size());
  for (std::size_t k = 0; k < cases.size(); ++k) {
    EXPECT_EQ(cellText(rows[k][0]), cases[k].party);
    std::vector<std::int64_t> cells;
    // Columns 2 to 7 are the total, the overdue part and the four buckets, in the order of
    // Case::cells.
    for (std::size_t c = 2; c < 8; ++c) cells.push_back(paise(rows[k][c]));
    EXPECT_EQ(cells, cases[k].cells) << cases[k].party;
  }
  ASSERT_EQ(doc.sections()[1].rows.size(), 1u);
  EXPECT_EQ(paise(doc.sections()[1].rows[0][2]), 700) << "the total without its sign";
}

// With nobody owing either way, the three lines show 0 and both sections remain with no rows, so
// the layout does not depend on the data.
TEST_F(PartyReports, AgeingWithoutBalancesKeepsItsLinesAndSections) {
  const ReportDoc doc = buildAgeingReport(reports, paramsFor({"2025-06-30", "2025-06-30"}), en);
  ASSERT_EQ(doc.summary().size(), 3u);
  for (const auto& line : doc.summary()) EXPECT_EQ(paise(line.value), 0) << line.label;
  ASSERT_EQ(doc.sections().size(), 2u);
  EXPECT_TRUE(doc.sections()[0].rows.empty());
  EXPECT_TRUE(doc.sections()[1].rows.empty());
}

// Counts SQL statements through the observer. With no party chosen the builder must return its
// title and a single hint before touching the database.
TEST_F(PartyReports, HistoryWithoutAPartyAsksNothing) {
  int statements = 0;
  db->setStatementObserver([&](std::string_view) { ++statements; });
  ReportParams p = paramsFor({"2025-04-01", "2025-04-30"});
  const ReportDoc none = buildPartyHistoryReport(reports, p, en);
  EXPECT_EQ(statements, 0);
  EXPECT_EQ(none.title(), "Customer history");
  EXPECT_EQ(none.subtitle(), "Period");
  EXPECT_TRUE(none.summary().empty());
  EXPECT_TRUE(none.sections().empty());
  EXPECT_EQ(none.notes(), (std::vector<std::string>{"Choose a customer or supplier"}));

  // The same observer must now count something; otherwise the 0 above could simply mean that it
  // was never called. No party p1 is stored, and the run needs none.
  p.partyId = "p1";
  buildPartyHistoryReport(reports, p, en);
  EXPECT_GT(statements, 0) << "the observer sees a run with a party";
  // The lambda holds a reference to the local counter, so it is removed before the counter goes
  // out of scope.
  db->setStatementObserver({});
}

// Addresses are trimmed, and one made only of blanks gives no line. A balance's side is part of
// its label and its amount has no sign: the 80000 credit ends as "You'll give" 80000, while the
// opening 0 counts as "You'll get" with a normal tone.
TEST_F(PartyReports, HistoryBalancesAddressesAndTheProfitColumn) {
  Party meena = partyRow("p1", "Meena");
  meena.address = "  12 MG Road\n";
  meena.shippingAddress = "   ";
  put(db->parties(), meena);
  // The invoice feeds the bills section and the bought total, the ledger entry the closing
  // balance. Leaving out either one would make the two disagree.
  put(db->invoices(), invoiceRow("pb1", "purchase", 1, "2025-04-05", 80000, "p1"));
  put(db->ledgerEntries(), entryRow("e-pb1", "p1", "2025-04-05", 0, 80000));

  ReportParams p = paramsFor({"2025-04-01", "2025-04-30"});
  p.partyId = "p1";
  const ReportDoc plain = buildPartyHistoryReport(reports, p, en);
  EXPECT_EQ(labels(plain),
            (std::vector<std::string>{"Billing address", "Balance at start (You'll get)",
                                      "You bought from them", "Balance at end (You'll give)"}));
  EXPECT_EQ(cellText(plain.summary()[0].value), "12 MG Road");
  EXPECT_EQ(plain.summary()[1].tone, Tone::normal) << "a zero balance";
  EXPECT_EQ(paise(keyed(plain, "history-balance")->value), 80000);
  EXPECT_EQ(keyed(plain, "history-balance")->tone, Tone::bad);
  EXPECT_EQ(titles(plain), (std::vector<std::string>{"Bills and returns", "Products", "Payments"}));
  const ReportSection& bills = plain.sections()[0];
  EXPECT_EQ(std::find(bills.headers.begin(), bills.headers.end(), "Profit"), bills.headers.end());

  // With profits on and only purchases: the column, but no line and no note.
  p.partyProfit = true;
  const ReportDoc withProfit = buildPartyHistoryReport(reports, p, en);
  EXPECT_EQ(keyed(withProfit, "history-profit"), nullptr);
  EXPECT_TRUE(withProfit.notes().empty());
  const ReportSection& costed = withProfit.sections()[0];
  ASSERT_EQ(costed.headers[6], "Profit");
  ASSERT_EQ(costed.rows.size(), 1u);
  // A purchase earns no profit, so its cell is blank rather than 0.
  EXPECT_EQ(cellText(costed.rows[0][6]), "");
}

// With no data the first section is down to cash, bank and their total, all at 0.
TEST_F(PartyReports, PositionOfAnEmptyBusinessStillListsCashAndBank) {
  const ReportDoc doc = buildPositionReport(reports, paramsFor({"2025-04-30", "2025-04-30"}), en);
  const auto& has = doc.sections()[0].rows;
  ASSERT_EQ(has.size(), 3u);
  EXPECT_EQ(cellText(has[0][0]), "Cash in hand");
  EXPECT_EQ(cellText(has[1][0]), "Bank / UPI");
  EXPECT_EQ(cellText(has[2][0]), "Total");
  for (const auto& row : has) EXPECT_EQ(paise(row[1]), 0);
  EXPECT_EQ(doc.sections()[2].rows.size(), 3u) << "the owner's three rows always show";
}

}  // namespace
}  // namespace morvane
