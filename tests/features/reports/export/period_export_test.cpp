// The period ZIP over a small in-memory business, read back with python3's zipfile.
#include "features/reports/export/period_export.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

#include <nlohmann/json.hpp>

#include "data/export/sheet_writer.h"
#include "data/repositories/reports/registers_fixture.h"
#include "domain/users/bill_sight.h"
#include "features/sharing/outside_tools.h"

namespace morvane::query_test {
namespace {

using testing_tools::quoted;
using testing_tools::runCommand;

// `names` holds the entries of the ZIP in stored order, while `csv` holds the sheets alone, keyed
// by the same names. A PDF therefore shows up in `names` but has no bytes here.
struct ZipContents {
  std::vector<std::string> names;
  std::map<std::string, std::string> csv;  // the CSV entries' bytes, BOM included
};

// Every entry's name in order, and the bytes of the CSV entries (as Latin-1 code points).
ZipContents readZip(const std::filesystem::path& path) {
  const std::filesystem::path script = path.parent_path() / "read_zip.py";
  // The unnamed stream is destroyed at the end of this statement, so the script is flushed and
  // closed before python3 opens it. Latin-1 turns each byte into the code point of the same value,
  // which lets JSON carry bytes that need not be valid UTF-8.
  std::ofstream(script) << "import json,sys,zipfile\n"
                           "z=zipfile.ZipFile(sys.argv[1])\n"
                           "print(json.dumps({'names':z.namelist(),'csv':{n:z.read(n).decode("
                           "'latin-1') for n in z.namelist() if n.endswith('.csv')}}))\n";
  const auto result = runCommand("python3 " + quoted(script) + " " + quoted(path));
  // Removed before the result is looked at, so a failed run leaves no script beside the ZIP
  // either.
  std::filesystem::remove(script);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  // An EXPECT lets the function go on, and parsing an error text as JSON would throw. With the
  // empty result returned here, a caller's `csv.at(...)` throws instead and the case still fails.
  if (result.exitCode != 0) return {};
  const auto json = nlohmann::json::parse(result.output);
  ZipContents out;
  out.names = json["names"].get<std::vector<std::string>>();
  for (const auto& [name, text] : json["csv"].items()) {
    std::string bytes;
    // Undoes the Latin-1 step: the mark's first byte EF comes back as U+00EF, two bytes in UTF-8,
    // and the cast of that one code point gives the byte EF again.
    for (const char32_t c : QString::fromStdString(text.get<std::string>()).toUcs4()) {
      bytes += static_cast<char>(c);
    }
    out.csv[name] = bytes;
  }
  return out;
}

std::vector<std::string> linesOf(const std::string& csv) {
  std::vector<std::string> lines;
  std::size_t at = 3;  // after the byte-order mark
  while (at < csv.size()) {
    // Splits at CRLF alone, so a bare line feed inside a quoted cell stays in its row. A tail
    // without CRLF is dropped, which is why some cases check the end of the sheet themselves.
    const std::size_t end = csv.find("\r\n", at);
    if (end == std::string::npos) break;
    lines.push_back(csv.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

class PeriodExportTest : public RegisterTest {
 protected:
  // Must stay above `target`: members are initialised in the order they are declared, and `target`
  // reads the path of this folder.
  QTemporaryDir folder;
  std::filesystem::path target = std::filesystem::path(folder.path().toStdString()) / "x.zip";

  void SetUp() override {
    standardShop();
    // A series whose prefix holds a parent folder step, for checking how such a number is turned
    // into an entry name.
    put(db->invoiceSeries(), seriesRow("s-up", "../X"));
    put(db->parties(), partyRow("p1", "Meena"));
  }

  // Puts one document in the database, 950.00 in total (95000 paise). Passing `std::nullopt` as
  // the party makes it a walk-in sale, while leaving the argument out gives it to Meena.
  void bill(const std::string& id, const std::string& type, std::int64_t number,
            const std::string& date, std::optional<std::string> party = "p1",
            const std::string& status = "final", const std::string& series = "s-inv") {
    Invoice i = invoiceRow(id, type, number, date, 95000, std::move(party));
    i.status = status;
    i.seriesId = series;
    put(db->invoices(), i);
  }

  // Exports April 2024 to `target` and reads it back. `progress`, when given, receives each (done,
  // total) pair in the order reported, and the default `sight` is the one the full exports of
  // these cases use.
  ZipContents run(bool everything, std::vector<std::pair<int, int>>* progress = nullptr,
                  BillSight sight = {}) {
    ExportRequest request;
    request.from = "2024-04-01";
    request.to = "2024-04-30";
    request.everything = everything;
    request.sight = std::move(sight);
    if (progress) request.onProgress = [progress](int d, int t) { progress->emplace_back(d, t); };
    buildExport(*db, request, target);
    return readZip(target);
  }
};

TEST_F(PeriodExportTest, EveryDocumentOfThePeriodHasARowAndAPdf) {
  bill("b1", "sale", 1, "2024-04-02");
  bill("b2", "quotation", 2, "2024-04-03", "p1", "cancelled");
  bill("b3", "sale", 3, "2024-04-04", "p1", "deleted");
  bill("b4", "credit_note", 4, "2024-04-05", std::nullopt);
  bill("b5", "sale", 5, "2024-05-01");  // after the period
  // Two documents whose printed numbers are the same, in a series that names a folder.
  bill("u1", "sale", 7, "2024-04-06", "p1", "final", "s-up");
  bill("u2", "purchase", 7, "2024-04-06", "p1", "final", "s-up");
  // Quantities are in thousandths, rates in hundredths of a percent and money in paise, so 1500,
  // 1800 and -950 have to come out as 1.5, 18.00 and -9.50.
  InvoiceLine half = lineRow("l1", "b1", 0, std::nullopt, 1500);
  half.taxRateBp = 1800;
  half.totalPaise = -950;
  put(db->invoiceLines(), half);
  put(db->invoiceLines(), lineRow("l2", "b1", 1, std::nullopt, 2000));

  std::vector<std::pair<int, int>> progress;
  const ZipContents zip = run(false, &progress);
  // Two sheets and six PDFs: the May bill is left out, while the cancelled and the deleted
  // document each keep their PDF.
  ASSERT_EQ(zip.names.size(), 8u);
  EXPECT_EQ(zip.names[0], "bills.csv");
  EXPECT_EQ(zip.names[1], "bill-lines.csv");
  const std::vector<std::string> pdfs(zip.names.begin() + 2, zip.names.end());
  // In the last two names the prefix "../X" has become "_._X", so the entry stays inside bills/.
  // Both documents print as 0007, and the second gets " (2)" so that neither replaces the other
  // when unpacked.
  EXPECT_EQ(pdfs, (std::vector<std::string>{"bills/INV-0001.pdf", "bills/INV-0002.pdf",
                                            "bills/INV-0003.pdf", "bills/INV-0004.pdf",
                                            "bills/_._X-0007.pdf", "bills/_._X-0007 (2).pdf"}));
  // The first report comes before any document is done and already carries the full total; the
  // last one says that all six are done.
  EXPECT_EQ(progress.front(), std::make_pair(0, 6));
  EXPECT_EQ(progress.back(), std::make_pair(6, 6));

  const auto bills = linesOf(zip.csv.at("bills.csv"));
  ASSERT_EQ(bills.size(), 7u);
  EXPECT_EQ(bills[0],
            "Number,Type,Date,Status,Customer / supplier,Taxable,CGST,SGST / UTGST,IGST,"
            "Round off,Total,Due date,Notes");
  EXPECT_EQ(bills[1], "INV-0001,sale,2024-04-02,final,Meena,950.00,0.00,0.00,0.00,0.00,950.00,,");
  EXPECT_EQ(bills[2].substr(0, 35), "INV-0002,quotation,2024-04-03,cance");
  EXPECT_EQ(bills[3].substr(0, 29), "INV-0003,sale,2024-04-04,dele");
  EXPECT_EQ(bills[4].substr(0, 45), "INV-0004,credit_note,2024-04-05,final,Walk-in");

  const auto lines = linesOf(zip.csv.at("bill-lines.csv"));
  ASSERT_EQ(lines.size(), 3u);
  // The negative total is written as a plain number, without the apostrophe that the formula guard
  // puts before a text.
  EXPECT_EQ(lines[1], "INV-0001,Line l1,,1.5,pcs,100.00,0.00,18.00,0.00,0.00,0.00,0.00,-9.50");
  EXPECT_EQ(lines[2].substr(0, 24), "INV-0001,Line l2,,2,pcs,");
}

// A sheet far longer than the pieces it is written in comes out whole, each row once and
// in order: 2,400 lines of about 300 bytes span three pieces.
TEST_F(PeriodExportTest, ALongSheetWrittenInPiecesComesOutWholeAndInOrder) {
  bill("b1", "sale", 1, "2024-04-02");
  constexpr int kLines = 2400;
  for (int n = 0; n < kLines; ++n) {
    InvoiceLine line = lineRow("l" + std::to_string(n), "b1", n, std::nullopt, 1000);
    // Filler that makes the rows long: 2,400 times 230 bytes is 552,000, already above the 524,288
    // asserted below before the other cells are counted.
    line.hsnSac = std::string(230, '7');
    put(db->invoiceLines(), line);
  }
  const ZipContents zip = run(false);
  const std::string& csv = zip.csv.at("bill-lines.csv");
  ASSERT_GT(csv.size(), 2u * 256 * 1024);
  const auto lines = linesOf(csv);
  ASSERT_EQ(lines.size(), kLines + 1u);
  for (int n = 0; n < kLines; ++n)
    ASSERT_EQ(lines[n + 1].substr(0, 16 + std::to_string(n).size()),
              "INV-0001,Line l" + std::to_string(n) + ",")
        << n;
  // `linesOf` silently drops an unfinished last row, so stray bytes after the last full row would
  // show up here alone.
  EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
}

TEST_F(PeriodExportTest, CsvFormAndFormulaGuard) {
  bill("b1", "sale", 1, "2024-04-02");
  // The notes are the last column, so the cell can be searched for below between a comma and the
  // CRLF that ends its row.
  db->execute("UPDATE invoices SET notes = ? WHERE id = 'b1'", {std::string("=1+1")});
  bill("b2", "sale", 2, "2024-04-03");
  db->execute("UPDATE invoices SET notes = ? WHERE id = 'b2'",
              {std::string("a \"big\", fine\nday")});
  const std::string csv = run(false).csv.at("bills.csv");
  EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
  // The apostrophe makes a spreadsheet take the cell as text instead of working out the sum.
  // Nothing in the cell calls for quotes, so it has none.
  EXPECT_NE(csv.find(",'=1+1\r\n"), std::string::npos) << csv;
  // A comma, a quote or a line feed puts the cell in quotes, with inner quotes doubled. The line
  // feed within stays a bare LF and is not turned into CRLF.
  EXPECT_NE(csv.find(",\"a \"\"big\"\", fine\nday\"\r\n"), std::string::npos) << csv;
}

TEST_F(PeriodExportTest, EverythingAddsTheSevenSheetsInOrder) {
  bill("b1", "sale", 1, "2024-04-02");
  put(db->items(), itemRow("i1", "Rice"));
  put(db->stockMovements(), movementRow("m1", "i1", 2500));
  // Gives the movement a known day inside the exported April, which the row expected below starts
  // with.
  db->execute("UPDATE stock_movements SET occurred_on = '2024-04-03'");
  put(db->ledgerEntries(), entryRow("e1", "p1", "2024-04-02", 1500, 0));
  const ZipContents zip = run(true);
  // Counted from the end, so the check doesn't depend on how many bill PDFs come before the seven
  // sheets.
  const std::vector<std::string> tail(zip.names.end() - 7, zip.names.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"products.csv", "customers-suppliers.csv",
                                            "payments.csv", "expenses.csv", "stock-movements.csv",
                                            "staff.csv", "attendance.csv"}));
  // The last cell is the stock from the movement, 2500 thousandths. In the party sheet below, the
  // last cell is the balance from the ledger entry, 1500 paise.
  EXPECT_EQ(linesOf(zip.csv.at("products.csv")).at(1), "Rice,pcs,0.00,No,,,,,,2.5");
  EXPECT_EQ(linesOf(zip.csv.at("customers-suppliers.csv")).at(1), "Meena,customer,,,,,,,,,15.00");
  EXPECT_EQ(linesOf(zip.csv.at("stock-movements.csv")).at(1), "2024-04-03,Rice,2.5,adjustment,");

  EXPECT_EQ(run(false).names.size(), 3u);  // without it only the bills' CSVs and PDFs
}

// A clerk who sees only the sales they made gets only those: their rows, their lines and
// their PDFs, and of the payments only money in, as their lists show them.
TEST_F(PeriodExportTest, AReaderWhoSeesOnlyTheirOwnSalesExportsOnlyThose) {
  bill("b1", "sale", 1, "2024-04-02");
  bill("b2", "sale", 2, "2024-04-03");
  bill("b3", "purchase", 3, "2024-04-04");
  // The clerk u1 made b1 alone. The sale b2 and the purchase b3 belong to u2, so both must be
  // missing from the clerk's export.
  db->execute("UPDATE invoices SET created_by = CASE id WHEN 'b1' THEN 'u1' ELSE 'u2' END");
  put(db->invoiceLines(), lineRow("l1", "b1", 0, std::nullopt, 1000));
  put(db->invoiceLines(), lineRow("l2", "b2", 0, std::nullopt, 1000));
  // Two payments that differ in direction alone, so nothing else can explain why one is missing
  // from the sheet.
  for (const char* direction : {"in", "out"}) {
    db->execute(
        "INSERT INTO payments (id, party_id, direction, mode, amount_paise, paid_on) VALUES "
        "(?, 'p1', ?, 'cash', 100, '2024-04-05')",
        {std::string("pay-") + direction, std::string(direction)});
  }
  const BillSight clerk = BillSight::of(
      {"billing"}, UserGrid(std::nullopt, "own", std::nullopt, {}), std::string("u1"), "F1");
  const ZipContents zip = run(true, nullptr, clerk);
  const std::vector<std::string> bills = linesOf(zip.csv.at("bills.csv"));
  ASSERT_EQ(bills.size(), 2u);
  EXPECT_EQ(bills[1].substr(0, 9), "INV-0001,");
  const std::vector<std::string> lines = linesOf(zip.csv.at("bill-lines.csv"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].substr(0, 9), "INV-0001,");
  EXPECT_NE(std::find(zip.names.begin(), zip.names.end(), "bills/INV-0001.pdf"), zip.names.end());
  // Counts whatever lies under bills/, so another person's PDF would be noticed under any name.
  EXPECT_EQ(std::count_if(zip.names.begin(), zip.names.end(),
                          [](const std::string& n) { return n.starts_with("bills/"); }),
            1);
  const std::vector<std::string> payments = linesOf(zip.csv.at("payments.csv"));
  ASSERT_EQ(payments.size(), 2u);
  EXPECT_EQ(payments[1].substr(0, 14), "2024-04-05,in,");

  // The owner's export of the same period holds all three.
  EXPECT_EQ(linesOf(run(false).csv.at("bills.csv")).size(), 4u);
}

// A bill number made of a long prefix from another counter still names a PDF that a file
// system can hold once the ZIP is unpacked: at most 255 bytes, its extension kept.
TEST_F(PeriodExportTest, APdfNamedByALongNumberFitsAFileName) {
  // The prefix alone takes 300 bytes, more than the 255 allowed, so the name has to be cut inside
  // it.
  std::string prefix;
  for (int i = 0; i < 100; ++i) prefix += "\u0915";  // क, three bytes each
  put(db->invoiceSeries(), seriesRow("s-long", prefix));
  bill("b1", "sale", 1, "2024-04-02", "p1", "final", "s-long");
  const ZipContents zip = run(false);
  ASSERT_EQ(zip.names.size(), 3u);
  const std::string name = zip.names[2].substr(std::string("bills/").size());
  EXPECT_LE(name.size(), 255u);
  EXPECT_TRUE(name.ends_with(".pdf")) << name;
  EXPECT_TRUE(name.starts_with("\u0915\u0915")) << name;
  // A character cut in half is invalid UTF-8, which QString replaces with U+FFFD. The text then no
  // longer equals the original bytes, so equality proves a clean cut.
  EXPECT_EQ(QString::fromStdString(name).toStdString(), name) << "cut on a character boundary";
}

TEST_F(PeriodExportTest, AnEmptyPeriodHasTheHeadersOnly) {
  std::vector<std::pair<int, int>> progress;
  const ZipContents zip = run(false, &progress);
  EXPECT_EQ(zip.names, (std::vector<std::string>{"bills.csv", "bill-lines.csv"}));
  EXPECT_EQ(linesOf(zip.csv.at("bills.csv")).size(), 1u);
  // Even with nothing to do, progress is reported once, as 0 of 0. Code that turns the pair into a
  // percentage has to cope with a total of zero.
  EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{0, 0}}));
}

