// The value sets that the operation log writes to the repeat-bill templates, the
// service reminders and the GST filing marks. Templates keep their lines through
// repeat_bill_lines; the removal of a template and of a mark never goes through a create.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/time/date_time.h"
#include "data/local/tables.h"
#include "data/local/values/repeat_bill_lines.h"

namespace morvane {

struct RepeatBillInput {
  std::string id{};
  std::string partyId{};
  std::vector<RepeatBillLine> lines{};
  std::optional<std::string> notes{};
  std::string frequency{};  // "weekly" or "monthly"
  std::optional<std::int64_t> weekday{};
  std::optional<std::int64_t> monthDay{};
  std::string startOn{};
  std::optional<std::string> endOn{};
  std::optional<bool> active{};  // true when none
  std::string makerDeviceId{};
};
// Every column but deleted_at, with the create's stamp and stamps per field; written
// by insert-or-update.
RepeatBillsCompanion repeatBillCreateValues(const RepeatBillInput& bill, std::string hlc,
                                            std::string fieldHlcs);

// The fields an update carries (and wins by stamp).
struct RepeatBillChanges {
  std::optional<std::string> partyId{};
  std::optional<std::vector<RepeatBillLine>> lines{};
  std::optional<std::optional<std::string>> notes{};
  std::optional<std::string> frequency{};
  std::optional<std::optional<std::int64_t>> weekday{};
  std::optional<std::optional<std::int64_t>> monthDay{};
  std::optional<std::string> startOn{};
  std::optional<std::optional<std::string>> endOn{};
  std::optional<bool> active{};
  std::optional<std::string> makerDeviceId{};
};
RepeatBillsCompanion repeatBillUpdateValues(const RepeatBillChanges& changes);
// Only deleted_at, the applying computer's time.
RepeatBillsCompanion repeatBillDeleteValues(DateTime now);

// A reminder row made by its first action, with stamps for the two dates.
ServiceRemindersCompanion serviceReminderInsertValues(std::string id, std::string invoiceLineId,
                                                      std::optional<std::string> doneOn,
                                                      std::optional<std::string> snoozedUntil,
                                                      std::string hlc, std::string fieldHlcs);
// The two dates of a later action: both present, either possibly none.
ServiceRemindersCompanion serviceReminderDatesValues(std::optional<std::string> doneOn,
                                                     std::optional<std::string> snoozedUntil);
// "Done": done today and no longer put off. "Later": not done, put off until `until`.
ServiceRemindersCompanion serviceDoneValues(std::string today);
ServiceRemindersCompanion serviceLaterValues(std::string until);

// The first mark of a month and return.
GstFilingsCompanion gstFilingInsertValues(std::string id, std::string period,
                                          std::string returnType, std::string filedOn,
                                          std::optional<std::string> arn, std::string hlc,
                                          std::string fieldHlcs);
// A later mark: the filing date, and the number only when one is carried.
GstFilingsCompanion gstFilingMarkValues(std::string filedOn,
                                        std::optional<std::optional<std::string>> arn);

}  // namespace morvane
