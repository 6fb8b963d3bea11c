// Staff, attendance and pay: saving staff, marking days (with the own-day rule for users
// without the right "attendance"), clocking in and out, advances and salaries, and the
// refusals of rights and closed books.
#include "data/repositories/billing_repository.h"
#include "domain/ids/deterministic_id.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

// Reads back the newest recorded operation and the stored attendance rows, and builds repositories
// with changed options over the same database. The tests can so compare what is sent to other
// devices with what is kept locally, also when two repositories act on the same staff.
class StaffPay : public RepositoryTest {
 protected:
  std::string lastPayload(const std::string& entity) {
    // The highest seq is the latest operation. The result is dereferenced unchecked, so an
    // operation on this entity must have been recorded before the call.
    return *text("SELECT payload FROM outbox WHERE entity = ? ORDER BY seq DESC LIMIT 1", {entity});
  }
  std::string lastOpType(const std::string& entity) {
    return *text("SELECT op_type FROM outbox WHERE entity = ? ORDER BY seq DESC LIMIT 1", {entity});
  }
  std::optional<std::string> day(const std::string& staffId, const std::string& date,
                                 const std::string& column) {
    // The row is looked up by the id worked out from staff and date, so a day stored under another
    // id would not be found and the test would fail.
    return text("SELECT " + column + " FROM attendance WHERE id = ?",
                {DeterministicId::attendance(staffId, date)});
  }
  std::unique_ptr<BillingRepository> with(const std::function<void(RepositoryOptions&)>& set) {
    auto o = options();
    set(o);
    return make(o);
  }
};

TEST_F(StaffPay, SavingStaffCreatesThenUpdatesWithTheGivenFields) {
  auto repo = make();
  const std::string id = repo->saveStaff(Payload{{"name", "Ravi"}, {"phone", "9876543210"}});
  EXPECT_EQ(lastPayload("staff"), R"({"name":"Ravi","phone":"9876543210"})");
  // The payload carries only the two given fields; the monthly pay type and the zero rate are
  // defaults seen in the stored row.
  EXPECT_EQ(*text("SELECT pay_type FROM staff WHERE id = ?", {id}), "monthly");
  EXPECT_EQ(count("SELECT rate_paise FROM staff WHERE id = ?", {id}), 0);

  // Passing an id turns the save into an update and returns the same id. Fields that are not
  // passed keep their values, so the name is still "Ravi" afterwards.
  EXPECT_EQ(repo->saveStaff(Payload{{"pay_type", "daily"}, {"rate_paise", 60000}}, id), id);
  EXPECT_EQ(lastOpType("staff"), "update");
  EXPECT_EQ(*text("SELECT pay_type FROM staff WHERE id = ?", {id}), "daily");
  EXPECT_EQ(*text("SELECT name FROM staff WHERE id = ?", {id}), "Ravi");

  repo->deleteStaff(id);
  EXPECT_EQ(lastOpType("staff"), "delete");
  // Deleting marks the row through deleted_at, so queries for current staff have to filter on it.
  EXPECT_EQ(count("SELECT count(*) FROM staff WHERE deleted_at IS NULL"), 0);
}

TEST_F(StaffPay, MarkingADayWithoutAStatusKeepsTheStoredOne) {
  auto repo = make();
  const std::string s = repo->saveStaff(Payload{{"name", "Ravi"}});
  // A day without a record needs some status, and "present" is filled in.
  repo->markDay(s, "2025-04-09");
  EXPECT_EQ(lastOpType("attendance"), "create");
  EXPECT_EQ(lastPayload("attendance"),
            R"({"staff_id":")" + s + R"(","date":"2025-04-09","status":"present"})");

  repo->markDay(s, "2025-04-08", std::string("leave"));
  // This day already has a record, so the missing status is left out of the payload instead of
  // defaulting to "present", which would overwrite the leave.
  repo->markDay(s, "2025-04-08", std::nullopt, std::string("10:00"), std::string("18:30"));
  EXPECT_EQ(lastOpType("attendance"), "update");
  EXPECT_EQ(lastPayload("attendance"), R"({"staff_id":")" + s +
                                           R"(","date":"2025-04-08","in_time":"10:00",)"
                                           R"("out_time":"18:30"})");
  EXPECT_EQ(day(s, "2025-04-08", "status"), "leave");
  EXPECT_EQ(day(s, "2025-04-08", "out_time"), "18:30");
  // Three marks leave two rows, since the second mark on 8 April updates the first.
  EXPECT_EQ(count("SELECT count(*) FROM attendance"), 2);
}

