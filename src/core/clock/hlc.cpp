// The clock's arithmetic. The counter orders stamps within one millisecond; past 9999
// the clock borrows the next millisecond, so it may run ahead of the wall clock by one
// millisecond per 10,000 stamps, never behind its own past.
#include "core/clock/hlc.h"

#include "core/error_log/error_log.h"
#include "core/errors/morvane_error.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <utility>

namespace morvane {

namespace {

// Accepts 1 to maxDigits ASCII digits and nothing else, so a sign or a space makes the whole part
// unreadable. maxDigits must stay at 18 or less, or v could overflow.
std::optional<std::int64_t> readDigits(std::string_view s, std::size_t maxDigits) {
  if (s.empty() || s.size() > maxDigits) return std::nullopt;
  std::int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// The lambda takes unsigned char because tolower is undefined for negative char values.
std::string normalisedNode(std::string node) {
  std::transform(node.begin(), node.end(), node.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return node.empty() ? std::string("x") : node;
}

}  // namespace

Hlc::Hlc(std::string node, TimeSource clock)
    : node_(normalisedNode(std::move(node))),
      clock_(clock ? std::move(clock) : TimeSource(&Hlc::wallClockMillis)) {}

std::int64_t Hlc::wallClockMillis() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::floor<std::chrono::milliseconds>(since).count();
}

// For example, {5, 9998} is followed by {5, 9999} and then by {6, 0}. The first check is needed
// because parse accepts 18 digits, more than a stamp may hold.
std::optional<Hlc::Parts> Hlc::after(Parts parts) {
  if (parts.millis > kMaxMillis) return std::nullopt;
  if (parts.counter < kMaxCounter) return Parts{parts.millis, parts.counter + 1};
  if (parts.millis < kMaxMillis) return Parts{parts.millis + 1, 0};
  return std::nullopt;
}

std::string Hlc::next() {
  // The time source runs before the lock is taken. If another thread moves the clock on meanwhile,
  // the older reading only leads to the counter branch below.
  const std::int64_t now = std::min(clock_(), kMaxMillis);
  std::lock_guard lock(mutex_);
  // When the wall clock stands still or is set back, the counter steps instead: from 1000 and 3
  // with a reading of 990, the next stamp is 1000 and 4.
  if (now > last_) {
    last_ = now;
    counter_ = 0;
  } else {
    const auto following = after({last_, counter_});
    if (!following) {
      throw MorvaneError("clock_exhausted", "The change clock has no stamp left to give.");
    }
    last_ = following->millis;
    counter_ = following->counter;
  }
  started_ = true;
  return format(last_, counter_, node_);
}

bool Hlc::observe(std::string_view stamp) {
  const auto parts = parse(stamp);
  std::unique_lock lock(mutex_);
  const bool newer =
      parts && (parts->millis > last_ || (parts->millis == last_ && parts->counter > counter_));
  const Parts taken = newer ? *parts : Parts{last_, counter_};
  // The least stamp this clock could give next must sort above the observed one.
  const auto least = after(taken);
  // The comparison is made on text because a stamp need not be padded. "5-1-a" reads as {5, 1},
  // yet it sorts above "0000000000000005-0002-" plus the node, so it is refused.
  if (!parts || !least || format(least->millis, least->counter, node_) <= stamp) {
    const bool report = !std::exchange(reportedUnpassable_, true);
    // The lock is released first because recordDescription runs the page hook and the change
    // listener on this thread, and either may use this clock.
    lock.unlock();
    if (report) {
      ErrorLog::instance().recordDescription(
          "A change stamp that this computer's clock cannot pass was ignored: " +
          std::string(stamp));
    }
    return false;
  }
  if (!newer) return false;
  last_ = taken.millis;
  counter_ = taken.counter;
  started_ = true;
  return true;
}

std::optional<std::string> Hlc::latest() const {
  std::lock_guard lock(mutex_);
  // Tells a fresh clock from a used one, as the starting values 0 and 0 would format like a real
  // stamp.
  if (!started_) return std::nullopt;
  return format(last_, counter_, node_);
}

std::optional<Hlc::Parts> Hlc::parse(std::string_view stamp) {
  // Without a dash, find returns npos and substr takes the whole text, so bare milliseconds can be
  // read too.
  const std::size_t dash = stamp.find('-');
  // 18 digits always fit a signed 64-bit integer.
  const auto millis = readDigits(stamp.substr(0, dash), 18);
  if (!millis || *millis == 0) return std::nullopt;
  Parts parts{*millis, 0};
  if (dash != std::string_view::npos) {
    std::string_view rest = stamp.substr(dash + 1);
    const auto counter = readDigits(rest.substr(0, rest.find('-')), 4);
    if (counter) parts.counter = static_cast<int>(*counter);
  }
  return parts;
}

// Zero padding makes text order agree with number order up to kMaxMillis and kMaxCounter: 0009
// sorts below 0010, while 9 would sort above 10.
std::string Hlc::format(std::int64_t millis, int counter, std::string_view node) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%016lld-%04d-", static_cast<long long>(millis), counter);
  return std::string(buf) + std::string(node);
}

}  // namespace morvane
