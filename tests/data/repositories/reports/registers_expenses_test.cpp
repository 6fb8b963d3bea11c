// Expense totals and list, the staff month, and the godown refusal of the registers.
#include <gtest/gtest.h>

#include "data/repositories/queries/query_errors.h"
#include "registers_fixture.h"

namespace morvane::query_test {
namespace {

using ExpenseRegister = RegisterTest;

TEST_F(ExpenseRegister, TotalsPerCategoryLargestFirstActiveAndInPeriodOnly) {
  put(db->expenses(), expenseRow("e1", "Rent", 500000, "2025-04-01"));
  put(db->expenses(), expenseRow("e2", "Tea", 2000, "2025-04-02"));
  // The period includes its last day: this row on 30 April counts, and e5 one day later does not.
  put(db->expenses(), expenseRow("e3", "Tea", 3000, "2025-04-30"));
  put(db->expenses(), expenseRow("e4", "Power", 90000, "2025-04-15"));
  put(db->expenses(), expenseRow("e5", "Tea", 100000, "2025-05-01"));  // after the period
  // Were this row counted, Power would come to 990000 and pass Rent, so both the sums and the
  // order would show it.
  Expense cancelled = expenseRow("e6", "Power", 900000, "2025-04-10");
  cancelled.status = "cancelled";
  put(db->expenses(), cancelled);

  // Tea is 2000 + 3000 = 5000. Largest first puts Power after Rent, where the alphabet would have
  // it the other way round.
  const CategoryTotals expected{{"Rent", 500000}, {"Power", 90000}, {"Tea", 5000}};
  EXPECT_EQ(reports.expenseTotals({"2025-04-01", "2025-04-30"}), expected);
}

TEST_F(ExpenseRegister, TotalsFollowTheFirmScopeAndAGodownScopeIsRefused) {
  put(db->expenses(), expenseRow("e1", "Rent", 500000, "2025-04-01", kFirmA));
  put(db->expenses(), expenseRow("e2", "Rent", 7000, "2025-04-01", kFirmB));
  const DateRange april{"2025-04-01", "2025-04-30"};
  EXPECT_EQ(scopedTo("firm:" + kFirmB).expenseTotals(april), (CategoryTotals{{"Rent", 7000}}));
  // Written as a try block because the message is checked too: it must name the refused godown.
  // Reaching ADD_FAILURE means nothing was thrown, and an exception of another type passes the
  // handler and fails the test.
  try {
    scopedTo(kGodown).expenseTotals(april);
    ADD_FAILURE() << "a godown scope narrowed expenses";
  } catch (const QueryArgumentError& e) {
    EXPECT_NE(std::string(e.what()).find(kGodown), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace morvane::query_test
