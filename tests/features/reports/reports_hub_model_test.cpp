// The reports hub's rules as tables: what a user sees and which report it opens on, the
// search, and a remembered report that is no longer visible.
#include "features/reports/reports_hub_model.h"

#include <gtest/gtest.h>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// The English texts that the searches below are run against; matching() takes them as an argument.
const AppLocalizations en = lookupAppLocalizations("en");

// Keeps the order visibleGroups() gives, so comparing the result with a vector checks order as
// well as membership.
std::vector<std::string> groupKeys(const ReportsHubModel& hub) {
  std::vector<std::string> out;
  for (const auto* g : hub.visibleGroups()) out.push_back(g->key);
  return out;
}

TEST(ReportsHub, WhatAUserSeesAndOpensOn) {
  ReportOfferFacts billing{{"billing"}, {}, false, {}};
  const ReportsHubModel plain(billing);
  EXPECT_TRUE(plain.visibleReport("counter"));
  EXPECT_TRUE(plain.visibleReport("pending-orders"));
  EXPECT_FALSE(plain.visibleReport("containers"));
  EXPECT_FALSE(plain.visibleReport("sales"));
  EXPECT_EQ(plain.shownReport(std::nullopt), "counter");
  EXPECT_EQ(plain.currentGroup(plain.shownReport(std::nullopt))->key, "cash");

  // The changed facts go into a second model, and plain is not asked again after this.
  billing.productSwitchesOn = {"containers", "medicines"};
  const ReportsHubModel switched(billing);
  EXPECT_TRUE(switched.visibleReport("containers"));
  EXPECT_TRUE(switched.visibleReport("schedule-register"));
  EXPECT_EQ(groupKeys(switched), (std::vector<std::string>{"transactions", "inventory", "cash"}));

  // Something is visible to this person, yet no report can open in the hub: the one card,
  // activity, has a page of its own. So shownReport() is empty and the list shows even with an
  // empty search.
  const ReportsHubModel admin(ReportOfferFacts{{"admin"}, {}, false, {}});
  EXPECT_FALSE(admin.nothingVisible());
  EXPECT_EQ(admin.shownReport(std::nullopt), std::nullopt);
  EXPECT_TRUE(ReportsHubModel::listMode("", admin.shownReport(std::nullopt)));
  EXPECT_EQ(admin.currentGroup(std::nullopt), nullptr);
  const auto cards = admin.matching(en, "");
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].key, "activity");
  EXPECT_EQ(ReportsHubModel::pageOf("activity"), "/reports/activity");
  EXPECT_EQ(ReportsHubModel::pageOf("sales"), std::nullopt);

  EXPECT_TRUE(ReportsHubModel(ReportOfferFacts{}).nothingVisible());
}

TEST(ReportsHub, SwitchesAndTheRememberedReport) {
  ReportOfferFacts all{{"reports", "billing"}, {}, false, {"tds"}};
  const ReportsHubModel withTds(all);
  EXPECT_TRUE(withTds.visibleReport("tds-tcs"));
  EXPECT_EQ(withTds.shownReport(std::string("tds-tcs")), "tds-tcs");
  all.taxSwitchesOn.clear();
  const ReportsHubModel without(all);
  EXPECT_FALSE(without.visibleReport("tds-tcs"));
  // A remembered report that is not visible gives way to the default, which is sales for these two
  // permissions and counter for billing alone.
  EXPECT_EQ(without.shownReport(std::string("tds-tcs")), "sales");
  EXPECT_EQ(without.shownReport(std::string("serials")), "sales");  // its switch is off
  // restores() is static and knows nothing of the switches, so it agrees even to serials; dropping
  // an invisible report is left to shownReport(). With gst as the first argument, nothing is
  // restored.
  EXPECT_TRUE(ReportsHubModel::restores(std::nullopt, std::string("serials")));
  EXPECT_FALSE(ReportsHubModel::restores(std::string("gst"), std::string("serials")));
  // A search of blanks counts as empty, so the report stays.
  EXPECT_FALSE(ReportsHubModel::listMode("   ", std::string("sales")));
}

TEST(ReportsHub, EveryWordMatchesInAnyCaseAndOrder) {
  struct Case {
    const char* query;
    // Words may be parts of words: "SUM gst" finds "sum" in "summary" and "gst" in "GST". "sum
    // vat" fails because every word must be found, and "vat" is in neither text.
    bool match;
  } cases[] = {
      {"SUM gst", true}, {"gst sum", true}, {"gst  ", true}, {"", true}, {"sum vat", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(ReportsHubModel::matches(c.query, "GST summary", "Tax by rate"), c.match) << c.query;
  }
  const ReportsHubModel hub(ReportOfferFacts{{"reports"}, {}, false, {}});
  const auto sumGst = hub.matching(en, "SUM gst");
  const auto gstSum = hub.matching(en, "gst sum");
  ASSERT_FALSE(sumGst.empty());
  ASSERT_EQ(sumGst.size(), gstSum.size());
  // The order of the cards must agree too, not just the set; the size check above keeps the index
  // in range.
  for (std::size_t i = 0; i < sumGst.size(); ++i) EXPECT_EQ(sumGst[i].key, gstSum[i].key);
}

}  // namespace
}  // namespace morvane
