// A party's row in the lists that draw their rows as faces: its id, name and phone, and
// its balance at the right as BalanceText shows it beside a widget: the amount in green
// or red over "You'll get" or "You'll give", or a grey "Settled" at the figure's size.
#pragma once

#include <cstdint>

#include "core/ui/views/row_face.h"
#include "data/repositories/queries/party_records.h"
#include "l10n/app_localizations.h"

namespace morvane {

// Keyed by the party's id, titled with its name, the phone under it when there is one.
RowFace partyFace(const PartyBalance& party);
void showBalanceOn(RowFace& face, const AppLocalizations& texts, std::int64_t balancePaise);

}  // namespace morvane
