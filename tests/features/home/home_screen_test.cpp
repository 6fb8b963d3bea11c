// The home pages offscreen over a small business: the wide figures or the phone home by
// the window's width, the phone dashboard's tile width, the My day card with its clock
// button, the repeat bills made, the expiring batches, the recent bill cards and the
// quick links, the figures moving to the new business day at midnight, and a sale that
// updates the tiles in place.
#include "app/business/business_test_env.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "app/business/business_row_providers.h"
#include "app/business/repository_provider.h"
#include "app/jobs/repeat_maker.h"
#include "app/live/business_day.h"
#include "app/live/live_family.h"
#include "app/live/setup_providers.h"
#include "core/time/business_date.h"
#include "core/time/date_time.h"
#include "core/ui/errors/friendly_error.h"
#include "core/ui/l10n/text_scope.h"
#include "data/repositories/billing/repository_errors.h"
#include "features/home/home_alerts.h"
#include "features/home/home_screen.h"
#include "l10n/app_localizations.h"
#include "support/qt/widgets_made.h"

namespace morvane::business_test {
namespace {

// A repeat-bill maker that has made the bills given, and runs nothing.
class MadeBills : public RepeatMaker {
 public:
  // The ids are fixed here, and build() only hands them out.
  explicit MadeBills(std::vector<std::string> ids) : ids_(std::move(ids)) {}
  std::vector<std::string> build(Ref&) override { return ids_; }

 private:
  std::vector<std::string> ids_;
};

// open() comes first in each test, because env and db are null until then; show() follows once the
// starting rows are in place.
class Home : public ::testing::Test {
 protected:
  // The extra overrides are taken here because they must be known when the container is built; the
  // rights and canWrite become part of the session.
  void open(std::vector<std::string> rights, bool canWrite = true,
            std::vector<Override> more = {}) {
    env = std::make_unique<BusinessEnv>(
        sessionWith({person("u1", {kShopA}, std::move(rights))}, "u1", shop(kShopA, canWrite)),
        std::move(more));
    ASSERT_TRUE(env->ready());
    db = env->container().read(databaseProvider);
  }

  // Puts the page into the window's layout and hands the same pointer back with its own type. It
  // is called once in a test, as a widget can have only one layout.
  template <class W>
  W* show(W* page, int width) {
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    page->setParent(&window);
    layout->addWidget(page);
    window.resize(width, 800);
    window.show();
    // An ASSERT macro fits only functions that return void, so a window that fails to appear is
    // reported with EXPECT here.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    return page;
  }

  // Searches all descendants by object name and gives null when there is none. Hidden widgets are
  // found too, so a result means that the part exists, not that it can be seen.
  template <class T = QWidget>
  T* find(const char* key) {
    return window.findChild<T*>(QString::fromLatin1(key));
  }

  // A missing label reads as empty text, so a wait can poll it before the label has been made.
  QString text(const char* key) {
    auto* label = find<QLabel>(key);
    return label ? label->text() : QString();
  }

  // Rows are dated with the business day of the container, the same day that the pages call today,
  // whatever the computer's own date is.
  std::string today() { return businessToday(env->container()); }

  // The My day card belongs to a staff member, so u1 needs this link before any clock button can
  // appear.
  void linkStaff() {
    db->execute("INSERT INTO staff (id, name, user_id) VALUES ('s1', 'Asha', 'u1')");
  }

