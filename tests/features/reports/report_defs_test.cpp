/*
 * Checks the list that reportDefs() returns: lookup by key, the flags and texts of chosen entries,
 * the rule that decides which reports are offered, and the summary keys. The offer test goes
 * through offered(), which runs every definition past reportOffered and gathers the keys that pass
 * into a set, so order in the list doesn't matter there.
 */
#include "features/reports/report_defs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace morvane {
namespace {

std::set<std::string> offered(const ReportOfferFacts& facts) {
  std::set<std::string> keys;
  for (const auto& def : reportDefs())
    if (reportOffered(def, facts)) keys.insert(def.key);
  return keys;
}

TEST(ReportDefs, EveryKeyGivesItsEntryAndAnUnknownKeyNone) {
  EXPECT_EQ(reportDef("x"), nullptr);
  ASSERT_EQ(reportDefs().size(), 28u);
  std::set<std::string> keys;
  for (const auto& def : reportDefs()) {
    // Compares addresses, not contents: the lookup must point into the same list that reportDefs()
    // hands out, so that list has to stay in one place between calls.
    EXPECT_EQ(reportDef(def.key), &def);
    keys.insert(def.key);
  }
  // A repeated key would collapse in the set and leave fewer than 28, so this is the check that
  // keys are unique.
  EXPECT_EQ(keys.size(), 28u);
  EXPECT_EQ(reportDefs().front().key, "counter");
  EXPECT_EQ(reportDefs().back().key, "expenses");
}

TEST(ReportDefs, EntriesCarryTheirPeriodFlagsAndTexts) {
  const auto en = lookupAppLocalizations("en");
  EXPECT_EQ(reportDef("ageing")->period, PeriodKind::asOn);
  EXPECT_EQ(reportDef("staff")->period, PeriodKind::month);
  EXPECT_EQ(reportDef("sales")->period, PeriodKind::range);
  EXPECT_TRUE(reportDef("party-history")->needsParty);
  EXPECT_TRUE(reportDef("stock")->stockFilters);
  EXPECT_TRUE(reportDef("daybook")->accountOnly);
  EXPECT_EQ(reportDef("tds-tcs")->hint(en), en.ttReportHint());
  EXPECT_EQ(reportDef("counter")->title(en), "Counter closing");
  const ReportDef& items = *reportDef("item-sales");
  ASSERT_EQ(items.ticks.size(), 3u);
  EXPECT_TRUE(items.ticks[1].needsReports);
  EXPECT_EQ(items.sorts.front().key, "name");
  EXPECT_TRUE(items.categoryBrand && items.saleFilters);
}

TEST(ReportDefs, OfferRule) {
  struct Case {
    const char* name;
    ReportOfferFacts facts;
    std::set<std::string> expected;
  };
  // The whole set is compared, so a report offered by mistake fails a case just as a missing one
  // does.
  const std::vector<Case> cases = {
      {"billing alone", {{"billing"}, {}, false, {}}, {"counter", "pending-orders"}},
      {"billing with both settings",
       {{"billing"}, {"containers", "medicines"}, false, {}},
       {"counter", "pending-orders", "containers", "schedule-register"}},
  };
  for (const auto& c : cases) EXPECT_EQ(offered(c.facts), c.expected) << c.name;

  ReportOfferFacts owner{{"reports"}, {}, false, {}};
  EXPECT_FALSE(offered(owner).contains("tds-tcs"));
  EXPECT_FALSE(offered(owner).contains("by-field"));
  EXPECT_FALSE(offered(owner).contains("serials"));
  for (const char* sw : {"tds", "tcs"}) {
    // Assignment replaces the set, so "tcs" is tried without "tds" and either switch has to be
    // enough alone.
    owner.taxSwitchesOn = {sw};
    EXPECT_TRUE(offered(owner).contains("tds-tcs")) << sw;
  }
  owner.hasBillField = true;
  EXPECT_TRUE(offered(owner).contains("by-field"));
}

TEST(ReportDefs, SummaryKeysAndMonth) {
  EXPECT_EQ(reportSummaryKeys("profit").front(), "net-profit");
  EXPECT_TRUE(reportSummaryKeys("staff").empty());
  ReportParams p;
  p.range = {"2025-04-01", "2025-04-30"};
  EXPECT_EQ(p.month(), "2025-04");
}

}  // namespace
}  // namespace morvane
