// The timer fires on the scheduler's thread; the new date is published on the UI thread,
// where the providers live, and the next midnight is armed from there.
#include "app/live/business_day.h"

#include <chrono>

#include "app/business/business_services.h"
#include "app/business/ui_thread.h"
#include "core/time/business_date.h"
#include "core/time/date_time.h"

namespace morvane {
namespace {

constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kIndiaOffsetMs = 19'800'000;

// Milliseconds from nowMs to the next 00:00 Indian time.
std::int64_t untilMidnight(std::int64_t nowMs) {
  const std::int64_t local = nowMs + kIndiaOffsetMs;
  std::int64_t day = local / kDayMs;
  if (local % kDayMs < 0) --day;
  return (day + 1) * kDayMs - local;
}

}  // namespace

std::string BusinessDay::build(Ref& ref) {
  scheduler_ = ref.watch(schedulerProvider);
  armForMidnight();
  return today();
}

std::string BusinessDay::today() const {
  return BusinessDate::of(DateTime::fromUnixMillis(scheduler_->now()));
}

void BusinessDay::armForMidnight() {
  const auto wait = std::chrono::milliseconds(untilMidnight(scheduler_->now()));
  std::weak_ptr<bool> alive = alive_;
  midnight_ = scheduler_->after(wait, [this, alive] {
    postToUiThread([this, alive] {
      const auto live = alive.lock();
      if (!live || !*live) return;
      setState(today());
      armForMidnight();
    });
  });
}

const NotifierProvider<BusinessDay> businessDayProvider("businessDayProvider");

}  // namespace morvane