  QWidget window;
  TextScope scope{&window, "en"};
  std::unique_ptr<BusinessEnv> env;
  std::shared_ptr<AppDatabase> db;
};

TEST_F(Home, TheWindowWidthChoosesTheFiguresOrThePhoneHome) {
  open({"billing", "reports"});
  // 899 is the last width that gives the phone home and 900 the first that gives the figures, so
  // the resize crosses the limit by a single pixel.
  show(new HomeScreen(env->container(), &window), 899);
  EXPECT_NE(find("home-view"), nullptr);
  EXPECT_EQ(find("tile-sales"), nullptr);
  window.resize(900, 800);
  ASSERT_TRUE(env->waitFor([&] { return find("tile-sales") != nullptr; }));
  EXPECT_EQ(find("home-view"), nullptr);
}

TEST_F(Home, WhatYoullGetAndWhatYoullGiveEachHaveTheirOwnTile) {
  open({"billing", "reports"});
  show(new HomeFigures(env->container(), false, &window), 1280);
  // This tile shows that the figures have loaded; the two tiles under test are then looked up
  // without a further wait.
  ASSERT_TRUE(env->waitFor([&] { return find("tile-cash-bank") != nullptr; }));
  for (const auto& [key, label] :
       {std::pair{"tile-to-get", "You'll get"}, std::pair{"tile-to-give", "You'll give"}}) {
    // The trace names the tile in any failure below, since both pass through the same lines.
    SCOPED_TRACE(key);
    QWidget* tile = find(key);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->isVisibleTo(&window));
    QStringList texts;
    // A tile has several labels, so all their texts are gathered and one of them must equal the
    // expected label exactly.
    for (auto* shown : tile->findChildren<QLabel*>()) texts << shown->text();
    EXPECT_TRUE(texts.contains(label)) << texts.join(" | ").toStdString();
  }
}

TEST_F(Home, ThePhoneDashboardFitsTwoTilesToARow) {
  open({"billing", "reports"});
  show(new PhoneDashboard(env->container(), &window), 1000);
  ASSERT_TRUE(env->waitFor([&] { return find("tile-cash-bank") != nullptr; }));
  // Both tiles get (1000 - 44) / 2 = 478, the same rule that gives 188 at a width of 420.
  EXPECT_EQ(find("tile-cash-bank")->width(), (1000 - 44) / 2);
  EXPECT_EQ(find("tile-sales")->width(), (1000 - 44) / 2);
}

TEST_F(Home, MyDayOffersTheNextClockButton) {
  open({"billing"});
  linkStaff();
  show(new HomeAlerts(env->container(), &window), 900);
  ASSERT_TRUE(env->waitFor([&] { return find("im-in") != nullptr; }))
      << "no attendance row yet: I'm in";
  // A time in without a time out makes leaving the next step, so im-out takes the place of im-in.
  db->execute(
      "INSERT INTO attendance (id, staff_id, date, status, in_time) VALUES ('a1', 's1', ?, "
      "'present', '09:30')",
      {today()});
  ASSERT_TRUE(env->waitFor([&] { return find("im-out") != nullptr; }));
  EXPECT_EQ(text("my-day-title"), "Present");
  EXPECT_EQ(text("my-day-subtitle"), "In 09:30");
  // No WHERE is needed, as the table has just this row. With both times set, neither button is
  // left.
  db->execute("UPDATE attendance SET out_time = '18:00'");
  ASSERT_TRUE(env->waitFor([&] { return text("my-day-subtitle").contains("Out 18:00"); }));
  EXPECT_EQ(find("im-out"), nullptr);
  EXPECT_EQ(find("im-in"), nullptr);
}

TEST_F(Home, APartTakenOutOfThePageIgnoresChangesUntilItGoes) {
  open({"billing"});
  linkStaff();
  auto* alerts = show(new HomeAlerts(env->container(), &window), 900);
  ASSERT_TRUE(env->waitFor([&] { return find("im-in") != nullptr; }));
  // A rebuilt page takes its old parts out of the window and deletes them a moment later.
  alerts->setParent(nullptr);
  // The card is still alive and the row it shows changes, so the news reaches a widget that no
  // longer has a window around it.
  db->execute(
      "INSERT INTO attendance (id, staff_id, date, status, in_time) VALUES ('a1', 's1', ?, "
      "'present', '09:30')",
      {today()});
  // Without the guard the change asks for texts outside any text scope, and that throws
  // out of the event loop.
  EXPECT_NO_THROW(env->settle(300));
  // Once its parent was taken away the window no longer owns the widget, so the test deletes it.
  delete alerts;
}

TEST_F(Home, HiddenAlertsStayStillOnALiveChangeAndCatchUpOnceShown) {
  open({"billing"});
  linkStaff();
  auto* alerts = show(new HomeAlerts(env->container(), &window), 900);
  ASSERT_TRUE(env->waitFor([&] { return find("im-in") != nullptr; }));
  env->settle();
  const QString before = text("my-day-title");
  // As under a page pushed over home.
  alerts->hide();
  // Counting starts after the alerts are hidden and before the row changes, so it covers just the
  // time in which they must stay still.
  WidgetsMade made(alerts);
  db->execute(
      "INSERT INTO attendance (id, staff_id, date, status, in_time) VALUES ('a1', 's1', ?, "
      "'present', '09:30')",
      {today()});
  // The widgets are expected not to move, so the wait is on the provider itself: first a loaded
  // value, then a staff row, then its attendance. Only after that does an unchanged title mean
  // anything.
  ASSERT_TRUE(env->waitFor([&] {
    const auto staff = env->container().read(myStaffProvider);
    const auto* row = staff.valueOrNull();
    return row && *row && (*row)->attendance;
  }));
  env->settle(300);
  EXPECT_EQ(text("my-day-title"), before);
  EXPECT_NE(find("im-in"), nullptr);
  EXPECT_EQ(made.count, 0);

  // The checks follow show() with no wait between, so the alerts must catch up while being shown
  // and not at some later turn of the event loop.
  alerts->show();
  EXPECT_EQ(text("my-day-title"), "Present");
  EXPECT_EQ(text("my-day-subtitle"), "In 09:30");
  EXPECT_NE(find("im-out"), nullptr);
}

TEST_F(Home, AFailedClockInShowsItsReason) {
  open({"billing"});
  linkStaff();
  auto* alerts = show(new HomeAlerts(env->container(), &window), 900);
  // The real clock call is swapped for one that fails as it does in a closed period, before the
  // button can be pressed.
  alerts->setClockCall([](bool, const std::string&) { throw PeriodClosed("2025-03-31"); });
  ASSERT_TRUE(env->waitFor([&] { return find("im-in") != nullptr; }));
  QTest::mouseClick(find<QPushButton>("im-in"), Qt::LeftButton);
  // Checked before the event loop runs again: the failure has not come back yet, and a second
  // press is shut out in the meantime.
  EXPECT_FALSE(find<QPushButton>("im-in")->isEnabled()) << "disabled while its call runs";
  // The expected words come from the same function and the same error, so a change of wording does
  // not break the test.
  const QString expected = friendlyError(lookupAppLocalizations("en"),
                                         std::make_exception_ptr(PeriodClosed("2025-03-31")));
  ASSERT_TRUE(env->waitFor([&] { return text("message-bar-text") == expected; }));
  // The button must come back after a failure, or the person could not try again.
  EXPECT_TRUE(find<QPushButton>("im-in")->isEnabled());
}

TEST_F(Home, AReadOnlyComputerShowsTheNoticeAndNoMyDay) {
  open({"billing"}, false);
  // The staff link is made here as well, so a missing card is due to the read-only computer and
  // not to a missing staff member.
  linkStaff();
  show(new HomeAlerts(env->container(), &window), 900);
  ASSERT_TRUE(env->waitFor([&] { return find("read-only-notice") != nullptr; }));
  env->settle();
  EXPECT_EQ(find("my-day"), nullptr);
}

TEST_F(Home, SevenRepeatBillsListFiveNewestFirstUntilDone) {
  // The override must be given to open(), but the bills can be made only afterwards. Both sides
  // therefore share this list, which is filled before the alerts are shown.
  auto holder = std::make_shared<std::vector<std::string>>();
  open({"billing"}, true,
       {overrideWith(repeatMakerProvider,
                     NotifierProvider<RepeatMaker>("repeatMakerProvider", [holder] {
                       // The ids are copied at the moment the provider is built, so bills added to
                       // the list after that would not be seen.
                       return std::make_unique<MadeBills>(*holder);
                     }))});
  db->execute("INSERT INTO parties (id, name) VALUES ('c1', 'Ravi')");
  BillOptions options;
  options.partyId = "c1";
  for (int i = 0; i < 7; ++i)
    holder->push_back(env->container().read(repositoryProvider)->createBill({soap()}, options));
  show(new HomeAlerts(env->container(), &window), 900);
  ASSERT_TRUE(env->waitFor([&] {
    return window.findChildren<QWidget*>(QRegularExpression("^repeat-bill-")).size() == 5;
  }));
  EXPECT_EQ(text("repeat-bills-made-title"), "7 repeat bills made");
  const auto rows = window.findChildren<QWidget*>(QRegularExpression("^repeat-bill-"));
  // The rows placed where the card's layout puts them.
  QApplication::processEvents();
  std::vector<int> tops;
  // Of the indexes 0 to 6, the five newest are 6 down to 2. The first two and the last of these
  // are compared, and index 1 below is the first one cut off.
  for (const std::string& id : {(*holder)[6], (*holder)[5], (*holder)[2]}) {
    QWidget* row = find(("repeat-bill-" + id).c_str());
    ASSERT_NE(row, nullptr) << id;
    // Each position is mapped to the window, so the rows are compared in the same coordinates
    // whatever they are nested in.
    tops.push_back(row->mapTo(&window, QPoint()).y());
  }
  EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end())) << "newest first";
  EXPECT_EQ(find(("repeat-bill-" + (*holder)[1]).c_str()), nullptr);
  QTest::mouseClick(find<QToolButton>("repeat-bills-done"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(find("repeat-bills-made"), nullptr);
}

TEST_F(Home, AWindowOfNoDaysListsOnlyBatchesExpiringByToday) {
  open({"stock"});
  // With 0 warning days the window ends today: a batch expiring today is inside it, and one
  // expiring in 2099 is not.
  db->execute("UPDATE business SET batch_warning_days = 0");
  db->execute("INSERT INTO items (id, name, track_stock) VALUES ('i1', 'Syrup', 1)");
  db->execute(
      "INSERT INTO batches (id, item_id, number, expiry_on) VALUES ('b1', 'i1', 'OLD', ?), "
      "('b2', 'i1', 'NEW', ?)",
      {today(), std::string("2099-01-01")});
  // Both batches get the same stock, 1000 thousandths or one piece, so only the expiry date tells
  // them apart.
  db->execute(
      "INSERT INTO stock_movements (id, item_id, batch_id, qty_delta_milli, occurred_on, kind) "
      "VALUES "
      "('m1', 'i1', 'b1', 1000, ?, 'opening'), ('m2', 'i1', 'b2', 1000, ?, 'opening')",
      {today(), today()});
  show(new HomeAlerts(env->container(), &window), 900);
  ASSERT_TRUE(env->waitFor([&] { return find("expiring-batches") != nullptr; }));
  EXPECT_EQ(text("expiring-batches-title"), "1 batch expires soon");
  EXPECT_EQ(text("expiring-batches-subtitle"), "OLD Syrup");
}

TEST_F(Home, TheAlertCardsAreSetInPlaceWhenWhatTheyShowChanges) {
  open({"billing", "stock"});
  linkStaff();
  db->execute("INSERT INTO items (id, name, track_stock) VALUES ('i1', 'Syrup', 1)");
  db->execute("INSERT INTO batches (id, item_id, number, expiry_on) VALUES ('b1', 'i1', 'OLD', ?)",
              {today()});
  db->execute(
      "INSERT INTO stock_movements (id, item_id, batch_id, qty_delta_milli, occurred_on, kind) "
      "VALUES ('m1', 'i1', 'b1', 1000, ?, 'opening')",
      {today()});
  show(new HomeAlerts(env->container(), &window), 900);
  ASSERT_TRUE(env->waitFor([&] {
    return find("im-in") != nullptr && text("expiring-batches-subtitle") == "OLD Syrup";
  }));
  // A QPointer turns null when its widget is deleted. The comparisons below therefore fail for a
  // card that was made again, even if the new one landed at the old address.
  const QPointer<QWidget> myDay = find("my-day");
  const QPointer<QLabel> title = find<QLabel>("my-day-title");
  const QPointer<QWidget> expiring = find("expiring-batches");
  const QPointer<QLabel> names = find<QLabel>("expiring-batches-subtitle");
  const QString before = title->text();

  // Two unrelated changes, one for each card, arrive together; the wait below ends only when both
  // cards show their new text.
  db->execute(
      "INSERT INTO attendance (id, staff_id, date, status, in_time) VALUES ('a1', 's1', ?, "
      "'present', '09:30')",
      {today()});
  db->execute("UPDATE batches SET number = 'NEW' WHERE id = 'b1'");
  ASSERT_TRUE(env->waitFor([&] {
    return text("my-day-title") == "Present" && text("expiring-batches-subtitle") == "NEW Syrup";
  }));
  EXPECT_NE(before, "Present");
  EXPECT_EQ(find("my-day"), myDay.data());
  EXPECT_EQ(find<QLabel>("my-day-title"), title.data());
  EXPECT_EQ(find("expiring-batches"), expiring.data());
  EXPECT_EQ(find<QLabel>("expiring-batches-subtitle"), names.data());
  // The card stays, but its button follows the new state, so keeping widgets must not keep an
  // outdated action.
  EXPECT_NE(find("im-out"), nullptr) << "the next clock button";
  EXPECT_EQ(find("im-in"), nullptr);
}

TEST_F(Home, NoStockOrReportsNoExpiringCard) {
  open({"billing", "items"});
  show(new HomeAlerts(env->container(), &window), 900);
  // There is no event to wait for when nothing should appear, so the test gives the card a fixed
  // time to turn up.
  env->settle(300);
  EXPECT_EQ(find("expiring-batches"), nullptr);
}

TEST_F(Home, ThePhoneHomeListsTheNewestFiftyBills) {
  open({"billing"});
  BillOptions options;
  // Sixty bills are ten more than the page lists, so exactly fifty cards show that the list is
  // cut.
  for (int i = 0; i < 60; ++i)
    env->container().read(repositoryProvider)->createBill({soap()}, options);
  show(new HomeScreen(env->container(), &window), 600);
  ASSERT_TRUE(env->waitFor([&] {
    return window.findChildren<QWidget*>(QRegularExpression("^bill-card-")).size() == 50;
  }));
}

TEST_F(Home, ASaleLandingLeavesThePhoneHomesQuickLinksAndTheirFocus) {
  open({"billing"});
  show(new HomeScreen(env->container(), &window), 600);
  ASSERT_TRUE(env->waitFor([&] { return find("no-bills-yet") != nullptr; }));
  // Focus needs an active window; without this the link could not take it, and the assertion below
  // would stop the test.
  QApplication::setActiveWindow(&window);
  auto* links = find("quick-links");
  auto* link = links->findChildren<QToolButton*>(QRegularExpression("^quick-")).front();
  link->setFocus();
  ASSERT_TRUE(link->hasFocus());

  // A sale from another counter lands, as sync would bring it.
  const std::string id = env->container().read(repositoryProvider)->createBill({soap()});
  ASSERT_TRUE(env->waitFor([&] { return find(("bill-card-" + id).c_str()) != nullptr; }));
  // The same pointer means that the links were not rebuilt, which is what would have cost the
  // focused one its focus.
  EXPECT_EQ(find("quick-links"), links);
  EXPECT_TRUE(link->hasFocus());
}

TEST_F(Home, ACancelledBillHasNoShareAndNoColouredDue) {
  open({"billing"});
  BillOptions options;
  const std::string id = env->container().read(repositoryProvider)->createBill({soap()}, options);
  // The bill is cancelled before the page is shown, so the card is built for a cancelled bill from
  // the start.
  env->container().read(repositoryProvider)->cancelBill(id, "typo");
  show(new HomeScreen(env->container(), &window), 600);
  ASSERT_TRUE(env->waitFor([&] { return find(("bill-card-" + id).c_str()) != nullptr; }));
  QWidget* card = find(("bill-card-" + id).c_str());
  EXPECT_EQ(card->findChild<QLabel*>("bill-chip")->text(), "Cancelled");
  EXPECT_EQ(card->findChild<QWidget*>("bill-share"), nullptr);
  EXPECT_EQ(card->findChild<QLabel*>("bill-due")->property("money").toString(), "");
}

TEST_F(Home, AReadOnlyComputerWithoutReportsOrSettingsLinksOnlyToTheMenu) {
  open({"billing"}, false);
  show(new HomeScreen(env->container(), &window), 600);
  ASSERT_NE(find("quick-links"), nullptr);
  // The pattern takes in every quick link by the start of its name, so an extra one would be
  // counted too.
  const auto links = find("quick-links")->findChildren<QToolButton*>(QRegularExpression("^quick-"));
  ASSERT_EQ(links.size(), 1);
  EXPECT_EQ(links[0]->objectName(), "quick-show-all");
}

TEST_F(Home, FiguresMoveToTheNewDayAtMidnight) {
  open({"billing", "reports"});
  linkStaff();
  // The start is 03:43 Indian time; the next 00:00 there is 18:30 UTC of this day.
  const std::int64_t start = env->scheduler().now();
  // 19,800,000 ms are the 5 h 30 min of Indian time and 86,400,000 ms a day. The start is moved to
  // Indian time, cut down to its day, moved on by one day and brought back to UTC. A start of 0
  // gives 66,600,000, which is 18:30 UTC; from 03:43 the next midnight is 20 h 17 min away.
  const std::int64_t midnight =
      (start + 19'800'000) / 86'400'000 * 86'400'000 + 86'400'000 - 19'800'000;
  const std::string tomorrow = BusinessDate::of(DateTime::fromUnixMillis(midnight));
  BillOptions options;
  options.date = tomorrow;
  // Tomorrow's bill and attendance are stored before the page opens, so at midnight no row changes
  // and only the new day can move the figures.
  env->container().read(repositoryProvider)->createBill({soap()}, options);
  db->execute(
      "INSERT INTO attendance (id, staff_id, date, status, in_time) VALUES ('a1', 's1', ?, "
      "'present', '09:30')",
      {tomorrow});
  show(new HomeFigures(env->container(), false, &window), 1280);
  ASSERT_TRUE(env->waitFor([&] { return find("im-in") != nullptr; }));
  ASSERT_TRUE(env->waitFor([&] { return text("tile-sales-amount") == "\u20b90"; }))
      << "tomorrow's bill is not today's sale";

  // The test scheduler is moved exactly to midnight, so the day must change at 00:00 itself and
  // not a moment later.
  env->scheduler().advance(std::chrono::milliseconds(midnight - start));
  EXPECT_EQ(env->container().read(businessDayProvider), tomorrow);
  ASSERT_TRUE(env->waitFor([&] { return find("im-out") != nullptr; }));
  ASSERT_TRUE(env->waitFor([&] { return text("tile-sales-amount") == "\u20b950"; }));
}

// A sale from another counter changes the figures: every tile stays the same widget with
// its new figure, and the page keeps its scroll and the focus.
TEST_F(Home, ASaleUpdatesTheTilesInPlace) {
  open({"billing", "reports", "stock", "items"});
  auto* figures = show(new HomeFigures(env->container(), false, &window), 1280);
  // The lower window makes the page taller than its view, which gives it a scroll position to
  // keep.
  window.resize(1280, 500);
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(env->waitFor([&] { return find("tile-cash-bank") != nullptr; }));
  env->settle(300);
  std::vector<QPointer<QWidget>> tiles;
  // Only direct children are tiles; a full search would also collect the labels inside them.
  // Hidden ones are left out.
  for (QWidget* tile : find("home-tiles")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (tile->isVisible()) tiles.emplace_back(tile);
  ASSERT_GE(tiles.size(), 3u);
  QScrollBar* bar = figures->findChild<QScrollArea*>()->verticalScrollBar();
  // A scroll bar clamps its value to its range, so a maximum above 100 makes sure that 60 is
  // really taken.
  ASSERT_TRUE(env->waitFor([&] { return bar->maximum() > 100; }));
  bar->setValue(60);
  auto* period = find<QToolButton>("tile-sales-period");
  period->setFocusPolicy(Qt::StrongFocus);
  period->setFocus();
  BillOptions options;
  // The 5000 paise cover the whole ₹50, so the sale is paid at once and leaves nothing due.
  options.receivedNowPaise = 5000;
  env->container().read(repositoryProvider)->createBill({soap()}, options);
  ASSERT_TRUE(env->waitFor([&] { return text("tile-sales-amount") == "\u20b950"; }));
  env->settle(300);
  // Each pointer is still set only if its tile was never deleted, so a rebuilt row of tiles fails
  // here even when it looks the same.
  for (const auto& tile : tiles) EXPECT_TRUE(tile) << "a tile was made again";
  EXPECT_EQ(bar->value(), 60);
  EXPECT_TRUE(period->hasFocus());
}

}  // namespace
}  // namespace morvane::business_test
