/*
 * Keeps the kind, percentage and name of a new tax rate in step while they are entered. Edits of
 * kind or percentage refresh the suggested name, and save() turns the same state into a result or
 * error messages.
 */
#include "features/settings/rate_form.h"

#include "data/repositories/billing/trimmed.h"
#include "domain/tax/tax_groups.h"
#include "l10n/app_localizations.h"

namespace morvane {

const std::vector<std::string>& RateForm::kinds() {
  static const std::vector<std::string> all = {"igst", "cgst", "sgst", "utgst", "exempt"};
  return all;
}

RateForm::RateForm() = default;

std::optional<std::int64_t> RateForm::milliPct() const {
  if (kind_ == "exempt") return 0;
  return TaxGroups::parsePercent(percent_);
}

// Does nothing once typeName() has run, even if the name was then cleared. While the percentage
// cannot be read, the earlier label stays.
void RateForm::suggestName() {
  if (nameTyped_) return;
  const auto milli = milliPct();
  if (!milli) return;
  name_ = TaxGroups::label(kind_, *milli);
}

void RateForm::chooseKind(const std::string& kind) {
  kind_ = kind;
  if (kind_ == "exempt") percent_ = "0";
  suggestName();
}

void RateForm::typePercent(const std::string& text) {
  percent_ = text;
  suggestName();
}

void RateForm::typeName(const std::string& text) {
  name_ = text;
  nameTyped_ = true;
}

std::optional<RateResult> RateForm::save(const AppLocalizations& texts) {
  const auto milli = milliPct();
  // Both errors are set afresh before leaving, so one save can report both fields.
  percentError_ = milli ? std::nullopt : std::optional<std::string>(texts.tgPercentError());
  const std::string name = trimmed(name_);
  nameError_ = name.empty() ? std::optional<std::string>(texts.required()) : std::nullopt;
  if (percentError_ || nameError_) return std::nullopt;
  return RateResult{name, kind_, *milli};
}

}  // namespace morvane
