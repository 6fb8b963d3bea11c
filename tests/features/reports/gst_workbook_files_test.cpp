// The GST workbook's downloads (XLSX, CSV, PDF) of a month of taxed bills with every sheet
// chosen, against the files these downloads gave before their rows were written as they are
// read: the same bytes of every workbook part, the same CSV and the same PDF pages with the
// same text. The bills cross many pages of the workbook's reads, some bills carry several
// rates, and one number stands on two days. A mismatch leaves the file it made in the build
// folder.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <set>

#include "data/repositories/reports/gst_report_fixture.h"
#include "features/reports/golden_files.h"
#include "features/reports/gst_excel.h"
#include "features/reports/report_doc_reading.h"
#include "features/reports/sheet_exports.h"
#include "features/sharing/outside_tools.h"

namespace morvane::query_test {
namespace {

using namespace testing_tools;

QByteArray write(const std::vector<XlsxSheetStream>& sheets, const std::string& form) {
  if (form == "csv") return SheetExports::csv(sheets);
  if (form == "pdf") return SheetExports::pdf(sheets, "GST report");
  const auto bytes = XlsxWriter::build(sheets);
  return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
}

class GstWorkbookFilesTest : public GstReportTest {
 protected:
  void SetUp() override {
    GstReportTest::SetUp();
    Party local = partyRow("local", "Sharma & Sons");
    local.gstin = validGstin("27CCCCC2222C1Z");
    put(db->parties(), local);
    Party wrong = partyRow("wrong", "Typo Traders");
    wrong.gstin = "27DDDDD3333D1ZX";
    put(db->parties(), wrong);
    // A second series of the same prefix repeats numbers of the first, and a long prefix
    // makes numbers too long for the return.
    put(db->invoiceSeries(), seriesRow("s-inv2", "INV"));
    put(db->invoiceSeries(), seriesRow("s-long", "COUNTER-TWO-2025"));

    // 60 bills over twenty days of April, three a day, numbered out of date order: every
    // party kind, one to three lines at 18% and 5% (the third line again at 18%, some
    // without HSN), zero-rated lines of each kind, large bills to other states.
    for (int n = 1; n <= 60; ++n) {
      TaxedDoc d;
      d.id = "b" + std::to_string(n);
      d.number = n;
      d.date = day(n % 20 + 1);
      static const char* const kParties[] = {"reg", "local", "walkin", "wrong"};
      d.partyId = kParties[n % 4];
      if (n % 4 == 0) d.placeOfSupply = "29";
      if (n % 4 == 2 && n % 8 == 2) d.placeOfSupply = n % 3 == 0 ? "07" : "29";
      if (n == 31) d.placeOfSupply = "98";
      d.lines.clear();
      for (int k = 1; k <= n % 3 + 1; ++k) {
        TaxedLine line{.rateBp = k == 2 ? 500 : 1800, .taxablePaise = 10'000 * k + 37 * n};
        if (k == 3 && n % 5 == 0) line.hsn = std::nullopt;
        if (k == 2) line.hsn = "3401";
        d.lines.push_back(line);
      }
      if (n % 6 == 0) {
        static const char* const kKinds[] = {"nil", "exempt", "non_gst"};
        d.lines.push_back(TaxedLine{.rateBp = 0,
                                    .taxablePaise = 5'000 + n,
                                    .hsn = "0701",
                                    .supplyKind = std::string(kKinds[(n / 6) % 3])});
      }
      if (n % 16 == 2) d.totalPaise = 10'000'001 + n;
      if (n % 17 == 0) d.status = "cancelled";
      if (n == 44 || n == 45) d.seriesId = "s-long";
      store(d);
    }
    // INV-0003 and INV-0005 again, on other days; INV-0008 again on its own day.
    store({.id = "x3",
           .number = 3,
           .date = day(12),
           .partyId = "reg",
           .placeOfSupply = "29",
           .seriesId = "s-inv2"});
    store({.id = "x5", .number = 5, .date = day(15), .partyId = "walkin", .seriesId = "s-inv2"});
    store({.id = "x8",
           .number = 8,
           .date = day(9),
           .partyId = "local",
           .lines = {TaxedLine{.rateBp = 500}},
           .seriesId = "s-inv2"});
    // Tax on the wrong heads: IGST within the state.
    db->execute(
        "UPDATE invoice_lines SET igst_paise = cgst_paise + sgst_paise, cgst_paise = 0, "
        "sgst_paise = 0 WHERE invoice_id = 'b9'");
    // Returns of registered, large and small bills.
    for (int n : {4, 9, 18, 34, 50, 51}) {
      const std::string bill = "b" + std::to_string(n);
      const bool away = n % 4 == 0 || n == 18 || n == 34 || n == 50;
      store({.id = "c" + std::to_string(n),
             .type = "credit_note",
             .number = n,
             .date = day(n % 20 + 2),
             .partyId = n % 4 == 0 ? "reg" : (n % 4 == 1 ? "local" : "walkin"),
             .placeOfSupply = away ? std::optional<std::string>("29") : std::nullopt,
             .lines = {TaxedLine{.taxablePaise = 4'000 + n}},
             .sourceId = bill,
             .seriesId = "s-cn"});
    }
    // Purchases that give credit, one that does not.
    store({.id = "p1",
           .type = "purchase",
           .number = 1,
           .partyId = "reg",
           .placeOfSupply = "29",
           .lines = {TaxedLine{.taxablePaise = 250'000}}});
    store({.id = "p2",
           .type = "purchase",
           .number = 2,
           .partyId = "local",
           .lines = {TaxedLine{.taxablePaise = 120'000}}});
    store({.id = "p3",
           .type = "purchase",
           .number = 3,
           .partyId = "walkin",
           .lines = {TaxedLine{.taxablePaise = 90'000}}});
  }

  static std::string day(int d) {
    return std::string("2025-04-") + (d < 10 ? "0" : "") + std::to_string(d);
  }

  QByteArray download(const ExcelExport& excel, const std::string& form) {
    std::vector<std::string> keys;
    for (const auto& option : excel.options) keys.push_back(option.key);
    ReportParams p = doc_reading::paramsFor(april);
    p.reportsRight = true;
    p.periodLabel = "April 2025";
    return write(excel.sheets(reports, p, keys, "Asha Stores"), form);
  }
};

TEST_F(GstWorkbookFilesTest, EveryDownloadIsTheFileItWasBeforeRowsWereStreamed) {
  QTemporaryDir dir;
  const std::filesystem::path folder(dir.path().toStdString());
  // Pages of a day or two, so that the rows cross many of them.
  const ExcelExport excel = gstExcel(3);
  const std::string base = "gst_workbook";
  const std::string csv = download(excel, "csv").toStdString();
  EXPECT_EQ(csv, golden(base + ".csv"));
  if (csv != golden(base + ".csv")) keep(base + ".csv", csv);

  const auto xlsx = writeFile(folder / (base + ".xlsx"), download(excel, "xlsx"));
  const std::string parts = partDigests(xlsx);
  EXPECT_EQ(parts, golden(base + ".xlsx.txt"));
  if (parts != golden(base + ".xlsx.txt")) keep(base + ".xlsx.txt", parts);

  const auto pdf = writeFile(folder / (base + ".pdf"), download(excel, "pdf"));
  const std::string text = runCommand("pdftotext -layout " + quoted(pdf) + " -").output;
  EXPECT_EQ(text, golden(base + ".pdf.txt"));
  if (text != golden(base + ".pdf.txt")) keep(base + ".pdf.txt", text);
}

TEST_F(GstWorkbookFilesTest, ThePagesPutTogetherAreTheReportWhateverTheirSizeAndFirm) {
  // A branch in another state holds every third bill and note.
  const std::string branch = "0b9e8a52-1111-4c5d-8e9f-0a1b2c3d4e5f";
  Firm firm;
  firm.id = branch;
  firm.name = "Gujarat branch";
  firm.stateCode = "24";
  firm.fieldHlcs = "{}";
  put(db->firms(), firm);
  db->execute("UPDATE invoices SET firm_id = ? WHERE rowid % 3 = 0", {branch});
  // Problems on bills to walk-in customers: a place that is no state, a long number, tax
  // on the heads of the other kind of supply, an HSN of blanks.
  store({.id = "w1", .number = 61, .date = day(3), .partyId = "walkin", .placeOfSupply = "98"});
  store({.id = "w2", .number = 46, .date = day(5), .partyId = "walkin", .seriesId = "s-long"});
  store({.id = "w3", .number = 63, .date = day(7), .partyId = "walkin"});
  store({.id = "w4", .number = 64, .date = day(7), .partyId = "walkin", .placeOfSupply = "29"});
  store({.id = "w5",
         .number = 65,
         .date = day(9),
         .partyId = "walkin",
         .lines = {TaxedLine{.hsn = std::string(" \t ")}}});
  db->execute(
      "UPDATE invoice_lines SET igst_paise = 1800, cgst_paise = 0, sgst_paise = 0 WHERE "
      "invoice_id = 'w3'");
  db->execute(
      "UPDATE invoice_lines SET igst_paise = 0, cgst_paise = 900, sgst_paise = 900 WHERE "
      "invoice_id = 'w4'");
  std::set<std::pair<std::string, Gstr1Problem>> found;
  for (const auto& issue : reports.gst(april).issues)
    found.emplace(issue.number.value_or(""), issue.problem);
  for (const auto& problem : std::vector<std::pair<std::string, Gstr1Problem>>{
           {"INV-0061", Gstr1Problem::badPlace},
           {"COUNTER-TWO-2025-0046", Gstr1Problem::longNumber},
           {"INV-0063", Gstr1Problem::wrongTaxHead},
           {"INV-0064", Gstr1Problem::wrongTaxHead},
           {"INV-0065", Gstr1Problem::noHsn}})
    EXPECT_TRUE(found.count(problem)) << problem.first;
  // The whole business, the branch, the first firm's bills, and the branch read through
  // queries narrowed to it as the report viewer's are.
  const ReportQueries narrowed(*db, "firm:" + branch);
  const std::vector<std::pair<const ReportQueries*, std::optional<std::string>>> cases = {
      {&reports, std::nullopt},
      {&reports, "firm:" + branch},
      {&reports, "firm1:" + branch},
      {&narrowed, "firm:" + branch}};
  for (const auto& [queries, scope] : cases) {
    const GstReport whole = queries->gst(april, scope);
    for (const std::size_t pageBills : {1, 2, 3, 7, 2000}) {
      SCOPED_TRACE(scope.value_or("") + " " + std::to_string(pageBills));
      const GstPaging paging = queries->gstPaging(april, scope, pageBills);
      GstReport joined = paging.totals;
      for (std::size_t i = 0; i < paging.pageCount(GstPart::issues); ++i) {
        const GstReport issues = queries->gstPage(paging, GstPart::issues, i);
        joined.issues.insert(joined.issues.end(), issues.issues.begin(), issues.issues.end());
        for (const GstPart part : {GstPart::b2b, GstPart::b2cLarge}) {
          const GstReport page = queries->gstPage(paging, part, i);
          joined.b2b.insert(joined.b2b.end(), page.b2b.begin(), page.b2b.end());
          joined.b2cLarge.insert(joined.b2cLarge.end(), page.b2cLarge.begin(), page.b2cLarge.end());
        }
      }
      for (std::size_t i = 0; i < paging.pageCount(GstPart::creditNotes); ++i) {
        const GstReport page = queries->gstPage(paging, GstPart::creditNotes, i);
        for (const auto& [to, from] :
             {std::pair{&joined.creditNotesRegistered, &page.creditNotesRegistered},
              std::pair{&joined.creditNotesUnregistered, &page.creditNotesUnregistered}})
          to->insert(to->end(), from->begin(), from->end());
      }
      EXPECT_EQ(joined, whole);
      if (!scope && pageBills == 3) {
        EXPECT_EQ(paging.salePages.size(), 19u) << "the 18th has two bills";
      }
      if (pageBills == 2000) {
        EXPECT_EQ(paging.salePages.size(), 1u);
      }
    }
  }
}

TEST_F(GstWorkbookFilesTest, EveryDownloadCountsThePagesItReadsAndStopsAtACancel) {
  const ExcelExport excel = gstExcel(3);
  std::vector<std::string> keys;
  for (const auto& option : excel.options) keys.push_back(option.key);
  ReportParams p = doc_reading::paramsFor(april);
  p.periodLabel = "April 2025";
  const GstPaging paging = reports.gstPaging(april, std::nullopt, 3);
  // Three sheets of the sales' pages and two of the notes', and five sheets made whole.
  const std::size_t pages = 3 * paging.salePages.size() + 2 * paging.notePages.size() + 5;
  for (const auto& [form, passes] :
       std::vector<std::pair<std::string, std::size_t>>{{"csv", 1}, {"xlsx", 1}, {"pdf", 3}}) {
    SCOPED_TRACE(form);
    const auto progress = std::make_shared<WorkProgress>();
    const auto sheets = watched(excel.sheets(reports, p, keys, "Asha Stores"), progress, passes);
    EXPECT_EQ(progress->total(), pages * passes);
    EXPECT_FALSE(write(sheets, form).isEmpty());
    if (form == "pdf") {
      // The PDF paints only the pages that have rows: a page of days without a B2C large
      // bill is read to measure and lay out the sheet, not to paint it.
      EXPECT_GE(progress->done(), 2 * pages);
    } else {
      EXPECT_EQ(progress->done(), progress->total());
    }

    const auto stopped = std::make_shared<WorkProgress>();
    stopped->cancel();
    try {
      write(watched(excel.sheets(reports, p, keys, "Asha Stores"), stopped, passes), form);
      FAIL() << "a cancelled download was written";
    } catch (const WorkCancelled&) {
    }
    EXPECT_EQ(stopped->done(), 0u);
  }
}

}  // namespace
}  // namespace morvane::query_test
