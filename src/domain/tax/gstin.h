// The GST identification number: its shape (two state digits, twelve digits or capitals, and a
// check character) and its check character by the published base-36 Luhn scheme. Validators,
// the GSTR-1 checks and the import use it; callers trim and upper-case the text first.
#pragma once

#include <string>
#include <string_view>

namespace morvane {

class Gstin {
 public:
  // True when the text has the shape and its 15th character is checkDigit of the first 14.
  static bool isValid(std::string_view text);
  // The check character of the first 14 characters, which must be digits or capitals.
  static char checkDigit(std::string_view first14);
  // The state code: the first two characters.
  static std::string stateOf(std::string_view gstin);
};

}  // namespace morvane
