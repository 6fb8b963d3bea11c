// QLocale has no medium format, but every long form of our five languages is the
// weekday, a separator and the medium form with full month names.
#include "core/ui/format/medium_date.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include "core/time/business_date.h"
#include "core/ui/format/clock_time.h"
#include "l10n/app_localizations.h"

namespace morvane {

QString mediumDateFormat(const QString& languageCode) {
  QString format = QLocale(languageCode).dateFormat(QLocale::LongFormat);
  // Takes the four-letter weekday with the commas and spaces after it; the single d of the day
  // stays, so "dddd, MMMM d, yyyy" becomes "MMMM d, yyyy".
  static const QRegularExpression weekday(QStringLiteral("d{4}[,\\s]*"));
  format.remove(weekday);
  format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
  // A weekday at the end of the pattern leaves its separating space behind.
  return format.trimmed();
}

QString mediumDate(const QDate& date, const QString& languageCode) {
  return QLocale(languageCode).toString(date, mediumDateFormat(languageCode));
}

std::optional<QDate> businessDateToQDate(std::string_view businessDate) {
  const QDate date = QDate::fromString(
      QString::fromUtf8(businessDate.data(), qsizetype(businessDate.size())), Qt::ISODate);
  // A day that does not exist, such as 2025-02-30, also ends here.
  if (!date.isValid()) return std::nullopt;
  return date;
}

// A fixed offset, not the system's zone: 20:00 UTC on 31 March is 01:30 on 1 April here.
QDateTime businessClock(std::int64_t unixMillis) {
  return QDateTime::fromMSecsSinceEpoch(unixMillis, Qt::OffsetFromUTC,
                                        static_cast<int>(BusinessDate::kIstOffsetSeconds));
}

std::string mediumDateTime(DateTime at, const AppLocalizations& texts) {
  // businessClock takes milliseconds.
  const QDateTime local = businessClock(at.unixSeconds() * 1000);
  const QString language = QString::fromStdString(texts.localeCode());
  return (mediumDate(local.date(), language) + QLatin1Char(' ') + clockTime(local.time(), texts))
      .toStdString();
}

}  // namespace morvane
