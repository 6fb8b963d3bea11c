// The bounds every report and document date picker offers, and the period that reports
// embedded in the hub share for the whole run of the application (it is never saved and
// never reset, whichever business is open). Dates are year-month-day texts.
#pragma once

#include <optional>
#include <string>

#include "app/state/providers.h"
#include "data/repositories/queries/sale_filter.h"

namespace morvane {

struct ReportDates {
  // 1 January 2000.
  static std::string first();
  // The day a year (365 days) after today; today defaults to the business date now.
  static std::string last(const std::optional<std::string>& today = std::nullopt);
};

// The preset's name ("lastMonth") and the range chosen with it.
struct ReportPeriod {
  std::string preset;
  DateRange range;
  bool operator==(const ReportPeriod&) const = default;
};

class ReportPeriodNotifier : public Notifier<std::optional<ReportPeriod>> {
 public:
  std::optional<ReportPeriod> build(Ref&) override { return std::nullopt; }
  void set(ReportPeriod period) { setState(std::move(period)); }
};
extern const NotifierProvider<ReportPeriodNotifier> reportPeriodProvider;

}  // namespace morvane
