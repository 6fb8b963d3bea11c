/*
 * Holds one shown day that moves forward no further than today, and works out from it and the rows
 * last set what the list displays. isOpen() is the rule shared by the button that marks the rest
 * and the ids it marks, so the two agree. Days are ISO text, whose alphabetical order is also date
 * order, so plain string comparison is enough.
 */
#include "features/staff/staff_day_model.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>

#include "data/local/staff_days.h"
#include "domain/billing/calendar_day.h"
#include "features/staff/staff_labels.h"

namespace morvane {

// today_ is copied before day_ takes the string by move. Members initialise in declaration order,
// so today_ must stay declared first.
StaffDayModel::StaffDayModel(std::string today) : today_(today), day_(std::move(today)) {}

void StaffDayModel::previousDay() { day_ = shiftDay(day_, -1); }

void StaffDayModel::nextDay() {
  if (canGoForward()) day_ = shiftDay(day_, 1);
}

void StaffDayModel::setDay(std::string day) {
  // With today at 2026-12-19, a picked 2027-01-03 becomes 2026-12-19. std::clamp needs ordered
  // bounds, so today must not lie before kFirstDay.
  day_ = std::clamp(std::move(day), std::string(kFirstDay), today_);
}

std::string StaffDayModel::dayLabel(const AppLocalizations& texts) const {
  std::string label = isToday() ? texts.today() + " · " : std::string();
  return label + weekdayName(texts, weekdayOf(day_)) + " " + CalendarDay::dayMonthYear(day_);
}

bool StaffDayModel::onWeeklyOff(const StaffDayRow& row) const {
  // A mark outranks the weekly off: whoever is marked on an off day shows that mark and its times.
  if (row.attendance) return false;
  const auto offs = StaffOffDays::offDays(row.staff);
  return std::find(offs.begin(), offs.end(), weekdayOf(day_)) != offs.end();
}

bool StaffDayModel::isOpen(const StaffDayRow& row) const {
  return !row.attendance && !onWeeklyOff(row);
}

bool StaffDayModel::markRestShown() const {
  return std::any_of(rows_.begin(), rows_.end(), [this](const auto& r) { return isOpen(r); });
}

std::vector<std::string> StaffDayModel::restToMark() const {
  std::vector<std::string> ids;
  for (const auto& row : rows_)
    if (isOpen(row)) ids.push_back(row.staff.id);
  return ids;
}

std::string StaffDayModel::subtitle(const AppLocalizations& texts, const StaffDayRow& row) const {
  if (onWeeklyOff(row)) return texts.weeklyOff();
  if (!row.attendance) return {};
  std::string text;
  if (row.attendance->inTime) text = texts.inAt(*row.attendance->inTime);
  if (row.attendance->outTime) {
    if (!text.empty()) text += " · ";
    text += texts.outAt(*row.attendance->outTime);
  }
  return text;
}

std::optional<std::string> StaffDayModel::selectedStatus(const StaffDayRow& row) {
  if (!row.attendance) return std::nullopt;
  // A status outside the four codes selects no chip, though the row still counts as marked.
  for (const char* code : kAttendanceCodes)
    if (row.attendance->status == code) return row.attendance->status;
  return std::nullopt;
}

std::string StaffDayModel::initial(const std::string& name) {
  const QString text = QString::fromStdString(name);
  if (text.isEmpty()) return {};
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  // Cutting at a grapheme boundary keeps a letter and its combining signs together, where taking
  // one QChar could split them.
  const qsizetype end = graphemes.toNextBoundary();
  return text.left(end < 0 ? text.size() : end).toUpper().toStdString();
}

std::vector<std::exception_ptr> StaffDayModel::markEach(
    const std::vector<std::string>& ids, const std::function<void(const std::string&)>& mark) {
  std::vector<std::exception_ptr> failures;
  for (const auto& id : ids) {
    try {
      mark(id);
    } catch (...) {
      failures.push_back(std::current_exception());
    }
  }
  return failures;
}

}  // namespace morvane
