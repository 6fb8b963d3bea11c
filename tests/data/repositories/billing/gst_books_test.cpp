// The books agree with the GST return: GST that gives no credit is part of the goods' cost
// and of the purchases account, never input GST; and the TDS/TCS report follows the journal
// when returns give the TDS and TCS back.
#include "data/repositories/billing_repository.h"
#include "data/repositories/reports/report_queries.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

const DateRange april{"2025-04-01", "2025-04-30"};

class GstBooks : public RepositoryTest {
 protected:
  void SetUp() override {
    RepositoryTest::SetUp();
    repo = make();
    item("i1");
    master("party", "plain", {{"name", "Plain Supplier"}, {"state_code", "07"}});
    master("party", "reg",
           {{"name", "Registered"}, {"state_code", "07"}, {"gstin", "07ABCDE1234F1Z5"}});
  }
  // One unit of i1 at `pricePaise` + 18 %.
  std::string purchase(const std::string& party, std::int64_t pricePaise,
                       std::optional<TdsTcsChoice> tcs = std::nullopt) {
    BillLine l = saleLine("i1", 1000);
    l.unitPricePaise = pricePaise;
    return repo->createBill({l}, bill([&](BillOptions& o) {
                              o.type = "purchase";
                              o.partyId = party;
                              o.tdsTcs = tcs;
                            }));
  }
  std::int64_t inputGst() {
    return balance("gst_in_cgst") + balance("gst_in_sgst") + balance("gst_in_igst");
  }
  void returnAll(const std::string& billId) {
    std::map<std::string, std::int64_t> all;
    for (const auto& row :
         db->query("SELECT id, qty_milli FROM invoice_lines WHERE invoice_id = ?", {billId}))
      all[std::get<std::string>(row.at("id"))] = std::get<std::int64_t>(row.at("qty_milli"));
    repo->createReturn(billId, all, std::nullopt, std::nullopt, std::nullopt);
  }

  std::unique_ptr<BillingRepository> repo;
  ReportQueries reports{*db};
};

TEST_F(GstBooks, GstWithoutCreditGoesIntoTheGoodsCost) {
  purchase("plain", 80'000);
  EXPECT_EQ(inputGst(), 0);
  EXPECT_EQ(balance("purchases"), 94'400);
  EXPECT_EQ(reports.averageCost("2025-04-30").at("i1"), 94'400);
  EXPECT_EQ(reports.gst(april).inputTaxCredit, GstAmounts{});

  // From a supplier with a GSTIN the GST is credit, and the journal's input GST is it.
  purchase("reg", 80'000);
  EXPECT_EQ(inputGst(), 14'400);
  const GstAmounts credit = reports.gst(april).inputTaxCredit;
  EXPECT_EQ(credit.igstPaise + credit.cgstPaise + credit.sgstPaise, inputGst());
  EXPECT_EQ(balance("purchases"), 94'400 + 80'000);
}

TEST_F(GstBooks, TheTdsTcsReportFollowsReturnsThatGiveThemBack) {
  BillLine l = saleLine(std::nullopt, 1000);
  l.unitPricePaise = 500'000;
  const std::string sale = repo->createBill({l}, bill([&](BillOptions& o) {
                                              o.partyId = "reg";
                                              o.tdsTcs = TdsTcsChoice{std::nullopt, 1000, 5'000};
                                            }));
  const std::string bought = purchase("reg", 500'000, TdsTcsChoice{std::nullopt, 100, 5'900});
  returnAll(sale);
  returnAll(bought);
  ASSERT_EQ(balance("tds_receivable"), 0);
  ASSERT_EQ(balance("tcs_paid"), 0);

  const auto rows = reports.tdsTcs(april);
  std::map<std::string, std::int64_t> claimed;
  for (const TdsTcsRow& row : rows) claimed[row.kind] += row.paise;
  EXPECT_EQ(claimed["tds"], 0);
  EXPECT_EQ(claimed["tcs"], 0);
  // Each return is listed against its bill.
  ASSERT_EQ(rows.size(), 4u);
  std::size_t against = 0;
  for (const TdsTcsRow& row : rows)
    if (row.againstNumber) {
      ++against;
      EXPECT_LT(row.paise, 0);
    }
  EXPECT_EQ(against, 2u);
}

}  // namespace
}  // namespace morvane::repo_test
