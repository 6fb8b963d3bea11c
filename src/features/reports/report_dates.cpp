/*
 * Defines the single shared period provider and works out the pickers' bounds as ISO texts.
 */
#include "features/reports/report_dates.h"

#include <QDate>

#include "core/time/business_date.h"

namespace morvane {

const NotifierProvider<ReportPeriodNotifier> reportPeriodProvider("reportPeriodProvider");

std::string ReportDates::first() { return "2000-01-01"; }

std::string ReportDates::last(const std::optional<std::string>& today) {
  const QDate day =
      QDate::fromString(QString::fromStdString(today.value_or(BusinessDate::today())), Qt::ISODate);
  // Counts days, not calendar years: 2024-01-01 gives 2024-12-31, as 2024 has 366.
  return day.addDays(365).toString(Qt::ISODate).toStdString();
}

}  // namespace morvane
