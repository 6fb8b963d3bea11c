// The sales and purchase registers' downloads (XLSX, CSV, PDF) over a small business with
// every column and sheet chosen, against the files these downloads gave before their rows
// were written as they are read: the same bytes of every workbook part, the same CSV and the
// same PDF pages with the same text. A mismatch leaves the file it made in the build folder.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <fstream>

#include "data/repositories/reports/registers_fixture.h"
#include "domain/billing/bill_field.h"
#include "features/reports/golden_files.h"
#include "features/reports/sales_workbook.h"
#include "features/reports/sheet_exports.h"
#include "features/sharing/outside_tools.h"

namespace morvane::query_test {
namespace {

using namespace testing_tools;

// 16:07 on 5 March 2025 in Asia/Kolkata, the tests' time zone.
constexpr std::int64_t kMadeAt = 1'741'171'020'000;

class RegisterFilesTest : public RegisterTest {
 protected:
  void SetUp() override {
    standardShop();
    Party meena = partyRow("p1", "Meena");
    meena.phone = "98450 12345";
    meena.gstin = "29ABCDE1234F1Z5";
    meena.address = "4 Market Road, Mysuru";
    put(db->parties(), meena);
    put(db->parties(), partyRow("p2", "Ravi \"Traders\", Hubli"));
    Item soap = itemRow("i1", "Soap");
    soap.barcode = "8901234567890";
    soap.category = "Bath";
    put(db->items(), soap);
    put(db->items(), itemRow("i2", "Rice 5 kg"));
    put(db->invoices(), invoiceRow("so1", "sale_order", 500, "2025-04-01", 90000, "p1"));
    // 130 bills over April: customers, walk-ins and returns, paid in part, whole or not at
    // all by cash, UPI and bank, with custom fields, notes and one to three lines each.
    for (int n = 1; n <= 130; ++n) {
      const std::string id = "b" + std::to_string(n);
      const std::string date =
          "2025-04-" + std::string(n % 30 < 9 ? "0" : "") + std::to_string(n % 30 + 1);
      const bool isReturn = n % 9 == 0;
      std::optional<std::string> party;
      if (n % 3 == 1) party = "p1";
      if (n % 3 == 2) party = "p2";
      Invoice bill =
          invoiceRow(id, isReturn ? "credit_note" : "sale", n, date, 12345 * (n % 17 + 1), party);
      if (!party) bill.cashCustomerName = n % 2 == 0 ? "Anil" : "";
      if (n % 11 == 0) bill.sourceDocumentId = "so1";
      if (n % 5 == 0) bill.notes = "Deliver, before \"noon\"";
      if (n % 4 == 0) bill.customFields = R"({"1":"KA-0)" + std::to_string(n) + R"(","2":"125.5"})";
      if (n % 13 == 0) bill.customFields = R"({"2":"free"})";
      put(db->invoices(), bill);
      for (int k = 1; k <= n % 3 + 1; ++k) {
        InvoiceLine line = lineRow(id + "-" + std::to_string(k), id, k,
                                   k == 1 ? std::optional<std::string>("i1") : std::nullopt,
                                   1000 * k + 250, 1000, 4000 * (n % 7 + 1));
        line.discountPaise = n % 4 == 0 ? 500 : 0;
        line.taxRateBp = k == 2 ? 1800 : 500;
        line.taxablePaise = 3000 * k;
        line.cgstPaise = 100 * k;
        line.sgstPaise = 100 * k;
        line.hsnSac = "3401";
        line.totalPaise = 3200 * k;
        put(db->invoiceLines(), line);
      }
      if (n % 4 == 3) continue;
      static const char* const kModes[] = {"cash", "upi", "bank"};
      const std::string pay = "m" + std::to_string(n);
      put(db->payments(), paymentRow(pay, party, 10000 * (n % 4 + 1), date, "in", kModes[n % 3]));
      put(db->paymentAllocations(), allocationRow("a" + pay, pay, id, 10000 * (n % 4 + 1)));
      if (n % 6 == 0) {
        put(db->payments(), paymentRow(pay + "x", party, 2500, date, "in", "upi"));
        put(db->paymentAllocations(), allocationRow("a" + pay + "x", pay + "x", id, 2500));
      }
    }
    // Supplier bills, some numbered by the supplier, and returns to suppliers.
    for (int n = 1; n <= 60; ++n) {
      Invoice bill =
          invoiceRow("pb" + std::to_string(n), n % 7 == 0 ? "debit_note" : "purchase", 1000 + n,
                     "2025-04-" + std::string(n % 28 < 9 ? "0" : "") + std::to_string(n % 28 + 1),
                     54321 * (n % 5 + 1), "p2");
      if (n % 2 == 0) bill.supplierBillNumber = "S-" + std::to_string(n);
      put(db->invoices(), bill);
      put(db->invoiceLines(), lineRow("pl" + std::to_string(n), bill.id, 1, "i2", 2000));
    }
  }

