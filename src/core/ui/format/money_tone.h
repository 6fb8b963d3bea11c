// The colour a money figure takes from the look: money coming in, money going out, or
// the plain text colour. The theme's style sheet gives each tone a colour that reads on
// that look's cards (style_sheet.h), so a screen names the tone and never a colour.
#pragma once

class QWidget;

namespace morvane {

enum class MoneyTone { plain, gain, loss };

// Marks the label with the tone and restyles it at once.
void setMoneyTone(QWidget& label, MoneyTone tone);

}  // namespace morvane
