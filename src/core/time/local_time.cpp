// The local-time side goes through the C library (localtime_r and mktime), which
// follows TZ; the zone-free side (a "Z" or offset text) is plain calendar arithmetic.
#include "core/time/local_time.h"

#include <cstdio>
#include <ctime>

#include "core/time/civil.h"

namespace morvane::localtime {

Fields fieldsOf(std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  // The C library counts years from 1900 and months from 0; unixSecondsOf takes the same amounts
  // off again.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::int64_t unixSecondsOf(const Fields& local) {
  std::tm tm{};
  tm.tm_year = local.year - 1900;
  tm.tm_mon = local.month - 1;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  // A negative flag makes mktime work out whether daylight saving applies; the zero left by the
  // initializer would claim standard time and shift summer times in zones that have it.
  tm.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&tm));
}

std::string isoLocalMicros(std::int64_t unixMicros) {
  // Flooring keeps micros within 0..999999 for instants before 1970 too: -1 becomes second -1 and
  // 999999 microseconds.
  const std::int64_t seconds = civil::floorDiv(unixMicros, 1000000);
  const std::int64_t micros = unixMicros - seconds * 1000000;
  const Fields f = fieldsOf(seconds);
  char buf[64];
  // A remainder of 123000 prints as ".123", 123456 as ".123456" and 0 as ".000".
  if (micros % 1000 == 0) {
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", f.year, f.month, f.day,
                  f.hour, f.minute, f.second, static_cast<int>(micros / 1000));
  } else {
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%06d", f.year, f.month, f.day,
                  f.hour, f.minute, f.second, static_cast<int>(micros));
  }
  return buf;
}

namespace {

// Reads exactly n digits at pos; advances pos.
bool digits(std::string_view s, std::size_t& pos, std::size_t n, int& out) {
  // On failure neither pos nor out is changed. Callers ask for at most four digits, so the int
  // cannot overflow.
  if (pos + n > s.size()) return false;
  int v = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = s[pos + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  pos += n;
  return true;
}

bool expect(std::string_view s, std::size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::optional<std::int64_t> parseIsoMicros(std::string_view s) {
  std::size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!digits(s, pos, 4, year) || !expect(s, pos, '-') || !digits(s, pos, 2, month) ||
      !expect(s, pos, '-') || !digits(s, pos, 2, day)) {
    return std::nullopt;
  }
  // The order of the tests matters: daysInMonth indexes a table by month, so the month's range
  // must be settled first.
  if (month < 1 || month > 12 || day < 1 || day > civil::daysInMonth(year, month)) {
    return std::nullopt;
  }
  std::int64_t micros = 0;
  // Empty means the text named no zone and is read as local time, which differs from a zero
  // offset, set by "Z".
  std::optional<std::int64_t> offsetSeconds;
  // A bare date skips this block and keeps the zero hour, minute and second, hence midnight.
  if (pos < s.size()) {
    if (s[pos] != 'T' && s[pos] != 't' && s[pos] != ' ') return std::nullopt;
    ++pos;
    if (!digits(s, pos, 2, hour) || !expect(s, pos, ':') || !digits(s, pos, 2, minute)) {
      return std::nullopt;
    }
    if (pos < s.size() && s[pos] == ':') {
      ++pos;
      if (!digits(s, pos, 2, second)) return std::nullopt;
      if (pos < s.size() && (s[pos] == '.' || s[pos] == ',')) {
        ++pos;
        std::size_t n = 0;
        std::int64_t frac = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
          // Digits after the sixth are passed over but not added, so frac stays below 1000000
          // however long the fraction is.
          if (n < 6) frac = frac * 10 + (s[pos] - '0');
          ++n;
          ++pos;
        }
        if (n == 0) return std::nullopt;
        // Scales a short fraction up to microseconds: ".5" has n = 1 and grows from 5 to 500000.
        for (std::size_t k = n; k < 6; ++k) frac *= 10;
        micros = frac;
      }
    }
    // Hour 24 and leap second 60 are refused here, before mktime could roll them over into the
    // next day or minute.
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    if (pos < s.size()) {
      if (s[pos] == 'Z' || s[pos] == 'z') {
        ++pos;
        offsetSeconds = 0;
      } else if (s[pos] == '+' || s[pos] == '-') {
        const int sign = s[pos] == '-' ? -1 : 1;
        ++pos;
        int oh = 0, om = 0;
        if (!digits(s, pos, 2, oh)) return std::nullopt;
        // The colon is optional and so are the minutes: "+05:30", "+0530" and "+05" are all read.
        if (pos < s.size() && s[pos] == ':') ++pos;
        if (pos < s.size() && !digits(s, pos, 2, om)) return std::nullopt;
        if (oh > 23 || om > 59) return std::nullopt;
        offsetSeconds = sign * (oh * 3600 + om * 60);
      }
    }
  }
  // Anything left over, such as text after the zone, makes the whole input invalid.
  if (pos != s.size()) return std::nullopt;
  std::int64_t seconds = 0;
  if (offsetSeconds) {
    // A zone ahead of UTC reaches a wall-clock time earlier, so its offset is subtracted:
    // "2025-04-01T00:00+05:30" is 20179 * 86400 - 19800 = 1743445800.
    seconds = civil::daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second -
              *offsetSeconds;
  } else {
    seconds = unixSecondsOf({year, month, day, hour, minute, second});
  }
  return seconds * 1000000 + micros;
}

}  // namespace morvane::localtime
