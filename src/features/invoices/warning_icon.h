// The small warning and stock icons of the pickers and the margin view, drawn in the
// colour the screen asks for (the theme's error colour, amber, or the plain text colour).
#pragma once

#include <QColor>
#include <QIcon>
#include <QStyle>

#include "core/ui/format/money_tone.h"

namespace morvane {

// Amber of the expiring-soon and serial warnings.
inline const QColor kAmber(0xF5, 0x7F, 0x17);
// Red and green of losses, warnings and profits as text: the look's, so they read on its
// cards in the dark look too.
inline QColor lossRed() { return moneyToneColor(MoneyTone::loss); }
inline QColor profitGreen() { return moneyToneColor(MoneyTone::gain); }

// The style's standard icon with every visible pixel painted in colour.
QIcon tintedIcon(const QStyle* style, QStyle::StandardPixmap which, const QColor& color,
                 int size = 20);

}  // namespace morvane
