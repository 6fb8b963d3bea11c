// The business row, firms, godowns and tax tables; the staff list, a day's attendance
// sheet, the signed-in user's own day and a staff member's month with salary and
// advances; a month's expenses; and the money places with their balances and passbook.
#include <algorithm>
#include <set>
#include <utility>

#include "core/money/int_math.h"
#include "data/local/database_errors.h"
#include "data/local/staff_days.h"
#include "data/repositories/queries/queries.h"
#include "data/repositories/queries/sql_rows.h"

namespace morvane {

// Suggests the smaller of the advance still owed and the pay still due, so a deduction can't
// exceed either. With pay of 10000, 4000 already paid and an advance of 7000, toPay is 6000 and
// the result is 6000; with an advance of 1500 it is 1500. If more was paid than earned, toPay is
// held at 0 and nothing is suggested.
std::int64_t StaffMonth::suggestedDeductionPaise() const {
  const std::int64_t toPay = std::max<std::int64_t>(IntMath::sub(salary.payPaise, paidPaise), 0);
  return std::min(advanceLeftPaise, toPay);
}

// Sums the category totals, not the expense list. expenses() fills those totals from active
// entries only, so the other entries in the list don't count here.
std::int64_t ExpenseMonth::totalPaise() const {
  std::int64_t total = 0;
  for (const auto& [category, paise] : byCategory) total = IntMath::add(total, paise);
  return total;
}

LiveQuery<std::optional<BusinessData>> Queries::business() const {
  AppDatabase* db = db_;
  return LiveQuery<std::optional<BusinessData>>(*db_, {"business"},
                                                [db]() -> std::optional<BusinessData> {
                                                  const auto rows = db->select(db->business());
                                                  // No business row is a valid state and gives
                                                  // nullopt, but more than one throws, as there would
                                                  // be no way to tell which to use.
                                                  if (rows.empty()) return std::nullopt;
                                                  if (rows.size() > 1)
                                                    throw DatabaseError("Too many elements");
                                                  return rows.front();
                                                });
}

LiveQuery<std::vector<Firm>> Queries::firms(bool all) const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<Firm>>(*db_, {"firms"}, [db, all] {
    // The trailing space after the WHERE text separates it from ORDER BY. Names sort without
    // regard to case, and rowid keeps equal names in a fixed order. godowns() is built the same
    // way.
    return db->select(db->firms(), std::string(all ? "" : "WHERE is_active = 1 ") +
                                       "ORDER BY name COLLATE NOCASE, rowid");
  });
}

LiveQuery<std::vector<Godown>> Queries::godowns(bool all) const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<Godown>>(*db_, {"godowns"}, [db, all] {
    return db->select(db->godowns(), std::string(all ? "" : "WHERE is_active = 1 ") +
                                         "ORDER BY name COLLATE NOCASE, rowid");
  });
}

LiveQuery<std::vector<TaxRate>> Queries::taxRates() const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<TaxRate>>(
      *db_, {"tax_rates"}, [db] { return db->select(db->taxRates(), "ORDER BY rate_bp, rowid"); });
}

LiveQuery<std::vector<TdsTcsRate>> Queries::tdsTcsRates() const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<TdsTcsRate>>(*db_, {"tds_tcs_rates"}, [db] {
    return db->select(db->tdsTcsRates(), "ORDER BY kind, rate_milli_pct, name, rowid");
  });
}

LiveQuery<std::vector<TaxComponent>> Queries::taxComponents() const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<TaxComponent>>(*db_, {"tax_components"}, [db] {
    return db->select(db->taxComponents(), "ORDER BY rate_milli_pct, kind, rowid");
  });
}

LiveQuery<std::vector<StaffMember>> Queries::allStaff() const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<StaffMember>>(*db_, {"staff"}, [db] {
    // Only the deleted flag is tested, so staff who have left are still listed; staffDay() is the
    // one that looks at joining and leaving dates.
    return db->select(db->staffMembers(),
                      "WHERE deleted_at IS NULL ORDER BY name COLLATE NOCASE, rowid");
  });
}

