// The colour a money figure takes from the look: money coming in, money going out, or
// the plain text colour. The theme's style sheet gives each tone a colour that reads on
// that look's cards (style_sheet.h), so a screen names the tone and never a colour.
#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace morvane {

enum class MoneyTone { plain, gain, loss };

// Marks the label (or text button) with the tone and restyles it at once: for an error or
// warning line as well as for money. The look's style sheet colours it, so it reads on
// either look, also after the person changes the look.
void setMoneyTone(QWidget& label, MoneyTone tone);

// The look's colour of a gain or a loss, for what no style sheet reaches: rich text and
// painted figures, and the red and green of warnings and profits. The look sets them
// whenever it changes; until then they are the light look's.
QColor moneyToneColor(MoneyTone tone);
void setMoneyToneColors(const QColor& gain, const QColor& loss);

}  // namespace morvane
