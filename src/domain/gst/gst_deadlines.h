// The last day the GST law allows for a change that looks back at a supply: a credit note
// against a sale, or input tax credit of a supplier's bill, is allowed up to 30 November
// after the end of the financial year (April to March) of the sale or of the bill. Dates
// are year-month-day text; a date that is not in that form has no deadline.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvane {

class GstDeadlines {
 public:
  // 30 November after the end of the financial year of `supplyDate`.
  static std::optional<std::string> lastDayFor(std::string_view supplyDate);
  // Whether `madeOn` comes after the last day for `supplyDate`.
  static bool past(std::string_view supplyDate, std::string_view madeOn);
};

}  // namespace morvane
