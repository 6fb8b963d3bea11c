#include "core/ui/format/rupee_input.h"

namespace morvane {

QString rupeeInputText(std::int64_t paise) {
  // Unsigned, so the most negative amount has a magnitude too.
  const std::uint64_t magnitude =
      paise < 0 ? 0 - static_cast<std::uint64_t>(paise) : static_cast<std::uint64_t>(paise);
  QString text = QString::number(magnitude / 100);
  if (magnitude % 100 != 0) text += QStringLiteral(".%1").arg(magnitude % 100, 2, 10, QChar('0'));
  return paise < 0 ? QStringLiteral("-") + text : text;
}

}  // namespace morvane
