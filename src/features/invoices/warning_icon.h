// The colours of the small warning and stock icons of the pickers and the margin view
// (tinted_icon.h draws them): the look's loss red, or amber.
#pragma once

#include <QColor>

#include "core/ui/format/money_tone.h"
#include "core/ui/widgets/tinted_icon.h"

namespace morvane {

// Amber of the expiring-soon and serial warnings.
inline const QColor kAmber(0xF5, 0x7F, 0x17);
// Red and green of losses, warnings and profits as text: the look's, so they read on its
// cards in the dark look too.
inline QColor lossRed() { return moneyToneColor(MoneyTone::loss); }
inline QColor profitGreen() { return moneyToneColor(MoneyTone::gain); }

}  // namespace morvane
