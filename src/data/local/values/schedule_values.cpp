// Value sets of repeat bills, service reminders and GST filing marks.
#include "data/local/values/schedule_values.h"

#include <utility>

namespace morvane {

// Builds the column sets for repeat bills, service reminders and GST filing marks. Inserts carry
// hlc and fieldHlcs along with the data, while the update, delete, date and mark sets leave both
// out. A template's lines go through repeatBillLinesJson on create and on update, so both store
// the same form. The two service actions share one helper that writes both dates together.
RepeatBillsCompanion repeatBillCreateValues(const RepeatBillInput& b, std::string hlc,
                                            std::string fieldHlcs) {
  return RepeatBillsCompanion::insert({.id = b.id,
                                       .partyId = b.partyId,
                                       .lines = repeatBillLinesJson(b.lines),
                                       .frequency = b.frequency,
                                       .startOn = b.startOn,
                                       .makerDeviceId = b.makerDeviceId},
                                      {.notes = b.notes,
                                       .weekday = b.weekday,
                                       .monthDay = b.monthDay,
                                       .endOn = b.endOn,
                                       .active = b.active.value_or(true),
                                       .hlc = std::optional<std::string>(std::move(hlc)),
                                       .fieldHlcs = std::move(fieldHlcs)});
}

// Each test asks whether a change was given, not what it holds, so active given as false is still
// written. Fields that were not given stay out of the set and keep their stored values.
RepeatBillsCompanion repeatBillUpdateValues(const RepeatBillChanges& ch) {
  RepeatBillsCompanion c;
  if (ch.partyId) c.partyId = *ch.partyId;
  // The array is replaced as a whole, with no merging by line. A text that is not UTF-8 makes this
  // throw InvalidDataError before any set is returned.
  if (ch.lines) c.lines = repeatBillLinesJson(*ch.lines);
  if (ch.notes) c.notes = *ch.notes;
  if (ch.frequency) c.frequency = *ch.frequency;
  if (ch.weekday) c.weekday = *ch.weekday;
  if (ch.monthDay) c.monthDay = *ch.monthDay;
  if (ch.startOn) c.startOn = *ch.startOn;
  if (ch.endOn) c.endOn = *ch.endOn;
  if (ch.active) c.active = *ch.active;
  if (ch.makerDeviceId) c.makerDeviceId = *ch.makerDeviceId;
  return c;
}

// Deleting only stamps the time; the lines, schedule and active flag stay in the row.
RepeatBillsCompanion repeatBillDeleteValues(DateTime now) {
  return {.deletedAt = std::optional<DateTime>(now)};
}

ServiceRemindersCompanion serviceReminderInsertValues(std::string id, std::string invoiceLineId,
                                                      std::optional<std::string> doneOn,
                                                      std::optional<std::string> snoozedUntil,
                                                      std::string hlc, std::string fieldHlcs) {
  return ServiceRemindersCompanion::insert(
      {.id = std::move(id), .invoiceLineId = std::move(invoiceLineId)},
      {.doneOn = std::move(doneOn),
       .snoozedUntil = std::move(snoozedUntil),
       .hlc = std::optional<std::string>(std::move(hlc)),
       .fieldHlcs = std::move(fieldHlcs)});
}

// Both dates are always in the set, so a none clears the stored date instead of leaving it. A
// caller that wants to keep one of them has to pass its present value.
ServiceRemindersCompanion serviceReminderDatesValues(std::optional<std::string> doneOn,
                                                     std::optional<std::string> snoozedUntil) {
  return {.doneOn = std::move(doneOn), .snoozedUntil = std::move(snoozedUntil)};
}

// Marking the service done on a day also clears any snooze.
ServiceRemindersCompanion serviceDoneValues(std::string today) {
  return serviceReminderDatesValues(std::move(today), std::nullopt);
}

// Putting the service off clears the done date, so after either action only one of the two dates
// is set.
ServiceRemindersCompanion serviceLaterValues(std::string until) {
  return serviceReminderDatesValues(std::nullopt, std::move(until));
}

GstFilingsCompanion gstFilingInsertValues(std::string id, std::string period,
                                          std::string returnType, std::string filedOn,
                                          std::optional<std::string> arn, std::string hlc,
                                          std::string fieldHlcs) {
  return GstFilingsCompanion::insert({.id = std::move(id),
                                      .period = std::move(period),
                                      .returnType = std::move(returnType),
                                      .filedOn = std::move(filedOn)},
                                     {.arn = std::move(arn),
                                      .hlc = std::optional<std::string>(std::move(hlc)),
                                      .fieldHlcs = std::move(fieldHlcs)});
}

// The filing date is always overwritten. For arn, an outer none keeps the stored value, an inner
// none clears it and a text replaces it.
GstFilingsCompanion gstFilingMarkValues(std::string filedOn,
                                        std::optional<std::optional<std::string>> arn) {
  GstFilingsCompanion c;
  c.filedOn = std::move(filedOn);
  // Without this test, a mark that says nothing about arn would have no value to read here.
  if (arn) c.arn = std::move(*arn);
  return c;
}

}  // namespace morvane
