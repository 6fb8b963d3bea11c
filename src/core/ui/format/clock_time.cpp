/*
 * Builds the hour and minute digits, then wraps them in the language's morning or afternoon text.
 */
#include "core/ui/format/clock_time.h"

#include "l10n/app_localizations.h"

namespace morvane {

QString clockTime(const QTime& time, const AppLocalizations& texts) {
  // Hours 0 and 12 both show as 12, so 00:05 gives 12:05.
  const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
  const std::string shown =
      QStringLiteral("%1:%2").arg(hour).arg(time.minute(), 2, 10, QLatin1Char('0')).toStdString();
  return QString::fromStdString(time.hour() < 12 ? texts.clockAm(shown) : texts.clockPm(shown));
}

}  // namespace morvane
