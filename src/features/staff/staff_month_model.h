// What a staff member's month page decides, without widgets: the month shown and how it
// moves (never past the current month), the calendar cells and which of them can be
// tapped, the money lines, the payment tiles and the slip's file name. Today's date is the
// business date the page was opened on. StaffMemberScreen shows it and forwards input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/repositories/queries/setup_records.h"
#include "l10n/app_localizations.h"

namespace morvane {

// One day of the month calendar.
struct StaffCalendarCell {
  std::string day;  // year-month-day
  int number = 0;
  bool employed = false;
  bool future = false;
  bool today = false;
  bool off = false;                   // an unmarked weekly off
  std::optional<std::string> status;  // the day's mark, when it has a row
  bool tappable = false;
};

// One tile of the payment list.
struct StaffPaymentTile {
  std::string id;
  std::string title;
  std::vector<std::string> lines;
  std::int64_t amountPaise = 0;
  bool cancelled = false;
  bool cancellable = false;
};

class StaffMonthModel {
 public:
  StaffMonthModel(std::string staffId, std::string today);

  const std::string& staffId() const { return staffId_; }
  const std::string& today() const { return today_; }
  const std::string& month() const { return month_; }
  bool canGoForward() const { return month_ < today_.substr(0, 7); }
  void previousMonth();
  void nextMonth();

  void setMayEdit(bool mayEdit) { mayEdit_ = mayEdit; }
  bool mayEdit() const { return mayEdit_; }

  // The live month; none when no staff row has the id.
  void setValue(std::optional<StaffMonth> value) { value_ = std::move(value); }
  const std::optional<StaffMonth>& value() const { return value_; }

  // The weekday of the month's first day less one: the blank cells before day 1.
  int leadingBlanks() const;
  std::vector<StaffCalendarCell> cells() const;

  // The pay less what is already paid, never below 0.
  std::int64_t toPayPaise() const;
  bool paySalaryEnabled() const { return mayEdit_ && toPayPaise() > 0; }
  std::string daysSummary(const AppLocalizations& texts) const;

  // Every payment, in the month value's order (newest first).
  std::vector<StaffPaymentTile> tiles(const AppLocalizations& texts,
                                      const std::string& languageCode) const;

  // "salary-", the stored name, "-", the month and ".pdf".
  std::string slipFileName() const;

 private:
  std::string staffId_;
  std::string today_;
  std::string month_;
  bool mayEdit_ = false;
  std::optional<StaffMonth> value_;
};

}  // namespace morvane
