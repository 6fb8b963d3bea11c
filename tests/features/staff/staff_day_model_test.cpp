// The staff labels and the day register's rules: the words and colours of a status, day
// moves that never pass today, the day label, and "Mark the rest present" over a business
// database, where one refused mark must not stop the run.
#include "features/staff/staff_day_model.h"

#include <gtest/gtest.h>

#include <QPalette>

#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/live/live_family.h"
#include "app/live/setup_providers.h"
#include "core/errors/morvane_error.h"
#include "features/staff/staff_labels.h"

namespace morvane::business_test {
namespace {

const AppLocalizations en = lookupAppLocalizations("en");

TEST(StaffLabels, StatusesHaveTheirWordAndColourAndAnyOtherTextIsNotMarked) {
  QPalette palette;
  // An unusual Midlight shows that the colour for "Not marked" is read from the palette and is not
  // a constant.
  palette.setColor(QPalette::Midlight, QColor(0x12, 0x34, 0x56));
  struct Case {
    std::optional<std::string> status;
    const char* label;
    QColor colour;
  };
  // An unknown text such as "holiday" and no status at all must give the same result.
  for (const auto& c : {Case{"present", "Present", QColor(0x2E, 0x7D, 0x32)},
                        Case{"half_day", "Half day", QColor(0xF9, 0xA8, 0x25)},
                        Case{"absent", "Absent", QColor(0xC6, 0x28, 0x28)},
                        Case{"leave", "Leave", QColor(0x15, 0x65, 0xC0)},
                        Case{"holiday", "Not marked", QColor(0x12, 0x34, 0x56)},
                        Case{std::nullopt, "Not marked", QColor(0x12, 0x34, 0x56)}}) {
    EXPECT_EQ(statusLabel(en, c.status), c.label) << c.status.value_or("none");
    EXPECT_EQ(statusColor(palette, c.status), c.colour) << c.status.value_or("none");
  }
  // Weekdays are numbered from 1 for Monday to 7 for Sunday, the numbering the weekly offs use
  // too.
  EXPECT_EQ(weekdayName(en, 1), "Monday");
  EXPECT_EQ(weekdayName(en, 7), "Sunday");
}

TEST(StaffLabels, DaysMoveByCalendarDaysAcrossMonthAndLeapYearEnds) {
  EXPECT_EQ(shiftDay("2024-02-28", 1), "2024-02-29");
  EXPECT_EQ(shiftDay("2024-03-01", -1), "2024-02-29");
  EXPECT_EQ(shiftDay("2025-12-31", 1), "2026-01-01");
  // There is no 29 February between these dates, so 365 days reach 2026-03-30 and the 366th
  // reaches 31 March.
  EXPECT_EQ(shiftDay("2025-03-30", 366), "2026-03-31");
  EXPECT_EQ(weekdayOf("2025-04-06"), 7);
  EXPECT_EQ(typedRupees(0), "0");
  // Amounts are in paise: 150000000 / 100 is 1500000.00, written without grouping commas. Zero is
  // the bare "0".
  EXPECT_EQ(typedRupees(150000000), "1500000.00");
}

TEST(StaffDayModel, TheDayStopsAtTodayAndItsLabelStartsWithTodayOnlyOnToday) {
  // Today is handed to the model, so the expected labels don't depend on the real date.
  StaffDayModel model("2025-04-01");
  EXPECT_EQ(model.dayLabel(en), "Today · Tuesday 01/04/2025");
  EXPECT_FALSE(model.canGoForward());
  // At today a step forward is ignored and leaves the day as it was.
  model.nextDay();
  EXPECT_EQ(model.day(), "2025-04-01");
  model.previousDay();
  EXPECT_EQ(model.day(), "2025-03-31");
  EXPECT_EQ(model.dayLabel(en), "Monday 31/03/2025");
  EXPECT_TRUE(model.canGoForward());
  // A day before the first allowed one is moved up to kFirstDay, not refused.
  model.setDay("2019-12-31");
  EXPECT_EQ(model.day(), StaffDayModel::kFirstDay);
}

TEST(StaffDayModel, AWeeklyOffWithoutAMarkShowsTheNoteAndAMarkReplacesIt) {
  StaffDayModel model("2025-04-06");  // a Sunday
  StaffDayRow row;
  row.staff.id = "s1";
  row.staff.name = "élan";
  row.staff.weeklyOff = 7;  // only the single column
  EXPECT_TRUE(model.onWeeklyOff(row));
  EXPECT_EQ(model.subtitle(en, row), "Weekly off");
  EXPECT_EQ(StaffDayModel::selectedStatus(row), std::nullopt);
  // The initial is a whole character in upper case. The first letter here takes two bytes in
  // UTF-8, so cutting off one byte would break it.
  EXPECT_EQ(StaffDayModel::initial(row.staff.name), "É");

  row.attendance = AttendanceDay{};
  row.attendance->status = "present";
  row.attendance->inTime = "09:05";
  row.attendance->outTime = "18:00";
  // The day is still a Sunday, but once a mark exists the row is no longer open and its times take
  // the place of the note.
  EXPECT_FALSE(model.isOpen(row));
  EXPECT_EQ(model.subtitle(en, row), "In 09:05 · Out 18:00");
  EXPECT_EQ(StaffDayModel::selectedStatus(row), "present");
  // A mark whose status is not one of the offered ones selects none of them, although the row does
  // have a mark.
  row.attendance->status = "holiday";
  EXPECT_EQ(StaffDayModel::selectedStatus(row), std::nullopt);
}

// Runs the day model over a business database. The rows are read through the live provider, while
// marks go through the repository, which applies the signed-in person's rights.
class StaffDayOnDatabase : public ::testing::Test {
 protected:
  // Without the right "attendance": only the person linked to u1 may be marked, today.
  BusinessEnv env{sessionWith({person("u1", {kShopA}, {"billing"})}, "u1", shop(kShopA))};
  ProviderContainer& c = env.container();

