// The shared date pickers: bounds, the initial day, and what they close with.
#include "core/ui/forms/date_picker.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QPushButton>

#include "core/ui/l10n/text_scope.h"

namespace morvane {
namespace {

// Opens a picker with a callback, works its calendars and buttons, and checks what the callback
// received. Results are held in a double optional: the outer one stays empty until the callback
// runs, the inner one is empty when the picker closed without a choice. That tells a missing call
// from a cancelled one. The callback has run by the time click() or reject() returns, so nothing
// waits for events.
class DatePickers : public ::testing::Test {
 protected:
  QWidget page;
  // Built on page's address, so it is declared after page and destroyed before it.
  TextScope scope{&page, "en"};
  const QDate first{2020, 1, 1};
  const QDate last{2026, 12, 31};
};

TEST_F(DatePickers, ADayPickerStartsInsideItsBoundsAndClosesWithTheChosenDay) {
  struct Case {
    QDate initial, shown;
  };
  const Case cases[] = {
      {{2024, 5, 6}, {2024, 5, 6}}, {{2019, 3, 1}, {2020, 1, 1}}, {{2030, 1, 1}, {2026, 12, 31}}};
  for (const auto& k : cases) {
    std::optional<std::optional<QDate>> result;
    auto* picker = showDatePicker(&page, first, last, k.initial,
                                  [&](std::optional<QDate> day) { result = day; });
    EXPECT_EQ(picker->calendar()->selectedDate(), k.shown);
    EXPECT_EQ(picker->calendar()->minimumDate(), first);
    EXPECT_EQ(picker->calendar()->maximumDate(), last);
    picker->calendar()->setSelectedDate(QDate(2025, 2, 3));
    picker->findChild<QPushButton*>("date-picker-ok")->click();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, std::optional<QDate>(QDate(2025, 2, 3)));
  }
}

TEST_F(DatePickers, CancellingOrDismissingEitherPickerGivesNothing) {
  std::optional<std::optional<QDate>> day;
  showDatePicker(&page, first, last, {}, [&](std::optional<QDate> d) { day = d; })
      ->findChild<QPushButton*>("date-picker-cancel")
      ->click();
  ASSERT_TRUE(day.has_value());
  EXPECT_FALSE(day->has_value());
  std::optional<std::optional<DayRange>> range;
  // QDialog runs reject() on Escape as well, so this stands for dismissal without a button.
  showDateRangePicker(&page, first, last, {}, [&](std::optional<DayRange> r) {
    range = r;
  })->reject();
  ASSERT_TRUE(range.has_value());
  EXPECT_FALSE(range->has_value());
}

TEST_F(DatePickers, TheRangesEndNeverComesBeforeItsStart) {
  std::optional<std::optional<DayRange>> result;
  auto* picker = showDateRangePicker(&page, first, last, {{2025, 4, 1}, {2025, 4, 30}},
                                     [&](std::optional<DayRange> r) { result = r; });
  EXPECT_EQ(picker->endCalendar()->minimumDate(), QDate(2025, 4, 1));
  // 10 May is past the end of 30 April, so the end is pulled along to 10 May.
  picker->startCalendar()->setSelectedDate(QDate(2025, 5, 10));
  EXPECT_EQ(picker->endCalendar()->selectedDate(), QDate(2025, 5, 10)) << "moved with the start";
  // 1 May lies before the new start and is not taken, which leaves a range of one day.
  picker->endCalendar()->setSelectedDate(QDate(2025, 5, 1));
  picker->findChild<QPushButton*>("date-range-ok")->click();
  ASSERT_TRUE(result && *result);
  EXPECT_EQ(**result, (DayRange{{2025, 5, 10}, {2025, 5, 10}}));
}

}  // namespace
}  // namespace morvane
