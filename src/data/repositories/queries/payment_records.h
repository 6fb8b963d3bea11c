// The payments, repeat-bill templates and recycle-bin rows as their screens read them.
// Plain values; money in paise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/local/tables.h"

namespace morvane {

struct PaymentDetail {
  Payment payment;
  std::optional<Party> party;
  BusinessData business;
  std::vector<std::pair<std::string, std::int64_t>> bills;  // (bill number, paise), oldest first
  std::int64_t partyBalancePaise = 0;
  bool operator==(const PaymentDetail&) const = default;
};

struct PaymentSummary {
  Payment payment;
  std::optional<std::string> partyName;
  bool operator==(const PaymentSummary&) const = default;
};

struct RepeatBillRow {
  RepeatBill repeatBill;
  std::string partyName;
  std::optional<std::string> lastMade;
  std::optional<std::string> makerPrefix;
  std::int64_t made = 0;
  bool operator==(const RepeatBillRow&) const = default;
};

}  // namespace morvane
