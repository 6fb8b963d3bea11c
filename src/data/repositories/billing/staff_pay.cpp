// Staff, attendance and pay: the staff list, marking a staff member's day (with clock-in
// and clock-out times), advances, salary payments and their cancellation. A day has one
// name-based id per staff member and date, so every computer marks the same record; a
// user without the right "attendance" may mark only their own day, today.
#include <string>

#include "core/time/business_date.h"
#include "core/time/date_time.h"
#include "data/repositories/billing/recycle_bin_check.h"
#include "data/repositories/billing_repository.h"
#include "domain/ids/deterministic_id.h"

namespace morvane {
namespace {

// Turns each staff action into one recorded operation: the method checks the right, builds a
// payload with just the values it was given, and passes it to store_.record. Clocking in and out
// both go through markDay, which alone decides whether the day is created or updated. Advances and
// salaries are both "staff_payment" records, told apart by "kind", and cancelStaffPayment works on
// either through the id they return.
const std::vector<std::string> kAttendance = {"attendance"};

std::optional<std::string> textAt(const ResultRow& row, const char* column) {
  const auto it = row.find(column);
  if (it == row.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
  return std::get<std::string>(it->second);
}

}  // namespace

// With an id the staff member is updated and the same id comes back; without one a new id is made.
// Only the update needs the recycle bin check, as a new record can't be in it.
std::string BillingRepository::saveStaff(const Payload& fields,
                                         const std::optional<std::string>& id) {
  require(kAttendance);
  if (id) {
    refuseInRecycleBin(db_, EditedTable::staff, *id);
    store_.record(op("staff", "update", *id, fields));
    return *id;
  }
  const std::string created = newId();
  store_.record(op("staff", "create", created, fields));
  return created;
}

void BillingRepository::deleteStaff(const std::string& id) {
  require(kAttendance);
  store_.record(op("staff", "delete", id, Payload::object()));
}

void BillingRepository::markDay(const std::string& staffId, const std::string& date,
                                const std::optional<std::string>& status,
                                const std::optional<std::string>& inTime,
                                const std::optional<std::string>& outTime) {
  // Checked here directly, because the path for a user's own day below never calls require().
  if (!canWrite_) throw ReadOnlyDevice();
  if (!can("attendance")) {
    const auto staff =
        db_.query("SELECT user_id FROM staff WHERE id = ? AND deleted_at IS NULL", {staffId});
    // A deleted or unknown staff member gives no linked user and is refused, as is one whose
    // record has no user.
    const auto linkedUser = staff.empty() ? std::nullopt : textAt(staff.front(), "user_id");
    if (!linkedUser || !userId_ || *linkedUser != *userId_ || date != today()) {
      throw NotAllowed(kAttendance);
    }
  }
  const std::string dayId = DeterministicId::attendance(staffId, date);
  // Since the id follows from staff member and date, finding it tells whether this mark is the
  // day's first, and so whether to create or update.
  const bool marked = !db_.query("SELECT 1 FROM attendance WHERE id = ?", {dayId}).empty();
  Payload p = Payload::object();
  p["staff_id"] = staffId;
  p["date"] = date;
  if (status) {
    p["status"] = *status;
  } else if (!marked) {
    p["status"] = "present";
  }
  if (inTime) p["in_time"] = *inTime;
  if (outTime) p["out_time"] = *outTime;
  store_.record(op("attendance", marked ? "update" : "create", dayId, std::move(p)));
}

// Sends the status each time, so clocking in on a day marked "absent" turns it into "present".
void BillingRepository::clockIn(const std::string& staffId) {
  const std::string now = BusinessDate::timeOf(DateTime::fromUnixMillis(nowMillis_()));
  markDay(staffId, today(), std::string("present"), now);
}

// Sends the out time alone, so the payload holds no in time. If the day has no mark yet, markDay
// creates it as present.
void BillingRepository::clockOut(const std::string& staffId) {
  const std::string now = BusinessDate::timeOf(DateTime::fromUnixMillis(nowMillis_()));
  markDay(staffId, today(), std::nullopt, std::nullopt, now);
}

std::string BillingRepository::giveAdvance(std::int64_t amountPaise, const std::string& mode,
                                           const std::string& staffId,
                                           const std::optional<std::string>& accountId) {
  require(kAttendance);
  Payload p = Payload::object();
  p["staff_id"] = staffId;
  p["kind"] = "advance";
  p["amount_paise"] = amountPaise;
  p["mode"] = mode;
  if (accountId) p["account_id"] = *accountId;
  // The payment date is always today; callers can't set an earlier one.
  p["paid_on"] = today();
  if (madeByName_) p["made_by_name"] = *madeByName_;
  const std::string id = newId();
  store_.record(op("staff_payment", "create", id, std::move(p)));
  return id;
}

// Records amountPaise as passed and the deducted advance beside it; no subtraction happens here,
// so the caller must settle both figures first.
std::string BillingRepository::paySalary(const std::optional<std::string>& accountId,
                                         std::int64_t advanceDeductedPaise,
                                         std::int64_t amountPaise, const std::string& mode,
                                         const std::string& month, const std::string& staffId) {
  require(kAttendance);
  Payload p = Payload::object();
  p["staff_id"] = staffId;
  p["kind"] = "salary";
  p["month"] = month;
  p["amount_paise"] = amountPaise;
  // Left out when zero or negative, so the key appears only when an advance was really deducted.
  if (advanceDeductedPaise > 0) p["advance_deducted_paise"] = advanceDeductedPaise;
  p["mode"] = mode;
  if (accountId) p["account_id"] = *accountId;
  p["paid_on"] = today();
  if (madeByName_) p["made_by_name"] = *madeByName_;
  const std::string id = newId();
  store_.record(op("staff_payment", "create", id, std::move(p)));
  return id;
}

// Records a cancellation with its time, not a deletion as deleteStaff does.
void BillingRepository::cancelStaffPayment(const std::string& id) {
  require(kAttendance);
  store_.record(op("staff_payment", "cancel", id, Payload{{"cancelled_at", nowIso()}}));
}

}  // namespace morvane
