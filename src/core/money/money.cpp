// Formatting and parsing of paise amounts. The grouping is written out by hand rather
// than through a locale library so that the result never depends on the computer's
// locale data and stays exact for every 64-bit amount.
#include "core/money/money.h"

#include "core/money/int_math.h"

namespace morvane {

namespace {

constexpr std::string_view kRupee = "\xE2\x82\xB9";               // ₹
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";            // U+00A0
constexpr std::string_view kNarrowNoBreakSpace = "\xE2\x80\xAF";  // U+202F

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string groupIndian(std::uint64_t value) {
  const std::string digits = std::to_string(value);
  if (digits.size() <= 3) return digits;
  const std::string lastThree = digits.substr(digits.size() - 3);
  const std::string front = digits.substr(0, digits.size() - 3);
  std::string out;
  // The front is cut into pairs from the right, so an odd length leaves one digit first.
  const std::size_t firstLen = front.size() % 2 == 0 ? 2 : 1;
  out += front.substr(0, firstLen);
  for (std::size_t i = firstLen; i < front.size(); i += 2) {
    out += ',';
    out += front.substr(i, 2);
  }
  out += ',';
  out += lastThree;
  return out;
}

std::string Money::format(bool compact) const {
  // The magnitude is taken in unsigned arithmetic so that the smallest int64 has one.
  const std::uint64_t m =
      paise_ < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(paise_) : paise_;
  const std::uint64_t rupees = m / 100;
  const std::uint64_t p = m % 100;
  std::string body(kRupee);
  body += groupIndian(rupees);
  if (!(compact && p == 0)) {
    body += '.';
    body += static_cast<char>('0' + p / 10);
    body += static_cast<char>('0' + p % 10);
  }
  return paise_ < 0 ? "-" + body : body;
}

Money operator-(Money a, Money b) { return Money(IntMath::sub(a.paise_, b.paise_)); }

std::optional<std::int64_t> Money::parsePaise(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // The no-break spaces a pasted "₹ 1,200" often holds count as spaces.
    const std::string_view rest = text.substr(i);
    if (rest.starts_with(kNoBreakSpace) || rest.starts_with(kNarrowNoBreakSpace)) {
      s += ' ';
      i += rest.starts_with(kNoBreakSpace) ? kNoBreakSpace.size() : kNarrowNoBreakSpace.size();
      continue;
    }
    if (text[i] != ',') s += text[i];
    ++i;
  }
  for (std::size_t at = s.find(kRupee); at != std::string::npos; at = s.find(kRupee, at)) {
    s.erase(at, kRupee.size());
  }
  std::size_t begin = 0;
  std::size_t end = s.size();
  while (begin < end && isSpace(s[begin])) ++begin;
  while (end > begin && isSpace(s[end - 1])) --end;
  const std::string_view t(s.data() + begin, end - begin);

  std::size_t i = 0;
  while (i < t.size() && isDigit(t[i])) ++i;
  const std::size_t rupeeDigits = i;
  if (rupeeDigits < 1 || rupeeDigits > 12) return std::nullopt;
  std::int64_t rupees = 0;
  for (std::size_t k = 0; k < rupeeDigits; ++k) rupees = rupees * 10 + (t[k] - '0');
  std::int64_t paise = 0;
  if (i < t.size()) {
    if (t[i] != '.') return std::nullopt;
    const std::string_view frac = t.substr(i + 1);
    if (frac.empty() || frac.size() > 2) return std::nullopt;
    for (char c : frac) {
      if (!isDigit(c)) return std::nullopt;
    }
    // One digit is tenths of a rupee: ".5" is 50 paise.
    paise = (frac[0] - '0') * 10 + (frac.size() == 2 ? frac[1] - '0' : 0);
  }
  return rupees * 100 + paise;
}

}  // namespace morvane
