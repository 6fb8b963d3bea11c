// The expense and staff registers of the report object: totals per expense category
// (narrowed by the scope), the expense list and each staff member's salary month (both
// read straight from their tables, for the whole business).
#include <set>
#include <string>

#include "core/money/int_math.h"
#include "data/local/staff_days.h"
#include "data/repositories/queries/sql_rows.h"
#include "data/repositories/reports/registers_rows.h"
#include "data/repositories/reports/report_queries.h"

namespace morvane {

CategoryTotals ReportQueries::expenseTotals(const DateRange& range) const {
  const auto found = registers::rows(*this,
                                     "SELECT category, sum(amount_paise) AS t FROM expenses WHERE "
                                     "status = 'active' AND paid_on BETWEEN ? AND ? GROUP BY "
                                     "category ORDER BY t DESC, category",
                                     {range.from, range.to});
  CategoryTotals out;
  out.reserve(found.size());
  for (const auto& row : found) out.emplace_back(sql::textOf(row, "category"), intOf(row, "t"));
  return out;
}

std::vector<Expense> ReportQueries::expenseList(const DateRange& range) const {
  return database().select(database().expenses(),
                           "WHERE status = 'active' AND paid_on BETWEEN ? AND ? "
                           "ORDER BY paid_on, rowid",
                           {range.from, range.to});
}

std::vector<StaffMonthRow> ReportQueries::staffMonth(const std::string& month,
                                                     const std::string& today) const {
  AppDatabase& db = database();
  const auto staff = db.select(db.staffMembers(), "WHERE deleted_at IS NULL ORDER BY name, id");
  const auto attendance = db.select(db.attendanceDays(), "WHERE date LIKE ?", {month + "-%"});
  const auto payments = db.select(db.staffPayments(), "WHERE status = 'active'");

  const std::string lastDay = month + "-31";
  const std::string firstDay = month + "-01";
  std::vector<StaffMonthRow> out;
  for (const StaffMember& member : staff) {
    if (member.joinedOn && *member.joinedOn > lastDay) continue;
    if (member.leftOn && *member.leftOn < firstDay) continue;

    std::map<std::string, AttendanceStatus> days;
    for (const AttendanceDay& day : attendance) {
      if (day.staffId == member.id) days[day.date] = attendanceStatusFrom(day.status);
    }
    std::set<int> offDays;
    for (const std::int64_t day : StaffOffDays::offDays(member)) {
      offDays.insert(static_cast<int>(day));
    }
    StaffMonthRow row;
    row.name = member.name;
    row.salary = SalaryCalculator::month(days, member.joinedOn, member.leftOn, month, offDays,
                                         payTypeFrom(member.payType), member.ratePaise, today);
    std::int64_t advances = 0;
    for (const StaffPayment& payment : payments) {
      if (payment.staffId != member.id) continue;
      if (payment.kind == "salary" && payment.month == month) {
        row.paidPaise = IntMath::add(
            row.paidPaise, IntMath::add(payment.amountPaise, payment.advanceDeductedPaise));
      }
      if (payment.kind == "advance") advances = IntMath::add(advances, payment.amountPaise);
      advances = IntMath::sub(advances, payment.advanceDeductedPaise);
    }
    row.advanceDuePaise = advances < 1 ? 0 : advances;
    out.push_back(std::move(row));
  }
  return out;
}

}  // namespace morvane
