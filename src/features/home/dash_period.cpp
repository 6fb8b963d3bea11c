// Dates are QDates built from year, month and day; QDate's month and day arithmetic
// carries into the next month or year. Labels use the language's own month and weekday
// names; the day of the month is a plain number.
#include "features/home/dash_period.h"

#include <QLocale>
#include <QRegularExpression>

#include <stdexcept>

#include "core/ui/format/medium_date.h"
#include "data/repositories/queries/queries.h"
#include "l10n/app_localizations.h"

namespace morvane {

namespace {

// Works out the days a dashboard period covers and cuts them into labelled buckets. dashPeriod
// parses today, takes the full span from rangeOf and the bucket unit from kindOf, then ends the
// asked range at today while still laying out buckets for the days to come. The keys it writes
// must have the same form as those of dashBucketOf, since rows are matched to buckets by key;
// change both together. A today that is no business date throws.
QDate dateOf(const std::string& businessDate) {
  const auto date = businessDateToQDate(businessDate);
  if (!date) throw std::invalid_argument("not a business date: " + businessDate);
  return *date;
}

std::string textOf(const QDate& date) { return date.toString(Qt::ISODate).toStdString(); }

// The medium date form without its year: "Jan 1" in English, "1 जन॰" in Hindi.
QString monthDay(const QDate& date, const QString& languageCode) {
  // Takes the year letters out together with the commas and spaces around them: "MMM d, y" becomes
  // "MMM d". The single space put in keeps apart the parts on either side of a year in the middle;
  // at an end it is trimmed off.
  static const QRegularExpression year(QStringLiteral("[,\\s]*y+[,\\s]*"));
  QString format = mediumDateFormat(languageCode);
  format.replace(year, QStringLiteral(" "));
  return QLocale(languageCode).toString(date, format.trimmed());
}

struct Span {
  QDate first, last;
};

// Both ends are inclusive and the span is the whole period, even where it reaches beyond today.
Span rangeOf(DashPeriod period, const QDate& today) {
  const QDate monthStart(today.year(), today.month(), 1);
  // January to March belong to the financial year begun the April before: for 2026-01-15 this is
  // 2025-04-01, and monthsIn is (1 + 8) % 12 = 9.
  const QDate yearStart(today.month() >= 4 ? today.year() : today.year() - 1, 4, 1);
  const int monthsIn = (today.month() + 8) % 12;  // 0 for April, 11 for March
  switch (period) {
    case DashPeriod::lastMonth:
      return {monthStart.addMonths(-1), monthStart.addDays(-1)};
    case DashPeriod::week: {
      const int weekday = today.dayOfWeek();  // Monday 1 to Sunday 7
      // For Thursday 2026-01-15 the weekday is 4, giving Monday the 12th to Sunday the 18th.
      return {today.addDays(-(weekday - 1)), today.addDays(7 - weekday)};
    }
    case DashPeriod::month:
      return {monthStart, monthStart.addMonths(1).addDays(-1)};
    case DashPeriod::quarter: {
      // The integer division finds the quarter: with monthsIn 9 it is 3, so the quarter starts 9
      // months after April, on 1 January.
      const QDate first = yearStart.addMonths(3 * (monthsIn / 3));
      return {first, first.addMonths(3).addDays(-1)};
    }
    case DashPeriod::half: {
      // With monthsIn 9 the division gives 1, so the half runs from 1 October to 31 March.
      const QDate first = yearStart.addMonths(6 * (monthsIn / 6));
      return {first, first.addMonths(6).addDays(-1)};
    }
    case DashPeriod::year:
      return {yearStart, yearStart.addYears(1).addDays(-1)};
  }
  throw std::logic_error("unknown dashboard period");
}

BucketKind kindOf(DashPeriod period) {
  switch (period) {
    case DashPeriod::quarter:
      return BucketKind::week;
    case DashPeriod::half:
    case DashPeriod::year:
      return BucketKind::month;
    default:
      return BucketKind::day;
  }
}

}  // namespace

// Not translated, and also part of DashboardModel::growIdentity, so each period needs a name of
// its own.
std::string dashPeriodName(DashPeriod period) {
  switch (period) {
    case DashPeriod::lastMonth:
      return "lastMonth";
    case DashPeriod::week:
      return "week";
    case DashPeriod::month:
      return "month";
    case DashPeriod::quarter:
      return "quarter";
    case DashPeriod::half:
      return "half";
    case DashPeriod::year:
      return "year";
  }
  throw std::logic_error("unknown dashboard period");
}

std::string dashPeriodText(const AppLocalizations& texts, DashPeriod period) {
  switch (period) {
    case DashPeriod::lastMonth:
      return texts.lastMonth();
    case DashPeriod::week:
      return texts.thisWeek();
    case DashPeriod::month:
      return texts.thisMonth();
    case DashPeriod::quarter:
      return texts.thisQuarter();
    case DashPeriod::half:
      return texts.halfYear();
    case DashPeriod::year:
      return texts.thisYear();
  }
  throw std::logic_error("unknown dashboard period");
}

DashRange dashPeriod(DashPeriod period, const std::string& today, const QString& languageCode) {
  const QDate day = dateOf(today);
  const Span span = rangeOf(period, day);
  const QLocale locale(languageCode);
  DashRange result;
  result.kind = kindOf(period);
  result.from = textOf(span.first);
  // Only a period still running is cut short; last month ends before today and keeps its own last
  // day.
  result.to = textOf(std::min(span.last, day));
  switch (result.kind) {
    case BucketKind::day:
      for (QDate d = span.first; d <= span.last; d = d.addDays(1)) {
        const QString label = period == DashPeriod::week
                                  ? locale.dayName(d.dayOfWeek(), QLocale::ShortFormat)
                                  : QString::number(d.day());
        result.buckets.push_back({textOf(d), label});
      }
      break;
    case BucketKind::week:
      // Starts on the Monday on or before the first day, which may lie in the period before. For
      // the quarter from Thursday 2026-01-01 the first key is 2025-12-29, but the label shows 1
      // January, as no earlier day is asked for.
      for (QDate monday = span.first.addDays(1 - span.first.dayOfWeek()); monday <= span.last;
           monday = monday.addDays(7)) {
        result.buckets.push_back(
            {textOf(monday), monthDay(std::max(monday, span.first), languageCode)});
      }
      break;
    case BucketKind::month:
      // Periods with month buckets start on the first of a month, so addMonths never has to
      // shorten a day. The first seven characters of the ISO date are the "yyyy-mm" key.
      for (QDate m = span.first; m <= span.last; m = m.addMonths(1))
        result.buckets.push_back(
            {textOf(m).substr(0, 7), locale.toString(m, QStringLiteral("MMM"))});
      break;
  }
  return result;
}

std::string dashBucketOf(BucketKind kind, const std::string& date) {
  switch (kind) {
    case BucketKind::week:
      return Queries::mondayOf(date);
    case BucketKind::month:
      return date.substr(0, 7);
    case BucketKind::day:
      return date;
  }
  throw std::logic_error("unknown bucket kind");
}

}  // namespace morvane
