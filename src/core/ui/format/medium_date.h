// The medium date form of a language ("Apr 1, 2025" in English, "1 अप्रैल 2025" in
// Hindi), made from the language's long date form without its weekday and with short
// month names. Used where a message names a business date, such as the closed books.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/time/date_time.h"

namespace morvane {

class AppLocalizations;

QString mediumDate(const QDate& date, const QString& languageCode);
// The QDate pattern mediumDate writes with ("MMM d, yyyy" in English).
QString mediumDateFormat(const QString& languageCode);

// A business date ("2025-03-31") read as a date; nothing when it does not read.
std::optional<QDate> businessDateToQDate(std::string_view businessDate);

// The instant on the business's clock (India), whatever zone the computer is set to, as
// bill dates are: a stamp shown beside a bill date never names another day.
QDateTime businessClock(std::int64_t unixMillis);

// An event time on the business's clock as the language's medium date with the time of day.
std::string mediumDateTime(DateTime at, const AppLocalizations& texts);

}  // namespace morvane