LiveQuery<std::vector<StaffDayRow>> Queries::staffDay(const std::string& day) const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<StaffDayRow>>(*db_, {"staff", "attendance"}, [db, day] {
    // The date test for attendance sits in the join, not in WHERE, so staff with no mark that day
    // still get a row with a null aid. Both end dates are inclusive and a null one sets no limit:
    // someone who joined on 2024-05-10 and left on 2024-05-20 appears on both those days but not
    // on the 9th or the 21st. The day is bound three times, once for each placeholder.
    const auto rows = db->query(
        "SELECT s.id AS sid, a.id AS aid FROM staff s "
        "LEFT JOIN attendance a ON a.staff_id = s.id AND a.date = ? "
        "WHERE s.deleted_at IS NULL AND (s.joined_on IS NULL OR s.joined_on <= ?) AND "
        "(s.left_on IS NULL OR s.left_on >= ?) ORDER BY s.name COLLATE NOCASE, s.rowid",
        {day, day, day});
    std::map<std::string, StaffMember> staff;
    // Loads every staff row without a filter, so the ids picked by the query above can be looked
    // up with at(), which throws on a missing key.
    for (auto& member : db->select(db->staffMembers())) staff.emplace(member.id, member);
    std::map<std::string, AttendanceDay> attendance;
    for (auto& a : db->select(db->attendanceDays(), "WHERE date = ?", {day}))
      attendance.emplace(a.id, a);
    std::vector<StaffDayRow> out;
    for (const auto& row : rows) {
      StaffDayRow r{staff.at(sql::textOf(row, "sid")), std::nullopt};
      // A null aid leaves the attendance empty, which tells an unmarked day from a marked one.
      if (const auto aid = sql::optTextOf(row, "aid")) {
        const auto it = attendance.find(*aid);
        if (it != attendance.end()) r.attendance = it->second;
      }
      out.push_back(std::move(r));
    }
    return out;
  });
}

LiveQuery<std::optional<StaffDayRow>> Queries::myStaff(const std::string& userId,
                                                       const std::string& day) const {
  AppDatabase* db = db_;
  return LiveQuery<std::optional<StaffDayRow>>(
      *db_, {"staff", "attendance"}, [db, userId, day]() -> std::optional<StaffDayRow> {
        const auto staff = db->select(db->staffMembers(),
                                      "WHERE user_id = ? AND deleted_at IS NULL LIMIT 1", {userId});
        // The two empty results differ: nullopt means that no undeleted staff row is linked to the
        // user, while a row with empty attendance means the person is staff but has no mark for
        // the day.
        if (staff.empty()) return std::nullopt;
        const auto days = db->select(db->attendanceDays(), "WHERE staff_id = ? AND date = ?",
                                     {staff.front().id, day});
        if (days.size() > 1) throw DatabaseError("Too many elements");
        StaffDayRow row{staff.front(), std::nullopt};
        if (!days.empty()) row.attendance = days.front();
        return row;
      });
}

