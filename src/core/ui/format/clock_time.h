// A time of day as a person reads it in their language: the 12-hour clock with the digits
// 0 to 9 and the language's own words for before and after noon ("2:35 PM", "2:35
// अपराह्न"). Qt's locales write "PM" in every language and native digits in some, so the
// screens that name a moment take this instead.
#pragma once

#include <QString>
#include <QTime>

namespace morvane {

class AppLocalizations;

QString clockTime(const QTime& time, const AppLocalizations& texts);

}  // namespace morvane
