// Reading and writing a staff member's weekly off days.
#include "data/local/staff_days.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using Days = std::vector<std::int64_t>;

TEST(StaffOffDays, TheTextWinsOverTheSingleDayAndKeepsTheFirstAppearanceOfEachDay) {
  struct Case {
    std::optional<std::string> text;
    std::optional<std::int64_t> single;
    Days days;
  };
  // In the first case the blanks around 2 and 7 are ignored, x and the empty part are skipped, 9
  // and 0 lie outside 1 to 7, the second 7 is dropped and +3 reads as 3. The single day 5 is not
  // used because a text is present, even where that text yields no day at all.
  const Case cases[] = {
      {" 2, 7 ,x,,9,0,7,+3", 5, {2, 7, 3}},
      {"1,7", std::nullopt, {1, 7}},
      {"7,a,9", std::nullopt, {7}},
      {"", 3, {}},
      {"-1, 8, 0", 3, {}},
      {"3 4,5", std::nullopt, {5}},
      {std::nullopt, 3, {3}},
      {std::nullopt, 9, {9}},  // taken as stored: it matches no weekday
      {std::nullopt, std::nullopt, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StaffOffDays::offDaysFrom(c.text, c.single), c.days) << c.text.value_or("(none)");
  }
}

TEST(StaffOffDays, TextIsTheDaysAscendingAndNoneForNoDays) {
  EXPECT_EQ(StaffOffDays::offDaysText({7, 1, 3}), "1,3,7");
  EXPECT_EQ(StaffOffDays::offDaysText({7}), "7");
  EXPECT_EQ(StaffOffDays::offDaysText({}), std::nullopt);
  const StaffMember member{.id = "s", .name = "Ravi", .weeklyOff = 1, .weeklyOffs = "1,7"};
  EXPECT_EQ(StaffOffDays::offDays(member), (Days{1, 7}));
  // The days 6 and 2 are written in ascending order, so they come back as 2, 6 and not in the
  // order given.
  EXPECT_EQ(StaffOffDays::offDaysFrom(StaffOffDays::offDaysText({6, 2}), std::nullopt),
            (Days{2, 6}));
}

}  // namespace
}  // namespace morvane
