#include "features/auth/phone_input.h"

namespace morvane {

std::string phoneDigits(std::string_view typed) {
  std::string digits;
  for (const char c : typed)
    if (c >= '0' && c <= '9') digits.push_back(c);
  if (digits.size() == 12 && digits.compare(0, 2, "91") == 0) return digits.substr(2);
  if (digits.size() == 11 && digits[0] == '0') return digits.substr(1);
  return digits.substr(0, 10);
}

bool isValidMobile(std::string_view digits) {
  if (digits.size() != 10 || digits[0] < '6' || digits[0] > '9') return false;
  for (const char c : digits)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace morvane
