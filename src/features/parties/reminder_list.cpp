// The ageing runs over the whole business (no firm or godown limit) with a fresh report
// object, so no cost cache outlives one run.
#include "features/parties/reminder_list.h"

#include <algorithm>

#include "app/live/dashboard_providers.h"
#include "app/live/live_family.h"
#include "app/session/session_services.h"
#include "app/startup/business_providers.h"
#include "core/money/money.h"
#include "data/repositories/reports/report_queries.h"
#include "domain/billing/calendar_day.h"
#include "features/parties/party_page_rights.h"

namespace morvane {
namespace {

// The oldest open bill's date; the bills come newest first.
std::string oldestBillDate(const AgeingRow& row) {
  // Dates are compared as text, so "9999" sorts after a date such as "2024-05-01".
  return row.dueBills.empty() ? std::string("9999") : row.dueBills.back().date;
}

}  // namespace

std::vector<AgeingRow> reminderOrder(std::vector<AgeingRow> rows) {
  // A balance of 0 is settled and one below 0 is in the party's favour, so neither row may reach a
  // reminder.
  std::erase_if(rows, [](const AgeingRow& row) { return row.balancePaise <= 0; });
  // The sort is stable, so parties equal in both overdue amount and oldest date keep the order
  // they came in. For example, overdue 20000 from "2024-03-01", 50000, and 20000 from "2024-01-15"
  // come out as 50000, then January, then March.
  std::stable_sort(rows.begin(), rows.end(), [](const AgeingRow& a, const AgeingRow& b) {
    if (a.overduePaise != b.overduePaise) return a.overduePaise > b.overduePaise;
    return oldestBillDate(a) < oldestBillDate(b);
  });
  return rows;
}

bool remindersOpenable(const std::vector<std::string>& rights) {
  return holdsAnyRight(rights, {"billing", "collection", "reports"});
}

bool remindersShown(const std::vector<std::string>& rights, const UserGrid& grid) {
  // Both tests must pass: a user who holds "collection" but whose grid refuses "party_balance"
  // gets false here, though remindersOpenable gives true.
  return remindersOpenable(rights) && grid.can("party_balance", "view");
}

std::string reminderTileLine(const AppLocalizations& t, const AgeingRow& row,
                             const std::string& today,
                             const std::optional<std::string>& lastReminded) {
  std::vector<std::string> parts;
  if (row.overduePaise > 0) parts.push_back(t.overdueAmount(Money(row.overduePaise).format()));
  if (!row.dueBills.empty()) {
    const auto oldest = CalendarDay::read(row.dueBills.back().date);
    const auto now = CalendarDay::read(today);
    if (oldest && now) {
      // Subtracting day numbers keeps month ends and leap years out of the sum: a bill of
      // 2024-02-28 seen on 2024-03-01 is 2 days old. A bill dated after today would give a
      // negative age, which the next line raises to 0.
      const std::int64_t days = CalendarDay::daysOf(*now) - CalendarDay::daysOf(*oldest);
      parts.push_back(t.oldestBillDays(std::max<std::int64_t>(days, 0)));
    }
  }
  // This part is added in either case, so the line has text even for a party with nothing overdue
  // and no open bills.
  parts.push_back(lastReminded ? t.lastReminded(CalendarDay::dayMonthYear(*lastReminded))
                               : t.neverReminded());
  std::string line;
  for (const auto& part : parts) {
    if (!line.empty()) line += " · ";
    line += part;
  }
  return line;
}

const FutureProvider<std::vector<AgeingRow>> remindersProvider(
    "remindersProvider", [](Ref& ref, AsyncSink<std::vector<AgeingRow>> result) {
      // The value is not used; the watch is there so that a change in the home figures runs this
      // provider again.
      ref.watch(dashboardProvider);
      auto database = ref.watch(databaseProvider);
      const std::string today = businessToday(ref);
      // A run overtaken by a newer one (a bill saved meanwhile) delivers nothing.
      auto current = std::make_shared<bool>(true);
      // The flag is shared with the result callback, which may come after this run has been
      // disposed of.
      ref.onDispose([current] { *current = false; });
      ref.read(backgroundRunnerProvider)
          ->runInBackground(
              [database, today] { return reminderOrder(ReportQueries(*database).ageing(today)); },
              [result, current](BackgroundResult<std::vector<AgeingRow>>& done) {
                if (!*current) return (void)done.error();
                try {
                  // A failed run is expected to throw from value(), and the catch passes it to the
                  // sink so that the page can show the error.
                  result.data(done.value());
                } catch (...) {
                  result.error(std::current_exception());
                }
              });
    });

}  // namespace morvane
