// The files of the reports whose tables grow with the business (the sales report, the day
// register and profit per bill) and of those that sum a large business's lines into a few
// figures (purchases, profit, business position, year end, one party's history, brands,
// salesmen and item-wise sales), and the ageing of balances and the loyalty points, over a
// small business of a month, held to the files these reports wrote before their rows were
// made as they are read and their figures summed as read: the CSV byte
// for byte, the PDF by its pages and their text as pdftotext lays it out (its font subsets differ
// from one run to the next) and the printed document's bytes, and the one-sheet workbook by the
// bytes of its parts. A mismatch leaves the file it made in the build folder.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <functional>

#include "data/repositories/reports/report_fixture.h"
#include "features/reports/golden_files.h"
#include "features/reports/money_reports.h"
#include "features/reports/profit_reports.h"
#include "features/reports/report_defs.h"
#include "features/sharing/outside_tools.h"

namespace morvane {
namespace {

using namespace testing_tools;
using report_test::plainLine;

std::string day(int n) { return "2025-04-" + std::string(n < 10 ? "0" : "") + std::to_string(n); }

class LongReportFiles : public report_test::ReportTest {
 protected:
  // April of a shop: two bought products and one never bought, 90 sales to customers and
  // walk-ins (some at a loss, some with no cost known), returns, a cancelled bill, money
  // in by cash, UPI and bank, an expense and a payment to the supplier.
  void SetUp() override {
    ReportTest::SetUp();
    party("c1", "Meena");
    party("c2", "Ravi \"Traders\", Hubli");
    party("v1", "Kaveri Wholesale");
    item("soap");
    item("rice");
    item("loose");
    document("p1", "purchase", "2025-04-01", {plainLine("p1-l", "soap", 400000, 2500)}, "v1");
    document("p2", "purchase", "2025-04-01", {plainLine("p2-l", "rice", 200000, 41000)}, "v1");
    for (int n = 1; n <= 90; ++n) {
      const std::string id = "s" + std::to_string(n);
      std::optional<std::string> customer;
      if (n % 3 == 1) customer = "c1";
      if (n % 3 == 2) customer = "c2";
      std::vector<Payload> lines = {
          plainLine(id + "-a", n % 4 == 0 ? "loose" : "soap", 1000 * (n % 3 + 1), 3000 + 7 * n)};
      if (n % 5 == 0) lines.push_back(plainLine(id + "-b", "rice", 1000, 40000 + 50 * n));
      document(id, n % 17 == 0 ? "credit_note" : "sale", day(n % 30 + 1), std::move(lines),
               customer);
      if (n % 4 == 3) continue;
      static const char* const kModes[] = {"cash", "upi", "bank"};
      payment("y" + std::to_string(n), customer, "in", 1500 * (n % 4 + 1), day(n % 30 + 1),
              kModes[n % 3]);
    }
    apply(op("invoice", "s10", "cancel", {{"cancelled_at", "2025-04-20T10:00:00Z"}}));
    db->execute(
        "INSERT INTO expenses (id, category, amount_paise, mode, paid_on, status, note) VALUES "
        "('x1', 'rent', 500000, 'cash', '2025-04-10', 'active', 'April, shop')");
    payment("out1", "v1", "out", 900000, "2025-04-15", "bank");
  }

  // A download's run over April.
  static ReportParams downloadParams() {
    ReportParams p;
    p.range = {"2025-04-01", "2025-04-30"};
    p.today = p.range.to;
    p.periodLabel = "01/04/2025 to 30/04/2025";
    p.reportsRight = true;
    p.partyProfit = true;
    p.exportRun = true;
    return p;
  }

