// The report document's cells and its three writers, judged where possible by outside
// readers: openpyxl for the workbook, pdftotext for the PDF.
#include "features/reports/document/report_doc.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "features/sharing/outside_tools.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

using namespace testing_tools;

// Holds the report cells and the CSV, workbook and PDF writers to exact results. Cell and quoting
// rules are tables of cases, while sample() supplies one small document shared by the tests of all
// three writers, so changing it moves expected lines and cell addresses in several places.
// Workbooks and PDFs are written to a temporary folder and read back by Python with openpyxl,
// pdftotext and pdfinfo, which must therefore be installed.
const std::string kMinus = "\u2212";

TEST(ReportCell, KindsReadOnScreenAndInCsvAsTheirRulesSay) {
  struct Case {
    Cell cell;
    // Negative values use the U+2212 minus sign on screen but a plain hyphen in CSV, where the
    // field has to stay readable as a number.
    std::string display;
    std::string csv;
    bool numeric;
  };
  // Money is in paise, quantities in thousandths and percentages in hundredths: 12345678 shows as
  // ₹1,23,456.78, 2500 as 2.5 and 1850 as 18.5%. A code of 12 or more digits gets a leading tab in
  // CSV, which keeps a spreadsheet from turning it into a rounded or exponent number; 11 digits,
  // or a code with letters, goes without. -5 paise keeps its sign although its rupee part is zero.
  // A percentage without a value is empty but still counts as numeric.
  const std::vector<Case> cases = {
      {TextCell{"Rice"}, "Rice", "Rice", false},
      {CodeCell{"8901234567890"}, "8901234567890", "\t8901234567890", false},
      {CodeCell{"890123456789"}, "890123456789", "\t890123456789", false},
      {CodeCell{"89012345678"}, "89012345678", "89012345678", false},
      {CodeCell{"INV-000123456789"}, "INV-000123456789", "INV-000123456789", false},
      {DateCell{"2025-04-01"}, "01/04/2025", "01/04/2025", false},
      {NumberCell{42}, "42", "42", true},
      {QtyCell{2500}, "2.5", "2.5", true},
      {QtyCell{3000}, "3", "3", true},
      {MoneyCell{12345678}, "₹1,23,456.78", "123456.78", true},
      {MoneyCell{-250}, kMinus + "₹2.50", "-2.50", true},
      {MoneyCell{-5}, kMinus + "₹0.05", "-0.05", true},
      {MoneyCell{0}, "₹0.00", "0.00", true},
      {PercentCell{1800}, "18.0%", "18.00", true},
      {PercentCell{1850}, "18.5%", "18.50", true},
      {PercentCell{-250}, kMinus + "2.5%", "-2.50", true},
      {PercentCell{std::nullopt}, "", "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.cell.display(), c.display) << c.csv;
    EXPECT_EQ(c.cell.csv(), c.csv) << c.display;
    EXPECT_EQ(c.cell.numeric(), c.numeric) << c.display;
    // Starting from "x," shows that appendCsv() adds to the line without clearing it, and that it
    // applies the same quoting as csvQuote().
    std::string line = "x,";
    c.cell.appendCsv(line);
    EXPECT_EQ(line, "x," + ReportDoc::csvQuote(c.csv)) << c.display;
  }
}

TEST(ReportDoc, CsvFieldsAreGuardedAndQuoted) {
  // Text that a spreadsheet could take for a formula gets an apostrophe, unless the whole field is
  // a number. So "-12.50" and "+.5" pass, while "-1e" (no exponent digits), "-." (no digits) and
  // "-12 " (trailing space) are guarded. A tab followed only by digits passes because code cells
  // write that form, but a tab before "=" does not. The guard goes in before the quotes, as
  // "\rcmd" shows: its apostrophe stands inside them.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "plain"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"=SUM(A1:A9)", "'=SUM(A1:A9)"},
      {"@cmd", "'@cmd"},
      {"+5", "+5"},
      {"-12.50", "-12.50"},
      {"-15", "-15"},
      {"1e5", "1e5"},
      {"-1.5e-3", "-1.5e-3"},
      {"-", "'-"},
      {"+91 98", "'+91 98"},
      {"\rcmd", "\"'\rcmd\""},
      {"\t=1+2", "'\t=1+2"},
      {"\t8901234567890", "\t8901234567890"},
      {"", ""},
      {"+.5", "+.5"},
      {"-7.", "-7."},
      {"-.", "'-."},
      {"-1e", "'-1e"},
      {"-1e+", "'-1e+"},
      {"-1.2.3", "'-1.2.3"},
      {"-12 ", "'-12 "},
      {"+-1", "'+-1"},
  };
  for (const auto& [text, field] : cases) {
    EXPECT_EQ(ReportDoc::csvQuote(text), field) << text;
    std::string line;
    Cell(TextCell{text}).appendCsv(line);
    EXPECT_EQ(line, field) << text;
  }

  // Long texts are scanned, never matched by a recursive pattern.
  const std::string digits(30000, '7');
  EXPECT_EQ(ReportDoc::csvQuote("-" + digits), "-" + digits);
  // The single letter after 30000 digits changes the result, so the scan has to reach the end of
  // the text.
  EXPECT_EQ(ReportDoc::csvQuote("-" + digits + "x"), "'-" + digits + "x");
  EXPECT_EQ(Cell(CodeCell{digits}).csv(), "\t" + digits);
}

