// The day comes from the run's clock so that tests with a manual clock see their day.
#include "app/live/live_family.h"

#include "app/business/business_services.h"
#include "core/time/business_date.h"
#include "core/time/date_time.h"

namespace morvane {

std::string businessToday(Ref& ref) {
  return BusinessDate::of(DateTime::fromUnixMillis(ref.read(schedulerProvider)->now()));
}

std::string businessToday(ProviderContainer& container) {
  return BusinessDate::of(DateTime::fromUnixMillis(container.read(schedulerProvider)->now()));
}

}  // namespace morvane
