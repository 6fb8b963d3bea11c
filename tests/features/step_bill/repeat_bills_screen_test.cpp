// The repeat-bills list: its tiles with their total, what a user who may not change
// templates is offered, and a long list that a sale leaves where it was, its menu open.
#include "features/step_bill/repeat_bills_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include "core/ui/l10n/text_scope.h"
#include "features/step_bill/schedule_dialog.h"
#include "features/step_bill/step_bill_fixture.h"
#include "support/qt/face_list_taps.h"
#include "support/qt/widgets_made.h"

namespace morvane::business_test {
namespace {

// Drives the repeat-bills screen and the schedule dialog against a database that holds a single
// template. SetUp saves that template, monthly on day 5 for party c1, and keeps its id. A test
// then builds the screen under page, or opens the dialog on it, and looks its widgets up by object
// name. Tiles and their totals arrive some time after the screen is built, so the tests poll
// through env.waitFor before they compare anything.
class RepeatBillsScreenTest : public StepBillTest {
 protected:
  QWidget page;
  TextScope scope{&page, "en"};
  std::string id;

  // The base SetUp goes first, since it inserts the shop and the party c1 that the template names.
  void SetUp() override {
    StepBillTest::SetUp();
    id = c.read(repositoryProvider)
             ->saveRepeatBill(std::nullopt, {soap()}, std::nullopt, "c1",
                              RepeatSchedule::from({"monthly", std::nullopt, 5, "2025-01-05"}));
  }
  // Searches page anew on each call and gives null until the screen has made its list, which is
  // why the waits test the pointer before they ask for rows.
  FaceList* tiles() { return page.findChild<FaceList*>("repeat-tiles"); }
  bool hasMenuButton() {
    const auto& buttons = faceOf(tiles(), id).buttons;
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const RowButton& b) { return b.key == "repeat-menu" && b.text == "⋮"; });
  }
};

TEST_F(RepeatBillsScreenTest, ATileShowsItsPartyScheduleAndTotal) {
  // The screen is a local with page as its parent. It is destroyed when the test ends, before
  // page, so Qt takes it off page's children and it is not deleted twice.
  RepeatBillsScreen screen(c, &page);
  ASSERT_TRUE(env.waitFor([&] { return tiles() && tiles()->faces()->rowCount() == 1; }));
  const RowFace& tile = faceOf(tiles(), id);
  EXPECT_EQ(tile.title, "Asha");
  ASSERT_EQ(tile.lines.size(), 1u);
  // Only the beginning and the end of the line are compared, which leaves the date between them
  // open.
  EXPECT_TRUE(tile.lines[0].startsWith("Every month, day 5 · next bill "))
      << tile.lines[0].toStdString();
  EXPECT_TRUE(tile.lines[0].endsWith("no bills yet · Made on this counter"));
  // The total has its own wait because a tile can be listed before its figure is known. The face
  // is fetched again on each poll.
  ASSERT_TRUE(env.waitFor([&] { return faceOf(tiles(), id).figure == "₹50.00"; }));
  EXPECT_TRUE(hasMenuButton());
  EXPECT_TRUE(faceOf(tiles(), id).opens);
  // Asks isHidden, not isVisible: page is never shown in this test, so isVisible would be false
  // for a button that is offered too.
  EXPECT_FALSE(page.findChild<QPushButton*>("new-repeat-bill")->isHidden());
}

TEST_F(RepeatBillsScreenTest, WithoutTheBillingEditRightTheListIsReadOnly) {
  // Published before the screen is built, so its first tiles are already made for a user with the
  // rights "stock" and "items".
  env.publish(sessionWith({person("u1", {kShopA}, {"stock", "items"})}, "u1", shop(kShopA)));
  RepeatBillsScreen screen(c, &page);
  ASSERT_TRUE(env.waitFor([&] { return tiles() && tiles()->faces()->rowCount() == 1; }));
  EXPECT_FALSE(hasMenuButton());
  EXPECT_FALSE(faceOf(tiles(), id).opens);
  EXPECT_TRUE(page.findChild<QPushButton*>("new-repeat-bill")->isHidden());
}

