/*
 * Checks the two ways an amount in paise is put on a bill, in figures and in words. Figures depend
 * on switches for decimals and grouping and on a currency symbol, while words use lakh and crore
 * and take no settings. The two differ on negative amounts: figures keep the sign unless the
 * amount rounds to zero, and words leave it out.
 */
#include <gtest/gtest.h>

#include "domain/printing/amount_in_words.h"
#include "domain/printing/print_money.h"

namespace morvane {
namespace {

// Without decimals, halves round away from zero: 150 gives 2, 149 gives 1 and -150 gives -2.
// Rounding comes before grouping, so 99999 carries over to 1,000. Groups are three digits and then
// twos.
TEST(PrintMoney, PlainAndFullForms) {
  struct Case {
    std::int64_t paise;
    bool decimals;
    bool grouping;
    bool full;
    const char* expected;
  } cases[] = {
      {123456789, true, true, false, "12,34,567.89"},
      {123456789, false, true, false, "12,34,568"},
      {123456789, true, false, false, "1234567.89"},
      {99999, true, true, false, "999.99"},
      {99999, false, true, false, "1,000"},
      {150, false, true, false, "2"},
      {149, false, true, false, "1"},
      {12345678, true, true, false, "1,23,456.78"},
      {5, true, true, false, "0.05"},
      {-5, true, true, false, "-0.05"},
      {-150, false, true, false, "-2"},
      {-123456789, true, true, true, "-₹12,34,567.89"},
      {0, true, true, true, "₹0.00"},
  };
  for (const auto& c : cases) {
    const PrintMoney money{c.decimals, c.grouping, "₹"};
    // The call operator adds the symbol, with the minus sign in front of it; plain() gives the
    // figures alone.
    EXPECT_EQ(c.full ? money(c.paise) : money.plain(c.paise), c.expected) << c.paise;
  }
}

// The sign is decided after rounding, so -49 prints as 0 and -50 as -₹1. With decimals on, even -1
// paisa keeps its sign.
TEST(PrintMoney, AnAmountThatRoundsToNothingCarriesNoSign) {
  const PrintMoney whole{false, true, "₹"};
  EXPECT_EQ(whole.plain(-49), "0");
  EXPECT_EQ(whole.call(-49), "₹0");
  EXPECT_EQ(whole.call(-50), "-₹1");
  const PrintMoney exact{true, true, "₹"};
  EXPECT_EQ(exact.call(-1), "-₹0.01");
  EXPECT_EQ(exact.call(0), "₹0.00");
}

// "and" appears just before the paise, and zero paise are left out. The count of crores is itself
// spelled with lakhs and thousands: the last row is 1234567890123 rupees, which is 123456 crore
// and 7890123 over.
TEST(AmountInWords, IndianScales) {
  struct Case {
    std::int64_t paise;
    const char* words;
  } cases[] = {
      {0, "Rupees Zero Only"},
      {5, "Rupees Zero and Five Paise Only"},
      {100, "Rupees One Only"},
      {1100, "Rupees Eleven Only"},
      {10010, "Rupees One Hundred and Ten Paise Only"},
      {123456789,
       "Rupees Twelve Lakh Thirty Four Thousand Five Hundred Sixty Seven and Eighty Nine Paise "
       "Only"},
      {1000000000, "Rupees One Crore Only"},
      {100000000000, "Rupees One Hundred Crore Only"},
      {-12345, "Rupees One Hundred Twenty Three and Forty Five Paise Only"},
      {2000000, "Rupees Twenty Thousand Only"},
      {9999999999,
       "Rupees Nine Crore Ninety Nine Lakh Ninety Nine Thousand Nine Hundred Ninety "
       "Nine and Ninety Nine Paise Only"},
      {123456789012300,
       "Rupees One Lakh Twenty Three Thousand Four Hundred Fifty Six Crore Seventy Eight Lakh "
       "Ninety Thousand One Hundred Twenty Three Only"},
  };
  for (const auto& c : cases) EXPECT_EQ(AmountInWords::rupees(c.paise), c.words) << c.paise;
}

}  // namespace
}  // namespace morvane
