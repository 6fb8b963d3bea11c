// The sales and purchases workbooks over a small business, read back with openpyxl.
#include "features/reports/sales_workbook.h"

#include <gtest/gtest.h>

#include "data/repositories/reports/registers_fixture.h"
#include "domain/billing/bill_field.h"
#include "features/reports/read_workbook.h"

namespace morvane::query_test {
namespace {

// 16:07 on 5 March 2025 in Asia/Kolkata, the tests' time zone.
constexpr std::int64_t kMadeAt = 1'741'171'020'000;

std::vector<testing_tools::ReadSheet> readBack(const std::vector<XlsxSheet>& sheets) {
  return testing_tools::readWorkbook(sheets);
}

class SalesWorkbookTest : public RegisterTest {
 protected:
  void SetUp() override {
    standardShop();
    put(db->parties(), partyRow("p1", "Meena"));
  }

  ReportParams params() {
    ReportParams p;
    p.range = {"2025-04-01", "2025-04-30"};
    p.nowMs = kMadeAt;
    return p;
  }
};

TEST_F(SalesWorkbookTest, RegisterSheetTotalsStatusAndProducts) {
  Invoice sale = invoiceRow("b1", "sale", 1, "2025-04-02", 150000, "p1");
  put(db->invoices(), sale);
  put(db->invoices(), invoiceRow("r1", "credit_note", 2, "2025-04-03", 50000, "p1"));
  Invoice tds = invoiceRow("b2", "sale", 3, "2025-04-04", 1000000, "p1");
  tds.tdsPaise = 10000;
  put(db->invoices(), tds);
  put(db->payments(), paymentRow("m1", "p1", 990000, "2025-04-04"));
  put(db->paymentAllocations(), allocationRow("a1", "m1", "b2", 990000));
  InvoiceLine line = lineRow("l1", "b1", 1, std::nullopt, 1000, 1000, 12000);
  line.discountPaise = 1000;
  put(db->invoiceLines(), line);

  const auto sheets =
      readBack(salesExcel().build(reports, params(), {"date", "status", "items"}, "Asha Stores"));
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].name, "Sales");
  EXPECT_EQ(sheets[1].name, "Products");
  auto cells = sheets[0].cells;
  EXPECT_EQ(cells["A1"], "Asha Stores · Sales report · 01/04/2025 to 30/04/2025");
  EXPECT_EQ(cells["A2"], "Made on 05/03/2025 at 4:07 pm");
  // Date, Bill no., Customer, Type, Total, Paid by, Received, Balance due, Payment status
  EXPECT_EQ(cells["A4"], "Date");
  EXPECT_EQ(cells["C4"], "Customer");
  EXPECT_EQ(cells["I4"], "Payment status");
  EXPECT_EQ(cells["D6"], "Customer return");
  // A return's row carries its amounts with a minus, so the column adds up to the total.
  EXPECT_DOUBLE_EQ(cells["E6"].get<double>(), -500.0);
  EXPECT_DOUBLE_EQ(cells["H6"].get<double>(), -500.0);
  EXPECT_DOUBLE_EQ(cells["H7"].get<double>(), 0.0);
  EXPECT_EQ(cells["I7"], "Part paid");
  EXPECT_EQ(cells["D9"], "Total");
  EXPECT_DOUBLE_EQ(cells["E9"].get<double>(), 1000.0 + 10000.0);
  double total = 0;
  double due = 0;
  for (const char* row : {"5", "6", "7"}) {
    total += cells[std::string("E") + row].get<double>();
    due += cells[std::string("H") + row].get<double>();
  }
  EXPECT_DOUBLE_EQ(total, cells["E9"].get<double>());
  EXPECT_DOUBLE_EQ(due, cells["H9"].get<double>());
  // Dates are dates to the spreadsheet, not texts.
  EXPECT_EQ(cells["A5"], "2025-04-02T00:00:00");
  EXPECT_EQ(cells["A6"], "2025-04-03T00:00:00");
  EXPECT_EQ(sheets[0].widths["A"], 16.0);
  EXPECT_EQ(sheets[0].widths["C"], 28.0);

