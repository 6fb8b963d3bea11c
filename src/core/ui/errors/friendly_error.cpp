// Failures are matched by code, so that the screens need not know the classes of the
// engine layers that raise them; what a text needs (a date, a flag, the server's
// field errors) travels in the failure's details.
#include "core/ui/errors/friendly_error.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include "core/error_log/error_log.h"
#include "core/errors/morvane_error.h"
#include "core/money/money.h"
#include "core/ui/errors/failure_codes.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/format/medium_date.h"
#include "core/ui/l10n/text_scope.h"
#include "l10n/app_localizations.h"

namespace morvane {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// A missing detail and an empty one look the same to the callers, which treat both as not given.
std::string detail(const MorvaneError& e, const char* key) {
  const auto it = e.details().find(key);
  return it == e.details().end() ? std::string() : it->second;
}

// The first message of the first field that has one, as the server sent it.
std::optional<std::string> firstFieldError(const MorvaneError& e) {
  const std::string text = detail(e, "field_errors");
  if (text.empty()) return std::nullopt;
  // The last argument turns exceptions off: malformed text gives a discarded value, which fails
  // the is_object test below. The ordered type keeps the server's field order, where plain json
  // would sort by name. With {"phone": [], "name": ["Too short"]} the empty list of phone is
  // passed over and "Too short" is returned.
  const auto fields = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!fields.is_object()) return std::nullopt;
  for (const auto& [field, messages] : fields.items()) {
    if (messages.is_array()) {
      for (const auto& m : messages) {
        if (m.is_string()) return m.get<std::string>();
      }
    } else if (messages.is_string()) {
      // A bare string in place of a list is accepted as that field's message.
      return messages.get<std::string>();
    }
  }
  return std::nullopt;
}

// The most telling text wins: no connection (status "0") and too many tries ("429") come before
// any field message, and the server's general message is the last resort. The status is compared
// as text, so a missing one simply falls through.
QString apiText(const AppLocalizations& texts, const MorvaneError& e) {
  const std::string status = detail(e, "status");
  if (status == "0") return q(texts.noInternet());
  if (status == "429") return q(texts.tooManyTries());
  if (auto field = firstFieldError(e)) return q(*field);
  return q(e.what());
}

QString periodClosedText(const AppLocalizations& texts, const MorvaneError& e) {
  const std::string date = detail(e, "date");
  const auto parsed = businessDateToQDate(date);
  // A date that cannot be parsed is shown as it came, so the sentence still names one.
  const QString shown = parsed ? mediumDate(*parsed, q(texts.localeCode())) : q(date);
  return q(texts.periodClosed(shown.toStdString()));
}

// The points are gone, with what is left after another bill spent them.
QString pointsLeftText(const AppLocalizations& texts, const MorvaneError& e) {
  const std::string left = detail(e, "available");
  const std::string value = detail(e, "value_paise");
  // Missing amounts count as 0. A detail that is not a number makes stoll throw, which
  // friendlyError catches and answers with the general sentence.
  return q(texts.pointsNotAvailable(left.empty() ? 0 : std::stoll(left),
                                    Money(value.empty() ? 0 : std::stoll(value)).format()));
}

