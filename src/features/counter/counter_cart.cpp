// The prefix is at most three decimals, so the quantity in thousandths is exact; a number
// too large for a quantity (beyond 2^53 - 1 thousandths) is read as no prefix at all.
#include "features/counter/counter_cart.h"

#include <optional>

#include "core/money/int_math.h"
#include "core/text/text_scanner.h"
#include "data/repositories/billing/trimmed.h"

namespace morvane {

namespace {

constexpr std::int64_t kOneUnit = 1000;

// Thousandths of "digits[.d{1,3}]", or none beyond the safe range.
std::optional<std::int64_t> milliOf(std::string_view whole, std::string_view decimals) {
  ExactInt value = 0;
  for (const char c : whole) {
    value = value * 10 + (c - '0');
    if (value > IntMath::kSafeMax) return std::nullopt;
  }
  std::string padded(decimals);
  padded.resize(3, '0');
  value = value * 1000 + std::stoi(padded);
  if (value > IntMath::kSafeMax) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

}  // namespace

// Reads "blanks, digits[.d{1,3}], blanks, star, rest" in one pass.
std::pair<std::int64_t, std::string> parseQuantity(std::string_view entry) {
  const std::pair<std::int64_t, std::string> noPrefix{kOneUnit, trimmed(entry)};
  TextScanner scan(entry);
  scan.skipBlanks();
  const std::string_view whole = scan.take(TextScanner::isDigit);
  if (whole.empty()) return noPrefix;
  std::string_view decimals;
  if (scan.eat('.')) {
    decimals = scan.take(TextScanner::isDigit);
    if (decimals.empty() || decimals.size() > 3) return noPrefix;
  }
  scan.skipBlanks();
  if (!scan.eat('*')) return noPrefix;
  const auto milli = milliOf(whole, decimals);
  if (!milli) return noPrefix;
  return {*milli > 0 ? *milli : kOneUnit, trimmed(scan.rest())};
}

}  // namespace morvane
