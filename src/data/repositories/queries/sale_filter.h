// The filters of the sales and purchase reports (firm, counter, godown, salesman, maker,
// payment mode, money account, bills or returns, and the reader's sight), the SQL
// conditions they add on an invoices table aliased i, and the period value the reports take. Every
// value a filter carries is bound; the SQL text holds only the filter's fixed words.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/local/sql_value.h"
#include "domain/users/bill_sight.h"

namespace morvane {

// A period of business dates, both days included.
struct DateRange {
  std::string from;
  std::string to;
  bool operator==(const DateRange&) const = default;
};

struct SqlPart {
  std::string text;
  SqlArgs args;
  bool operator==(const SqlPart&) const = default;
};

struct SaleFilter {
  std::optional<std::string> firm = std::nullopt;     // "firm:" or "firm1:" scope
  std::optional<std::string> counter = std::nullopt;  // its presence switches the counter filter on
  std::vector<std::string> counterSeries = {};
  std::optional<std::string> place = std::nullopt;  // godown id; the empty text is the main shop
  std::optional<std::string> salesman = std::nullopt;
  std::optional<std::string> person = std::nullopt;
  std::optional<std::string> mode = std::nullopt;
  std::optional<std::string> account = std::nullopt;  // "cash", "bank" or a money account id
  std::optional<std::string> kind = std::nullopt;     // "bills", "returns" or none for both
  BillSight sight = {};  // the documents the reader may see; the default sees all

  // Extra conditions, each beginning " AND ", with their values in order.
  SqlPart sql() const;
  // "'sale', 'credit_note'" and the like for the kinds the filter includes.
  std::string types(bool purchases) const;
  // With false whether bills are included, with true whether returns are.
  bool includes(bool returns) const;
  // The condition for money in "cash", "bank" (outside named accounts) or one money
  // account, on a payments table (ledger false) or ledger lines table (ledger true).
  static SqlPart accountSql(const std::string& account, const std::string& alias,
                            bool ledger = false);

  bool operator==(const SaleFilter&) const = default;
};

struct SaleFilterChoices {
  std::vector<std::pair<std::string, std::vector<std::string>>> counters;
  std::vector<std::pair<std::string, std::optional<std::string>>> godowns;
  std::vector<std::pair<std::string, std::string>> salesmen;
  std::vector<std::pair<std::string, std::string>> people;
  std::vector<std::string> modes;
  bool operator==(const SaleFilterChoices&) const = default;
};

}  // namespace morvane
