// The dashboard over a shop's own bills: it follows the live lists of the chosen period,
// the period menu, the rights that show purchases, and a new bill that redraws without
// growing again. The sample business's dashboard is drawn light and dark; with
// MORVANE_SCREENSHOT_DIR set the two pictures are written there.
#include "features/home/home_dashboard.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <cstdlib>

#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/theme/app_theme.h"
#include "app/theme/style_sheet.h"
#include "core/ui/l10n/text_scope.h"
#include "data/repositories/billing/sample_business.h"
#include "features/home/chart_grow.h"
#include "features/home/charts.h"
#include "support/manual_clock.h"

namespace morvane::business_test {
namespace {

// The amounts are in small units: quantity in thousandths, price in paise. line("Soap", 2, 5000)
// gives qtyMilli 2000 and a total of 2 x 5000 = 10000 paise, or ₹100. The item id also serves as
// the name.
BillLine line(const std::string& itemId, std::int64_t pieces, std::int64_t pricePaise) {
  BillLine l;
  l.itemId = itemId;
  l.name = itemId;
  l.unit = "pcs";
  l.qtyMilli = pieces * 1000;
  l.unitPricePaise = pricePaise;
  return l;
}

// Members are built in the order written: c refers to the container inside env, and scope needs
// page, so neither pair may be swapped.
class HomeDashboardScreen : public ::testing::Test {
 protected:
  BusinessEnv env{sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA, true, "device-1", "B"))};
  ProviderContainer& c = env.container();
  QWidget page;
  TextScope scope{&page, "en"};
  ManualClock clock{0};

  // The item's id and name are both Soap because line() uses the id for both.
  void SetUp() override {
    auto db = c.read(databaseProvider);
    db->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                {std::string(kShopA)});
    db->execute("INSERT INTO items (id, name, category) VALUES ('Soap', 'Soap', 'Bath')");
    db->execute("INSERT INTO parties (id, name) VALUES ('c1', 'Customer')");
  }

  std::string sell(std::int64_t pieces) {
    BillOptions options;
    options.partyId = "c1";
    return c.read(repositoryProvider)->createBill({line("Soap", pieces, 5000)}, options);
  }

  // Cards are found by object name; an unknown key gives null, which the first test asserts
  // against before using a card.
  ChartCard* card(HomeDashboard& d, const char* key) {
    return d.findChild<ChartCard*>(QString::fromLatin1(key));
  }
};

TEST_F(HomeDashboardScreen, ShowsTheShopsSalesAndFollowsThePeriodAndNewBills) {
  // This bill exists before the dashboard is built, so the first load must already total 10000
  // paise.
  sell(2);
  HomeDashboard dashboard(c, &clock, &page);
  page.show();
  ASSERT_TRUE(env.waitFor([&] { return dashboard.model().ready(); }));
  EXPECT_EQ(dashboard.model().salesTotal(), 10000);
  EXPECT_EQ(dashboard.model().range().kind, BucketKind::day) << "this month to begin with";
  for (const char* key : DashboardModel::kCardKeys) {
    ASSERT_NE(card(dashboard, key), nullptr) << key;
    EXPECT_FALSE(card(dashboard, key)->empty()) << key;
  }
  EXPECT_EQ(card(dashboard, "chart-trade")->title(), QStringLiteral("Sales and purchases"));
  EXPECT_TRUE(dashboard.findChild<QLabel*>("dash-header")->text().endsWith("Sales ₹100"));
  auto* paid = card(dashboard, "chart-paid")->grow()->chart();
  // static_cast checks nothing at run time, so this holds only while the chart in chart-paid is a
  // StackedRows.
  const auto rows = static_cast<StackedRows*>(paid)->geometryNow().rows;
  ASSERT_EQ(rows.size(), 1u);

  // A later bill redraws at once without growing again.
  clock.set(ChartGrow::kRunMs);
  // The manual clock stands still by itself: setting it to kRunMs and ticking each grow brings the
  // charts to full size before the next bill arrives.
  for (auto* grow : dashboard.findChildren<ChartGrow*>()) grow->tick();
  sell(1);
  ASSERT_TRUE(env.waitFor([&] { return dashboard.model().salesTotal() == 15000; }));
  // A value of 1 is full size. Had the new bill started the growth again, the charts would be
  // below 1, as the trend chart is after the period change.
  for (auto* grow : dashboard.findChildren<ChartGrow*>())
    EXPECT_DOUBLE_EQ(grow->chart()->grow(), 1);

  // The period menu asks for the week's lists and grows the cards afresh.
  auto* button = dashboard.findChild<QToolButton*>("dash-period");
  ASSERT_NE(button, nullptr);
  auto* week = button->menu()->findChild<QAction*>("dash-week");
  ASSERT_NE(week, nullptr);
  // trigger() acts like a click on the entry, without opening the menu.
  week->trigger();
  EXPECT_EQ(button->text(), QStringLiteral("This week"));
  EXPECT_TRUE(week->isChecked());
  EXPECT_EQ(dashboard.model().bucketLabels().size(), 7);
  // The clock still stands where it was, so growth that has just started again cannot have reached
  // 1.
  EXPECT_LT(card(dashboard, "chart-trend")->grow()->chart()->grow(), 1);
  ASSERT_TRUE(env.waitFor([&] { return dashboard.model().ready(); }));
  // Both bills also fall within this week, so the total is unchanged from the month's.
  EXPECT_EQ(dashboard.model().salesTotal(), 15000);
}

