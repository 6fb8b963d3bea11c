// A bill keeps the party as it was issued to: a GSTIN typed on a customer or a supplier
// later moves neither its old bills into B2B or credit nor its reprint, while bills made
// after the change, and bills saved before bills kept the party, read the party as it is.
#include "data/repositories/billing_repository.h"
#include "data/repositories/queries/queries.h"
#include "data/repositories/reports/report_queries.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

const DateRange april{"2025-04-01", "2025-04-30"};
const DateRange may{"2025-05-01", "2025-05-31"};

class BillsAsIssued : public RepositoryTest {
 protected:
  void SetUp() override {
    RepositoryTest::SetUp();
    db->execute("UPDATE business SET state_code = '27', gstin = '27AAAAA0000A1Z5'");
    RepositoryOptions o = options();
    o.rights.push_back("owner");
    repo = make(o);
    PartyInput customer;
    customer.name = "Meena Patil";
    customer.address = "12 Tilak Road";
    customer.pincode = "411002";
    customer.stateCode = "27";
    meena = repo->addParty(customer);
    PartyInput supplier;
    supplier.name = "Sunil Traders";
    supplier.type = "supplier";
    supplier.stateCode = "27";
    sunil = repo->addParty(supplier);
  }

  // One line worth `totalPaise` with 18 % GST inside it.
  std::string sale(const std::string& party, const std::string& date, std::int64_t totalPaise) {
    BillLine l = saleLine(std::nullopt, 1000);
    l.unitPricePaise = totalPaise;
    l.priceIncludesTax = true;
    return repo->createBill({l}, bill([&](BillOptions& o) {
                              o.partyId = party;
                              o.date = date;
                            }));
  }
  std::string purchase(const std::string& date) {
    BillLine l = saleLine(std::nullopt, 1000);
    l.unitPricePaise = 80000;  // 800 + 18 %
    return repo->createBill({l}, bill([&](BillOptions& o) {
                              o.type = "purchase";
                              o.partyId = sunil;
                              o.date = date;
                              o.supplierBillNumber = "SUN/77";
                            }));
  }

  std::unique_ptr<BillingRepository> repo;
  ReportQueries reports{*db};
  std::string meena, sunil;
};

TEST_F(BillsAsIssued, AGstinTypedLaterLeavesFiledMonthsAndReprintsAsIssued) {
  const std::string april1 = sale(meena, "2025-04-10", 6'000'000);
  const std::string bought = purchase("2025-04-12");
  repo->markGstFiled(std::nullopt, "2025-05-11", "2025-04", "gstr1");
  const GstReport before = reports.gst(april);
  ASSERT_EQ(before.b2cSmall.size(), 1u);

  repo->updateParty(meena, {{"gstin", "27ABCPP1234F1ZK"}, {"name", "Meena Patil & Sons"}});
  repo->updateParty(sunil, {{"gstin", "27ABCDE1234F1Z5"}});
  const std::string may1 = sale(meena, "2025-05-05", 118'000);

  const GstReport after = reports.gst(april);
  EXPECT_TRUE(after.b2b.empty()) << "April's sale stays B2C as filed";
  EXPECT_EQ(after.b2cSmall, before.b2cSmall);
  EXPECT_EQ(after.inputTaxCredit, GstAmounts{}) << "a past purchase does not become credit";
  EXPECT_TRUE(reports.purchaseInvoices(april).empty());
  EXPECT_EQ(count("SELECT edited_after_filing FROM invoices WHERE id = ?", {april1}), 0);

  // The reprint reads the party as the bill was issued to it.
  const Queries queries(*db);
  const auto issued = queries.billNow(april1);
  ASSERT_TRUE(issued && issued->party);
  EXPECT_EQ(issued->party->gstin, std::nullopt);
  EXPECT_EQ(issued->party->name, "Meena Patil");
  EXPECT_EQ(issued->party->address, "12 Tilak Road, PIN 411002");
  EXPECT_EQ(issued->summary.partyName, "Meena Patil");
  EXPECT_EQ(queries.billNow(bought)->party->gstin, std::nullopt);

  // A bill made after the change is issued to the party as it is now.
  const GstReport later = reports.gst(may);
  ASSERT_EQ(later.b2b.size(), 1u);
  EXPECT_EQ(later.b2b[0].gstin, "27ABCPP1234F1ZK");
  EXPECT_EQ(later.b2b[0].partyName, "Meena Patil & Sons");
  EXPECT_EQ(queries.billNow(may1)->party->gstin, "27ABCPP1234F1ZK");
}

TEST_F(BillsAsIssued, ABillSavedBeforeBillsKeptThePartyReadsItAsItIs) {
  const std::string old = sale(meena, "2025-04-10", 6'000'000);
  db->execute(
      "UPDATE invoices SET issued_party_name = NULL, issued_party_gstin = NULL, "
      "issued_party_state = NULL, issued_party_address = NULL");
  repo->updateParty(meena, {{"gstin", "27ABCPP1234F1ZK"}});
  const GstReport r = reports.gst(april);
  ASSERT_EQ(r.b2b.size(), 1u);
  EXPECT_EQ(r.b2b[0].gstin, "27ABCPP1234F1ZK");
  EXPECT_EQ(Queries(*db).billNow(old)->party->gstin, "27ABCPP1234F1ZK");
}

// The operation carries the party as issued, and one without it (from a counter that does
// not keep it) still applies.
TEST_F(BillsAsIssued, TheOperationCarriesThePartyAsIssued) {
  sale(meena, "2025-04-10", 6'000'000);
  const Payload p = outboxPayload(static_cast<int>(rows("outbox")) - 1);
  EXPECT_EQ(p.value("issued_party_name", ""), "Meena Patil");
  EXPECT_EQ(p.value("issued_party_gstin", "-"), "");
  EXPECT_EQ(p.value("issued_party_state", ""), "27");
  Payload old = p;
  for (const char* key :
       {"issued_party_name", "issued_party_gstin", "issued_party_state", "issued_party_address"})
    old.erase(key);
  old["number"] = 99;
  for (auto& line : old["lines"]) line["id"] = "old-" + line["id"].get<std::string>();
  db->transaction([&] {
    LocalStore(*db).apply(SyncOp{"op-old", "invoice", "bill-old", "finalize", old,
                                 "0000000000009-0000-a", std::nullopt});
  });
  EXPECT_EQ(count("SELECT count(*) FROM invoices WHERE id = 'bill-old' AND "
                  "issued_party_name IS NULL"),
            1);
}

}  // namespace
}  // namespace morvane::repo_test
