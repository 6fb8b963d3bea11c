/*
 * Writes paise as plain decimal text into a buffer of the caller's; the string form runs the same
 * code on a local buffer and copies the result.
 */
#include "core/money/plain_rupees.h"

#include <charconv>

namespace morvane {

std::string plainRupees(std::int64_t paise) {
  PlainRupeesBuffer buffer;
  return std::string(plainRupees(paise, buffer));
}

std::string_view plainRupees(std::int64_t paise, PlainRupeesBuffer& buffer) {
  char* at = buffer.data();
  if (paise < 0) *at++ = '-';
  // The magnitude is taken in unsigned arithmetic so that the smallest int64 has one.
  const std::uint64_t m = paise < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(paise)
                                    : static_cast<std::uint64_t>(paise);
  // The longest text is 21 characters (sign, 17 rupee digits, point, two decimals), so the 24
  // suffice and the error code needs no check.
  at = std::to_chars(at, buffer.data() + buffer.size(), m / 100).ptr;
  const auto cents = static_cast<unsigned>(m % 100);
  *at++ = '.';
  *at++ = static_cast<char>('0' + cents / 10);
  *at++ = static_cast<char>('0' + cents % 10);
  return {buffer.data(), static_cast<std::size_t>(at - buffer.data())};
}

}  // namespace morvane
