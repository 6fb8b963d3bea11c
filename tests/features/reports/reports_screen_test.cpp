// The reports hub on an open business: a report chosen from the list clears the search
// and is shown and remembered; a page entry opens its page and leaves both alone; the
// list's cards stay through a change from another counter.
#include "features/reports/reports_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "core/ui/forms/enter_presses_buttons.h"
#include "core/ui/l10n/text_scope.h"

namespace morvane::business_test {
namespace {

// Members are built from top to bottom: the router must exist before env, which overrides
// routerProvider with it, and page before the scope that points at it. Each test makes its hub as
// a local, so the hub is gone before page is destroyed.
class ReportsScreenTest : public ::testing::Test {
 protected:
  std::shared_ptr<Router> router = std::make_shared<Router>(
      [] {
        std::vector<Route> routes;
        // Bare widgets are enough as pages, since the tests read only the router's location.
        // "/reports/export" is where choosing "export" must lead.
        for (const char* pattern : {"/", "/reports/export"}) {
          Route r;
          r.pattern = pattern;
          r.build = [](const RouteState&) -> QWidget* { return new QWidget; };
          routes.push_back(r);
        }
        return routes;
      }(),
      [](std::string_view) { return std::optional<std::string>(); });
  BusinessEnv env{sessionWith({person("u1", {kShopA}, {"reports"})}, "u1", shop(kShopA)),
                  {overrideWithValue(routerProvider, router)}};
  QWidget page;
  TextScope scope{&page, "en"};
};

TEST_F(ReportsScreenTest, AChosenReportClearsTheSearchAndIsRemembered) {
  // Written before the hub is built, so that the hub finds it when it looks for a report to
  // restore.
  env.preferences().setString("reports.last", "gst");
  ReportsScreen hub(env.container(), &page);
  page.show();
  ASSERT_TRUE(env.waitFor([&] { return hub.shownInViewer() == "gst"; }));  // restored

  auto* search = hub.findChild<QLineEdit*>("reports-search");
  ASSERT_NE(search, nullptr);
  // Stray blanks, capitals and the order of the words must not matter: daybook is still found,
  // while sales is filtered out.
  search->setText("  REGISTER day ");
  // An empty shownInViewer() means the list has taken the report's place.
  ASSERT_TRUE(env.waitFor([&] { return !hub.shownInViewer(); }));
  auto* card = hub.findChild<QPushButton*>("report-daybook");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(hub.findChild<QPushButton*>("report-sales"), nullptr);
  card->click();
  ASSERT_TRUE(env.waitFor([&] { return hub.shownInViewer() == "daybook"; }));
  EXPECT_TRUE(hub.findChild<QLineEdit*>("reports-search")->text().isEmpty());
  ASSERT_TRUE(
      env.waitFor([&] { return env.preferences().getString("reports.last") == "daybook"; }));

  search->setText("nothing like this");
  ASSERT_TRUE(env.waitFor([&] { return hub.findChild<QWidget*>("reports-no-match") != nullptr; }));

  // Chosen while the list is up with no match, an entry with its own page moves the router and
  // leaves daybook as the chosen report.
  hub.choose("export");
  EXPECT_EQ(router->currentLocation(), "/reports/export");
  EXPECT_EQ(hub.chosen(), "daybook");
  EXPECT_TRUE(env.waitFor([&] {
    return env.preferences().getString("reports.last") == std::optional<std::string>("daybook");
  }));
}

TEST_F(ReportsScreenTest, TheListsCardsStayWithTheFocusThroughAChangeOfTheShop) {
  auto db = env.container().read(databaseProvider);
  db->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
              {std::string(kShopA)});
  // False while the row is still loading or absent, so it can be polled from the start.
  const auto named = [&](const std::string& name) {
    const auto row = env.container().read(businessProvider);
    return row.hasValue() && row.value() && row.value()->name == name;
  };
  ReportsScreen hub(env.container(), &page);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  auto* search = hub.findChild<QLineEdit*>("reports-search");
  ASSERT_NE(search, nullptr);
  search->setText("day");
  // Waiting for the name as well as the card makes sure the first load has arrived, so the rename
  // below is a separate change.
  ASSERT_TRUE(env.waitFor(
      [&] { return named("Shop A") && hub.findChild<QPushButton*>("report-daybook"); }));
  env.settle();
  // A QPointer turns null when its widget is deleted. Had the list been rebuilt, the new card
  // would be compared with null and the check would fail, even if it were allocated at the old
  // address.
  const QPointer<QPushButton> card = hub.findChild<QPushButton*>("report-daybook");
  card->setFocus();

