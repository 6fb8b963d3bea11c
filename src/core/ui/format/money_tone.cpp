#include "core/ui/format/money_tone.h"

#include <QStyle>
#include <QWidget>

namespace morvane {

void setMoneyTone(QWidget& label, MoneyTone tone) {
  const char* name = tone == MoneyTone::gain ? "gain" : tone == MoneyTone::loss ? "loss" : "";
  label.setProperty("money", QString::fromLatin1(name));
  // A property the style sheet selects on takes effect only on a fresh polish.
  label.style()->unpolish(&label);
  label.style()->polish(&label);
}

}  // namespace morvane
