// The staff, expense and money-place figures as their screens read them. Plain values;
// money in paise, dates as year-month-day text.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/local/tables.h"
#include "domain/payroll/salary_calculator.h"

namespace morvane {

struct StaffDayRow {
  StaffMember staff;
  std::optional<AttendanceDay> attendance;
  bool operator==(const StaffDayRow&) const = default;
};

struct StaffMonth {
  StaffMember staff;
  std::map<std::string, AttendanceDay> attendance;  // by date
  SalaryResult salary;
  std::int64_t paidPaise = 0;
  std::int64_t advanceLeftPaise = 0;
  std::vector<StaffPayment> payments;  // newest paid_on first, then id descending

  // The smaller of the advance left and what is still to pay for the month.
  std::int64_t suggestedDeductionPaise() const;
  bool operator==(const StaffMonth&) const = default;
};

struct ExpenseMonth {
  std::vector<Expense> expenses;
  // Active expenses per category, in order of first appearance.
  std::vector<std::pair<std::string, std::int64_t>> byCategory;

  std::int64_t totalPaise() const;
  bool operator==(const ExpenseMonth&) const = default;
};

struct MoneyAccountBalance {
  std::optional<std::string> id;  // none for plain cash and plain bank
  std::string kind;
  std::optional<std::string> name;
  std::optional<std::string> last4;
  std::optional<std::string> upi;
  std::int64_t balancePaise = 0;
  bool operator==(const MoneyAccountBalance&) const = default;
};

struct MoneyEntry {
  std::string date;
  std::string sourceType;
  std::string sourceId;
  std::int64_t amountPaise = 0;  // money in is positive
  std::optional<std::string> partyName;
  std::optional<std::string> movementKind;
  bool operator==(const MoneyEntry&) const = default;
};

// The figures of every money entry of a span, listed or not: how many there are, the sum
// of the money in and the sum of the sizes of the money out.
struct MoneyEntryTotals {
  std::int64_t count = 0;
  std::int64_t inPaise = 0;
  std::int64_t outPaise = 0;
  bool operator==(const MoneyEntryTotals&) const = default;
};

}  // namespace morvane
