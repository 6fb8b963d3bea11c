// The print preview's sample bill: its three lines and tax, the shop as the bill's firm
// shows it with a UPI id for the QR, and the business's own database left as it was.
#include "features/settings/sample_bill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/local/open_database.h"
#include "support/sqlite_tool.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

constexpr const char* kBusinessId = "0190a1b2-c3d4-7e5f-8a9b-0c1d2e3f4a5b";

// A GST-registered shop with no UPI id, which is what makes the sample fall back to its
// placeholder. Its state, 27, is also the one expected for the sample's party.
BusinessData registered() {
  BusinessData b;
  b.id = kBusinessId;
  b.name = "Asha Stores";
  b.gstMode = "regular";
  b.gstin = "27AAAAA0000A1Z5";
  b.stateCode = "27";
  b.pincode = "411001";
  b.fieldHlcs = "{}";
  return b;
}

std::vector<std::int64_t> lineTotals(const BillDetail& bill) {
  std::vector<std::int64_t> totals;
  for (const auto& l : bill.lines) totals.push_back(l.totalPaise);
  return totals;
}

std::vector<std::int64_t> taxRates(const BillDetail& bill) {
  std::vector<std::int64_t> rates;
  for (const auto& l : bill.lines) rates.push_back(l.taxRateBp);
  return rates;
}

TEST(SampleBill, AGstShopsSampleIsTaxedAndCarriesThePlaceholderUpiId) {
  const BillDetail bill = samplePrintBill(registered(), std::nullopt);
  EXPECT_EQ(lineTotals(bill), (std::vector<std::int64_t>{102'500, 46'500, 12'000}));
  // Rates are in basis points, so 500 is 5% and 1800 is 18%.
  EXPECT_EQ(taxRates(bill), (std::vector<std::int64_t>{500, 500, 1800}));
  ASSERT_TRUE(bill.party);
  EXPECT_EQ(bill.party->name, "Sunrise Traders");
  EXPECT_EQ(bill.party->stateCode, "27");
  EXPECT_EQ(bill.summary.invoice.notes, "Deliver after 5 pm");
  EXPECT_EQ(bill.summary.paidPaise, 50'000);
  // Shop and party are both in state 27, so the sale stays within one state: the tax is split with
  // a CGST part and IGST is zero.
  EXPECT_GT(bill.summary.invoice.cgstPaise, 0);
  EXPECT_EQ(bill.summary.invoice.igstPaise, 0);
  EXPECT_EQ(bill.shop.name, "Asha Stores");
  EXPECT_EQ(bill.shop.upiId, "yourshop@upi");
  EXPECT_TRUE(bill.baseSizes.empty());
  EXPECT_EQ(bill.salesmanName, std::nullopt);

  BusinessData withUpi = registered();
  withUpi.upiId = "asha@okbank";
  EXPECT_EQ(samplePrintBill(withUpi, std::nullopt).shop.upiId, "asha@okbank");
}

TEST(SampleBill, AnUnregisteredShopOrFirmGivesUntaxedLines) {
  BusinessData plain = registered();
  plain.gstMode = "none";
  plain.gstin.reset();
  const BillDetail untaxed = samplePrintBill(plain, std::nullopt);
  EXPECT_EQ(taxRates(untaxed), (std::vector<std::int64_t>{0, 0, 0}));
  // With no tax the bill comes to the plain sum of its lines, 161,000 paise or ₹1,610.00.
  EXPECT_EQ(untaxed.summary.invoice.totalPaise, 102'500 + 46'500 + 12'000);

  // The firm has no GSTIN, while the business passed with it is registered. The zero rates below
  // show that the firm decides the tax, not the business behind it.
  Firm firm;
  firm.id = "firm-2";
  firm.name = "Asha Traders";
  firm.stateCode = "27";
  firm.isActive = true;
  firm.fieldHlcs = "{}";
  const BillDetail byFirm = samplePrintBill(registered(), firm);
  EXPECT_EQ(taxRates(byFirm), (std::vector<std::int64_t>{0, 0, 0}));
  EXPECT_EQ(byFirm.shop.name, "Asha Traders");
  EXPECT_EQ(byFirm.summary.invoice.firmId, "firm-2");
}

TEST(SampleBill, TheBusinesssOwnDatabaseIsNotTouched) {
  TemporaryFolder folder;
  const BusinessData business = registered();
  {
    auto own = openBusinessDatabase(folder.path(), kBusinessId);
    own->insert(own->business(), business);
    // Closed before the separate SQLite tool reads the file, so the business row is in place and
    // no connection of the test is still open.
    own->close();
  }
  const auto file = businessDatabasePath(folder.path(), kBusinessId);
  // The table names are read from the file itself, so a table added to the schema later is covered
  // without changing this test.
  const std::string tables =
      sqliteTool(file,
                 "SELECT group_concat(name, ' ') FROM sqlite_master WHERE type = 'table' "
                 "AND name NOT LIKE 'sqlite_%'");
  // Stops here if the names were not read, since a comparison over an empty list would prove
  // nothing.
  ASSERT_NE(tables.find("outbox"), std::string::npos);
  std::string countAll;
  // Turns the names into one SQL expression. For "a b" it gives the count of a, a comma and the
  // count of b joined as text, such as 1,0. The last name has no space after it, so next becomes
  // the length and the loop ends.
  for (std::size_t at = 0, next; at < tables.size(); at = next + 1) {
    next = tables.find(' ', at);
    if (next == std::string::npos) next = tables.size();
    if (!countAll.empty()) countAll += " || ',' || ";
    countAll += "(SELECT count(*) FROM " + tables.substr(at, next - at) + ")";
  }
  const std::string before = sqliteTool(file, "SELECT " + countAll);
  // Counts alone would miss an edited value, so the business row is kept as text as well.
  const std::string row = sqliteTool(file, "SELECT * FROM business");

  samplePrintBill(business, std::nullopt);
  // The second call would reveal anything the first one left behind, such as a sample row that is
  // added again.
  samplePrintBill(business, std::nullopt);

  EXPECT_EQ(sqliteTool(file, "SELECT " + countAll), before);
  EXPECT_EQ(sqliteTool(file, "SELECT count(*) FROM outbox"), "0");
  EXPECT_EQ(sqliteTool(file, "SELECT * FROM business"), row);
  // The placeholder UPI id belongs to the sample alone; the stored business must still have none.
  EXPECT_EQ(sqliteTool(file, "SELECT upi_id IS NULL FROM business"), "1");
}

}  // namespace
}  // namespace morvane
