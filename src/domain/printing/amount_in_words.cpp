// Number words by Indian scales; crores may themselves hold crores.
#include "domain/printing/amount_in_words.h"

#include <string_view>
#include <utility>
#include <vector>

namespace morvane {
namespace {

constexpr std::string_view kUnits[] = {"",        "One",     "Two",       "Three",    "Four",
                                       "Five",    "Six",     "Seven",     "Eight",    "Nine",
                                       "Ten",     "Eleven",  "Twelve",    "Thirteen", "Fourteen",
                                       "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
constexpr std::string_view kTens[] = {"",      "",      "Twenty",  "Thirty", "Forty",
                                      "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};

// n must be below 100, or the table lookups run past their ends. 0 gives an empty string, so
// callers leave out a zero part themselves.
std::string twoDigits(std::uint64_t n) {
  if (n < 20) return std::string(kUnits[n]);
  std::string words(kTens[n / 10]);
  if (n % 10 != 0) {
    words += ' ';
    words += kUnits[n % 10];
  }
  return words;
}

std::string numberWords(std::uint64_t n) {
  std::vector<std::string> parts;
  // The count of crores goes through the whole function again, so it may exceed 99: 1234567890
  // gives "One Hundred Twenty Three Crore" and leaves 4567890.
  if (n >= 10000000) {
    parts.push_back(numberWords(n / 10000000) + " Crore");
    n %= 10000000;
  }
  constexpr std::pair<std::uint64_t, std::string_view> kScales[] = {
      {100000, "Lakh"}, {1000, "Thousand"}, {100, "Hundred"}};
  // With n below one crore, the scales must run from largest to smallest: each count then stays
  // under 100, as twoDigits needs. 4567890 splits into 45 lakh, 67 thousand, 8 hundred and 90.
  for (const auto& [scale, word] : kScales) {
    if (n >= scale) {
      parts.push_back(twoDigits(n / scale) + " " + std::string(word));
      n %= scale;
    }
  }
  if (n > 0) parts.push_back(twoDigits(n));
  std::string joined;
  for (const std::string& part : parts) {
    if (!joined.empty()) joined += ' ';
    joined += part;
  }
  return joined;
}

}  // namespace

std::string AmountInWords::rupees(std::int64_t paise) {
  // Negated as unsigned, since the lowest 64-bit value would overflow as signed.
  const std::uint64_t m = paise < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(paise)
                                    : static_cast<std::uint64_t>(paise);
  const std::uint64_t whole = m / 100;
  const std::uint64_t rest = m % 100;
  // numberWords gives nothing for 0, hence the explicit word: 5 paise reads "Rupees Zero and Five
  // Paise Only".
  std::string words = "Rupees " + (whole == 0 ? std::string("Zero") : numberWords(whole));
  if (rest > 0) words += " and " + twoDigits(rest) + " Paise";
  return words + " Only";
}

}  // namespace morvane
