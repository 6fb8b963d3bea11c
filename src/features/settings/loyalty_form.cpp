// Rupee texts, checks and the built settings of the loyalty page.
#include "features/settings/loyalty_form.h"

#include <charconv>

#include "core/money/money.h"
#include "core/ui/format/rupee_input.h"
#include "domain/units/unicode_text.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Both bounds are allowed values. With the spend limits 100 to 10000000, "0.99" gives 99 paise and
// is refused, while "1" gives 100 and passes.
std::optional<std::int64_t> paiseWithin(const std::string& text, std::int64_t low,
                                        std::int64_t high) {
  const auto paise = Money::parsePaise(text);
  if (!paise || *paise < low || *paise > high) return std::nullopt;
  return paise;
}

// Decimal digits with an optional leading sign.
std::optional<std::int64_t> wholeNumber(const std::string& typed) {
  const std::string trimmed = text::trim(typed);
  std::string_view digits = trimmed;
  // from_chars accepts a minus sign but no plus, so a plus is taken off first.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The end must be reached, or "12a" would count as 12. A number too large for 64 bits sets error
  // and is refused as well.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::string rupeeText(std::int64_t paise) { return rupeeInputText(paise).toStdString(); }

// settings_ is declared after the fields and so initialized last, which keeps loaded intact until
// the texts are made from it.
LoyaltyForm::LoyaltyForm(LoyaltySettings loaded)
    : on(loaded.on),
      spendPerPoint(rupeeText(loaded.spendPerPointPaise)),
      pointValue(rupeeText(loaded.pointValuePaise)),
      minPoints(std::to_string(loaded.minPoints)),
      settings_(std::move(loaded)) {}

LoyaltyErrors LoyaltyForm::check(const AppLocalizations& texts) const {
  LoyaltyErrors errors;
  if (!on) return errors;
  if (!paiseWithin(spendPerPoint, kMinSpendPaise, kMaxSpendPaise)) {
    errors.spendPerPoint = texts.invalidAmount();
  }
  if (!paiseWithin(pointValue, kMinPointValuePaise, kMaxPointValuePaise)) {
    errors.pointValue = texts.invalidAmount();
  }
  if (!wholeNumber(minPoints)) errors.minPoints = texts.invalidAmount();
  return errors;
}

// Starts from the kept settings, so whatever the page has no field for is carried over.
LoyaltySettings LoyaltyForm::build(const std::string& today) const {
  LoyaltySettings next = settings_;
  next.on = on;
  // A start date already present is never replaced, so switching points off and on again keeps the
  // first one.
  if (!next.since && on) next.since = today;
  // With the switch off, check lets unreadable fields pass; an amount that is unreadable or out of
  // range then falls back to the kept one.
  next.spendPerPointPaise = paiseWithin(spendPerPoint, kMinSpendPaise, kMaxSpendPaise)
                                .value_or(settings_.spendPerPointPaise);
  next.pointValuePaise = paiseWithin(pointValue, kMinPointValuePaise, kMaxPointValuePaise)
                             .value_or(settings_.pointValuePaise);
  // Unlike the amounts, an unreadable minimum becomes 0 and not the earlier value.
  next.minPoints = wholeNumber(minPoints).value_or(0);
  return next;
}

}  // namespace morvane
