// A sale with a referrer and its commission, one of its two pieces returned, walked in the
// assembled program over the sample business: the bill opened for editing and saved without
// its referrer is refused with the cancel's text, and the commission report and the
// referrer's balance keep the half that the sale, as it stands, still earns.
#include <gtest/gtest.h>

#include <QTableWidget>

#include <string>

#include "app/business/business_row_providers.h"
#include "app/business/repository_provider.h"
#include "app/startup/billing_app.h"
#include "app/startup/business_providers.h"
#include "core/money/money.h"
#include "data/repositories/billing/party_inputs.h"
#include "data/repositories/billing_repository.h"
#include "data/repositories/queries/queries.h"
#include "main_window.h"
#include "sample_business_walk.h"

namespace morvane {
namespace {

class CommissionAfterReturnWalk : public SampleBusinessWalk {
 protected:
  // The cells of the shown report row that begins with the name, or none.
  QStringList reportRow(const QString& name) {
    for (auto* table : program.shell().findChildren<QTableWidget*>()) {
      if (!table->isVisible() || !table->objectName().startsWith("report-table-")) continue;
      for (int r = 0; r < table->rowCount(); ++r) {
        if (!table->item(r, 0) || table->item(r, 0)->text() != name) continue;
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
          cells << (table->item(r, c) ? table->item(r, c)->text() : QString());
        return cells;
      }
    }
    return {};
  }
};

TEST_F(CommissionAfterReturnWalk, AnEditOfAReturnedSaleIsRefusedAndTheCommissionKeepsToTheBill) {
  ASSERT_TRUE(startOverTheSample());
  const auto repository = program.container().read(repositoryProvider);
  PartyInput agent;
  agent.name = "Ravi Agent";
  agent.commissionKind = "amount";
  agent.commissionValue = 10000;
  const std::string referrer = repository->addParty(agent);
  BillLine almirah;
  almirah.name = "Steel almirah";
  almirah.unit = "pcs";
  almirah.qtyMilli = 2000;
  almirah.unitPricePaise = 100000;
  BillOptions sale;
  sale.referrerId = referrer;
  sale.commissionPaise = 10000;
  const auto customers = program.container()
                             .read(databaseProvider)
                             ->query("SELECT id FROM parties WHERE name = 'Regular Customer'");
  ASSERT_EQ(customers.size(), 1u) << "the sample business has a regular customer";
  sale.partyId = std::get<std::string>(customers[0].at("id"));
  const std::string id = repository->createBill({almirah}, sale);
  const auto lines = program.container()
                         .read(databaseProvider)
                         ->query("SELECT id FROM invoice_lines WHERE invoice_id = ?", {id});
  ASSERT_EQ(lines.size(), 1u);
  repository->createReturn(id, {{std::get<std::string>(lines[0].at("id")), 1000}}, std::nullopt,
                           std::nullopt, std::nullopt);
  AssembledProgram::settle(300);

  ASSERT_TRUE(editFirstPrice(id, "1500"));
  EXPECT_TRUE(AssembledProgram::waitUntil(
      [&] { return onScreen("This bill has returns. Cancel the returns first."); }, 10000))
      << "the refusal is shown";
  AssembledProgram::settle(300);

  const QString half = QString::fromStdString(Money(5000).format());
  ASSERT_TRUE(program.visit("/reports/commission"));
  QStringList row;
  EXPECT_TRUE(AssembledProgram::waitUntil(
      [&] {
        row = reportRow("Ravi Agent");
        return !row.isEmpty();
      },
      10000))
      << "the report lists the referrer";
  // Party, bills, sales without GST, commission, what the shop gives him.
  ASSERT_EQ(row.size(), 5);
  EXPECT_EQ(row[3], half);
  EXPECT_EQ(row[4], half);
  std::optional<std::int64_t> balance;
  for (const auto& p : program.container().read(queriesProvider)->parties().now()) {
    if (p.party.id == referrer) balance = p.balancePaise;
  }
  EXPECT_EQ(balance, std::optional<std::int64_t>(-5000)) << "the shop owes him the half";
}

}  // namespace
}  // namespace morvane
