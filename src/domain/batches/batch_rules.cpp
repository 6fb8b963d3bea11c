// Batch ordering and expiry rules on year-month-day text.
#include "domain/batches/batch_rules.h"

#include <algorithm>
#include <charconv>

#include "core/time/civil.h"
#include "domain/units/unicode_text.h"

namespace morvane {
namespace {

// Splits text into alternating runs of digits and other bytes: "LOT2B" becomes "LOT", "2", "B".
// The runs are views, so the text must outlive them.
std::vector<std::string_view> runsOf(std::string_view text) {
  std::vector<std::string_view> runs;
  std::size_t i = 0;
  while (i < text.size()) {
    const bool digits = text::isAsciiDigit(text[i]);
    // Starting one past i gives every run at least one byte, so the outer loop always moves on.
    std::size_t j = i + 1;
    while (j < text.size() && text::isAsciiDigit(text[j]) == digits) ++j;
    runs.push_back(text.substr(i, j - i));
    i = j;
  }
  return runs;
}

// None also when the digits don't fit 64 bits; naturalCompare() then falls back to comparing that
// run as text.
std::optional<std::int64_t> asInteger(std::string_view run) {
  if (!text::allAsciiDigits(run)) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(run.data(), run.data() + run.size(), value);
  if (error != std::errc() || end != run.data() + run.size()) return std::nullopt;
  return value;
}

// string_view::compare promises only the sign of its result, so this brings it to -1, 0 or 1.
int sign(int v) { return (v > 0) - (v < 0); }

// The expiry order: equal expiries by number, batches without expiry last, else the earlier
// expiry first.
bool expiresBefore(const BatchStock& a, const BatchStock& b) {
  // Two batches without expiry are equal here too, so the tests below meet at most one missing
  // date. Equal batches must give false, as the standard algorithms need a strict order.
  if (a.expiryOn == b.expiryOn) return BatchRules::naturalCompare(a.number, b.number) < 0;
  if (!a.expiryOn) return false;
  if (!b.expiryOn) return true;
  return *a.expiryOn < *b.expiryOn;
}

std::optional<std::int64_t> daysOf(std::string_view date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
  const auto year = asInteger(date.substr(0, 4));
  const auto month = asInteger(date.substr(5, 2));
  const auto day = asInteger(date.substr(8, 2));
  // The month is checked before daysInMonth() is asked about it. 2025-02-30 has the right shape
  // but gives none.
  if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 ||
      *day > civil::daysInMonth(static_cast<int>(*year), static_cast<int>(*month))) {
    return std::nullopt;
  }
  return civil::daysFromCivil(static_cast<int>(*year), static_cast<int>(*month),
                              static_cast<int>(*day));
}

}  // namespace

std::optional<BatchStock> BatchRules::pick(const std::vector<BatchStock>& batches) {
  if (batches.empty()) return std::nullopt;
  std::vector<BatchStock> inStock;
  std::copy_if(batches.begin(), batches.end(), std::back_inserter(inStock),
               [](const BatchStock& b) { return b.stockMilli > 0; });
  // Expired batches are not left out: one that still has stock comes first by its date.
  if (!inStock.empty()) return *std::min_element(inStock.begin(), inStock.end(), expiresBefore);
  std::vector<BatchStock> all = batches;
  std::stable_sort(all.begin(), all.end(), expiresBefore);
  // The last in expiry order is a batch without expiry if there is one, else the latest date;
  // among equal dates the highest number wins.
  return all.back();
}

// "LOT2" against "LOT10" ties on "LOT", then 2 < 10 gives -1, where plain text order would put
// "LOT10" first.
int BatchRules::naturalCompare(std::string_view a, std::string_view b) {
  const auto runsA = runsOf(a);
  const auto runsB = runsOf(b);
  const std::size_t n = std::min(runsA.size(), runsB.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto numberA = asInteger(runsA[i]);
    const auto numberB = asInteger(runsB[i]);
    if (numberA && numberB) {
      if (*numberA != *numberB) return *numberA < *numberB ? -1 : 1;
      // Equal numbers may be written differently, so "LOT02" and "LOT2" compare as 0 although
      // their texts differ.
      continue;
    }
    // Reached when either run is not a number; the comparison is by bytes, so capitals sort before
    // small ASCII letters.
    const int byText = sign(runsA[i].compare(runsB[i]));
    if (byText != 0) return byText;
  }
  // When all shared runs tie, the text with fewer runs comes first: "LOT2" before "LOT2B".
  return runsA.size() < runsB.size() ? -1 : (runsA.size() > runsB.size() ? 1 : 0);
}

bool BatchRules::expired(const std::optional<std::string>& expiryOn, std::string_view today) {
  // Comparing as text is right only while both dates are zero-padded year-month-day.
  return expiryOn.has_value() && std::string_view(*expiryOn) < today;
}

bool BatchRules::expiringSoon(const std::optional<std::string>& expiryOn, std::string_view today,
                              int days) {
  if (!expiryOn || expired(expiryOn, today)) return false;
  const auto start = daysOf(today);
  if (!start) return false;
  // Going through day numbers carries over month ends: 2025-01-30 plus 3 days gives 2025-02-02,
  // and an expiry on that day still counts.
  const std::string horizon = civil::formatYmd(civil::civilFromDays(*start + days));
  return *expiryOn <= horizon;
}

std::string BatchRules::monthYear(std::string_view date) {
  // Text too short to hold a year and month is returned unchanged.
  if (date.size() < 7) return std::string(date);
  return std::string(date.substr(5, 2)) + "/" + std::string(date.substr(2, 2));
}

std::optional<std::string> BatchRules::expiryFromMonth(std::string_view input) {
  const std::u32string chars = text::decodeUtf8(input);
  std::size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < chars.size() && text::isWhiteSpace(chars[i])) ++i;
  };
  // Both helpers move the shared position i, so the order of the calls below is the accepted
  // grammar: month, slash, year, with blanks between.
  const auto digitsRun = [&] {
    std::string run;
    while (i < chars.size() && chars[i] >= U'0' && chars[i] <= U'9') {
      run.push_back(static_cast<char>(chars[i]));
      ++i;
    }
    return run;
  };
  skipBlanks();
  const std::string month = digitsRun();
  skipBlanks();
  if (i >= chars.size() || chars[i] != U'/') return std::nullopt;
  ++i;
  skipBlanks();
  const std::string year = digitsRun();
  skipBlanks();
  // Anything left after the year refuses the input. The length limits also keep std::stoi from
  // meeting empty or overlong text.
  if (i != chars.size() || month.empty() || month.size() > 2 || year.size() != 2) {
    return std::nullopt;
  }
  const int m = std::stoi(month);
  if (m < 1 || m > 12) return std::nullopt;
  const int y = 2000 + std::stoi(year);
  // The year decides the length of February: "2/24" gives 2024-02-29 and "2/25" gives 2025-02-28.
  return civil::formatYmd({y, m, civil::daysInMonth(y, m)});
}

}  // namespace morvane