TEST_F(HomeDashboardScreen, AUserWhoMaySeeNoPurchasesGetsASalesCard) {
  // The session is replaced before the dashboard is built, so its first build already sees a user
  // with billing as the only right.
  env.publish(sessionWith({person("u1", {kShopA}, {"billing"})}, "u1", shop(kShopA)));
  sell(1);
  HomeDashboard dashboard(c, &clock, &page);
  page.show();
  ASSERT_TRUE(env.waitFor([&] { return dashboard.model().ready(); }));
  auto* trade = card(dashboard, "chart-trade");
  EXPECT_EQ(trade->title(), QStringLiteral("Sales"));
  // With no purchases to show, a single series is left and so a single legend entry.
  EXPECT_EQ(trade->legend()->entries().size(), 1u);
}

TEST_F(HomeDashboardScreen, TheSampleBusinessIsDrawnLightAndDark) {
  env.publish(sessionWith({person("u1", {kShopA},
                                  {"billing", "stock", "parties", "items", "purchases", "settings",
                                   "attendance", "expenses", "staff", "reports", "payroll"})},
                          "u1", shop(kShopA)));
  auto db = c.read(databaseProvider);
  // The fixture's item and party are removed so that the pictures show sample goods and parties
  // only. No bill refers to them, since this test never calls sell().
  db->execute("DELETE FROM items");
  db->execute("DELETE FROM parties");
  DemoData::addTo(*c.read(repositoryProvider));
  // Without animation the charts are grabbed at full size. The setting reaches beyond this test,
  // so it is undone at the end.
  setAnimationsEnabled(false);
  QWidget frame;
  frame.setObjectName("shot");
  // The dashboard sits in frame and not in page here, so frame needs its own text scope.
  TextScope english{&frame, "en"};
  frame.resize(1180, 720);
  auto* dashboard = new HomeDashboard(c, nullptr, &frame);
  // A margin of 16 on each side of 1180 x 720 leaves 1148 x 688.
  dashboard->setGeometry(16, 16, 1148, 688);
  frame.show();
  ASSERT_TRUE(env.waitFor([&] { return dashboard->model().ready(); }));
  EXPECT_GT(dashboard->model().salesTotal(), 0);
  // getenv gives null when the variable is unset; the pictures are then still drawn and checked,
  // but not saved.
  const char* folder = std::getenv("MORVANE_SCREENSHOT_DIR");
  for (const bool dark : {false, true}) {
    const AppTheme theme = dark ? AppTheme::dark(AppLook()) : AppTheme::light(AppLook());
    // setStyleSheet replaces a widget's whole sheet, so the background rule is appended to the
    // frame's current one instead of being set alone.
    applyTheme(frame, theme, 1.0);
    // The page colour, which the application window would give.
    frame.setStyleSheet(
        frame.styleSheet() +
        QStringLiteral("QWidget#shot { background: %1; }").arg(theme.pageBackground.name()));
    frame.show();
    env.settle(200);
    const QImage shot = frame.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    if (folder) {
      const QString name = QStringLiteral("%1/home_dashboard_%2.png")
                               .arg(QString::fromLocal8Bit(folder), dark ? "dark" : "light");
      EXPECT_TRUE(shot.save(name)) << name.toStdString();
    }
  }
  // An empty value takes back the override; left in place, it would keep animations off for later
  // tests in the same process.
  setAnimationsEnabled(std::nullopt);
}

}  // namespace
}  // namespace morvane::business_test
