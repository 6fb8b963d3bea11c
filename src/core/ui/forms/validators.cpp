// Amounts are read by the same parser that saving uses, so a value the form accepts is
// always one the amount field can store.
#include "core/ui/forms/validators.h"

#include <QRegularExpression>

#include "core/money/money.h"
#include "core/ui/l10n/text_scope.h"
#include "domain/tax/gstin.h"
#include "l10n/app_localizations.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

std::optional<QString> requiredText(const QObject* context, const std::optional<QString>& value) {
  // Trimming serves the test only: a value of "  " counts as missing, while an accepted one keeps
  // its outer blanks.
  if (value && !value->trimmed().isEmpty()) return std::nullopt;
  return q(TextScope::ofOrEnglish(context).required());
}

std::optional<QString> amountText(const QObject* context, const std::optional<QString>& value,
                                  bool allowZero) {
  // A missing value is parsed as empty text. The result keeps "no amount" apart from an amount of
  // 0, so allowZero lets through a 0 but never unreadable text.
  const auto paise = Money::parsePaise(value.value_or(QString()).toStdString());
  if (paise && (*paise != 0 || allowZero)) return std::nullopt;
  return q(TextScope::ofOrEnglish(context).invalidAmount());
}

std::optional<QString> gstinError(const AppLocalizations& texts,
                                  const std::optional<QString>& value,
                                  const std::optional<QString>& stateCode, bool required) {
  const QString gstin = value.value_or(QString()).trimmed().toUpper();
  if (gstin.isEmpty()) {
    if (required) return q(texts.invalidGstin());
    return std::nullopt;
  }
  // Empty text was dealt with above, so no error here means fifteen well-formed characters, and
  // the first two can be compared with the state code below.
  if (auto error = gstinFormError(texts, gstin)) return error;
  if (!stateCode) return q(texts.chooseStateFirst());
  // With state code "04", a GSTIN starting "27" is refused here even though its check character is
  // right.
  if (gstin.left(2) != *stateCode) return q(texts.gstinStateMismatch());
  return std::nullopt;
}

std::optional<QString> gstinFormError(const AppLocalizations& texts,
                                      const std::optional<QString>& value) {
  const QString gstin = value.value_or(QString()).trimmed().toUpper();
  if (gstin.isEmpty()) return std::nullopt;
  // Two digits and thirteen more make fifteen ASCII characters, one byte each in the std::string,
  // which keeps substr(0, 14) and text[14] below in range.
  static const QRegularExpression shape(QStringLiteral("^[0-9]{2}[0-9A-Z]{13}$"));
  if (!shape.match(gstin).hasMatch()) return q(texts.invalidGstin());
  const std::string text = gstin.toStdString();
  if (Gstin::checkDigit(text.substr(0, 14)) != text[14]) return q(texts.gstinTypo());
  return std::nullopt;
}

std::optional<QString> pincodeError(const AppLocalizations& texts,
                                    const std::optional<QString>& value) {
  const QString pin = value.value_or(QString()).trimmed();
  if (pin.isEmpty()) return std::nullopt;
  // Only outer blanks were trimmed, so "110001" passes while "110 001" and "012345" fail.
  static const QRegularExpression shape(QStringLiteral("^[1-9][0-9]{5}$"));
  if (shape.match(pin).hasMatch()) return std::nullopt;
  return q(texts.invalidPincode());
}

}  // namespace morvane
