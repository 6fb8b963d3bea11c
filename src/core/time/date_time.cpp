// Text forms of DateTime through the local-time helpers; the clock read is the only
// input of this file.
#include "core/time/date_time.h"

#include <chrono>
#include <cstdio>

#include "core/time/civil.h"
#include "core/time/local_time.h"

namespace morvane {

// Floor division matters before 1970: -1 ms becomes second -1, where plain division would give 0.
DateTime DateTime::fromUnixMillis(std::int64_t ms) { return DateTime(civil::floorDiv(ms, 1000)); }

DateTime DateTime::now() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return fromUnixMillis(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::string DateTime::localIso() const {
  const auto f = localtime::fieldsOf(seconds_);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", f.year, f.month, f.day, f.hour,
                f.minute, f.second);
  return buf;
}

std::string DateTime::localDate() const {
  const auto f = localtime::fieldsOf(seconds_);
  // Shares the formatter with BusinessDate, so both write days alike; only the zone the fields
  // come from differs.
  return civil::formatYmd({f.year, f.month, f.day});
}

std::string DateTime::localTime() const {
  const auto f = localtime::fieldsOf(seconds_);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", f.hour, f.minute);
  return buf;
}

std::optional<DateTime> DateTime::parseIso(std::string_view text) {
  const auto micros = localtime::parseIsoMicros(text);
  if (!micros) return std::nullopt;
  // The fraction is dropped downwards, also before 1970: "1969-12-31T23:59:59.5Z" parses to
  // -500000 microseconds and becomes second -1, the same second as without its fraction.
  return DateTime(civil::floorDiv(*micros, 1000000));
}

}  // namespace morvane
