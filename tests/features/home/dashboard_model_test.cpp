// The dashboard's rules over lists given directly: the series and their total, the
// category slices, the counter rows, each card's title, legend and empty test, the
// header line, the grow identity and the card layout by width.
#include "features/home/dashboard_model.h"

#include <gtest/gtest.h>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Feeds the dashboard model with rows written out by hand and checks what the cards would show,
// with no database or widget involved. A model gets its period and rights first, then four lists,
// each of which may be missing while it loads. From these it derives series, slices, counter rows,
// cards and the identity that restarts the grow animation. Amounts are in paise, and the texts are
// compared in English.
const AppLocalizations en = lookupAppLocalizations("en");

// Returns a model with its period and rights set but no list given, so it is not ready until
// giveAll or the setters follow.
DashboardModel modelFor(DashPeriod period, const std::string& today = "2026-01-15") {
  DashboardModel m;
  m.setPeriod(period, today, QStringLiteral("en"));
  m.setRights({"billing", "purchases"});
  return m;
}

// Gives all four lists at once. A list left out counts as loaded and empty, which is not the same
// as a null pointer, the mark of one still loading or failed. The pointers lead to this function's
// own parameters, which end on return, so the setters have to take what they need during the call.
void giveAll(DashboardModel& m, std::vector<DailyTradeRow> trade = {},
             std::vector<SalesByRow> categories = {}, std::vector<HowPaidRow> paid = {},
             std::vector<SalesByRow> products = {}) {
  m.setDailyTrade(&trade);
  m.setCategories(&categories);
  m.setHowPaid(&paid);
  m.setBestProducts(&products);
}

TEST(DashboardSeries, ADayOfMoreReturnsThanSalesShowsZeroButLowersItsWeek) {
  const std::vector<DailyTradeRow> trade{{"2026-01-05", 10000, 0},
                                         {"2026-01-06", -4000, 0},
                                         {"2026-01-07", 2500, 700},
                                         {"2025-12-31", 9999, 9999}};  // outside the month
  DashboardModel month = modelFor(DashPeriod::month);
  giveAll(month, trade);
  const auto days = month.salesSeries();
  ASSERT_EQ(days.size(), 31u);
  EXPECT_EQ(days[4], 10000);
  EXPECT_EQ(days[5], 0);
  EXPECT_EQ(days[6], 2500);
  // Each bucket is raised to zero before the total is taken: 10000 + 0 + 2500, not 8500.
  EXPECT_EQ(month.salesTotal(), 12500) << "the day of returns adds nothing";
  EXPECT_EQ(month.purchasesSeries()[6], 700);
  EXPECT_EQ(month.headerLine(en), QStringLiteral("   Jan 1, 2026 – Jan 15, 2026 · Sales ₹125"));

  DashboardModel quarter = modelFor(DashPeriod::quarter);
  giveAll(quarter, {{"2026-01-05", 10000, 0}, {"2026-01-06", -4000, 0}, {"2026-01-12", -100, 0}});
  const auto weeks = quarter.salesSeries();
  // Within a bucket the days are added first, 10000 - 4000, and only a negative sum is then shown
  // as 0. That is why the same return counts here but not in the month.
  EXPECT_EQ(weeks[1], 6000) << "the week of 5 January";
  EXPECT_EQ(weeks[2], 0) << "a negative week shows 0";
  EXPECT_EQ(quarter.salesTotal(), 6000);
}

TEST(DashboardCategories, TheSixthSliceHoldsEverythingAfterTheFifth) {
  // The rows come largest first. The one without a name must show as "No category" and keep its
  // place.
  std::vector<SalesByRow> seven{{"Tea", 700},  {"", 600},     {"Rice", 500}, {"Oil", 400},
                                {"Soap", 300}, {"Salt", 200}, {"Dal", 100}};
  DashboardModel m = modelFor(DashPeriod::month);
  giveAll(m, {}, seven);
  const auto slices = m.categorySlices(en);
  ASSERT_EQ(slices.size(), 6u);
  EXPECT_EQ(slices[1].name, QStringLiteral("No category"));
  // Salt and Dal make up the last slice, 200 + 100, in the sixth palette colour.
  EXPECT_EQ(slices[5], (CategorySlice{QStringLiteral("Others"), 300, kSeriesPalette[5]}));
  EXPECT_EQ(m.cards(en)[1].legend.size(), 6u);

  seven.resize(5);
  giveAll(m, {}, seven);
  EXPECT_EQ(m.categorySlices(en).size(), 5u) << "no Others for five";
  EXPECT_EQ(m.categorySlices(en).back().name, QStringLiteral("Soap"));
}

TEST(DashboardCounters, PrefixesOfOneCounterMakeOneRowAndThisComputersIsStarred) {
  DashboardModel m = modelFor(DashPeriod::month);
  m.setSeriesCode("B");
  giveAll(m, {}, {},
          {{"A-B", 100, 200, 0, 50},
           {"SHOP", 0, 0, 10, 0},
           {"X-B", 1, 2, 3, 4},
           {"INV-A", 0, 0, 0, 0},
           {"Y-2-B", 0, 0, 1, 0}});
  const auto rows = m.counterRows(en);
  ASSERT_EQ(rows.size(), 3u);
  // The counter is the part after the last dash, so A-B, X-B and Y-2-B fall together: 100 + 1 + 0,
  // 200 + 2 + 0, 0 + 3 + 1 and 50 + 4 + 0. A name without a dash is used whole.
  EXPECT_EQ(rows[0], (CounterRow{QStringLiteral("Counter B *"), {101, 202, 4, 54}}));
  EXPECT_EQ(rows[1].label, QStringLiteral("Counter SHOP"));
  // A counter with nothing but zeros still gets its row; the card counts as empty only when all
  // the rows are zero.
  EXPECT_EQ(rows[2].label, QStringLiteral("Counter A"));
  EXPECT_FALSE(m.cards(en)[3].empty);

  giveAll(m, {}, {}, {{"INV-A", 0, 0, 0, 0}});
  EXPECT_TRUE(m.cards(en)[3].empty) << "every amount 0";
}

