// Every built-in report over the sample business: each builder runs on real data, uses
// only the summary keys its report is known by (the year-end summary those of the
// reports it takes lines from), and gives every row one cell per heading.
#include <gtest/gtest.h>

#include "data/repositories/billing/repository_fixture.h"
#include "data/repositories/billing/sample_business.h"
#include "features/reports/report_defs.h"

namespace morvane {
namespace {

class SampleReports : public repo_test::RepositoryTest {
 protected:
  void SetUp() override {
    RepositoryTest::SetUp();
    auto repo = make();
    repo->prepareNewBusiness({{"name", "Asha Stores"}, {"state_code", "27"}});
    DemoData::addTo(*repo);
  }
};

TEST_F(SampleReports, EveryBuilderKeepsItsKeysAndItsColumns) {
  const AppLocalizations en = lookupAppLocalizations("en");
  ReportParams p;
  p.range = {"2025-04-01", "2025-04-10"};
  p.today = p.range.to;
  p.periodLabel = "April";
  p.reportsRight = true;
  p.partyProfit = true;
  p.partyId = text("SELECT id FROM parties WHERE name = 'Corner Traders'");
  ASSERT_TRUE(p.partyId);

  int built = 0;
  for (const ReportDef& def : reportDefs()) {
    if (!def.build) continue;
    SCOPED_TRACE(def.key);
    const ReportDoc doc = def.build(ReportQueries(*db), p, en);
    ++built;
    EXPECT_EQ(doc.title(), def.title(en));
    std::vector<std::string> keys = reportSummaryKeys(def.key);
    if (def.key == "year-end")  // takes its lines over from these, keys and all
      for (const char* from : {"profit", "position", "stock", "ageing"})
        for (const auto& key : reportSummaryKeys(from)) keys.push_back(key);
    for (const auto& line : doc.summary()) {
      if (line.key) {
        EXPECT_NE(std::find(keys.begin(), keys.end(), *line.key), keys.end()) << *line.key;
      }
    }
    for (const auto& section : doc.sections())
      for (const auto& row : section.rows)
        EXPECT_EQ(row.size(), section.headers.size()) << section.title;
  }
  EXPECT_EQ(built, static_cast<int>(reportDefs().size())) << "every report has its builder";
}

}  // namespace
}  // namespace morvane
