#include "core/money/plain_rupees.h"

namespace morvane {

std::string plainRupees(std::int64_t paise) {
  // The magnitude is taken in unsigned arithmetic so that the smallest int64 has one.
  const std::uint64_t m = paise < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(paise)
                                    : static_cast<std::uint64_t>(paise);
  const std::uint64_t cents = m % 100;
  std::string out = paise < 0 ? "-" : "";
  out += std::to_string(m / 100);
  out += '.';
  out += static_cast<char>('0' + cents / 10);
  out += static_cast<char>('0' + cents % 10);
  return out;
}

}  // namespace morvane
