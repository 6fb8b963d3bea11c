// The UTC text of an instant that operation payloads carry in their "_at" keys:
// "2025-04-10T05:30:00.000Z". Zone-free calendar arithmetic only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "core/time/civil.h"

namespace morvane {

inline std::string isoUtcMillis(std::int64_t ms) {
  const std::int64_t secs = civil::floorDiv(ms, 1000);
  const std::int64_t days = civil::floorDiv(secs, 86400);
  const std::int64_t inDay = secs - days * 86400;
  char tail[32];
  std::snprintf(tail, sizeof tail, "T%02d:%02d:%02d.%03dZ", static_cast<int>(inDay / 3600),
                static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60),
                static_cast<int>(ms - secs * 1000));
  return civil::formatYmd(civil::civilFromDays(days)) + tail;
}

}  // namespace morvane