TEST_F(StaffPay, TwoComputersMarkTheSameDayRecord) {
  const std::string s = make()->saveStaff(Payload{{"name", "Ravi"}});
  make()->markDay(s, "2025-04-10", std::string("absent"));
  // A second repository over the same database, with its own device id and user name, plays the
  // other computer.
  auto other =
      std::make_unique<BillingRepository>(kBusinessId, true, *db, "device-2", "C", "Meena", [&] {
        auto o = options();
        // Its clock runs 1000 ms ahead, so "half_day" is the later of the two marks and the one
        // that has to stand.
        o.hlc = std::make_shared<Hlc>("c", [] { return kNowMillis + 1000; });
        return o;
      }());
  other->markDay(s, "2025-04-10", std::string("half_day"));
  // Both devices must arrive at the same id without asking each other. Random ids would give two
  // records for one day.
  const auto ids = db->query("SELECT DISTINCT entity_id FROM outbox WHERE entity = 'attendance'");
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(std::get<std::string>(ids.front().begin()->second),
            DeterministicId::attendance(s, "2025-04-10"));
  EXPECT_EQ(day(s, "2025-04-10", "status"), "half_day");
}

TEST_F(StaffPay, ClockingInTwiceKeepsTheSecondTimeAndClockingOutLeavesTheStatus) {
  std::int64_t now = kNowMillis;  // 11:00 in India
  auto o = options();
  // The clock reads the local variable by reference, so moving now forward moves the repository's
  // time. The variable must live as long as the repository.
  o.nowMillis = [&] { return now; };
  auto repo = make(o);
  const std::string s = repo->saveStaff(Payload{{"name", "Ravi"}});
  const std::string other = repo->saveStaff(Payload{{"name", "Meena"}});
  repo->clockIn(s);
  now += 15 * 60 * 1000;
  repo->clockIn(s);
  // 11:00 plus 15 minutes gives 11:15: the later clock-in replaces the first.
  EXPECT_EQ(day(s, "2025-04-10", "in_time"), "11:15");
  EXPECT_EQ(day(s, "2025-04-10", "status"), "present");

  // The status is changed away from "present" so that a clock-out which reset it would be noticed.
  repo->markDay(s, "2025-04-10", std::string("half_day"));
  now += 4 * 3600 * 1000;
  repo->clockOut(s);
  // Four hours after 11:15, the time out is 15:15.
  EXPECT_EQ(day(s, "2025-04-10", "out_time"), "15:15");
  EXPECT_EQ(day(s, "2025-04-10", "status"), "half_day");

  repo->clockOut(other);  // a day without a record starts present
  EXPECT_EQ(day(other, "2025-04-10", "status"), "present");
  EXPECT_EQ(day(other, "2025-04-10", "in_time"), std::nullopt);
}

