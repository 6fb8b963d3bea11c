// The import's cell parsers. Numbers are read exactly as decimal literals and scaled with
// halves rounded away from zero; dates are tried form by form in a fixed order.
#include "domain/import/import_rules.h"

#include "core/time/civil.h"
#include "domain/batches/batch_rules.h"
#include "domain/import/decimal_literal.h"
#include "domain/import/import_format_error.h"
#include "domain/import/import_text.h"
#include "domain/tax/gst_states.h"
#include "domain/units/unicode_text.h"

#include <array>
#include <charconv>

namespace morvane {
namespace {

// Spreadsheets count days from 30 December 1899.
const std::int64_t kSerialEpochDays = civil::daysFromCivil(1899, 12, 30);

// Inner blanks go too, so "1 500" can be read as 1500. Decoding first lets the white-space test
// see whole code points instead of bytes.
std::string withoutWhiteSpace(std::string_view input) {
  std::u32string kept;
  for (const char32_t c : text::decodeUtf8(input)) {
    if (!text::isWhiteSpace(c)) kept.push_back(c);
  }
  return text::encodeUtf8(kept);
}

// An empty text would throw here as well, so the callers return none for an empty cell before they
// call. what goes into the message to name the value that failed.
DecimalLiteral readNumber(std::string_view cleaned, std::string_view what) {
  const auto number = DecimalLiteral::parse(cleaned);
  if (!number) throw ImportFormatError(std::string(what) + ": not a number");
  return *number;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Callers pass at most five characters already checked to be digits, so the value fits an int; on
// text that is not a number it would return 0.
int toInt(std::string_view digits) {
  int value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

// A month without a day means its last day: February 2024 gives the 29th. The month must already
// be known to lie in 1 to 12.
std::string lastDayOf(int year, int month) {
  return civil::formatYmd({year, month, civil::daysInMonth(year, month)});
}

// A day serial strictly between 20000 and 80000, else none.
std::optional<std::string> fromDaySerial(std::string_view text) {
  if (!text::allAsciiDigits(text)) return std::nullopt;
  const std::size_t first = text.find_first_not_of('0');
  // Leading zeros do not count towards the length, so "0045000" is read as 45000. Longer numbers
  // are refused before toInt could overflow.
  if (first == std::string_view::npos || text.size() - first > 5) return std::nullopt;
  const int serial = toInt(text.substr(first));
  // The bounds keep a bare year such as "2024" from being taken for a day count. 45000 passes and
  // gives 15 March 2023.
  if (serial <= 20000 || serial >= 80000) return std::nullopt;
  return civil::formatYmd(civil::civilFromDays(kSerialEpochDays + serial));
}

// "M/YYYY" or "MM/YYYY", blanks allowed round the "/"; a month of 1 to 12.
std::optional<std::string> fromMonthAndFullYear(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::string month = text::trim(text.substr(0, slash));
  const std::string year = text::trim(text.substr(slash + 1));
  if (month.empty() || month.size() > 2 || !text::allAsciiDigits(month)) return std::nullopt;
  // Only the first "/" splits the text, so for "1/2/2024" the year part is "2/2024"; it fails here
  // and the text is left to fromDayMonthYear.
  if (year.size() != 4 || !text::allAsciiDigits(year)) return std::nullopt;
  const int m = toInt(month);
  if (m < 1 || m > 12) return std::nullopt;
  return lastDayOf(toInt(year), m);
}

// D/M/YYYY with "/", "." or "-" as either separator; only dates that exist.
std::optional<std::string> fromDayMonthYear(std::string_view text) {
  std::array<std::string_view, 3> parts;
  std::size_t start = 0;
  // Exactly two separators are consumed. A third one stays in the last part, which then fails the
  // digit check.
  for (int k = 0; k < 2; ++k) {
    const std::size_t sep = text.find_first_of("/.-", start);
    if (sep == std::string_view::npos) return std::nullopt;
    parts[k] = text.substr(start, sep - start);
    start = sep + 1;
  }
  parts[2] = text.substr(start);
  const auto digits = [](std::string_view p, std::size_t min, std::size_t max) {
    return p.size() >= min && p.size() <= max && text::allAsciiDigits(p);
  };
  // The lengths tell this form from the ISO one: "2024-01-31" has a four-digit first part, is
  // refused here and reaches fromIsoDate.
  if (!digits(parts[0], 1, 2) || !digits(parts[1], 1, 2) || !digits(parts[2], 4, 4)) {
    return std::nullopt;
  }
  const int day = toInt(parts[0]);
  const int month = toInt(parts[1]);
  const int year = toInt(parts[2]);
  // The month is checked first so that daysInMonth gets a real one. The day comes first in this
  // form: "3/4/2024" is 3 April, and "29/2/2023" is refused.
  if (month < 1 || month > 12 || day < 1 || day > civil::daysInMonth(year, month)) {
    return std::nullopt;
  }
  return civil::formatYmd({year, month, day});
}

// YYYY-MM-DD, kept as typed when it is a real calendar date.
std::optional<std::string> fromIsoDate(std::string_view text) {
  // The length check comes first because the tests after it index fixed positions.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const std::string_view year = text.substr(0, 4);
  const std::string_view month = text.substr(5, 2);
  const std::string_view day = text.substr(8, 2);
  if (!text::allAsciiDigits(year) || !text::allAsciiDigits(month) || !text::allAsciiDigits(day)) {
    return std::nullopt;
  }
  const int m = toInt(month);
  const int d = toInt(day);
  // An impossible date would be stored and sorted as if it were one: refuse it.
  if (m < 1 || m > 12 || d < 1 || d > civil::daysInMonth(toInt(year), m)) return std::nullopt;
  return std::string(text);
}

}  // namespace

std::optional<std::int64_t> ImportRules::milli(std::string_view cell) {
  std::string cleaned;
  for (const char c : withoutWhiteSpace(cell)) {
    // Commas are dropped wherever they stand, so "1,00,000" and "100,000" read alike.
    if (c != ',') cleaned.push_back(c);
  }
  if (cleaned.empty()) return std::nullopt;
  const DecimalLiteral number = readNumber(cleaned, "quantity");
  // The bound must come before scaledRounded, which relies on a limited magnitude. 10^9 itself is
  // allowed and becomes 10^12 thousandths; 1.2345 becomes 1235. The sign is not checked, so "-2"
  // gives -2000.
  if (number.magnitudeAbove(9)) throw ImportFormatError("quantity: out of range");
  return number.scaledRounded(3);
}

std::optional<std::int64_t> ImportRules::paise(std::string_view cell) {
  const std::string cleaned = importtext::withoutMoneyMarks(cell);
  if (cleaned.empty()) return std::nullopt;
  const DecimalLiteral number = readNumber(cleaned, "amount");
  // The largest amount, 10^11, becomes 10^13 when scaled, well inside 64 bits. 1234.565 gives
  // 123457, the half rounded up.
  if (number.magnitudeAbove(11)) throw ImportFormatError("amount: out of range");
  return number.scaledRounded(2);
}

std::optional<std::int64_t> ImportRules::gstBp(std::string_view cell) {
  const std::string spaceless = withoutWhiteSpace(cell);
  std::string cleaned;
  for (std::size_t i = 0; i < spaceless.size();) {
    // The marks are removed at any position, so "GST 18 %" leaves "18". A cell holding nothing but
    // marks ends up empty and counts as no rate, not as an error.
    if (spaceless[i] == '%') {
      ++i;
    } else if (importtext::startsWithNoCase(std::string_view(spaceless).substr(i), "gst")) {
      i += 3;
    } else {
      cleaned.push_back(spaceless[i++]);
    }
  }
  if (cleaned.empty()) return std::nullopt;
  const DecimalLiteral number = readNumber(cleaned, "GST rate");
  // 100 is still accepted, 100.5 is not.
  if (number.negative() || number.magnitudeAbove(2)) {
    throw ImportFormatError("GST rate: out of range");
  }
  // 0.18 means 18 %; from 1 up the number is the percent itself.
  const bool fraction = !number.isZero() && number.magnitudeBelowOne();
  // 0.18 times 10^4 and 18 times 10^2 both give 1800, while 1 gives 100, one percent.
  return number.scaledRounded(fraction ? 4 : 2);
}

std::optional<bool> ImportRules::yesNo(std::string_view cell) {
  const std::string word = text::lowerUnicode(text::trim(cell));
  if (word.empty()) return std::nullopt;
  const auto startsWith = [&](std::string_view prefix) { return word.starts_with(prefix); };
  for (const std::string_view no : {"n", "no", "false", "0", "nahi", "नहीं"}) {
    if (word == no) return false;
  }
  // This test must stay ahead of the one for "with", since "without" begins with it and would
  // otherwise be read as yes.
  if (startsWith("without") || startsWith("excl") || startsWith("बिना")) return false;
  for (const std::string_view yes : {"y", "yes", "true", "1", "haan", "हाँ", "हां", "सहित"}) {
    if (word == yes) return true;
  }
  if (startsWith("with") || startsWith("incl")) return true;
  throw ImportFormatError("yes/no: not understood");
}

std::optional<std::string> ImportRules::expiry(std::string_view cell) {
  const std::string text = text::trim(cell);
  if (text.empty()) return std::nullopt;
  // Each reader returns none for a form it does not know, so the throw is reached only when all
  // five refuse. Where two would accept the same text, the earlier one decides.
  if (auto date = fromDaySerial(text)) return date;
  if (auto date = BatchRules::expiryFromMonth(text)) return date;
  if (auto date = fromMonthAndFullYear(text)) return date;
  if (auto date = fromDayMonthYear(text)) return date;
  if (auto date = fromIsoDate(text)) return date;
  throw ImportFormatError("expiry: not a date");
}

std::optional<std::string> ImportRules::stateCode(std::string_view cell) {
  const std::string text = text::lowerUnicode(text::trim(cell));
  if (text.empty()) return std::nullopt;
  // A spreadsheet may have dropped the leading zero of a code, so "7" is compared as "07". Names
  // are compared with the unpadded text.
  const std::string padded = text.size() < 2 ? std::string(2 - text.size(), '0') + text : text;
  for (const GstState& state : GstStates::all()) {
    if (state.code == padded || text::lowerUnicode(state.name) == text) {
      return std::string(state.code);
    }
  }
  // An unknown state gives none just as an empty cell does; it does not throw.
  return std::nullopt;
}

std::optional<std::string> ImportRules::phone(std::string_view cell) {
  std::string digits;
  for (const char c : cell) {
    if (isDigit(c)) digits.push_back(c);
  }
  // The length is tested along with the prefix, so the ten-digit 9123456789 keeps its "91" while
  // "+91 98765 43210" loses it. After this cut ten digits remain, so the next line cannot cut
  // again.
  if (digits.size() == 12 && digits.starts_with("91")) digits.erase(0, 2);
  if (digits.size() == 11 && digits.starts_with("0")) digits.erase(0, 1);
  // The length test comes first, so digits[0] is not read from an empty text. A number starting
  // with 0 to 5 is refused.
  if (digits.size() != 10 || digits[0] < '6') return std::nullopt;
  return digits;
}

}  // namespace morvane
