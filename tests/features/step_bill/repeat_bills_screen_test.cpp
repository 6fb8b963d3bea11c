// The repeat-bills list: its tiles with their total, and what a user who may not change
// templates is offered.
#include "features/step_bill/repeat_bills_screen.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <QComboBox>

#include "core/ui/l10n/text_scope.h"
#include "features/step_bill/schedule_dialog.h"
#include "features/step_bill/step_bill_fixture.h"

namespace morvane::business_test {
namespace {

class RepeatBillsScreenTest : public StepBillTest {
 protected:
  QWidget page;
  TextScope scope{&page, "en"};
  std::string id;

  void SetUp() override {
    StepBillTest::SetUp();
    id = c.read(repositoryProvider)
             ->saveRepeatBill(std::nullopt, {soap()}, std::nullopt, "c1",
                              RepeatSchedule::from({"monthly", std::nullopt, 5, "2025-01-05"}));
  }
};

TEST_F(RepeatBillsScreenTest, ATileShowsItsPartyScheduleAndTotal) {
  RepeatBillsScreen screen(c, &page);
  ASSERT_TRUE(env.waitFor([&] { return page.findChild<QWidget*>("repeat-0") != nullptr; }));
  auto* subtitle = page.findChild<QLabel*>("repeat-subtitle-0");
  ASSERT_TRUE(subtitle);
  EXPECT_TRUE(subtitle->text().startsWith("Every month, day 5 · next bill "))
      << subtitle->text().toStdString();
  EXPECT_TRUE(subtitle->text().endsWith("no bills yet · Made on this counter"));
  ASSERT_TRUE(env.waitFor([&] {
    auto* total = page.findChild<QLabel*>("repeat-total-0");
    return total && total->text() == "₹50.00";
  }));
  EXPECT_TRUE(page.findChild<QToolButton*>(QString::fromStdString("repeat-menu-" + id)));
  EXPECT_FALSE(page.findChild<QPushButton*>("new-repeat-bill")->isHidden());
}

TEST_F(RepeatBillsScreenTest, WithoutTheBillingEditRightTheListIsReadOnly) {
  env.publish(sessionWith({person("u1", {kShopA}, {"stock", "items"})}, "u1", shop(kShopA)));
  RepeatBillsScreen screen(c, &page);
  ASSERT_TRUE(env.waitFor([&] { return page.findChild<QWidget*>("repeat-0") != nullptr; }));
  EXPECT_FALSE(page.findChild<QToolButton*>(QString::fromStdString("repeat-menu-" + id)));
  EXPECT_TRUE(page.findChild<QPushButton*>("new-repeat-bill")->isHidden());
}

TEST_F(RepeatBillsScreenTest, TheScheduleDialogOffersDays1To28AndTheLastDay) {
  std::optional<RepeatSchedule> chosen;
  auto* dialog =
      chooseSchedule(&page, c, RepeatSchedule::from({"monthly", std::nullopt, 0, "2025-01-31"}),
                     [&](std::optional<RepeatSchedule> s) { chosen = s; });
  auto* days = dialog->findChild<QComboBox*>("repeat-month-day");
  ASSERT_TRUE(days);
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
  EXPECT_TRUE(monthDay->isVisible());
  EXPECT_FALSE(weekday->isVisible());
  dialog->findChild<QPushButton*>("repeat-weekly")->click();
  EXPECT_TRUE(weekday->isVisible());
  EXPECT_TRUE(dialog->findChild<QComboBox*>("repeat-weekday")->isVisible());
  EXPECT_FALSE(monthDay->isVisible());
  EXPECT_FALSE(dialog->findChild<QComboBox*>("repeat-month-day")->isVisible());
  dialog->reject();
}

}  // namespace
}  // namespace morvane::business_test
