// Live lists of the business's tax setup, money places, expenses and staff. The day
// that "my staff day" and a staff month are read for is taken when the value is made.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/state/providers.h"
#include "data/repositories/queries/queries.h"

namespace morvane {

struct MoneyBalanceKey {
  std::string account;  // the account kind
  std::optional<std::string> accountId = std::nullopt;
  std::string date;
  bool operator==(const MoneyBalanceKey&) const = default;
};

struct MoneyEntriesKey {
  std::string account;
  std::optional<std::string> accountId = std::nullopt;
  std::optional<std::string> from = std::nullopt;
  std::optional<std::string> to = std::nullopt;
  bool operator==(const MoneyEntriesKey&) const = default;
};

struct StaffMonthKey {
  std::string staffId;
  std::string month;
  bool operator==(const StaffMonthKey&) const = default;
};

extern const StreamProvider<std::vector<TaxRate>> taxRatesProvider;
extern const StreamProvider<std::vector<TaxComponent>> taxComponentsProvider;
extern const StreamProvider<std::vector<TdsTcsRate>> tdsTcsRatesProvider;
// By kind ("tds" or "tcs"): the active rates of that kind, in the rates' order.
extern const Family<Provider<AsyncValue<std::vector<TdsTcsRate>>>, std::string>
    activeTdsTcsRatesProvider;
// By kind: whether the business has TDS ("tds") or TCS (any other kind) on; false while its
// row loads. The reports read the switch; the pages that show or work out the tax read
// tdsTcsOnProvider, the same value.
extern const Family<Provider<bool>, std::string> tdsTcsSwitchProvider;
extern const Family<Provider<bool>, std::string> tdsTcsOnProvider;
extern const StreamProvider<std::vector<MoneyAccountBalance>> moneyAccountsProvider;
extern const StreamProvider<std::vector<StaffMember>> allStaffProvider;
// The staff member linked to the active person, with today's attendance; none without one.
extern const StreamProvider<std::optional<StaffDayRow>> myStaffProvider;
extern const Family<StreamProvider<std::vector<StaffDayRow>>, std::string> staffDayProvider;
extern const Family<StreamProvider<std::optional<StaffMonth>>, StaffMonthKey> staffMonthProvider;
// By year-month.
extern const Family<StreamProvider<ExpenseMonth>, std::string> expensesProvider;
extern const Family<StreamProvider<std::int64_t>, MoneyBalanceKey> moneyBalanceBeforeProvider;
extern const Family<StreamProvider<std::vector<MoneyEntry>>, MoneyEntriesKey> moneyEntriesProvider;
// The count and sums of the same entries over the whole span, past the listed 5000.
extern const Family<StreamProvider<MoneyEntryTotals>, MoneyEntriesKey> moneyEntryTotalsProvider;

}  // namespace morvane
