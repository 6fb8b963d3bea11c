// The words of a payment reminder and the chat link that carries them: the polite text
// with the party's open bills and the shop's UPI link, and the click-to-chat link for an
// Indian mobile number. Pure; the reminders page, the party page and the service
// follow-ups build their messages here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/local/tables.h"
#include "data/repositories/reports/registers_records.h"
#include "l10n/app_localizations.h"

namespace morvane {

// The most open bills a reminder lists; the rest are counted in one line.
inline constexpr std::size_t kReminderBillLines = 10;

// The reminder for the row in the table's language, as on today (year-month-day): the
// greeting, the open bills oldest first, and the UPI line when the shop has a UPI id.
std::string reminderMessage(const AppLocalizations& texts, const BusinessData& business,
                            const AgeingRow& row, const std::string& today);

// "https://wa.me/91" and the ten mobile digits "?text=" and the text encoded as a URI
// component; none when the phone's digits are not a ten-digit mobile number (alone, after
// a "0" or after "91").
std::optional<std::string> whatsAppLink(const std::optional<std::string>& phone,
                                        std::string_view text);

}  // namespace morvane
