/*
 * Turns a template row into the texts and choices a list tile shows. The row's stored fields
 * become a RepeatSchedule in scheduleOf, and both the schedule's wording and the next bill date
 * are read from it. The model caches none of this: its methods work from the row it was built
 * with, so a changed row needs a new model.
 */
#include "features/step_bill/repeat_tile_model.h"

#include <QDate>
#include <QLocale>

#include "domain/billing/calendar_day.h"

namespace morvane {

RepeatSchedule scheduleOf(const RepeatBillRow& row) {
  const RepeatBill& t = row.repeatBill;
  RepeatScheduleFields fields;
  // A stored frequency other than "weekly" is read as monthly.
  fields.frequency = t.frequency == "weekly" ? "weekly" : "monthly";
  if (t.weekday) fields.weekday = static_cast<int>(*t.weekday);
  if (t.monthDay) fields.monthDay = static_cast<int>(*t.monthDay);
  fields.startOn = t.startOn;
  fields.endOn = t.endOn;
  return RepeatSchedule::from(fields);
}

QString fullWeekdayName(int weekday, const QString& languageCode) {
  // 1 January 2024 was a Monday.
  return QLocale(languageCode).toString(QDate(2024, 1, weekday), QStringLiteral("dddd"));
}

std::string scheduleLabel(const AppLocalizations& texts, const QString& languageCode,
                          const RepeatSchedule& schedule) {
  if (schedule.weekly())
    return texts.scheduleWeekly(
        fullWeekdayName(schedule.weekday().value_or(1), languageCode).toStdString());
  // A monthly schedule without a day reads as 0, the month's last day.
  const int day = schedule.monthDay().value_or(0);
  if (day == 0) return texts.scheduleLastDay();
  return texts.scheduleMonthly(day);
}

// Goes through a day count, so month and year borders come out right: 2024-03-01 gives 2024-02-29.
std::string dayBefore(std::string_view date) {
  return CalendarDay::text(
      CalendarDay::ofDays(CalendarDay::daysOf(CalendarDay::require(date)) - 1));
}

RepeatTileModel::RepeatTileModel(RepeatBillRow row, std::string deviceId)
    : row_(std::move(row)), deviceId_(std::move(deviceId)) {}

std::optional<std::string> RepeatTileModel::nextDate() const {
  // next() looks past its reference date, so a template without bills refers to the day before its
  // start: a start on 2024-05-10 gives 2024-05-09, and the 10th itself can still be the first
  // bill.
  const std::string reference = row_.lastMade ? *row_.lastMade : dayBefore(row_.repeatBill.startOn);
  return scheduleOf(row_).next(reference);
}

bool RepeatTileModel::madeHere() const { return row_.repeatBill.makerDeviceId == deviceId_; }

std::vector<std::string> RepeatTileModel::subtitleParts(const AppLocalizations& texts,
                                                        const QString& languageCode) const {
  std::vector<std::string> parts{scheduleLabel(texts, languageCode, scheduleOf(row_))};
  // Paused is checked first, since the schedule of a paused template may still give a next date.
  if (!row_.repeatBill.active) {
    parts.push_back(texts.repeatPaused());
  } else if (auto next = nextDate()) {
    parts.push_back(texts.nextBillOn(CalendarDay::dayMonthYear(*next)));
  } else {
    parts.push_back(texts.repeatEnded());
  }
  parts.push_back(texts.billsMadeCount(row_.made));
  if (madeHere()) {
    parts.push_back(texts.madeOnThisCounter());
  } else if (row_.makerPrefix) {
    parts.push_back(texts.madeOnCounter(*row_.makerPrefix));
  } else {
    parts.push_back(texts.madeOnOtherCounter());
  }
  return parts;
}

std::vector<RepeatTileModel::Entry> RepeatTileModel::menu() const {
  std::vector<Entry> entries{Entry::edit, row_.repeatBill.active ? Entry::pause : Entry::resume};
  if (!madeHere()) entries.push_back(Entry::makeHere);
  entries.push_back(Entry::remove);
  return entries;
}

}  // namespace morvane