TEST_F(PeriodExportTest, ACancelStopsAtTheNextBillRowOrPdfAndLeavesNoFile) {
  bill("b1", "sale", 1, "2024-04-02");
  bill("b2", "sale", 2, "2024-04-03");
  ExportRequest request;
  request.from = "2024-04-01";
  request.to = "2024-04-30";
  // Asked once a row of the two bill sheets and once a PDF.
  int asks = 0;
  // The count goes up from zero, so the answer is false each time. This full run just measures how
  // often the export asks.
  request.isCancelled = [&asks] { return ++asks < 0; };
  buildExport(*db, request, target);
  // Two bill rows and two PDFs give at least four asks.
  ASSERT_GE(asks, 4);
  // The full run left its ZIP here, which would make the checks for no file below fail.
  std::filesystem::remove(target);
  // At the first row of "bills.csv", and before the last PDF.
  for (const int at : {1, asks}) {
    SCOPED_TRACE(at);
    int asked = 0;
    // Answers true at one ask only. `asked` still being equal to `at` afterwards shows that the
    // export stopped there and did not ask again.
    request.isCancelled = [&asked, at] { return ++asked == at; };
    try {
      buildExport(*db, request, target);
      FAIL() << "not cancelled";
    } catch (const ExportCancelled&) {
    }
    EXPECT_EQ(asked, at);
    EXPECT_FALSE(std::filesystem::exists(target));
    // Stricter than the line above: a partly written file under any other name in the folder would
    // fail this too.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path().toStdString()));
  }
}

// Both forms quote alike, but `guardedCsv` also puts an apostrophe before "=1+1" and "@x" and
// leaves "-9.50" as the number it is. The rows differ in length, and the short one isn't padded.
TEST(SheetWriter, PlainAndGuardedCells) {
  const std::vector<SheetRow> rows = {{"=1+1", "-9.50", "a,b", "say \"hi\""}, {"@x"}};
  EXPECT_EQ(SheetWriter::csv(rows), "\xEF\xBB\xBF=1+1,-9.50,\"a,b\",\"say \"\"hi\"\"\"\r\n@x\r\n");
  EXPECT_EQ(SheetWriter::guardedCsv(rows),
            "\xEF\xBB\xBF'=1+1,-9.50,\"a,b\",\"say \"\"hi\"\"\"\r\n'@x\r\n");
}

}  // namespace
}  // namespace morvane::query_test
