// The small warning and stock icons of the pickers and the margin view, drawn in the
// colour the screen asks for (the theme's error colour, amber, or the plain text colour).
#pragma once

#include <QColor>
#include <QIcon>
#include <QStyle>

namespace morvane {

// Amber of the expiring-soon and serial warnings; red and green of losses and profits.
inline const QColor kAmber(0xF5, 0x7F, 0x17);
inline const QColor kLossRed(0xC6, 0x28, 0x28);
inline const QColor kProfitGreen(0x1B, 0x7F, 0x3B);

// The style's standard icon with every visible pixel painted in colour.
QIcon tintedIcon(const QStyle* style, QStyle::StandardPixmap which, const QColor& color,
                 int size = 20);

}  // namespace morvane
