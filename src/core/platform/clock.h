// The current time as the engine sees it: whole milliseconds since the Unix epoch.
// Everything that stamps or compares times reads it through this interface, so tests
// can fix and advance time instead of sleeping. Implementations are safe to call from
// any thread.
#pragma once

#include <cstdint>

namespace morvane {

class Clock {
 public:
  virtual ~Clock() = default;

  // Milliseconds since 1970-01-01T00:00:00Z.
  virtual std::int64_t now() const = 0;
};

}  // namespace morvane