LiveQuery<std::optional<StaffMonth>> Queries::staffMonth(const std::string& staffId,
                                                         const std::string& month,
                                                         const std::string& today) const {
  AppDatabase* db = db_;
  return LiveQuery<std::optional<StaffMonth>>(
      *db_, {"staff", "attendance", "staff_payments"},
      [db, staffId, month, today]() -> std::optional<StaffMonth> {
        // Looks up by id alone, so the month of a deleted staff member can still be opened.
        const auto staff = db->select(db->staffMembers(), "WHERE id = ?", {staffId});
        if (staff.empty()) return std::nullopt;
        StaffMonth m;
        m.staff = staff.front();
        // month has to be in the year-month form that begins the stored dates: "2024-05" becomes
        // the pattern "2024-05-%", which matches that month's days.
        for (auto& a : db->select(db->attendanceDays(), "WHERE staff_id = ? AND date LIKE ?",
                                  {staffId, month + "-%"})) {
          m.attendance.emplace(a.date, a);
        }
        // Payments of all months are loaded, not just the one asked for, because an advance given
        // earlier may still be owed now. The loop below picks out the month where it matters.
        m.payments = db->select(db->staffPayments(),
                                "WHERE staff_id = ? ORDER BY paid_on DESC, id DESC", {staffId});
        std::map<std::string, AttendanceStatus> statuses;
        for (const auto& [date, a] : m.attendance)
          statuses.emplace(date, attendanceStatusFrom(a.status));
        std::set<int> offDays;
        for (const auto d : StaffOffDays::offDays(m.staff)) offDays.insert(static_cast<int>(d));
        // Turns an optional string into an optional view without copying the text. The views point
        // into m.staff, so it must not change before the salary call returns.
        const auto optView = [](const std::optional<std::string>& s) {
          return s ? std::optional<std::string_view>(*s) : std::nullopt;
        };
        m.salary = SalaryCalculator::month(statuses, optView(m.staff.joinedOn),
                                           optView(m.staff.leftOn), month, offDays,
                                           payTypeFrom(m.staff.payType), m.staff.ratePaise, today);
        std::int64_t advance = 0;
        for (const auto& p : m.payments) {
          // A payment that isn't active changes neither the paid total nor the advance, though it
          // stays in m.payments.
          if (p.status != "active") continue;
          if (p.kind == "advance") advance = IntMath::add(advance, p.amountPaise);
          // Matches the month the salary is for, not the day it was paid, so May's salary paid in
          // June counts towards May. The deducted advance is added because it settles pay as well:
          // 8000 handed over with 2000 deducted makes 10000 paid.
          if (p.kind == "salary" && p.month && *p.month == month) {
            m.paidPaise =
                IntMath::add(m.paidPaise, IntMath::add(p.amountPaise, p.advanceDeductedPaise));
          }
          // Deductions lower the advance whatever month they belong to, since the advance is one
          // running amount across months.
          advance = IntMath::sub(advance, p.advanceDeductedPaise);
        }
        // The floor of 0 is applied only after the loop because payments come newest first, so a
        // deduction is usually met before its advance. A deduction of 2000 and then an advance of
        // 5000 gives -2000 and then 3000; flooring at each step would give 5000.
        m.advanceLeftPaise = std::max<std::int64_t>(advance, 0);
        return m;
      });
}

LiveQuery<ExpenseMonth> Queries::expenses(const std::string& month) const {
  AppDatabase* db = db_;
  return LiveQuery<ExpenseMonth>(*db_, {"expenses"}, [db, month] {
    ExpenseMonth m;
    // The list keeps every expense of the month, whatever its status; only the category totals
    // below leave out those that aren't active.
    m.expenses = db->select(db->expenses(), "WHERE paid_on LIKE ? ORDER BY paid_on DESC, id DESC",
                            {month + "-%"});
    for (const auto& e : m.expenses) {
      if (e.status != "active") continue;
      // A linear search keeps the categories in the order first met, so the one with the latest
      // active expense leads. Expenses of rent 500, tea 20 and rent 100 give rent 600 and then tea
      // 20.
      auto it = std::find_if(m.byCategory.begin(), m.byCategory.end(),
                             [&](const auto& entry) { return entry.first == e.category; });
      if (it == m.byCategory.end()) {
        m.byCategory.emplace_back(e.category, e.amountPaise);
      } else {
        it->second = IntMath::add(it->second, e.amountPaise);
      }
    }
    return m;
  });
}

