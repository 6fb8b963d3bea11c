#include "features/staff/staff_month_model.h"

#include <algorithm>

#include "core/money/money.h"
#include "data/local/staff_days.h"
#include "domain/billing/calendar_day.h"
#include "features/sharing/statements/salary_slip_pdf.h"
#include "features/staff/month_labels.h"
#include "features/staff/staff_labels.h"

namespace morvane {

namespace {

std::string modeLabel(const AppLocalizations& texts, const std::string& mode) {
  if (mode == "upi") return texts.upi();
  if (mode == "bank") return texts.bank();
  return texts.cash();
}

}  // namespace

StaffMonthModel::StaffMonthModel(std::string staffId, std::string today)
    : staffId_(std::move(staffId)), today_(std::move(today)), month_(today_.substr(0, 7)) {}

void StaffMonthModel::previousMonth() { month_ = shiftMonth(month_, -1); }

void StaffMonthModel::nextMonth() {
  if (canGoForward()) month_ = shiftMonth(month_, 1);
}

int StaffMonthModel::leadingBlanks() const { return weekdayOf(month_ + "-01") - 1; }

std::vector<StaffCalendarCell> StaffMonthModel::cells() const {
  std::vector<StaffCalendarCell> cells;
  const std::string first = month_ + "-01";
  const std::string next = shiftMonth(month_, 1) + "-01";
  const auto firstDays = CalendarDay::daysOf(CalendarDay::require(first));
  const auto count = CalendarDay::daysOf(CalendarDay::require(next)) - firstDays;
  std::vector<std::int64_t> offs;
  if (value_) offs = StaffOffDays::offDays(value_->staff);
  for (std::int64_t n = 0; n < count; ++n) {
    StaffCalendarCell cell;
    cell.day = CalendarDay::text(CalendarDay::ofDays(firstDays + n));
    cell.number = static_cast<int>(n + 1);
    cell.future = cell.day > today_;
    cell.today = cell.day == today_;
    if (value_) {
      const StaffMember& staff = value_->staff;
      cell.employed = (!staff.joinedOn || cell.day >= *staff.joinedOn) &&
                      (!staff.leftOn || cell.day <= *staff.leftOn);
      if (const auto it = value_->attendance.find(cell.day); it != value_->attendance.end())
        cell.status = it->second.status;
    }
    cell.off =
        !cell.status && std::find(offs.begin(), offs.end(), weekdayOf(cell.day)) != offs.end();
    cell.tappable = mayEdit_ && !cell.future && cell.employed;
    cells.push_back(std::move(cell));
  }
  return cells;
}

std::int64_t StaffMonthModel::toPayPaise() const {
  return value_ ? SalarySlipPdf::stillToPay(value_->salary.payPaise, value_->paidPaise) : 0;
}

std::string StaffMonthModel::daysSummary(const AppLocalizations& texts) const {
  if (!value_) return {};
  const SalaryResult& s = value_->salary;
  return texts.daysSummary(s.present, s.halfDays, s.absent, s.leave, s.weeklyOffs);
}

std::vector<StaffPaymentTile> StaffMonthModel::tiles(const AppLocalizations& texts,
                                                     const std::string& languageCode) const {
  std::vector<StaffPaymentTile> tiles;
  if (!value_) return tiles;
  for (const StaffPayment& p : value_->payments) {
    StaffPaymentTile tile;
    tile.id = p.id;
    tile.title = p.kind == "advance"
                     ? texts.advance()
                     : texts.salaryFor(monthLabel(languageCode, p.month.value_or(month_)));
    tile.lines.push_back(CalendarDay::dayMonthYear(p.paidOn) + " · " + modeLabel(texts, p.mode));
    if (p.advanceDeductedPaise > 0)
      tile.lines.push_back(texts.advanceTakenOff(Money(p.advanceDeductedPaise).format()));
    tile.cancelled = p.status == "cancelled";
    if (tile.cancelled) tile.lines.push_back(texts.cancelled());
    tile.amountPaise = p.amountPaise;
    tile.cancellable = mayEdit_ && !tile.cancelled;
    tiles.push_back(std::move(tile));
  }
  return tiles;
}

std::string StaffMonthModel::slipFileName() const {
  return "salary-" + (value_ ? value_->staff.name : std::string()) + "-" + month_ + ".pdf";
}

}  // namespace morvane