  ReportParams params() {
    ReportParams p;
    p.range = {"2025-04-01", "2025-04-30"};
    p.nowMs = kMadeAt;
    const auto field = [](std::string name, BillFieldType type) {
      BillField f;
      f.name = std::move(name);
      f.kinds = {"sale", "purchase"};
      f.type = type;
      return f;
    };
    p.fields = {{"1", field("Vehicle", BillFieldType::text)},
                {"2", field("Freight", BillFieldType::amount)}};
    return p;
  }

  // The download of the register in `form` with every column and sheet chosen.
  QByteArray download(const ExcelExport& excel, const std::string& form) {
    std::vector<std::string> keys;
    for (const auto& option : excel.options) keys.push_back(option.key);
    return write(excel.sheets(reports, params(), keys, "Asha Stores"), form);
  }

  static QByteArray write(const std::vector<XlsxSheetStream>& sheets, const std::string& form) {
    if (form == "csv") return SheetExports::csv(sheets);
    if (form == "pdf") return SheetExports::pdf(sheets, "Sales report");
    const auto bytes = XlsxWriter::build(sheets);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
  }
};

TEST_F(RegisterFilesTest, EveryDownloadIsTheFileItWasBeforeRowsWereStreamed) {
  struct Case {
    const char* name;
    ExcelExport excel;
    int pdfPages;
  };
  // Pages of a few bills, so that the rows cross many of them.
  const std::vector<Case> cases = {{"sales_register", salesExcel(7), 23},
                                   {"purchases_register", purchasesExcel(7), 10}};
  QTemporaryDir dir;
  const std::filesystem::path folder(dir.path().toStdString());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string base = c.name;
    const std::string csv = download(c.excel, "csv").toStdString();
    EXPECT_EQ(csv, golden(base + ".csv"));
    if (csv != golden(base + ".csv")) keep(base + ".csv", csv);

    const auto xlsx = writeFile(folder / (base + ".xlsx"), download(c.excel, "xlsx"));
    const std::string parts = partDigests(xlsx);
    EXPECT_EQ(parts, golden(base + ".xlsx.txt"));
    if (parts != golden(base + ".xlsx.txt")) keep(base + ".xlsx.txt", parts);

    const auto pdf = writeFile(folder / (base + ".pdf"), download(c.excel, "pdf"));
    EXPECT_EQ(pageSizes(pdf).size(), static_cast<std::size_t>(c.pdfPages));
    const std::string text = runCommand("pdftotext -layout " + quoted(pdf) + " -").output;
    EXPECT_EQ(text, golden(base + ".pdf.txt"));
    if (text != golden(base + ".pdf.txt")) keep(base + ".pdf.txt", text);
  }
}

TEST_F(RegisterFilesTest, EveryDownloadCountsThePagesItReadsAndStopsAtACancel) {
  const ExcelExport excel = salesExcel(7);
  std::vector<std::string> keys;
  for (const auto& option : excel.options) keys.push_back(option.key);
  // 130 bills in pages of seven, on the register and its products sheet; the PDF reads
  // every page three times.
  for (const auto& [form, passes] :
       std::vector<std::pair<std::string, std::size_t>>{{"csv", 1}, {"xlsx", 1}, {"pdf", 3}}) {
    SCOPED_TRACE(form);
    const auto progress = std::make_shared<WorkProgress>();
    const auto sheets =
        watched(excel.sheets(reports, params(), keys, "Asha Stores"), progress, passes);
    EXPECT_EQ(progress->total(), 2 * 19 * passes);
    EXPECT_EQ(progress->done(), 0u);
    EXPECT_FALSE(write(sheets, form).isEmpty());
    EXPECT_EQ(progress->done(), progress->total());
    EXPECT_EQ(progress->percent(), 100);

    const auto stopped = std::make_shared<WorkProgress>();
    stopped->cancel();
    try {
      write(watched(excel.sheets(reports, params(), keys, "Asha Stores"), stopped, passes), form);
      FAIL() << "a cancelled download was written";
    } catch (const WorkCancelled&) {
    }
    EXPECT_EQ(stopped->done(), 0u);
  }
}

}  // namespace
}  // namespace morvane::query_test
