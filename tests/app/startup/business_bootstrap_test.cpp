// The real bootstrap steps on a business file: a run repeated after it succeeded (as
// when clearing the setup failed) records nothing twice, and a refused sample leaves
// the business as it was so the retry meets the same business.
#include <gtest/gtest.h>

#include "app/startup/business_bootstrap.h"
#include "data/repositories/billing/sample_business.h"
#include "data/repositories/billing_repository.h"
#include "support/folder_paths.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

// Runs the bootstrap steps against a real database in a temporary folder and judges them by row
// counts. The fixture opens the business and inserts its row before each test, then closes the
// database afterwards. The tests call the steps one by one or through the combined setup, and
// compare the outbox count before and after to see whether anything more was recorded.
constexpr const char* kShopId = "0190a3b2-7c4d-7e8f-9a0b-1c2d3e4f5a6c";

class Bootstrap : public ::testing::Test {
 protected:
  TemporaryFolder folder;
  // Members initialise in declaration order: the folder must exist before the steps take its path,
  // and the steps before the context opens the database through them.
  DefaultBusinessBootstrap steps{std::make_shared<FolderPaths>(folder.path())};
  BootstrapContext context{ActiveBusiness{kShopId, "Test Shop", "dev-1", true, "A"},
                           steps.open(kShopId), std::make_shared<Hlc>("a"), "u-1", nullptr};
  const Json setup = {{"name", "Test Shop"}, {"gst_mode", "regular"}, {"state_code", "27"}};

  void SetUp() override { steps.insertBusinessRow(*context.database, kShopId, "Test Shop"); }
  void TearDown() override { context.database->close(); }
  std::int64_t count(const std::string& sql) {
    // Reads the first column of the first row, so the query must return an integer; an empty
    // result throws from at(0).
    return std::get<std::int64_t>(context.database->query(sql).at(0).begin()->second);
  }
  void run() {
    steps.prepareNewBusiness(context, setup);
    steps.addSampleData(context);
    steps.moveGodownShopToFirms(context);
  }
};

TEST_F(Bootstrap, ASecondRunAfterSuccessRecordsNothing) {
  run();
  // Taken after the first run, so any row the second run adds breaks the final comparison.
  const std::int64_t outbox = count("SELECT count(*) FROM outbox");
  EXPECT_EQ(count("SELECT count(*) FROM tax_rates"), 7);
  EXPECT_EQ(count("SELECT count(*) FROM items"), 14);
  run();
  EXPECT_EQ(count("SELECT count(*) FROM outbox"), outbox);
}

TEST_F(Bootstrap, ARefusedSampleLeavesTheBusinessAsItWas) {
  steps.prepareNewBusiness(context, setup);
  BillLine line;
  line.name = "Soap";
  line.unit = "pcs";
  line.qtyMilli = 1000;
  line.unitPricePaise = 3800;
  BillingRepository(kShopId, true, *context.database, "dev-1", "A", std::nullopt)
      .createBill({line});
  const std::int64_t outbox = count("SELECT count(*) FROM outbox");
  EXPECT_THROW(steps.addSampleData(context), SampleDataRefused);
  // The second refusal shows that the first attempt did not alter what the check looks at.
  EXPECT_THROW(steps.addSampleData(context), SampleDataRefused);
  EXPECT_EQ(count("SELECT count(*) FROM outbox"), outbox);
  EXPECT_EQ(count("SELECT count(*) FROM items"), 0);
}

TEST_F(Bootstrap, ARefusedSampleInTheSetUpLeavesNoDefaultsBehind) {
  // Another writer's bill makes the sample refuse; the defaults made in the same run go too.
  BillLine line;
  line.name = "Soap";
  line.unit = "pcs";
  line.qtyMilli = 1000;
  line.unitPricePaise = 3800;
  BillingRepository(kShopId, true, *context.database, "dev-1", "A", std::nullopt)
      .createBill({line});
  // Counted after the bill is made, so anything the bill itself recorded is not blamed on the
  // setup.
  const std::int64_t outbox = count("SELECT count(*) FROM outbox");
  EXPECT_THROW(steps.setUpNewBusiness(context, setup, true), SampleDataRefused);
  EXPECT_EQ(count("SELECT count(*) FROM tax_rates"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM outbox"), outbox);

  // With the bill gone, the same call that was refused now completes.
  context.database->execute("DELETE FROM invoice_lines");
  context.database->execute("DELETE FROM invoices");
  steps.setUpNewBusiness(context, setup, true);
  EXPECT_EQ(count("SELECT count(*) FROM tax_rates"), 7);
  EXPECT_EQ(count("SELECT count(*) FROM items"), 14);
}

}  // namespace
}  // namespace morvane
