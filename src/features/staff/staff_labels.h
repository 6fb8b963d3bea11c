// The small shared words and colours of the staff pages, also used by the home page: the
// label and colour of an attendance status, the name of a weekday, and the money and date
// texts the staff forms write back into their fields. An attendance row may hold a text
// that is no status; it is shown as not marked.
#pragma once

#include <QColor>
#include <QPalette>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "l10n/app_localizations.h"

namespace morvane {

// The statuses in the order every page offers them.
inline constexpr std::array<const char*, 4> kAttendanceCodes = {"present", "half_day", "absent",
                                                                "leave"};

// "Present", "Half day", "Absent", "Leave"; "Not marked" for none or any other text.
std::string statusLabel(const AppLocalizations& texts, const std::optional<std::string>& status);
// The status colours, opaque; the palette's outline-variant colour for none or any other text.
QColor statusColor(const QPalette& palette, const std::optional<std::string>& status);
// 1 = Monday ... 7 = Sunday.
std::string weekdayName(const AppLocalizations& texts, int weekday);

// Year-month-day texts moved by whole calendar days, and their ISO weekday (1 = Monday);
// pure calendar arithmetic, whatever the computer's zone.
std::string shiftDay(const std::string& day, int n);
int weekdayOf(const std::string& day);

// Paise as typed rupees with two decimals and no grouping ("1500.00"); "0" for 0.
std::string typedRupees(std::int64_t paise);

}  // namespace morvane
