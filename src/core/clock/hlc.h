// The change clock: a hybrid logical clock that stamps every operation this computer
// records. A stamp is "<16-digit ms>-<4-digit counter>-<node>" and stamps compare as
// text. One clock never hands out a stamp that sorts at or below one it gave or observed
// before; its owner seeds it at start from the largest stamp it kept, so this holds
// across restarts. A stamp it could not pass as text (a millisecond part wider than 16
// digits, say) is not observed: it is ignored, and the first such one is written to the
// error log. Safe to call from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

class Hlc {
 public:
  using TimeSource = std::function<std::int64_t()>;

  struct Parts {
    std::int64_t millis = 0;
    int counter = 0;
  };

  static constexpr int kMaxCounter = 9999;
  // The largest millisecond that keeps its 16 digits, so that text order stays time order.
  static constexpr std::int64_t kMaxMillis = 9'999'999'999'999'999;

  // node is the computer's series code; it is lower-cased, and an empty one becomes "x".
  // clock gives the wall clock in milliseconds since 1970 (default: the system clock).
  explicit Hlc(std::string node, TimeSource clock = {});

  // The next stamp, strictly above every stamp given out or observed before. Fails with
  // the code "clock_exhausted" only once the last 16-digit millisecond is used up.
  std::string next();

  // Moves the clock past a pulled (or kept) stamp, millisecond and counter, so that the
  // next local stamp sorts above it. A stamp that does not read, or that no stamp of
  // this clock could sort above, is ignored. Returns whether the clock moved.
  bool observe(std::string_view stamp);

  // The stamp of the latest state (given out or observed); nothing before either.
  std::optional<std::string> latest() const;

  const std::string& node() const { return node_; }

  // Reads the millisecond (the digits before the first "-") and the counter (the
  // digits after it); a missing or unreadable counter counts 0.
  static std::optional<Parts> parse(std::string_view stamp);
  static std::string format(std::int64_t millis, int counter, std::string_view node);

  static std::int64_t wallClockMillis();

 private:
  // The state that follows (millis, counter) when the wall clock has not passed it; none
  // beyond the last 16-digit millisecond.
  static std::optional<Parts> after(Parts parts);

  const std::string node_;
  const TimeSource clock_;
  mutable std::mutex mutex_;
  std::int64_t last_ = 0;
  int counter_ = 0;
  bool started_ = false;
  bool reportedUnpassable_ = false;
};

}  // namespace morvane
