// The prefix is at most three decimals, so the quantity in thousandths is exact; a number
// too large for a quantity (beyond 2^53 - 1 thousandths) is read as no prefix at all.
#include "features/counter/counter_cart.h"

#include <optional>
#include <regex>

#include "core/money/int_math.h"
#include "data/repositories/billing/trimmed.h"

namespace morvane {

namespace {

constexpr std::int64_t kOneUnit = 1000;

// Thousandths of "digits[.d{1,3}]", or none beyond the safe range.
std::optional<std::int64_t> milliOf(const std::string& whole, const std::string& decimals) {
  ExactInt value = 0;
  for (const char c : whole) {
    value = value * 10 + (c - '0');
    if (value > IntMath::kSafeMax) return std::nullopt;
  }
  std::string padded = decimals;
  padded.resize(3, '0');
  value = value * 1000 + std::stoi(padded);
  if (value > IntMath::kSafeMax) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

}  // namespace

std::pair<std::int64_t, std::string> parseQuantity(std::string_view entry) {
  static const std::regex prefix(R"(^\s*(\d+)(?:\.(\d{1,3}))?\s*\*\s*(.*)$)");
  const std::string text(entry);
  std::smatch match;
  if (!std::regex_match(text, match, prefix)) return {kOneUnit, trimmed(text)};
  const auto milli = milliOf(match[1].str(), match[2].str());
  if (!milli) return {kOneUnit, trimmed(text)};
  return {*milli > 0 ? *milli : kOneUnit, trimmed(match[3].str())};
}

}  // namespace morvane
