// One line of a party's statement as the statement renderer takes it: the ledger line's
// date (year-month-day), what it came from, the bill number or payment mode, and the amount
// in paise (debit minus credit: positive when the party owes more), and whether a payment
// gives money back. Filled by the party page from the statement query, in date order.
#pragma once

#include <cstdint>
#include <string>

namespace morvane {

struct StatementLine {
  std::string date;
  std::string sourceType;
  std::string sourceId;
  std::string reference;
  std::int64_t amountPaise = 0;
  bool refund = false;

  bool operator==(const StatementLine&) const = default;
};

}  // namespace morvane
