// A sale that has a return, opened for editing in the assembled program over the sample
// business and saved with a new price: the save is refused with the cancel's text, and the
// bill, its return and their totals stay as they were.
#include <gtest/gtest.h>

#include <string>

#include "app/business/repository_provider.h"
#include "app/startup/billing_app.h"
#include "app/startup/business_providers.h"
#include "data/repositories/billing_repository.h"
#include "main_window.h"
#include "sample_business_walk.h"

namespace morvane {
namespace {

class EditAfterReturnWalk : public SampleBusinessWalk {
 protected:
  std::int64_t figure(const std::string& sql, const std::string& id) {
    const auto rows = program.container().read(databaseProvider)->query(sql, {id});
    return rows.size() == 1 ? std::get<std::int64_t>(rows[0].at("v")) : -1;
  }
};

TEST_F(EditAfterReturnWalk, ASaleWithAReturnIsNotSavedOverWithANewPrice) {
  ASSERT_TRUE(startOverTheSample());
  const auto lines = program.container()
                         .read(databaseProvider)
                         ->query(
                             "SELECT i.id, l.id AS line FROM invoices i JOIN invoice_lines l ON "
                             "l.invoice_id = i.id "
                             "WHERE i.type = 'sale' AND i.status = 'final' AND l.qty_milli >= 2000 "
                             "ORDER BY i.invoice_date DESC, i.rowid DESC LIMIT 1");
  ASSERT_EQ(lines.size(), 1u) << "the sample business sells two of something";
  const std::string id = std::get<std::string>(lines[0].at("id"));
  const std::string line = std::get<std::string>(lines[0].at("line"));
  program.container()
      .read(repositoryProvider)
      ->createReturn(id, {{line, 1000}}, std::nullopt, std::nullopt, std::nullopt);
  AssembledProgram::settle(300);
  const auto total = [&] {
    return figure("SELECT total_paise AS v FROM invoices WHERE id = ?", id);
  };
  const auto version = [&] { return figure("SELECT version AS v FROM invoices WHERE id = ?", id); };
  const std::int64_t totalBefore = total();
  const std::int64_t versionBefore = version();

  ASSERT_TRUE(editFirstPrice(id, "999"));

  EXPECT_TRUE(AssembledProgram::waitUntil(
      [&] { return onScreen("This bill has returns. Cancel the returns first."); }, 10000))
      << "the refusal is shown";
  AssembledProgram::settle(300);
  EXPECT_EQ(total(), totalBefore);
  EXPECT_EQ(version(), versionBefore);
}

}  // namespace
}  // namespace morvane
