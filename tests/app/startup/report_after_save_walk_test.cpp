// A report left and come back to after a change, walked in the assembled program over the
// sample business: the sales report lists the newest bill, the person opens that bill from
// it and cancels it, and back on the report (the same page, shown again) the bill is gone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>

#include <string>

#include "app/business/repository_provider.h"
#include "app/startup/billing_app.h"
#include "app/startup/business_providers.h"
#include "data/repositories/billing_repository.h"
#include "main_window.h"
#include "sample_business_walk.h"

namespace morvane {
namespace {

class ReportAfterSaveWalk : public SampleBusinessWalk {
 protected:
  // Whether a shown table of the report has a row of the bill (its rows keep their bills'
  // ids to open them).
  bool reportShows(const QString& billId) {
    for (auto* table : program.shell().findChildren<QTableWidget*>()) {
      if (!table->isVisible() || !table->objectName().startsWith("report-table-")) continue;
      if (table->property("billIds").toStringList().contains(billId)) return true;
    }
    return false;
  }
};

TEST_F(ReportAfterSaveWalk, ASalesReportComeBackToAfterACancelNoLongerListsTheBill) {
  ASSERT_TRUE(startOverTheSample());
  const auto bills = program.container()
                         .read(databaseProvider)
                         ->query(
                             "SELECT id FROM invoices WHERE type = 'sale' AND status = 'final' "
                             "ORDER BY invoice_date DESC, rowid DESC LIMIT 1");
  ASSERT_EQ(bills.size(), 1u) << "the sample business holds a sale";
  const std::string id = std::get<std::string>(bills[0].at("id"));
  const QString bill = QString::fromStdString(id);

  ASSERT_TRUE(program.visit("/reports/sales"));
  ASSERT_TRUE(AssembledProgram::waitUntil([&] { return reportShows(bill); }, 10000))
      << "the report lists " << id;

  // The person opens the bill from the report, cancels it there and goes back.
  program.router().push("/bill/" + id);
  ASSERT_TRUE(AssembledProgram::waitUntil(
      [&] { return program.router().currentPath() == "/bill/" + id; }, 10000));
  program.container().read(repositoryProvider)->cancelBill(id, "Wrong customer");
  AssembledProgram::settle(300);
  ASSERT_TRUE(program.router().pop());
  ASSERT_TRUE(AssembledProgram::waitUntil(
      [&] { return program.router().currentPath() == "/reports/sales"; }, 10000));
  EXPECT_TRUE(AssembledProgram::waitUntil([&] { return !reportShows(bill); }, 10000))
      << "shown again, the report still lists the cancelled " << id;
}

}  // namespace
}  // namespace morvane
