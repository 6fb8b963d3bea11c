// The staff tables' value sets.
#include "data/local/values/staff_values.h"

#include <utility>

#include "data/local/staff_days.h"

namespace morvane {
namespace {

// Turns a chosen-weekdays list into the text of the `weekly_offs` column; the create and the
// update both go through here, so they store the same form. No list gives none, and offDaysText
// itself returns an optional, so none from it is passed on as well.
std::optional<std::string> offDaysColumn(const std::optional<std::vector<std::int64_t>>& days) {
  return days ? StaffOffDays::offDaysText(*days) : std::nullopt;
}

}  // namespace

// Only id and name are required. The other fields are set even when the input has none, which is
// what lets a rewrite clear them. Pay type and rate are the exception: a create without them
// writes "monthly" and 0, never none. No incoming value is checked here.
StaffMembersCompanion staffCreateValues(const StaffMemberInput& m, std::string hlc,
                                        std::string fieldHlcs) {
  return StaffMembersCompanion::insert({.id = m.id, .name = m.name},
                                       {.phone = m.phone,
                                        .userId = m.userId,
                                        .payType = m.payType.value_or("monthly"),
                                        .ratePaise = m.ratePaise.value_or(0),
                                        .weeklyOff = m.weeklyOff,
                                        .weeklyOffs = offDaysColumn(m.weeklyOffs),
                                        .incentiveBp = m.incentiveBp,
                                        .joinedOn = m.joinedOn,
                                        .leftOn = m.leftOn,
                                        .hlc = std::optional<std::string>(std::move(hlc)),
                                        .fieldHlcs = std::move(fieldHlcs)});
}

// Each `if` asks whether the field is carried, and the `*` takes off just that outer layer. For
// phone, an outer none leaves the column out of the write, while a carried inner none is assigned
// and clears it. Name, pay type and rate have a single layer, so an update can change them but not
// clear them.
StaffMembersCompanion staffUpdateValues(const StaffMemberChanges& ch) {
  StaffMembersCompanion c;
  if (ch.name) c.name = *ch.name;
  if (ch.phone) c.phone = *ch.phone;
  if (ch.userId) c.userId = *ch.userId;
  // No default here, unlike the create: falling back to "monthly" would overwrite the stored pay
  // type on every update that does not mention it.
  if (ch.payType) c.payType = *ch.payType;
  if (ch.ratePaise) c.ratePaise = *ch.ratePaise;
  if (ch.weeklyOff) c.weeklyOff = *ch.weeklyOff;
  // After the `*` this is still an optional list, so a carried none passes through offDaysColumn
  // and comes out as none. `weeklyOff` is a column of its own; neither is derived from the other.
  if (ch.weeklyOffs) c.weeklyOffs = offDaysColumn(*ch.weeklyOffs);
  if (ch.incentiveBp) c.incentiveBp = *ch.incentiveBp;
  if (ch.joinedOn) c.joinedOn = *ch.joinedOn;
  if (ch.leftOn) c.leftOn = *ch.leftOn;
  return c;
}

// A first mark that brings only an in-time still gets a status, "present". Both times are set even
// when none.
AttendanceDaysCompanion attendanceInsertValues(std::string id, std::string staffId,
                                               std::string date, std::optional<std::string> status,
                                               std::optional<std::string> inTime,
                                               std::optional<std::string> outTime, std::string hlc,
                                               std::string fieldHlcs) {
  return AttendanceDaysCompanion::insert({.id = std::move(id),
                                          .staffId = std::move(staffId),
                                          .date = std::move(date),
                                          .status = status.value_or("present")},
                                         {.inTime = std::move(inTime),
                                          .outTime = std::move(outTime),
                                          .hlc = std::optional<std::string>(std::move(hlc)),
                                          .fieldHlcs = std::move(fieldHlcs)});
}

// A later mark with only an out-time leaves the stored status and in-time alone; the "present"
// default belongs to the first mark. A carried none clears a time, but a status can only be
// replaced.
AttendanceDaysCompanion attendanceUpdateValues(const AttendanceChanges& ch) {
  AttendanceDaysCompanion c;
  if (ch.status) c.status = *ch.status;
  if (ch.inTime) c.inTime = *ch.inTime;
  if (ch.outTime) c.outTime = *ch.outTime;
  return c;
}

// The creator's name is stored beside the id, so the row can show who made it without a look-up.
// Kind and mode are written as given, and a deduction of 0 is written like any other amount.
StaffPaymentsCompanion staffPaymentCreateValues(const StaffPaymentInput& p,
                                                const ActingUser& creator) {
  return StaffPaymentsCompanion::insert({.id = p.id,
                                         .staffId = p.staffId,
                                         .kind = p.kind,
                                         .amountPaise = p.amountPaise,
                                         .mode = p.mode,
                                         .paidOn = p.paidOn},
                                        {.month = p.month,
                                         .advanceDeductedPaise = p.advanceDeductedPaise,
                                         .accountId = p.accountId,
                                         .note = p.note,
                                         .createdBy = creator.id,
                                         .createdByName = creator.name});
}

// Cancelling keeps the row and its amounts and sets just these two columns. The time comes from
// the caller; no clock is read here.
StaffPaymentsCompanion staffPaymentCancelValues(DateTime cancelledAt) {
  return {.status = std::string("cancelled"), .cancelledAt = std::optional<DateTime>(cancelledAt)};
}

}  // namespace morvane
