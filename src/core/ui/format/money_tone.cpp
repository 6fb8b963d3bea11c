#include "core/ui/format/money_tone.h"

#include <QStyle>
#include <QWidget>

namespace morvane {
namespace {

struct ToneColors {
  QColor gain{0x1B, 0x7F, 0x3B};
  QColor loss{0xC6, 0x28, 0x28};
};

// Read and written on the UI thread only, like the application's palette.
ToneColors& toneColors() {
  static ToneColors colors;
  return colors;
}

}  // namespace

void setMoneyTone(QWidget& label, MoneyTone tone) {
  const QString name = QString::fromLatin1(tone == MoneyTone::gain   ? "gain"
                                           : tone == MoneyTone::loss ? "loss"
                                                                     : "");
  // Unchanged, the style is already right: a box redrawn at each keystroke keeps its polish.
  if (label.property("money").toString() == name) return;
  label.setProperty("money", name);
  // A property the style sheet selects on takes effect only on a fresh polish.
  label.style()->unpolish(&label);
  label.style()->polish(&label);
}

QColor moneyToneColor(MoneyTone tone) {
  switch (tone) {
    case MoneyTone::gain:
      return toneColors().gain;
    case MoneyTone::loss:
      return toneColors().loss;
    case MoneyTone::plain:
      break;
  }
  return {};
}

void setMoneyToneColors(const QColor& gain, const QColor& loss) { toneColors() = {gain, loss}; }

}  // namespace morvane