  static SqlValue valueOf(const std::optional<std::string>& text) {
    return text ? SqlValue(*text) : SqlValue();
  }
  // Written straight into the table: this person may not add staff.
  std::string addStaff(const std::string& id, const std::string& name,
                       std::optional<std::string> offs = std::nullopt,
                       std::optional<std::string> user = std::nullopt) {
    c.read(databaseProvider)
        ->execute("INSERT INTO staff (id, name, weekly_offs, user_id) VALUES (?, ?, ?, ?)",
                  {id, name, valueOf(offs), valueOf(user)});
    return id;
  }
  // Waits for the first value of that day's provider and returns a copy, so later database changes
  // don't alter rows a test already holds.
  std::vector<StaffDayRow> rowsOf(const std::string& day) {
    const auto provider = staffDayProvider(day);
    EXPECT_TRUE(env.waitFor([&] { return c.read(provider).valueOrNull() != nullptr; }));
    return *c.read(provider).valueOrNull();
  }
};

TEST_F(StaffDayOnDatabase, MarkTheRestPresentSkipsTheMarkedAndTheOffAndGoesOnPastARefusal) {
  // The same today must be used for the model, the weekly off and the marks, or the rights and the
  // off day would not line up.
  const std::string today = businessToday(c);
  // The refused one comes first, so the run has to go on past it.
  const std::string asha = addStaff("s1", "Asha");
  const std::string bina = addStaff("s2", "bina", std::nullopt, std::string("u1"));
  // The off day is worked out from today's weekday, so this person is off whatever day the clock
  // stands on.
  addStaff("s3", "Chetan", std::to_string(weekdayOf(today)));

  StaffDayModel model(today);
  model.setRows(rowsOf(today));
  ASSERT_EQ(model.rows().size(), 3u);
  EXPECT_TRUE(model.markRestShown());
  // Chetan has no mark either, but is left out because of the weekly off.
  ASSERT_EQ(model.restToMark(), (std::vector<std::string>{asha, bina}));

  auto repository = c.read(repositoryProvider);
  // markEach calls the function once for each id, catches what it throws and hands the exceptions
  // back, so a refusal of s1 doesn't keep s2 from being marked.
  const auto failures = StaffDayModel::markEach(model.restToMark(), [&](const std::string& id) {
    repository->markDay(id, today, std::string("present"));
  });
  ASSERT_EQ(failures.size(), 1u);
  // The failure is held as an exception pointer, and rethrowing it is the way to reach the error
  // code.
  try {
    std::rethrow_exception(failures[0]);
    FAIL() << "the mark of someone else was not refused";
  } catch (const MorvaneError& e) {
    EXPECT_EQ(e.code(), "not_allowed");
  }

  model.setRows(rowsOf(today));
  // The mark reaches the provider some time after the write, so the rows are fetched again on each
  // try. The size is tested first to keep the index within range.
  ASSERT_TRUE(env.waitFor([&] {
    model.setRows(rowsOf(today));
    return model.rows().size() == 3 && model.rows()[1].attendance.has_value();
  }));
  EXPECT_EQ(model.rows()[1].attendance->status, "present");
  EXPECT_FALSE(model.rows()[0].attendance.has_value());
  EXPECT_FALSE(model.rows()[2].attendance.has_value()) << "the weekly off was marked";
  // The refused person stays in the list, so running it again would try that mark once more.
  EXPECT_EQ(model.restToMark(), std::vector<std::string>{asha});

  // Nobody open: the marked, and the one on a weekly off.
  StaffDayModel closed(today);
  // Without Asha, the only open row, Bina is marked and Chetan is off, so nothing is left to
  // offer.
  std::vector<StaffDayRow> rows = model.rows();
  rows.erase(rows.begin());
  closed.setRows(rows);
  EXPECT_FALSE(closed.markRestShown());
}

}  // namespace
}  // namespace morvane::business_test
