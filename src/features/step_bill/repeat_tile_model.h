// How the repeat-bills list shows a template: its schedule in words, the date of its next
// bill (the day after its latest bill, or its start day, onwards), the parts of its
// subtitle and the entries of its menu. Plain values over a RepeatBillRow; dates are
// year-month-day texts and "today" is the caller's business date.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "data/repositories/queries/payment_records.h"
#include "domain/repeat/repeat_schedule.h"
#include "l10n/app_localizations.h"

namespace morvane {

RepeatSchedule scheduleOf(const RepeatBillRow& row);
// The full name of weekday 1 (Monday) to 7 in the language.
QString fullWeekdayName(int weekday, const QString& languageCode);
std::string scheduleLabel(const AppLocalizations& texts, const QString& languageCode,
                          const RepeatSchedule& schedule);
// The business date of the day before a year-month-day text.
std::string dayBefore(std::string_view date);

class RepeatTileModel {
 public:
  enum class Entry { edit, pause, resume, makeHere, remove };

  // deviceId: this computer's device id in the open business.
  RepeatTileModel(RepeatBillRow row, std::string deviceId);

  const RepeatBillRow& row() const { return row_; }
  std::optional<std::string> nextDate() const;
  bool madeHere() const;
  std::vector<std::string> subtitleParts(const AppLocalizations& texts,
                                         const QString& languageCode) const;
  std::vector<Entry> menu() const;

 private:
  RepeatBillRow row_;
  std::string deviceId_;
};

}  // namespace morvane