TEST_F(RepeatBillsScreenTest, ASaleLeavesALongListItsScrollCurrentTileAndOpenMenu) {
  // The recursion counts i from 1 to 500 and joins each number to the one row found by id, giving
  // copies r1 to r500. With the original that makes the 501 rows awaited below.
  c.read(databaseProvider)
      ->execute(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
          "INSERT INTO repeat_bills (id, party_id, lines, notes, frequency, weekday, month_day, "
          "start_on, end_on, active, maker_device_id, deleted_at, hlc, field_hlcs) "
          "SELECT 'r' || n.i, party_id, lines, notes, frequency, weekday, month_day, start_on, "
          "end_on, active, maker_device_id, deleted_at, hlc, field_hlcs "
          "FROM repeat_bills, n WHERE id = ?",
          {id});
  QApplication::setActiveWindow(&page);
  page.resize(900, 700);
  page.show();
  RepeatBillsScreen screen(c, &page);
  screen.resize(900, 700);
  screen.show();
  ASSERT_TRUE(env.waitFor([&] { return tiles() && tiles()->faces()->rowCount() == 501; }));
  ASSERT_TRUE(env.waitFor([&] { return faceOf(tiles(), "r300").figure == "₹50.00"; }));
  // With 501 tiles and fewer than 100 widgets, a tile cannot be a widget of its own.
  EXPECT_LT(page.findChildren<QWidget*>().size(), 100);

  FaceList* list = tiles();
  QScrollBar* bar = screen.findChild<QScrollArea*>()->verticalScrollBar();
  // A scroll bar cuts a value down to its maximum, so setting 8000 has to wait until the layout
  // has given the bar a long enough range.
  ASSERT_TRUE(env.waitFor([&] { return bar->maximum() > 10000; }));
  list->setCurrentIndex(list->faces()->indexOf("r300"));
  // Set after the current tile, so the position starts at 8000 whatever choosing the tile did to
  // the bar.
  bar->setValue(8000);
  tapButton(list, "r300", "repeat-menu");
  // A QPointer turns null when its menu is deleted, so the check after the sale can tell a closed
  // menu from a destroyed one without touching freed memory.
  QPointer<QMenu> menu = page.findChild<QMenu*>("repeat-menu-list-r300");
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->findChild<QAction*>("repeat-edit"));
  // A model reset makes a view forget its current index, so updates have to reach the rows without
  // one.
  QSignalSpy resets(list->faces(), &QAbstractItemModel::modelReset);
  {
    WidgetsMade made;
    // A sale lands through another connection, as a synced one would.
    BillOptions options;
    options.partyId = "c1";
    c.read(repositoryProvider)->createBill({soap()}, options);
    // The expected outcome is that nothing changes, so there is no condition to poll for; a fixed
    // time is given for the updates to arrive.
    env.settle(300);
    EXPECT_LT(made.count, 20);
  }
  // The same pointer as before the sale: the list was kept, not replaced by a new one with the
  // same name.
  EXPECT_EQ(tiles(), list);
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(bar->value(), 8000);
  EXPECT_EQ(list->currentKey(), "r300");
  EXPECT_TRUE(menu && menu->isVisible());
  if (menu) menu->close();
}

TEST_F(RepeatBillsScreenTest, TheScheduleDialogOffersDays1To28AndTheLastDay) {
  std::optional<RepeatSchedule> chosen;
  auto* dialog =
      chooseSchedule(&page, c, RepeatSchedule::from({"monthly", std::nullopt, 0, "2025-01-31"}),
                     [&](std::optional<RepeatSchedule> s) { chosen = s; });
  auto* days = dialog->findChild<QComboBox*>("repeat-month-day");
  ASSERT_TRUE(days);
  // Indexes 0 to 27 are the days 1 to 28, and index 28 is the last day, which a schedule stores as
  // month day 0. The schedule given here has 0, so the box opens at 28 and saving gives 0 back.
  ASSERT_EQ(days->count(), 29);
  EXPECT_EQ(days->itemText(27), "28");
  EXPECT_EQ(days->itemText(28), "Last day");
  EXPECT_EQ(days->currentIndex(), 28);
  EXPECT_EQ(dialog->findChild<QComboBox*>("repeat-weekday")->count(), 7);
  dialog->findChild<QPushButton*>("save-repeat")->click();
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, RepeatSchedule::from({"monthly", std::nullopt, 0, "2025-01-31"}));
}

TEST_F(RepeatBillsScreenTest, TheDayShownIsLabelledAndFollowsTheFrequency) {
  page.show();
  auto* dialog = chooseSchedule(
      &page, c, RepeatSchedule::from({"monthly", std::nullopt, 5, "2025-01-05"}), {});
  auto* weekday = dialog->findChild<QLabel*>("repeat-weekday-label");
  auto* monthDay = dialog->findChild<QLabel*>("repeat-month-day-label");
  ASSERT_TRUE(weekday && monthDay);
  EXPECT_EQ(weekday->text(), "Day of the week");
  EXPECT_EQ(weekday->buddy(), dialog->findChild<QComboBox*>("repeat-weekday"));
  EXPECT_EQ(monthDay->text(), "Day of the month");
  EXPECT_EQ(monthDay->buddy(), dialog->findChild<QComboBox*>("repeat-month-day"));
  // isVisible also looks at the ancestors up to the window, so this holds only while the dialog
  // itself is on screen.
  EXPECT_TRUE(monthDay->isVisible());
  EXPECT_FALSE(weekday->isVisible());
  // Changing the frequency has to swap the label together with its box; otherwise a label would
  // stand beside nothing.
  dialog->findChild<QPushButton*>("repeat-weekly")->click();
  EXPECT_TRUE(weekday->isVisible());
  EXPECT_TRUE(dialog->findChild<QComboBox*>("repeat-weekday")->isVisible());
  EXPECT_FALSE(monthDay->isVisible());
  EXPECT_FALSE(dialog->findChild<QComboBox*>("repeat-month-day")->isVisible());
  dialog->reject();
}

}  // namespace
}  // namespace morvane::business_test
