// The reports over the sample business: the position adds up, and every builder runs on
// real data, uses only the summary keys its report is known by (the year-end summary
// those of the reports it takes lines from) and gives every row one cell per heading.
#include <gtest/gtest.h>

#include "data/repositories/billing/repository_fixture.h"
#include "data/repositories/billing/sample_business.h"
#include "features/reports/money_reports.h"
#include "features/reports/report_defs.h"
#include "features/reports/report_doc_reading.h"

namespace morvane {
namespace {

using namespace doc_reading;

const AppLocalizations en = lookupAppLocalizations("en");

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
      for (const auto& row : rowsOf(section))
        EXPECT_EQ(row.size(), section.headers.size()) << section.title;
  }
  EXPECT_EQ(built, static_cast<int>(reportDefs().size())) << "every report has its builder";
}

TEST_F(SampleReports, HasLessOwesIsTheOwnersMoneyAndTheHeadingsFollowTheDownload) {
  ReportParams p = paramsFor({"2025-04-10", "2025-04-10"});
  const ReportQueries queries(*db);
  const ReportDoc screen = buildPositionReport(queries, p, en);
  const std::int64_t has = paise(keyed(screen, "pos-has")->value);
  const std::int64_t owes = paise(keyed(screen, "pos-owes")->value);
  EXPECT_GT(has, 0);
  EXPECT_EQ(has + owes, paise(keyed(screen, "pos-owners")->value));
  EXPECT_TRUE(keyed(screen, "pos-owners")->big);
  EXPECT_EQ(labels(screen),
            (std::vector<std::string>{"What the business has", "What the business owes",
                                      "Owner's money in the business"}));
  EXPECT_EQ(titles(screen), labels(screen));
  // Each section's last row is its total, the owed one positive.
  EXPECT_EQ(paise(screen.sections()[0].rows.back()[1]), has);
  EXPECT_EQ(paise(screen.sections()[1].rows.back()[1]), -owes);
  EXPECT_EQ(screen.notes().front().substr(0, 30), "Worked out on this device from");

  p.exportRun = true;
  const ReportDoc download = buildPositionReport(queries, p, en);
  EXPECT_EQ(labels(download),
            (std::vector<std::string>{"Assets", "Liabilities", "Capital (owner's money)"}));
  EXPECT_EQ(titles(download), labels(download));
}

}  // namespace
}  // namespace morvane