// code is a std::string, so each == compares the characters with the constant, not addresses. A
// code without a line here ends in the general sentence; a new failure code needs its own line to
// get its own text.
QString knownText(const AppLocalizations& texts, const MorvaneError& e) {
  namespace f = failure;
  const std::string& code = e.code();
  if (code == f::kApi) return apiText(texts, e);
  if (code == f::kNeedsInternetToNumber) return q(texts.sharedNeedsInternet());
  if (code == f::kReadOnlyDevice) return q(texts.readOnly());
  if (code == f::kWaitingForRestoreSync) return q(texts.waitForRestoreSync());
  if (code == f::kNotAllowed) return q(texts.notAllowed());
  if (code == f::kBarcodeTaken) return q(texts.barcodeTaken());
  if (code == f::kAccountHasBalance) return q(texts.accountHasBalance());
  if (code == f::kFirmsInUse) return q(texts.firmsInUse());
  if (code == f::kGodownsNeedFirms) return q(texts.godownsNeedFirms());
  if (code == f::kGodownsHoldStock) return q(texts.godownsHoldStock());
  if (code == f::kBillHasReturns) {
    // Only the exact text "true" selects the wording for a delete; a missing detail gives the one
    // for a cancel.
    return q(detail(e, "delete") == "true" ? texts.billHasReturnsDelete() : texts.billHasReturns());
  }
  if (code == f::kSlipBilled) return q(texts.slipBilledDelete());
  if (code == f::kWalkInBillMoney) return q(texts.walkInBillMoney());
  if (code == f::kBecomesService) return q(texts.becomesService());
  if (code == f::kHasStockForVariants) return q(texts.variantsHasStock());
  if (code == f::kInRecycleBin) return q(texts.inRecycleBin());
  if (code == f::kSampleDataRefused) return q(texts.sampleDataRefused());
  if (code == f::kPeriodClosed) return periodClosedText(texts, e);
  if (code == f::kPointsNotAvailable) return pointsLeftText(texts, e);
  if (code == f::kPrintFailed) return q(texts.printFailed());
  if (code == f::kNotFound) return q(texts.notThere());
  if (code == f::kBackupDamaged) return q(texts.backupDamaged());
  return q(texts.somethingWrong());
}

}  // namespace

QString friendlyError(const AppLocalizations& texts, const std::exception& error) {
  // Classes derived from MorvaneError match too; any other exception skips to the general
  // sentence, so its what() text never reaches the user from here.
  if (const auto* known = dynamic_cast<const MorvaneError*>(&error)) {
    try {
      return knownText(texts, *known);
    } catch (...) {
      // A text that cannot be made must not hide the failure behind another one.
    }
  }
  return q(texts.somethingWrong());
}

// Rethrowing is the only way to look inside an exception_ptr. A null pointer and a thrown value
// that is not a std::exception both end in the general sentence.
QString friendlyError(const AppLocalizations& texts, const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return friendlyError(texts, e);
  } catch (...) {
  }
  return q(texts.somethingWrong());
}

QString friendlyError(const QObject* context, const std::exception_ptr& error) {
  return friendlyError(TextScope::ofOrEnglish(context), error);
}

QString friendlyError(const QObject* context, const std::exception& error) {
  return friendlyError(TextScope::ofOrEnglish(context), error);
}

// A failure that is no MorvaneError gets the line, and so does a known code outside these four:
// kNotFound gives true, kApi false.
bool showsTechnicalLine(const std::exception& error) {
  const auto* known = dynamic_cast<const MorvaneError*>(&error);
  if (!known) return true;
  const std::string& code = known->code();
  return code != failure::kApi && code != failure::kReadOnlyDevice &&
         code != failure::kNotAllowed && code != failure::kWaitingForRestoreSync;
}

// False for a null error and for failures of other classes, so callers need not check first.
bool hasFailureCode(const std::exception_ptr& error, const char* code) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const MorvaneError& e) {
    return e.code() == code;
  } catch (...) {
  }
  return false;
}

bool showsTechnicalLine(const std::exception_ptr& error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return showsTechnicalLine(e);
  } catch (...) {
  }
  // Reached for a null error or a thrown value that is not a std::exception; both count as
  // unexpected and get the line.
  return true;
}

QString technicalLine(const std::string& textForm) {
  // Static, so the pattern is compiled once and shared by later calls.
  static const QRegularExpression space(QStringLiteral("\\s+"));
  QString line = QString::fromStdString(textForm).replace(space, QStringLiteral(" "));
  // Measured after the white space is collapsed: a line of 220 stays whole, one of 300 becomes its
  // first 220 and the ellipsis, 221 in all.
  if (line.size() > 220) line = line.left(220) + QChar(0x2026);
  return line;
}

QString technicalLine(const std::exception_ptr& error) {
  // Stays as it is when error is null or holds something other than a std::exception.
  std::string text = "Unknown error";
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    text = ErrorLog::describe(e);
  } catch (...) {
  }
  return technicalLine(text);
}

// context serves twice: its text scope picks the language and its window the message bar. The
// sentence queues behind a message still on show, and with a null context showMessage shows
// nothing.
void showError(QWidget* context, const std::exception_ptr& error) {
  showMessage(context, friendlyError(context, error));
}

void showError(QWidget* context, const std::exception& error) {
  showMessage(context, friendlyError(context, error));
}

}  // namespace morvane
