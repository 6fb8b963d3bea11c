// What the attendance page of one day decides, without widgets: the day shown and how it
// moves (never past today), its label, who is still open (no mark and not on a weekly
// off), each card's subtitle and chosen chip, and the run that marks the rest present.
// StaffScreen shows it and forwards input.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/repositories/queries/setup_records.h"
#include "l10n/app_localizations.h"

namespace morvane {

class StaffDayModel {
 public:
  static constexpr const char* kFirstDay = "2020-01-01";

  explicit StaffDayModel(std::string today);

  const std::string& day() const { return day_; }
  const std::string& today() const { return today_; }
  bool isToday() const { return day_ == today_; }
  bool canGoForward() const { return day_ < today_; }
  void previousDay();
  void nextDay();
  // A picked day, kept between the first day and today.
  void setDay(std::string day);

  // "Today · Friday 19/12/2026" on today, else "Thursday 18/12/2026".
  std::string dayLabel(const AppLocalizations& texts) const;

  void setRows(std::vector<StaffDayRow> rows) { rows_ = std::move(rows); }
  const std::vector<StaffDayRow>& rows() const { return rows_; }

  // Unmarked on one of the person's weekly offs.
  bool onWeeklyOff(const StaffDayRow& row) const;
  bool isOpen(const StaffDayRow& row) const;
  bool markRestShown() const;
  // The ids of the open people, in the list's order.
  std::vector<std::string> restToMark() const;

  // The in and out times joined by " · ", or the weekly-off note; empty for neither.
  std::string subtitle(const AppLocalizations& texts, const StaffDayRow& row) const;
  // The chosen chip: the day's status when it is one of the four.
  static std::optional<std::string> selectedStatus(const StaffDayRow& row);
  // The first character of the name in upper case; empty for an empty name.
  static std::string initial(const std::string& name);

  // Marks each id in turn, each after the one before has ended, going on past a failure;
  // answers the failures in order.
  static std::vector<std::exception_ptr> markEach(
      const std::vector<std::string>& ids, const std::function<void(const std::string&)>& mark);

 private:
  std::string today_;
  std::string day_;
  std::vector<StaffDayRow> rows_;
};

}  // namespace morvane
