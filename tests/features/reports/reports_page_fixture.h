// A page in Hindi over a business whose one person has "reports", with file services that
// record what the page saves or shares, and the business's own sale bills of one line each.
// Header only: the test programs pick up only *_test.cpp files.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "app/business/business_test_env.h"
#include "app/sharing/sharing_providers.h"
#include "app/startup/business_providers.h"
#include "core/ui/l10n/text_scope.h"
#include "data/repositories/queries/query_fixture.h"
#include "features/sharing/share/recording_file_services.h"

namespace morvane::business_test {

class ReportsPageTest : public ::testing::Test {
 protected:
  FileRecorder files;
  BusinessEnv env{sessionWith({person("u1", {kShopA}, {"reports"})}, "u1", shop(kShopA)),
                  {overrideWithValue(fileServicesProvider, files.services())}};
  ProviderContainer& c = env.container();
  QWidget page;
  std::unique_ptr<TextScope> scope = std::make_unique<TextScope>(&page, "hi");

  // Sale bills 1 to count of the series "INV", bill n dated dayOf(n) for 1000 × n paise.
  void addBills(int count, const std::function<std::string(int)>& dayOf) {
    struct Rows : query_test::QueryTest {
      using QueryTest::invoiceRow;
      using QueryTest::lineRow;
      using QueryTest::seriesRow;
    };
    const std::shared_ptr<AppDatabase> db = c.read(databaseProvider);
    db->insert(db->invoiceSeries(), Rows::seriesRow("s-inv", "INV"));
    for (int n = 1; n <= count; ++n) {
      const std::string id = "b" + std::to_string(n);
      db->insert(db->invoices(), Rows::invoiceRow(id, "sale", n, dayOf(n), 1000 * n));
      db->insert(db->invoiceLines(), Rows::lineRow(id + "-1", id, 1, std::nullopt, 1000));
    }
  }
};

}  // namespace morvane::business_test