LiveQuery<std::vector<MoneyAccountBalance>> Queries::moneyAccounts() const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<MoneyAccountBalance>>(
      *db_, {"ledger_entries", "money_accounts"}, [db] {
        std::vector<MoneyAccountBalance> out;
        // Three selects are stacked: cash and bank entries tied to no account, then one row for
        // each undeleted money account. The ord column holds the first two in place ahead of the
        // sorted accounts, and they appear even with no entries, at balance 0. Their null id
        // corresponds to an empty accountId in moneyEntries(). The later selects must keep the
        // column order of the first, which supplies the names read below.
        for (const auto& row : db->query(
                 "SELECT 0 AS ord, NULL AS id, 'cash' AS kind, NULL AS name, NULL AS last4, NULL "
                 "AS upi, (SELECT coalesce(sum(debit_paise - credit_paise), 0) FROM "
                 "ledger_entries WHERE account = 'cash' AND money_account_id IS NULL) AS balance "
                 "UNION ALL "
                 "SELECT 1, NULL, 'bank', NULL, NULL, NULL, (SELECT coalesce(sum(debit_paise - "
                 "credit_paise), 0) FROM ledger_entries WHERE account = 'bank' AND "
                 "money_account_id IS NULL) "
                 "UNION ALL "
                 "SELECT 2, m.id, m.kind, m.name, m.bank_last4, m.upi_id, (SELECT "
                 "coalesce(sum(e.debit_paise - e.credit_paise), 0) FROM ledger_entries e WHERE "
                 "e.money_account_id = m.id) FROM money_accounts m WHERE m.deleted_at IS NULL "
                 "ORDER BY ord, kind, name COLLATE NOCASE, id")) {
          out.push_back(
              MoneyAccountBalance{sql::optTextOf(row, "id"), sql::textOf(row, "kind"),
                                  sql::optTextOf(row, "name"), sql::optTextOf(row, "last4"),
                                  sql::optTextOf(row, "upi"), sql::intOf(row, "balance")});
        }
        return out;
      });
}

namespace {

// The passbook's lines of one place within the dates given, leaving out the lines of
// binned bills and payments: the WHERE clause over ledger_entries e, with its values.
std::pair<std::string, SqlArgs> moneyEntryFilter(const std::string& account,
                                                 const std::optional<std::string>& accountId,
                                                 const std::optional<std::string>& from,
                                                 const std::optional<std::string>& to) {
  // The columns are written with the alias e, so the calling SQL must name ledger_entries e. Each
  // condition with a placeholder adds its value in the same step, which keeps args in the order of
  // the question marks.
  std::string sql = " WHERE e.account = ?";
  SqlArgs args{account};
  if (accountId) {
    sql += " AND e.money_account_id = ?";
    args.emplace_back(*accountId);
  } else {
    // An empty accountId means entries tied to no account, not entries of all accounts. It needs
    // IS NULL because comparing with = to a null value matches no row.
    sql += " AND e.money_account_id IS NULL";
  }
  // Both dates are inclusive and each may be left out on its own; without either, the whole
  // history qualifies.
  if (from) {
    sql += " AND e.entry_date >= ?";
    args.emplace_back(*from);
  }
  if (to) {
    sql += " AND e.entry_date <= ?";
    args.emplace_back(*to);
  }
  // The source id is looked up among both invoices and payments. An entry whose source is in
  // neither table, such as a money movement, passes both tests and stays.
  sql +=
      " AND NOT EXISTS (SELECT 1 FROM invoices i WHERE i.id = e.source_id AND i.status = "
      "'deleted') AND NOT EXISTS (SELECT 1 FROM payments p WHERE p.id = e.source_id AND "
      "p.status = 'deleted')";
  return {std::move(sql), std::move(args)};
}

// Shared by moneyEntries() and moneyEntryTotals(). invoices is here because a bill's status
// decides whether its lines are shown; parties and money_movements supply labels that only the
// entry list reads.
const std::set<std::string> kMoneyEntryTables{"ledger_entries", "payments", "parties",
                                              "money_movements", "invoices"};

}  // namespace

