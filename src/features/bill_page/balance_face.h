// A party's balance at the right of a list row, as BalanceText shows it beside a widget:
// the amount in green or red over "You'll get" or "You'll give", or a grey "Settled" at
// the figure's size. The party lists that draw their rows as faces share it.
#pragma once

#include <QPalette>

#include <cstdint>

#include "core/ui/views/row_face.h"
#include "l10n/app_localizations.h"

namespace morvane {

void showBalanceOn(RowFace& face, const AppLocalizations& texts, std::int64_t balancePaise,
                   const QPalette& palette);

}  // namespace morvane