// Each value exercises a rule: a negative amount, a 13-digit code, text that looks like a formula,
// a percentage without a value, an empty subtitle, and a title with characters a sheet name may
// not hold. The total agrees with the rows: 150000 - 250 = 149750 paise.
ReportDoc sample() {
  ReportSection sales{"Sales",
                      {"Bill", "Date", "Code", "Amount", "GST %"},
                      {{CodeCell{"INV-0001"}, DateCell{"2025-04-01"}, CodeCell{"8901234567890"},
                        MoneyCell{-250}, PercentCell{1800}},
                       {CodeCell{"INV-0002"}, DateCell{"2025-04-02"}, TextCell{"=HYPERLINK()"},
                        MoneyCell{150000}, PercentCell{std::nullopt}}},
                      std::nullopt,
                      false};
  // A table without rows keeps its title and headings in the CSV and the workbook but is left out
  // of the PDF.
  ReportSection empty{"Returns", {"Bill", "Amount"}, {}, std::nullopt, false};
  return ReportDoc(
      "Sales: April/May", "",
      {SummaryLine{"Total sales", MoneyCell{149750}, true}, SummaryLine{"Bills", NumberCell{2}}},
      {sales, empty}, {"Figures include tax."});
}

TEST(ReportDoc, IsEmptyOnlyWithoutSummaryAndRows) {
  EXPECT_FALSE(sample().isEmpty());
  ReportSection titled{"Stock", {"Item", "Qty"}, {}, std::nullopt, false};
  // Neither a table with headings only nor a note counts as content, whereas the summary line in
  // the next check does, even with the value zero.
  EXPECT_TRUE(ReportDoc("Stock", "", {}, {titled}, {"A note"}).isEmpty());
  EXPECT_FALSE(ReportDoc("Stock", "", {SummaryLine{"Items", NumberCell{0}}}, {}, {}).isEmpty());
}

TEST(ReportDoc, CsvFileHasItsLinesInOrder) {
  const QByteArray csv = sample().toCsv();
  // The byte order mark lets spreadsheet programs recognise the file as UTF-8.
  EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
  EXPECT_TRUE(csv.endsWith("\n"));
  EXPECT_FALSE(csv.contains('\r'));
  // The empty subtitle still takes its own line, hence two blank lines after the title. The second
  // bill ends in a comma because its percentage has no value.
  const std::string expected =
      "\xEF\xBB\xBF"
      "Sales: April/May\n"
      "\n"
      "\n"
      "Total sales,1497.50\n"
      "Bills,2\n"
      "\n"
      "Sales\n"
      "Bill,Date,Code,Amount,GST %\n"
      "INV-0001,01/04/2025,\t8901234567890,-2.50,18.00\n"
      "INV-0002,02/04/2025,'=HYPERLINK(),1500.00,\n"
      "\n"
      "Returns\n"
      "Bill,Amount\n"
      "\n"
      "Figures include tax.\n";
  EXPECT_EQ(csv.toStdString(), expected);
}

TEST(ReportDoc, SheetNamesReplaceForbiddenCharactersAndAreCut) {
  // Each forbidden character becomes one space, so the colon and the space after it leave two.
  EXPECT_EQ(ReportDoc::sheetNameOf("Sales: April/May"), "Sales  April May");
  // Excel allows at most 31 characters in a sheet name.
  EXPECT_EQ(ReportDoc::sheetNameOf(std::string(40, 'x')), std::string(31, 'x'));
  EXPECT_EQ(ReportDoc::sheetNameOf("[?]"), "   ");
  // This name has 14 code points but 40 bytes in UTF-8, so it survives whole only if the limit
  // counts characters and not bytes.
  EXPECT_EQ(ReportDoc::sheetNameOf("बिक्री रिपोर्ट"), "बिक्री रिपोर्ट");
}

