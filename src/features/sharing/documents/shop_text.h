// Small texts that every printed document writes about a shop or a party the same way: the
// one-line address with its PIN code and the name of a GST state. Fixed English, whatever
// the language of the screens.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvane {

class ShopText {
 public:
  // The address, then "PIN " and the code, joined with ", "; blank parts are left out and
  // none is given when both are missing.
  static std::optional<std::string> addressLine(const std::optional<std::string>& address,
                                                const std::optional<std::string>& pincode);
  // The state or union territory of a two-digit GST code; empty for a code not on the list.
  static std::string stateName(std::optional<std::string_view> code);
  // A year-month-day text as day/month/year (2025-04-01 gives 01/04/2025).
  static std::string date(std::string_view ymd);
  // Whether the text holds more than white space.
  static bool present(const std::optional<std::string>& text);
};

}  // namespace morvane