  // A screen's run over April, keeping its queries to read its pages as they are shown.
  ReportParams screenParams() const {
    ReportParams p = downloadParams();
    p.exportRun = false;
    p.pageQueries = std::make_shared<const ReportQueries>(*db);
    return p;
  }
  ReportDoc built(const std::string& key) {
    ReportParams p = downloadParams();
    if (key == "party-history") p.partyId = "c1";
    return reportDef(key)->build(ReportQueries(*db), p, lookupAppLocalizations("en"));
  }
};

TEST_F(LongReportFiles, EveryFileIsTheFileItWasBeforeRowsWereMadeAsRead) {
  struct Case {
    const char* key;
    const char* name;
    std::size_t pdfPages;
  };
  const Case cases[] = {
      {"sales", "sales_report", 5},           {"daybook", "day_register", 4},
      {"bill-profit", "bill_profit", 3},      {"purchases", "purchases_report", 1},
      {"profit", "profit_report", 1},         {"position", "position_report", 1},
      {"year-end", "year_end_report", 2},     {"party-history", "party_history_report", 2},
      {"brands", "brands_report", 1},         {"salesmen", "salesmen_report", 1},
      {"item-sales", "item_sales_report", 1}, {"ageing", "ageing_report", 1},
      {"loyalty", "loyalty_report", 1}};
  QTemporaryDir dir;
  const std::filesystem::path folder(dir.path().toStdString());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string base = c.name;
    const ReportDoc doc = built(c.key);

    const std::string csv = doc.toCsv().toStdString();
    EXPECT_EQ(csv, golden(base + ".csv"));
    if (csv != golden(base + ".csv")) keep(base + ".csv", csv);

    const QByteArray bytes = doc.toPdf(goldenShop());
    const auto pdf = writeFile(folder / (base + ".pdf"), bytes);
    EXPECT_EQ(pageSizes(pdf).size(), c.pdfPages);
    const std::string text = runCommand("pdftotext -layout " + quoted(pdf) + " -").output;
    EXPECT_EQ(text, golden(base + ".pdf.txt"));
    if (text != golden(base + ".pdf.txt")) keep(base + ".pdf.txt", text);
    // The document kept for printing is the same file, byte for byte.
    EXPECT_EQ(timeless(doc.toPdfDocument(goldenShop()).render()), timeless(bytes));

    const auto xlsx = writeFile(folder / (base + ".xlsx"), doc.toXlsx());
    const std::string parts = partDigests(xlsx);
    EXPECT_EQ(parts, golden(base + ".xlsx.txt"));
    if (parts != golden(base + ".xlsx.txt")) keep(base + ".xlsx.txt", parts);
  }
}

// The ageing as on a day in July: April's bills are over 60 and 90 days old, later ones with
// due dates passed or to come, a party with a phone whose payment is linked to no bill.
TEST_F(LongReportFiles, TheAgeingAsOnALaterDayIsTheFileItWasBefore) {
  party("c3", "Anand", {{"phone", "9876543210"}});
  document("m1", "sale", "2025-05-10", {plainLine("m1-a", "soap", 1000, 50000)}, "c3",
           {{"due_date", "2025-05-25"}});
  document("m2", "sale", "2025-06-28", {plainLine("m2-a", "soap", 1000, 30000)}, "c3",
           {{"due_date", "2025-07-28"}});
  document("m3", "sale", "2025-07-10", {plainLine("m3-a", "rice", 1000, 20000)}, "c1",
           {{"due_date", "2025-07-12"}});
  payment("ym", "c3", "in", 10000, "2025-07-01");
  ReportParams p = downloadParams();
  p.range = {"2025-07-20", "2025-07-20"};
  p.today = p.range.to;
  p.periodLabel = "As on 20/07/2025";
  const ReportDoc doc =
      reportDef("ageing")->build(ReportQueries(*db), p, lookupAppLocalizations("en"));
  const std::string base = "ageing_report_july";
  const std::string csv = doc.toCsv().toStdString();
  EXPECT_EQ(csv, golden(base + ".csv"));
  if (csv != golden(base + ".csv")) keep(base + ".csv", csv);
  QTemporaryDir dir;
  const auto pdf = writeFile(std::filesystem::path(dir.path().toStdString()) / (base + ".pdf"),
                             doc.toPdf(goldenShop()));
  const std::string text = runCommand("pdftotext -layout " + quoted(pdf) + " -").output;
  EXPECT_EQ(text, golden(base + ".pdf.txt"));
  if (text != golden(base + ".pdf.txt")) keep(base + ".pdf.txt", text);
}

// A download reads the day register and profit per bill a few rows at a time as it writes
// them: with pages of seven rows (runs of whole days for the register) the files are those
// above, and the screen, which reads its pages as they are shown (or its rows at once,
// without the run's queries), shows the same rows and figures, for the whole register and
// for one account's.
TEST_F(LongReportFiles, ReadAFewRowsAtATimeTheFilesAreTheSame) {
  const AppLocalizations en = lookupAppLocalizations("en");
  const ReportQueries queries(*db);
  struct Case {
    const char* key;
    const char* name;
    std::function<ReportDoc(const ReportParams&)> build;
  };
  const Case cases[] = {{"daybook", "day_register",
                         [&](const ReportParams& p) { return dayBookReport(queries, p, en, 7); }},
                        {"bill-profit", "bill_profit", [&](const ReportParams& p) {
                           return billProfitReport(queries, p, en, 7);
                         }}};
  QTemporaryDir dir;
  const std::filesystem::path folder(dir.path().toStdString());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const std::string base = c.name;
    ReportParams p = downloadParams();
    const ReportDoc doc = c.build(p);
    ASSERT_TRUE(doc.sections().front().paged);
    ASSERT_GT(doc.sections().front().paged->pageCount(), 3u);
    EXPECT_EQ(doc.toCsv().toStdString(), golden(base + ".csv"));
    const QByteArray bytes = doc.toPdf(goldenShop());
    const auto pdf = writeFile(folder / (base + ".pdf"), bytes);
    EXPECT_EQ(runCommand("pdftotext -layout " + quoted(pdf) + " -").output,
              golden(base + ".pdf.txt"));
    EXPECT_EQ(timeless(doc.toPdfDocument(goldenShop()).render()), timeless(bytes));

    for (const std::optional<std::string>& account :
         {std::optional<std::string>(), std::optional<std::string>("cash")}) {
      p.saleFilter.account = account;
      p.exportRun = true;
      const QByteArray download = c.build(p).toCsv();
      p.exportRun = false;
      const ReportDoc held = c.build(p);
      EXPECT_FALSE(held.sections().front().paged) << "without the run's queries rows are held";
      EXPECT_EQ(held.toCsv(), download) << account.value_or("every account");
      // The screen keeps its run's queries and reads its pages as they are shown.
      p.pageQueries = std::make_shared<const ReportQueries>(*db);
      const ReportDoc screen = c.build(p);
      p.pageQueries = nullptr;
      ASSERT_TRUE(screen.sections().front().paged);
      EXPECT_EQ(screen.toCsv(), download) << account.value_or("every account");
    }
  }
}