TEST_F(StaffPay, WithoutTheRightAUserMarksOnlyTheirOwnDayToday) {
  auto owner = make();
  // The link to a user is what makes a record someone's own. The repository acts for "u1", so only
  // this one may be marked without the right.
  const std::string mine = owner->saveStaff(Payload{{"name", "Ravi"}, {"user_id", "u1"}});
  const std::string theirs = owner->saveStaff(Payload{{"name", "Meena"}, {"user_id", "u2"}});
  const std::string unlinked = owner->saveStaff(Payload{{"name", "Gopal"}});
  auto plain = with([](RepositoryOptions& o) { o.rights = {"billing"}; });

  plain->clockIn(mine);
  EXPECT_EQ(day(mine, "2025-04-10", "status"), "present");
  struct Case {
    std::string staffId;
    std::string date;
  };
  // Each case breaks one condition: the wrong day, another user's record, a record linked to
  // nobody, and an id that does not exist. The unknown id is refused as a missing right too.
  for (const auto& c : std::vector<Case>{{mine, "2025-04-09"},
                                         {theirs, "2025-04-10"},
                                         {unlinked, "2025-04-10"},
                                         {"no-such-staff", "2025-04-10"}}) {
    try {
      plain->markDay(c.staffId, c.date);
      ADD_FAILURE() << c.staffId << " " << c.date;
    } catch (const NotAllowed& e) {
      EXPECT_EQ(e.needed(), std::vector<std::string>{"attendance"});
    }
  }
  // Only the permitted clock-in has left a row; the four refused marks wrote nothing.
  EXPECT_EQ(count("SELECT count(*) FROM attendance"), 1);
  EXPECT_THROW(plain->saveStaff(Payload{{"name", "X"}}), NotAllowed);
  EXPECT_THROW(plain->giveAdvance(100, "cash", mine), NotAllowed);

  // The same clock-in was allowed for the plain user, so the false argument, which makes the
  // device read-only, is the only reason for this refusal.
  auto readOnly =
      std::make_unique<BillingRepository>(kBusinessId, false, *db, "device-1", "B", "Asha", [&] {
        auto o = options();
        o.rights = {"billing"};
        return o;
      }());
  EXPECT_THROW(readOnly->clockIn(mine), ReadOnlyDevice);
}

TEST_F(StaffPay, AdvanceAndSalaryPayloads) {
  auto repo = make();
  const std::string s = repo->saveStaff(Payload{{"name", "Ravi"}});
  repo->giveAdvance(200000, "upi", s, std::string("acc-1"));
  EXPECT_EQ(lastPayload("staff_payment"),
            R"({"staff_id":")" + s +
                R"(","kind":"advance","amount_paise":200000,"mode":"upi","account_id":"acc-1",)"
                R"("paid_on":"2025-04-10","made_by_name":"Asha"})");

  // The advance deduction of 0 is left out of the payload, and so is the account that was not
  // given. The month paid for is kept apart from paid_on, which is the current day.
  const std::string salary = repo->paySalary(std::nullopt, 0, 1500000, "cash", "2025-03", s);
  EXPECT_EQ(lastPayload("staff_payment"),
            R"({"staff_id":")" + s +
                R"(","kind":"salary","month":"2025-03","amount_paise":1500000,"mode":"cash",)"
                R"("paid_on":"2025-04-10","made_by_name":"Asha"})");
  // The deduction and the cash paid together make the full salary: 200000 + 1300000 = 1500000.
  repo->paySalary(std::nullopt, 200000, 1300000, "cash", "2025-04", s);
  EXPECT_EQ(Payload::parse(lastPayload("staff_payment"))["advance_deducted_paise"], 200000);
  EXPECT_EQ(count("SELECT count(*) FROM staff_payments WHERE status = 'active'"), 3);

  repo->cancelStaffPayment(salary);
  // The cancellation is stamped in UTC: 05:30 is 11:00 in India, the fixture's current time.
  EXPECT_EQ(lastPayload("staff_payment"), R"({"cancelled_at":"2025-04-10T05:30:00.000Z"})");
  // The cancelled payment stays in the table with a changed status, so sums over payments must
  // filter on it.
  EXPECT_EQ(*text("SELECT status FROM staff_payments WHERE id = ?", {salary}), "cancelled");
}

TEST_F(StaffPay, ClosedBooksRefuseStaffPaymentsButNotAttendance) {
  const std::string s = make()->saveStaff(Payload{{"name", "Ravi"}});
  // The closing date is the current day itself. Payments dated today are refused, so the limit
  // includes its last day.
  auto closed = with([](RepositoryOptions& o) { o.booksClosedUntil = "2025-04-10"; });
  EXPECT_THROW(closed->giveAdvance(100, "cash", s), PeriodClosed);
  EXPECT_THROW(closed->paySalary(std::nullopt, 0, 100, "cash", "2025-03", s), PeriodClosed);
  // The day marked lies well inside the closed period, and attendance is still accepted.
  closed->markDay(s, "2025-04-01", std::string("absent"));
  EXPECT_EQ(day(s, "2025-04-01", "status"), "absent");
  EXPECT_EQ(count("SELECT count(*) FROM staff_payments"), 0);
}

}  // namespace
}  // namespace morvane::repo_test