  auto lines = sheets[1].cells;
  EXPECT_EQ(lines["A4"], "Date");
  EXPECT_EQ(lines["L4"], "Discount %");
  EXPECT_DOUBLE_EQ(lines["L5"].get<double>(), 8.33);
  EXPECT_EQ(lines["A5"], "2025-04-02T00:00:00");
}

TEST_F(SalesWorkbookTest, FilterRowAndSupplierBillNumbers) {
  Invoice same = invoiceRow("pb1", "purchase", 1, "2025-04-02", 80000, "p1");
  put(db->invoices(), same);
  ReportParams p = params();
  p.filterLabel = "Bills only";
  auto sheets = readBack(purchasesExcel().build(reports, p, {}, "Asha Stores"));
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_EQ(sheets[0].name, "Purchases");
  EXPECT_EQ(sheets[0].cells["A2"], "Only: Bills only");
  EXPECT_EQ(sheets[0].cells["A5"], "Date");
  EXPECT_EQ(sheets[0].cells["C5"], "Supplier");

  Invoice other = invoiceRow("pb2", "purchase", 2, "2025-04-03", 20000, "p1");
  other.supplierBillNumber = "S-77";
  put(db->invoices(), other);
  sheets = readBack(purchasesExcel().build(reports, p, {}, "Asha Stores"));
  EXPECT_EQ(sheets[0].cells["C5"], "Supplier's bill no.");
  EXPECT_EQ(sheets[0].cells["C7"], "S-77");
}

