// The report object's frame: statements narrowed to its scope and the binding rule.
#include <gtest/gtest.h>

#include "data/local/open_database.h"
#include "data/repositories/queries/query_errors.h"
#include "data/repositories/reports/report_queries.h"

namespace morvane {
namespace {

// Checks the report object at its edges, each test on a new in-memory database: which argument
// types a statement may bind, how a scope ends up in the SQL, and what a null column reads as.
TEST(ReportFrame, RefusesArgumentsThatAreNeitherIntegersNorTextsBeforeRunning) {
  const auto db = openInMemoryDatabase();
  ReportQueries reports(*db);
  EXPECT_EQ(reports.rows("SELECT ? AS a, ? AS b", {std::int64_t{7}, std::string("x")}).size(), 1u);
  for (const SqlValue& bad : {SqlValue{}, SqlValue{1.5}}) {
    try {
      reports.rows("SELECT ? AS a", {bad});
      ADD_FAILURE() << "bound an unsupported argument";
    } catch (const QueryArgumentError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Unsupported report argument ", 0), 0u) << e.what();
    }
  }
}

TEST(ReportFrame, AScopeThatIsNotAFirmFailsAndAFirmScopeNarrows) {
  const auto db = openInMemoryDatabase();
  // An empty text is still a scope, unlike leaving the argument out, so it has to throw rather
  // than read unnarrowed.
  EXPECT_THROW(ReportQueries(*db, std::string()).rows("SELECT 1 FROM invoices i"),
               QueryArgumentError);
  const std::string firm = "0123456789abcdef0123456789abcdef0123";
  ReportQueries reports(*db, "firm:" + firm);
  EXPECT_NE(reports.scoped("SELECT 1 FROM invoices i").find("firm_id = '" + firm + "'"),
            std::string::npos);
  // SQL gives null for a sum() over no rows, so such a total reads as 0.
  EXPECT_EQ(ReportQueries::intOf(ResultRow{{"n", SqlValue{}}}, "n"), 0);
}

}  // namespace
}  // namespace morvane
