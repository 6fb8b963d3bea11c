// Conversions between instants and the computer's local wall-clock time, and the
// ISO 8601 text forms built on them. DateTime and the error log use these; everything
// else that must not depend on the computer's zone (business dates) uses civil.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane::localtime {

// The broken-down local time of an instant given in whole seconds.
struct Fields {
  int year;
  int month;
  int day;
  int hour;
  int minute;
  int second;
};
Fields fieldsOf(std::int64_t unixSeconds);

// The instant of a local wall-clock time; a time skipped by a daylight-saving jump is
// read as the zone library decides (mktime with the saving left to it).
std::int64_t unixSecondsOf(const Fields& local);

// "2025-04-01T14:03:22.123" for an instant in microseconds: local time, milliseconds
// always, the microseconds too when they are not zero.
std::string isoLocalMicros(std::int64_t unixMicros);

// Reads ISO 8601 date and time text: "YYYY-MM-DD", then "T" or a space, "HH:MM",
// optionally ":SS" and a fraction of up to 6 digits (more are cut), optionally "Z" or
// an offset such as "+05:30". Without a zone the time is local. A bare date is
// midnight local time. Nothing for any other text or an impossible date or time.
std::optional<std::int64_t> parseIsoMicros(std::string_view text);

}  // namespace morvane::localtime
