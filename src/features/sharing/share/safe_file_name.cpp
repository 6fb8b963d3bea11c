// The zero-width joiner and non-joiner are kept with the letters: Indic names need them
// to choose their conjunct forms, and they are harmless in a file name.
#include "features/sharing/share/safe_file_name.h"

#include <QChar>
#include <QList>

#include "core/text/utf8_cut.h"

namespace morvane {

namespace {

bool kept(char32_t c) {
  if (c == U' ' || c == U'-' || c == U'_' || c == U'.') return true;
  if (c == 0x200C || c == 0x200D) return true;
  switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
      return true;
    default:
      return false;
  }
}

}  // namespace

QString safeFileName(const QString& name) {
  QString safe;
  safe.reserve(name.size());
  for (const uint code : name.toUcs4()) {
    const char32_t c = code;
    if (kept(c)) {
      safe.append(QString::fromUcs4(&c, 1));
    } else {
      safe.append(QLatin1Char('_'));
    }
  }
  if (safe.startsWith(QLatin1Char('.'))) safe[0] = QLatin1Char('_');
  if (safe.isEmpty()) safe = QStringLiteral("_");
  const QString extension = fileNameExtension(safe);
  return fittedFileName(safe.left(safe.size() - extension.size()), extension);
}

QString fittedFileName(const QString& stem, const QString& tail) {
  const std::string tailBytes = tail.toStdString();
  const std::size_t room = tailBytes.size() < kMaxFileNameBytes
                               ? static_cast<std::size_t>(kMaxFileNameBytes) - tailBytes.size()
                               : 0;
  return QString::fromStdString(utf8Prefix(stem.toStdString(), room)) + tail;
}

QString fileNameExtension(const QString& name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot <= 0) return {};
  const QString extension = name.mid(dot);
  // Half of a name for the extension leaves the name itself the other half.
  if (extension.toUtf8().size() > kMaxFileNameBytes / 2) return {};
  return extension;
}

}  // namespace morvane
