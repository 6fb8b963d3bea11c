// An instant as whole Unix seconds, the one type for event times ("_at" columns,
// clock-in times, recorded moments). Its text forms show the computer's local time;
// business days never come from here but from BusinessDate, which is zone-free.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

class DateTime {
 public:
  constexpr DateTime() = default;
  constexpr explicit DateTime(std::int64_t unixSeconds) : seconds_(unixSeconds) {}

  static constexpr DateTime fromUnixSeconds(std::int64_t s) { return DateTime(s); }
  // The instant of a millisecond count, rounded down to the whole second.
  static DateTime fromUnixMillis(std::int64_t ms);
  // The current instant of the system clock, rounded down to the whole second.
  static DateTime now();

  constexpr std::int64_t unixSeconds() const { return seconds_; }
  constexpr DateTime plusSeconds(std::int64_t s) const { return DateTime(seconds_ + s); }

  // "2025-04-01T14:03:22" in local time.
  std::string localIso() const;
  // "2025-04-01" and "14:03" in local time.
  std::string localDate() const;
  std::string localTime() const;

  // Reads ISO 8601 text (local unless it carries "Z" or an offset); a fraction of a
  // second is dropped. Nothing when the text is not a date and time.
  static std::optional<DateTime> parseIso(std::string_view text);

  friend constexpr auto operator<=>(DateTime, DateTime) = default;

 private:
  std::int64_t seconds_ = 0;
};

}  // namespace morvane
