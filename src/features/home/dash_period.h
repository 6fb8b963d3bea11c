// The periods of the home dashboard and their buckets: a period's range of business
// dates around today, the buckets the charts draw (days, weeks starting on Monday, or
// months) with their labels in the current language, and the bucket a bill date falls
// into. Quarters, halves and years follow the financial year from 1 April. Pure: today
// and the language are passed in, nothing reads a clock.
#pragma once

#include <QString>

#include <array>
#include <string>
#include <vector>

#include "data/repositories/queries/sale_filter.h"

namespace morvane {

class AppLocalizations;

enum class DashPeriod { lastMonth, week, month, quarter, half, year };

// In menu order.
inline constexpr std::array<DashPeriod, 6> kDashPeriods{DashPeriod::lastMonth, DashPeriod::week,
                                                        DashPeriod::month,     DashPeriod::quarter,
                                                        DashPeriod::half,      DashPeriod::year};

// "lastMonth", "week", ...: the element key of the period's menu entry is "dash-" and this.
std::string dashPeriodName(DashPeriod period);
std::string dashPeriodText(const AppLocalizations& texts, DashPeriod period);

enum class BucketKind { day, week, month };

struct DashBucket {
  std::string key;  // a business date, a Monday's business date, or "yyyy-mm"
  QString label;
  bool operator==(const DashBucket&) const = default;
};

struct DashRange {
  std::vector<DashBucket> buckets;  // in date order, covering the whole range
  std::string from;                 // the range's first day
  std::string to;                   // its last day, or today when that is later
  BucketKind kind = BucketKind::day;
  bool operator==(const DashRange&) const = default;

  // What the dashboard's lists are asked for.
  DateRange asked() const { return {from, to}; }
};

// today is a business date ("2026-01-15"); languageCode chooses the label forms.
DashRange dashPeriod(DashPeriod period, const std::string& today, const QString& languageCode);

// The key of the bucket of kind into which the business date falls.
std::string dashBucketOf(BucketKind kind, const std::string& date);

}  // namespace morvane
