// Who to remind of money due: remindersProvider gives the ageing of the whole business as
// on today, only the parties that owe, overdue first; and the texts of one reminders row.
// Worked out again off the UI thread whenever the home figures change (any bill or
// payment). The list holds every debtor's balance and phone, so the page shows it only
// to a user who may see balances (remindersShown).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/state/providers.h"
#include "data/repositories/reports/registers_records.h"
#include "domain/users/user_grid.h"
#include "l10n/app_localizations.h"

namespace morvane {

extern const FutureProvider<std::vector<AgeingRow>> remindersProvider;

// Keeps the rows whose balance is above 0, largest overdue first; equal overdue goes by the
// oldest open bill's date, earliest first, and a row without open bills after every dated one.
std::vector<AgeingRow> reminderOrder(std::vector<AgeingRow> rows);

// The rights of the reminders button: "billing", "collection" or "reports".
bool remindersOpenable(const std::vector<std::string>& rights);
// Those rights and a grid that allows viewing party balances.
bool remindersShown(const std::vector<std::string>& rights, const UserGrid& grid);

// The line under a reminder's name: the overdue amount, the oldest bill's age and the last
// reminder date (day/month/year), joined with " · ".
std::string reminderTileLine(const AppLocalizations& texts, const AgeingRow& row,
                             const std::string& today,
                             const std::optional<std::string>& lastReminded);

}  // namespace morvane