TEST(ReportDoc, SpreadsheetOpensInOpenpyxlWithTypedCells) {
  TemporaryFolder folder;
  const auto file = writeFile(folder.path() / "report.xlsx", sample().toXlsx());
  const auto script = folder.path() / "read.py";
  // The script prints value, type, bold flag and number format for each cell that has a value.
  // Empty cells are left out, so contains() can test for them.
  writeFile(script, R"PY(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
cells = {}
for row in ws.iter_rows():
    for c in row:
        if c.value is not None:
            cells[c.coordinate] = [c.value, c.data_type, bool(c.font.b), c.number_format]
widths = {k: ws.column_dimensions[k].width for k in "ABCD"}
print(json.dumps({"title": ws.title, "cells": cells, "widths": widths}))
)PY");
  const CommandResult read =
      runCommand(std::string(MORVANE_PYTHON3) + " " + quoted(script) + " " + quoted(file));
  ASSERT_EQ(read.exitCode, 0);
  const auto sheet = nlohmann::json::parse(read.output);
  EXPECT_EQ(sheet["title"], "Sales  April May");
  // Rows match the lines of the CSV test: title in 1, summary in 4 and 5, the first table from 7,
  // the second from 12 and the note in 15.
  const auto& cells = sheet["cells"];
  EXPECT_EQ(cells["A1"][0], "Sales: April/May");
  EXPECT_TRUE(cells["A1"][2]);
  EXPECT_FALSE(cells.contains("A2"));  // the empty subtitle
  EXPECT_EQ(cells["A4"][0], "Total sales");
  EXPECT_FALSE(cells["A4"][2]);
  EXPECT_DOUBLE_EQ(cells["B4"][0].get<double>(), 1497.5);
  EXPECT_EQ(cells["B4"][1], "n");
  EXPECT_EQ(cells["B5"][0], 2);
  EXPECT_EQ(cells["A7"][0], "Sales");
  EXPECT_TRUE(cells["A7"][2]);
  EXPECT_EQ(cells["E8"][0], "GST %");
  EXPECT_TRUE(cells["E8"][2]);
  EXPECT_EQ(cells["A9"][0], "INV-0001");
  EXPECT_EQ(cells["B9"][0], "01/04/2025");
  // Dates are stored as text, already in day/month/year order.
  EXPECT_EQ(cells["B9"][1], "s");
  EXPECT_EQ(cells["C9"][0], "\t8901234567890");
  EXPECT_DOUBLE_EQ(cells["D9"][0].get<double>(), -2.5);
  // The stored value is -2.5, so the second decimal has to come from the number format.
  EXPECT_NE(cells["D9"][3].get<std::string>().find("0.00"), std::string::npos);
  EXPECT_FALSE(cells["D9"][2]);
  // Percentages are stored as points, 18.0 and not 0.18.
  EXPECT_DOUBLE_EQ(cells["E9"][0].get<double>(), 18.0);
  EXPECT_FALSE(cells.contains("E10"));  // a percentage without a value
  EXPECT_EQ(cells["A12"][0], "Returns");
  EXPECT_EQ(cells["B13"][0], "Amount");
  EXPECT_EQ(cells["A15"][0], "Figures include tax.");
  EXPECT_DOUBLE_EQ(sheet["widths"]["A"].get<double>(), 24);
  EXPECT_DOUBLE_EQ(sheet["widths"]["B"].get<double>(), 20);
  EXPECT_DOUBLE_EQ(sheet["widths"]["C"].get<double>(), 16);
  EXPECT_DOUBLE_EQ(sheet["widths"]["D"].get<double>(), 40);
}

TEST(ReportDoc, PdfHasTheShopHeaderAndLeavesOutTablesWithoutRows) {
  TemporaryFolder folder;
  BusinessData business;
  business.id = "b1";
  business.name = "Sharma Stores";
  business.legalName = "Sharma Stores Private Limited";
  business.phone = "9812345678";
  business.gstin = "27AAPFU0939F1ZV";
  business.address = "12 MG Road, Pune";
  business.pincode = "411001";
  const auto pdf = writeFile(folder.path() / "report.pdf", sample().toPdf(business));
  const std::string text = runCommand("pdftotext -layout " + quoted(pdf) + " -").output;
  // The header prefers the legal name, puts the title in capitals and joins the pincode to the
  // address. Finding the rupee sign also shows that the PDF's text can be extracted, not just
  // drawn.
  for (const char* expected :
       {"Sharma Stores Private Limited", "SALES: APRIL/MAY", "12 MG Road, Pune, PIN 411001",
        "Phone: 9812345678", "GSTIN: 27AAPFU0939F1ZV", "Total sales", "₹1,497.50", "INV-0001",
        "01/04/2025", "Figures include tax."}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
  EXPECT_EQ(text.find("Returns"), std::string::npos);
  const std::string info = runCommand("pdfinfo " + quoted(pdf)).output;
  // The document information keeps the title as given, without the capitals used on the page.
  EXPECT_NE(info.find("Sales: April/May"), std::string::npos);
}

TEST(ReportDoc, LongTablesFlowOverPages) {
  TemporaryFolder folder;
  ReportSection items{"Items", {"Item", "Qty"}, {}, std::nullopt, false};
  for (int i = 0; i < 200; ++i) {
    items.rows.push_back({TextCell{"Item " + std::to_string(i)}, QtyCell{i * 1000}});
  }
  BusinessData business;
  business.name = "Shop";
  const auto pdf =
      writeFile(folder.path() / "long.pdf",
                ReportDoc("Stock", "As on 01/04/2025", {}, {items}, {}).toPdf(business));
  // The page count is a lower bound, so small layout changes do not break the test, and the
  // assertion stops it before a missing third page is read.
  ASSERT_GE(pageSizes(pdf).size(), 3u);
  const std::string third = pdfText(pdf, 3);
  EXPECT_NE(third.find("Item"), std::string::npos);
  // Rows hold only "Item" and numbers, so "Qty" on the third page shows that the headings are
  // repeated there.
  EXPECT_NE(third.find("Qty"), std::string::npos);
}

}  // namespace
}  // namespace morvane
