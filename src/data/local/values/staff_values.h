// The value sets that the operation log writes to the staff tables: a new member and
// the fields an update carries, a day's first attendance mark and later marks, a new
// staff payment and its cancelling. Weekly off days are stored through StaffOffDays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/time/date_time.h"
#include "data/local/tables.h"
#include "data/local/values/acting_user.h"

namespace morvane {

struct StaffMemberInput {
  std::string id{};
  std::string name{};
  std::optional<std::string> phone{};
  std::optional<std::string> userId{};
  std::optional<std::string> payType{};     // "monthly" when none
  std::optional<std::int64_t> ratePaise{};  // 0 when none
  std::optional<std::int64_t> weeklyOff{};
  // The chosen weekdays; none when the operation gave no list.
  std::optional<std::vector<std::int64_t>> weeklyOffs{};
  std::optional<std::int64_t> incentiveBp{};
  std::optional<std::string> joinedOn{};
  std::optional<std::string> leftOn{};
};
// Every column but deleted_at present, with the create's stamp and stamps per field;
// written by insert-or-update, so a field the create lacks is cleared.
StaffMembersCompanion staffCreateValues(const StaffMemberInput& member, std::string hlc,
                                        std::string fieldHlcs);

// The fields an update carries (and wins by stamp); absent ones are not written. A
// carried weekly-off list that is none clears `weekly_offs`.
struct StaffMemberChanges {
  std::optional<std::string> name{};
  std::optional<std::optional<std::string>> phone{};
  std::optional<std::optional<std::string>> userId{};
  std::optional<std::string> payType{};
  std::optional<std::int64_t> ratePaise{};
  std::optional<std::optional<std::int64_t>> weeklyOff{};
  std::optional<std::optional<std::vector<std::int64_t>>> weeklyOffs{};
  std::optional<std::optional<std::int64_t>> incentiveBp{};
  std::optional<std::optional<std::string>> joinedOn{};
  std::optional<std::optional<std::string>> leftOn{};
};
StaffMembersCompanion staffUpdateValues(const StaffMemberChanges& changes);

// The first mark of a member's day: "present" when the mark names no status.
AttendanceDaysCompanion attendanceInsertValues(std::string id, std::string staffId,
                                               std::string date, std::optional<std::string> status,
                                               std::optional<std::string> inTime,
                                               std::optional<std::string> outTime, std::string hlc,
                                               std::string fieldHlcs);
// A later mark: only the fields it carries (and wins by stamp).
struct AttendanceChanges {
  std::optional<std::string> status{};
  std::optional<std::optional<std::string>> inTime{};
  std::optional<std::optional<std::string>> outTime{};
};
AttendanceDaysCompanion attendanceUpdateValues(const AttendanceChanges& changes);

struct StaffPaymentInput {
  std::string id{};
  std::string staffId{};
  std::string kind{};  // "salary" or "advance"
  std::optional<std::string> month{};
  std::int64_t amountPaise = 0;
  std::int64_t advanceDeductedPaise = 0;
  std::string mode{};
  std::optional<std::string> accountId{};
  std::string paidOn{};
  std::optional<std::string> note{};
};
// Status and cancelled_at keep their defaults; written by insert-or-update.
StaffPaymentsCompanion staffPaymentCreateValues(const StaffPaymentInput& payment,
                                                const ActingUser& creator);
StaffPaymentsCompanion staffPaymentCancelValues(DateTime cancelledAt);

}  // namespace morvane
