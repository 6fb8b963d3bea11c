// How every amount on a printed bill is written: with or without paise, with or without
// Indian digit grouping, and with the currency symbol in the full form. Built by the bill
// renderers from the layout's "decimals" and "grouping" switches; screens use Money instead.
#pragma once

#include <cstdint>
#include <string>

namespace morvane {

struct PrintMoney {
  bool decimals = true;
  bool grouping = true;
  std::string symbol = "₹";

  // "12,34,567.89", or "12,34,568" without decimals (whole rupees, half a rupee up).
  std::string plain(std::int64_t paise) const;
  // "-₹12,34,567.89": the sign before the symbol; none on an amount that prints as 0.
  std::string call(std::int64_t paise) const;
  std::string operator()(std::int64_t paise) const { return call(paise); }

 private:
  std::uint64_t rupeesShown(std::uint64_t magnitude) const;
  bool showsSomething(std::uint64_t magnitude) const;
};

}  // namespace morvane