LiveQuery<std::vector<MoneyEntry>> Queries::moneyEntries(
    const std::string& account, const std::optional<std::string>& accountId,
    const std::optional<std::string>& from, const std::optional<std::string>& to) const {
  auto [filter, args] = moneyEntryFilter(account, accountId, from, to);
  // The party's name and the movement's kind come from subqueries, so an entry that has neither
  // still gives a line, with those fields null. amount is positive for money in and negative for
  // money out. Only the newest 5000 lines are returned.
  const std::string sql =
      "SELECT e.entry_date, e.source_type, e.source_id, e.debit_paise - e.credit_paise AS "
      "amount, (SELECT pt.name FROM payments p JOIN parties pt ON pt.id = p.party_id WHERE p.id "
      "= e.source_id) AS party_name, (SELECT m.kind FROM money_movements m WHERE m.id = "
      "e.source_id) AS movement_kind FROM ledger_entries e" +
      filter + " ORDER BY e.entry_date DESC, e.rowid DESC LIMIT 5000";
  AppDatabase* db = db_;
  // args is a structured binding, which C++17 doesn't let a lambda capture by its plain name, so
  // it is copied through an initialiser.
  return LiveQuery<std::vector<MoneyEntry>>(*db_, kMoneyEntryTables, [db, sql, args = args] {
    std::vector<MoneyEntry> out;
    for (const auto& row : db->query(sql, args)) {
      out.push_back(MoneyEntry{sql::textOf(row, "entry_date"), sql::textOf(row, "source_type"),
                               sql::textOf(row, "source_id"), sql::intOf(row, "amount"),
                               sql::optTextOf(row, "party_name"),
                               sql::optTextOf(row, "movement_kind")});
    }
    return out;
  });
}

LiveQuery<MoneyEntryTotals> Queries::moneyEntryTotals(const std::string& account,
                                                      const std::optional<std::string>& accountId,
                                                      const std::optional<std::string>& from,
                                                      const std::optional<std::string>& to) const {
  auto [filter, args] = moneyEntryFilter(account, accountId, from, to);
  // Uses the same filter as moneyEntries() but no limit, so count and sums cover lines beyond the
  // 5000 that the list returns. Each entry's net goes to one side as a positive amount: nets of
  // 500, -200 and -100 give n 3, money_in 500 and money_out 300. A net of 0 raises only the count.
  // coalesce makes both sums 0 when no line matches.
  const std::string sql =
      "SELECT count(*) AS n, coalesce(sum(CASE WHEN e.debit_paise - e.credit_paise > 0 THEN "
      "e.debit_paise - e.credit_paise ELSE 0 END), 0) AS money_in, coalesce(sum(CASE WHEN "
      "e.debit_paise - e.credit_paise < 0 THEN e.credit_paise - e.debit_paise ELSE 0 END), 0) "
      "AS money_out FROM ledger_entries e" +
      filter;
  AppDatabase* db = db_;
  return LiveQuery<MoneyEntryTotals>(*db_, kMoneyEntryTables, [db, sql, args = args] {
    const auto row = db->query(sql, args).at(0);
    return MoneyEntryTotals{sql::intOf(row, "n"), sql::intOf(row, "money_in"),
                            sql::intOf(row, "money_out")};
  });
}

LiveQuery<std::int64_t> Queries::moneyBalanceBefore(const std::string& account,
                                                    const std::optional<std::string>& accountId,
                                                    const std::string& date) const {
  std::string sql =
      "SELECT coalesce(sum(debit_paise - credit_paise), 0) AS b FROM ledger_entries WHERE "
      "account = ?";
  SqlArgs args{account};
  if (accountId) {
    sql += " AND money_account_id = ?";
    args.emplace_back(*accountId);
  } else {
    sql += " AND money_account_id IS NULL";
  }
  // The comparison is strict, so this balance doesn't overlap with moneyEntries() started from the
  // same date. For 2024-05-01, an entry of 30 April is counted here and one of 1 May is left to
  // the list.
  sql += " AND entry_date < ?";
  args.emplace_back(date);
  AppDatabase* db = db_;
  return LiveQuery<std::int64_t>(*db_, {"ledger_entries"}, [db, sql, args = args] {
    return sql::intOf(db->query(sql, args).at(0), "b");
  });
}

}  // namespace morvane