// A screen's pages are read after its run, from the books of then: a page whose rows came
// and went since is refused rather than shown shifted against the figures of the run.
TEST_F(LongReportFiles, AScreensPageWhoseRowsChangedSinceTheRunIsRefused) {
  const AppLocalizations en = lookupAppLocalizations("en");
  const ReportQueries queries(*db);
  const ReportParams p = screenParams();
  const ReportDoc register_ = dayBookReport(queries, p, en, 7);
  const ReportDoc bills = billProfitReport(queries, p, en, 7);
  const ReportSection& money = register_.sections().front();
  const ReportSection& profits = bills.sections().front();
  ASSERT_TRUE(money.paged && profits.paged);
  // The first page is read and kept; the changes are on later pages.
  EXPECT_NO_THROW(money.withRow(0, [](const auto&) {}));
  payment("late", "c1", "in", 100, "2025-04-28", "cash");
  apply(op("invoice", "s11", "cancel", {{"cancelled_at", "2025-04-21T10:00:00Z"}}));
  const auto everyRow = [](const ReportSection& s) {
    for (std::size_t i = 0; i < s.rowCount(); ++i) s.withRow(i, [](const auto&) {});
  };
  try {
    everyRow(money);
    FAIL() << "a day with a new row was read";
  } catch (const RowPagesChanged&) {
  }
  try {
    everyRow(profits);
    FAIL() << "a page without a cancelled bill was read";
  } catch (const RowPagesChanged&) {
  }
}

// A screen reads each page's parties as they are when the page is read, as it reads the
// page's rows; only a download, whose pages are all read inside its run, keeps a party's
// name from one page to the next.
TEST_F(LongReportFiles, AScreensLaterPageNamesAPartyAsItIsWhenRead) {
  const AppLocalizations en = lookupAppLocalizations("en");
  const ReportQueries queries(*db);
  const ReportParams p = screenParams();
  const ReportDoc register_ = dayBookReport(queries, p, en, 7);
  const ReportSection& bills = register_.sections().at(1);
  ASSERT_TRUE(bills.paged);
  ASSERT_GT(bills.paged->pageCount(), 3u);
  const auto party = [&](std::size_t i) {
    return bills.withRow(i, [](const std::vector<Cell>& row) { return row.at(3).display(); });
  };
  EXPECT_NO_THROW(party(0));  // the first page is read and its parties named
  db->execute("UPDATE parties SET name = 'Meena Stores' WHERE id = 'c1'");
  std::size_t renamed = 0;
  for (std::size_t i = bills.rowCount() / 2; i < bills.rowCount(); ++i) {
    EXPECT_NE(party(i), "Meena") << i;
    if (party(i) == "Meena Stores") ++renamed;
  }
  EXPECT_GT(renamed, 0u);
}

}  // namespace
}  // namespace morvane
