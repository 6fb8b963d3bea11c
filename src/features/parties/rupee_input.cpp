/*
 * Turns paise into plain rupee text, with decimals only when needed: 500 gives "5", 12345
 * "123.45", -5 "-0.05".
 */
#include "features/parties/rupee_input.h"

namespace morvane {

QString rupeeInputText(std::int64_t paise) {
  const std::int64_t magnitude = paise < 0 ? -paise : paise;
  QString text = QString::number(magnitude / 100);
  if (magnitude % 100 != 0) text += QStringLiteral(".%1").arg(magnitude % 100, 2, 10, QChar('0'));
  return paise < 0 ? QStringLiteral("-") + text : text;
}

}  // namespace morvane
