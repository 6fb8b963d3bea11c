// The pure rules for goods tracked by batch: which batch a sale takes by default (first
// expiry, first out), how batch numbers sort ("LOT2" before "LOT10"), when a batch is
// expired or expiring soon, and the MM/YY form of an expiry month. "Today" is always the
// business date, passed in by the caller.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/batches/batch_stock.h"

namespace morvane {

class BatchRules {
 public:
  BatchRules() = delete;

  // The earliest-expiring batch with stock; when none has stock, the one that expires
  // latest (or one without expiry). None for an empty list. The list's order is ignored.
  static std::optional<BatchStock> pick(const std::vector<BatchStock>& batches);

  // Negative, 0 or positive: runs of digits compare as numbers, other runs as text.
  static int naturalCompare(std::string_view a, std::string_view b);

  // An expiry before today; a batch expiring today is not yet expired.
  static bool expired(const std::optional<std::string>& expiryOn, std::string_view today);
  // Not expired and expiring on or before today plus the given calendar days.
  static bool expiringSoon(const std::optional<std::string>& expiryOn, std::string_view today,
                           int days);

  // "2025-03-31" -> "03/25".
  static std::string monthYear(std::string_view date);
  // "M/YY" or "MM/YY", blanks allowed around the parts -> the month's last day, or none.
  static std::optional<std::string> expiryFromMonth(std::string_view text);
};

}  // namespace morvane