// "Made from" names the document a bill came from, each mode in use has its own money column
// with its total, and the custom bill fields of sales give a cell by their type: an amount
// as money, a date in the date form, a word that is no amount as text.
TEST_F(SalesWorkbookTest, MadeFromModeColumnsWithTotalsAndCustomFieldCells) {
  put(db->invoices(), invoiceRow("so1", "sale_order", 7, "2025-04-01", 150000, "p1"));
  put(db->invoices(), invoiceRow("dc1", "delivery_challan", 9, "2025-04-01", 20000, "p1"));
  Invoice first = invoiceRow("b1", "sale", 1, "2025-04-02", 150000, "p1");
  first.sourceDocumentId = "so1";
  first.customFields = R"({"1":"KA-01","2":"1,250.5","3":"2024-07-09"})";
  put(db->invoices(), first);
  Invoice second = invoiceRow("b2", "sale", 2, "2025-04-03", 20000, "p1");
  second.sourceDocumentId = "dc1";
  second.customFields = R"({"2":"free"})";
  put(db->invoices(), second);
  put(db->payments(), paymentRow("m1", "p1", 50000, "2025-04-02", "in", "cash"));
  put(db->paymentAllocations(), allocationRow("a1", "m1", "b1", 50000));
  put(db->payments(), paymentRow("m2", "p1", 30000, "2025-04-02", "in", "upi"));
  put(db->paymentAllocations(), allocationRow("a2", "m2", "b1", 30000));
  put(db->payments(), paymentRow("m3", "p1", 20000, "2025-04-03", "in", "bank"));
  put(db->paymentAllocations(), allocationRow("a3", "m3", "b2", 20000));
  put(db->invoiceLines(), lineRow("l1", "b1", 1, std::nullopt, 1000, 1000, 150000));

  ReportParams p = params();
  const auto field = [](std::string name, std::string kind, BillFieldType type) {
    BillField f;
    f.name = std::move(name);
    f.kinds = {std::move(kind)};
    f.type = type;
    return f;
  };
  const BillField vehicle = field("Vehicle", "sale", BillFieldType::text);
  const BillField freight = field("Freight", "sale", BillFieldType::amount);
  const BillField delivered = field("Delivered", "sale", BillFieldType::date);
  const BillField bought = field("Bought on", "purchase", BillFieldType::date);
  p.fields = {{"1", vehicle}, {"2", freight}, {"3", delivered}, {"4", bought}};
  const auto sheets =
      readBack(salesExcel().build(reports, p, {"made_from", "by_mode", "items"}, "Asha Stores"));
  ASSERT_EQ(sheets.size(), 2u);
  auto cells = sheets[0].cells;
  // Date, Made from, Bill no., Customer, Type, Total, Paid by, Received / paid back, Balance
  // due, Vehicle, Freight, Delivered, Cash, UPI, Bank; no column for a purchase field.
  const std::vector<std::string> headings = {
      "Date",        "Made from", "Bill no.", "Customer",
      "Type",        "Total",     "Paid by",  "Received / paid back",
      "Balance due", "Vehicle",   "Freight",  "Delivered",
      "Cash",        "UPI",       "Bank"};
  for (std::size_t i = 0; i < headings.size(); ++i) {
    EXPECT_EQ(cells[std::string(1, static_cast<char>('A' + i)) + "4"], headings[i]) << i;
  }
  EXPECT_EQ(cells.count("P4"), 0u);
  const std::string fromOrder = cells["B5"].get<std::string>();
  EXPECT_EQ(fromOrder.rfind("Sale order ", 0), 0u) << fromOrder;
  EXPECT_NE(fromOrder.find('7'), std::string::npos) << fromOrder;
  EXPECT_EQ(cells["B6"].get<std::string>().rfind("Delivery slip ", 0), 0u) << cells["B6"];
  EXPECT_EQ(cells["G5"], "Cash, UPI");
  EXPECT_EQ(cells["G6"], "Bank");
  EXPECT_DOUBLE_EQ(cells["I5"].get<double>(), 700.0);
  EXPECT_EQ(cells["J5"], "KA-01");
  EXPECT_DOUBLE_EQ(cells["K5"].get<double>(), 1250.5);
  EXPECT_EQ(cells["L5"], "09/07/2024");
  EXPECT_EQ(cells["K6"], "free");
  EXPECT_DOUBLE_EQ(cells["M5"].get<double>(), 500.0);
  EXPECT_DOUBLE_EQ(cells["N5"].get<double>(), 300.0);
  EXPECT_DOUBLE_EQ(cells["O5"].get<double>(), 0.0) << "no bank money on this bill";
  EXPECT_DOUBLE_EQ(cells["M6"].get<double>(), 0.0);
  EXPECT_DOUBLE_EQ(cells["O6"].get<double>(), 200.0);
  // The totals row, after an empty row.
  EXPECT_EQ(cells["E8"], "Total");
  EXPECT_DOUBLE_EQ(cells["F8"].get<double>(), 1700.0);
  EXPECT_DOUBLE_EQ(cells["H8"].get<double>(), 1000.0);
  EXPECT_DOUBLE_EQ(cells["M8"].get<double>(), 500.0);
  EXPECT_DOUBLE_EQ(cells["N8"].get<double>(), 300.0);
  EXPECT_DOUBLE_EQ(cells["O8"].get<double>(), 200.0);
  EXPECT_EQ(cells.count("J8"), 0u) << "a custom field has no total";

  // The products sheet names the same source for the line.
  auto lines = sheets[1].cells;
  EXPECT_EQ(lines["H4"], "Made from");
  EXPECT_EQ(lines["H5"], fromOrder);

  // Without by_mode no mode column is made, and without made_from no "Made from".
  cells = readBack(salesExcel().build(reports, p, {}, "Asha Stores"))[0].cells;
  EXPECT_EQ(cells["B4"], "Bill no.");
  EXPECT_EQ(cells["K4"], "Delivered");
  EXPECT_EQ(cells.count("L4"), 0u);
}

}  // namespace
}  // namespace morvane::query_test
