/*
 * Runs a table of typed phone numbers through phoneDigits and then isValidMobile, checking both
 * the digits kept and whether they make a mobile number.
 */
#include "features/auth/phone_input.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(PhoneInput, KeepsTheTenDigitsOfANumberPastedWithItsPrefix) {
  struct Case {
    const char* typed;
    const char* digits;
    bool valid;
  };
  // A leading 0 or 91 goes; 98123-456-7899 has twelve digits without one and is cut after the
  // tenth.
  const Case cases[] = {
      {"9812345678", "9812345678", true},     {"+91 98123 45678", "9812345678", true},
      {"919812345678", "9812345678", true},   {"09812345678", "9812345678", true},
      {"98123-456-7899", "9812345678", true}, {"981234567", "981234567", false},
      {"5812345678", "5812345678", false},    {"abc", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(phoneDigits(c.typed), c.digits) << c.typed;
    EXPECT_EQ(isValidMobile(phoneDigits(c.typed)), c.valid) << c.typed;
  }
}

}  // namespace
}  // namespace morvane