  db->execute("UPDATE business SET name = 'Renamed'");
  ASSERT_TRUE(env.waitFor([&] { return named("Renamed"); }));
  // The new name shows only that the data has arrived; settling gives the widgets their chance to
  // react before the card is compared.
  env.settle();
  ASSERT_EQ(hub.findChild<QPushButton*>("report-daybook"), card.data()) << "the same card";
  EXPECT_TRUE(card->hasFocus());
}

// The finder by keys alone: Enter in the search opens the first report found, and Enter on
// a card that holds the focus opens that card's report.
TEST_F(ReportsScreenTest, EnterOpensTheFirstReportFoundOrTheFocusedCard) {
  // Must live through the whole test: outside a dialog a QPushButton normally answers Space, not
  // Enter.
  EnterPressesButtons presses;  // as the application has it
  ReportsScreen hub(env.container(), &page);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  QApplication::setActiveWindow(&page);
  auto* search = hub.findChild<QLineEdit*>("reports-search");
  ASSERT_NE(search, nullptr);
  search->setFocus();
  QTest::keyClicks(search, "day");
  ASSERT_TRUE(env.waitFor([&] { return !hub.shownInViewer(); }));
  // The cards found, top first.
  const auto found = [&] {
    // The pattern takes "report-" and then lower case letters or underscores, so "report-daybook"
    // passes and a key containing a hyphen does not.
    auto cards = hub.findChildren<QPushButton*>(QRegularExpression("^report-[a-z_]+$"));
    cards.removeIf([](const QPushButton* c) { return !c->isVisible(); });
    // findChildren() follows the object tree, not the layout, so the cards are sorted by their
    // height on the screen.
    std::sort(cards.begin(), cards.end(), [](const QPushButton* a, const QPushButton* b) {
      return a->mapToGlobal(QPoint()).y() < b->mapToGlobal(QPoint()).y();
    });
    return cards;
  };
  ASSERT_TRUE(env.waitFor([&] { return !found().isEmpty(); }));
  env.settle();
  // mid(7) cuts off "report-", turning "report-daybook" into "daybook". The key is taken before
  // Enter is pressed, because the list then gives way to the report.
  const std::string first = found().first()->objectName().mid(7).toStdString();
  QTest::keyClick(search, Qt::Key_Return);
  ASSERT_TRUE(env.waitFor([&] { return hub.shownInViewer() == first; })) << first;

  search = hub.findChild<QLineEdit*>("reports-search");
  search->setText("sale");
  ASSERT_TRUE(env.waitFor([&] { return !hub.shownInViewer(); }));
  ASSERT_TRUE(env.waitFor([&] { return !found().isEmpty(); }));
  env.settle();
  // The last card is used so that, when several are found, an Enter that merely opened the first
  // one would fail here.
  QPushButton* card = found().last();
  const std::string key = card->objectName().mid(7).toStdString();
  card->setFocus();
  QTest::keyClick(card, Qt::Key_Return);
  EXPECT_TRUE(env.waitFor([&] { return hub.shownInViewer() == key; })) << key;
}

TEST_F(ReportsScreenTest, EveryLetterTypedWhileTheListRedrawsLandsInTheSearch) {
  env.preferences().setString("reports.last", "gst");
  ReportsScreen hub(env.container(), &page);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  ASSERT_TRUE(env.waitFor([&] { return hub.shownInViewer() == "gst"; }));
  hub.findChild<QLineEdit*>("reports-search")->setFocus();
  // Each letter goes where a person's would, to the focus, after the page has redrawn for
  // the one before (the first turns the report into the list).
  for (const char letter : std::string("day")) {
    // The focus is asked for anew for each letter. If a redraw took it from the search, the next
    // letter would land elsewhere and the final text would not be "day".
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << letter;
    QTest::keyClick(focus, letter);
    // Lets the redraw for this letter run before the next is typed; without it the letters could
    // all arrive ahead of the change from report to list.
    QApplication::processEvents();
  }
  ASSERT_TRUE(env.waitFor([&] { return hub.findChild<QPushButton*>("report-daybook"); }));
  EXPECT_EQ(hub.findChild<QLineEdit*>("reports-search")->text(), "day");
  EXPECT_TRUE(hub.findChild<QLineEdit*>("reports-search")->hasFocus());
}

}  // namespace
}  // namespace morvane::business_test
