// The records of the salesman, brand, commission and counter-closing totals: who or what
// earned a period's sales, and what a counter hands over at closing. Money in paise,
// quantities in thousandths; a cost that cannot be told is none, never 0.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/repositories/reports/costing_records.h"

namespace morvane {

struct SalesmanTotal {
  std::optional<std::string> staffId;  // none for the bills without a salesman
  std::string name;
  std::int64_t bills = 0;
  std::int64_t salesPaise = 0;
  std::optional<std::int64_t> costPaise;
  std::optional<std::int64_t> incentiveBp;

  // salesPaise x incentiveBp / 10000 rounded; none without a rate.
  std::optional<std::int64_t> incentivePaise() const;
  bool operator==(const SalesmanTotal&) const = default;
};

struct BrandTotal {
  std::optional<std::string> brand;
  std::int64_t qtyMilli = 0;
  std::int64_t salesPaise = 0;
  std::optional<std::int64_t> costPaise;
  bool operator==(const BrandTotal&) const = default;
};

struct CommissionTotal {
  std::string name;
  std::int64_t bills = 0;
  std::int64_t salesPaise = 0;
  std::int64_t earnedPaise = 0;
  std::int64_t balancePaise = 0;  // positive: the party owes the business
  bool operator==(const CommissionTotal&) const = default;
};

struct CounterClosing {
  std::int64_t bills = 0;
  std::int64_t salesPaise = 0;
  std::map<std::string, std::int64_t> moneyIn;   // per payment mode
  std::map<std::string, std::int64_t> moneyOut;  // per payment mode
  std::vector<Total> byPerson;                   // largest amount first

  // Cash received less cash paid out.
  std::int64_t cashToHandOverPaise() const;
  bool operator==(const CounterClosing&) const = default;
};

}  // namespace morvane