TEST(DashboardCards, WithoutPurchasesOrReportsTheFirstCardShowsOnlySales) {
  const std::vector<DailyTradeRow> onlyBought{{"2026-01-10", 0, 5000}};
  struct Case {
    std::vector<std::string> rights;
    const char* title;
    std::size_t legend;
  };
  // The right to reports is enough to show purchases, even without the right to purchases itself.
  const Case cases[] = {
      {{"billing"}, "Sales", 1},
      {{"billing", "purchases"}, "Sales and purchases", 2},
      {{"reports"}, "Sales and purchases", 2},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.title);
    DashboardModel m = modelFor(DashPeriod::month);
    m.setRights(k.rights);
    giveAll(m, onlyBought);
    const auto cards = m.cards(en);
    EXPECT_EQ(cards[0].key, "chart-trade");
    EXPECT_EQ(cards[0].title, QString::fromUtf8(k.title));
    ASSERT_EQ(cards[0].legend.size(), k.legend);
    EXPECT_EQ(cards[0].legend[0], (LegendEntry{QStringLiteral("Sales"), kSalesColor}));
    // The empty test of this card counts purchases even where the rights leave them out of the
    // legend.
    EXPECT_FALSE(cards[0].empty) << "the shop bought in the period";
    EXPECT_TRUE(cards[2].empty) << "but the sales trend has nothing";
  }
}

TEST(DashboardCards, WhileTheListsLoadEveryCardIsEmptyAndTheLastListStays) {
  DashboardModel m = modelFor(DashPeriod::month);
  // With no list given yet, the cards can be built all the same and come out empty.
  for (const auto& card : m.cards(en)) EXPECT_TRUE(card.empty) << card.key;
  EXPECT_FALSE(m.ready());
  EXPECT_EQ(m.growIdentity(), "month:loading");

  giveAll(m, {{"2026-01-02", 100, 0}}, {{"Tea", 100}}, {{"A", 100, 0, 0, 0}}, {{"Tea", 100}});
  EXPECT_TRUE(m.ready());
  EXPECT_EQ(m.growIdentity(), "month:ready");
  for (const auto& card : m.cards(en)) EXPECT_FALSE(card.empty) << card.key;
  EXPECT_EQ(m.cards(en)[3].legend.size(), 4u);
  EXPECT_EQ(m.cards(en)[4].legend[0], (LegendEntry{QStringLiteral("Tea"), kSeriesPalette[0]}));

  // Null keeps the previous list, so the cards don't go blank during a reload.
  m.setDailyTrade(nullptr);  // reloading or failed
  EXPECT_EQ(m.salesTotal(), 100);
  // The result tells whether the dates changed. Only a change drops the lists, and the model then
  // waits for new ones.
  EXPECT_FALSE(m.setPeriod(DashPeriod::month, "2026-01-15", QStringLiteral("en")));
  EXPECT_TRUE(m.ready()) << "the same dates keep their lists";
  EXPECT_TRUE(m.setPeriod(DashPeriod::week, "2026-01-15", QStringLiteral("en")));
  EXPECT_FALSE(m.ready());
  EXPECT_EQ(m.salesTotal(), 0);
}

TEST(DashboardLayout, CardsFlowByTheWidth) {
  struct Case {
    double width;
    std::vector<double> widths;
    double height;
  };
  // With gaps of 12, 1100 fits three cards of (1100 - 24) / 3 and then two of (1100 - 12) / 2. One
  // less gives two columns in three rows, 3 x 300 + 24 = 924 high. Below 700 the five cards stack:
  // 5 x 300 + 4 x 12 = 1548.
  const Case cases[] = {
      {1100, {358.6666666666667, 358.6666666666667, 358.6666666666667, 544, 544}, 612},
      {1099, {543.5, 543.5, 543.5, 543.5, 543.5}, 924},
      {700, {344, 344, 344, 344, 344}, 924},
      {699, {699, 699, 699, 699, 699}, 1548},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.width);
    const auto rects = DashboardModel::cardRects(k.width);
    ASSERT_EQ(rects.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_NEAR(rects[i].width(), k.widths[i], 1e-9) << i;
      EXPECT_EQ(rects[i].height(), 300);
      // The tolerance allows for widths that are thirds and can't be held exactly.
      EXPECT_LE(rects[i].right(), k.width + 1e-9);
    }
    EXPECT_DOUBLE_EQ(DashboardModel::heightFor(k.width), k.height);
  }
  const auto wide = DashboardModel::cardRects(1100);
  EXPECT_DOUBLE_EQ(wide[1].left(), wide[0].right() + 12);
  EXPECT_DOUBLE_EQ(wide[3].top(), 312);
  EXPECT_DOUBLE_EQ(DashboardModel::cardRects(800)[4].left(), 0) << "card 4 alone on its row";
}

}  // namespace
}  // namespace morvane
