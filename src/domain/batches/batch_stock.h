// One batch of one item with its stock, as the queries deliver it to the batch rules and
// pickers. Dates are year-month-day text, which orders them chronologically.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace morvane {

struct BatchStock {
  std::string id;
  std::string number;                   // as typed
  std::optional<std::string> expiryOn;  // none: the batch does not expire
  std::int64_t stockMilli = 0;          // may be 0 or negative
  std::optional<std::int64_t> mrpPaise;
  std::optional<std::string> mfgOn;

  bool operator==(const BatchStock&) const = default;
};

}  // namespace morvane
