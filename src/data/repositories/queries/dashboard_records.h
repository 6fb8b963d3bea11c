// The home page's figures and chart rows: the day's, week's and month's sales, money in
// hand, dues and overdue amounts; how a period's sales were paid per series; the best
// categories or products; and sales against purchases per day. Plain values in paise.
#pragma once

#include <cstdint>
#include <string>

namespace morvane {

struct Dashboard {
  std::int64_t todaySalesPaise = 0;
  std::int64_t todayBills = 0;
  std::int64_t weekSalesPaise = 0;   // Monday of this week to today
  std::int64_t monthSalesPaise = 0;  // the whole calendar month
  std::int64_t toGetPaise = 0;       // positive party balances
  std::int64_t toGivePaise = 0;      // negative party balances, made positive
  std::int64_t cashPaise = 0;
  std::int64_t bankPaise = 0;
  std::int64_t overduePaise = 0;
  bool operator==(const Dashboard&) const = default;
};

struct HowPaidRow {
  std::string prefix;
  std::int64_t cash = 0;
  std::int64_t upi = 0;
  std::int64_t bank = 0;
  std::int64_t unpaid = 0;
  bool operator==(const HowPaidRow&) const = default;
};

struct SalesByRow {
  std::string name;
  std::int64_t paise = 0;
  bool operator==(const SalesByRow&) const = default;
};

struct DailyTradeRow {
  std::string date;
  std::int64_t salesPaise = 0;
  std::int64_t purchasesPaise = 0;
  bool operator==(const DailyTradeRow&) const = default;
};

}  // namespace morvane
