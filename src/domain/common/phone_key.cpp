/*
 * Strips a phone text to its digits and cuts from the front, so twelve digits lose the first two;
 * samePhone compares the resulting keys.
 */
#include "domain/common/phone_key.h"

namespace morvane {

std::string phoneKey(std::string_view phone) {
  std::string digits;
  for (const char c : phone) {
    if (c >= '0' && c <= '9') digits.push_back(c);
  }
  if (digits.size() > 10) digits.erase(0, digits.size() - 10);
  return digits;
}

bool samePhone(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  return phoneKey(a.value_or("")) == phoneKey(b.value_or(""));
}

}  // namespace morvane
