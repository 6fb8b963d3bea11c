// Rates are read only on Save; a typed rate is never overwritten by a suggestion.
#include "features/items/unit_picker_model.h"

#include <algorithm>

#include "core/money/int_math.h"
#include "domain/units/quantity.h"
#include "domain/units/rounding.h"
#include "domain/units/unicode_text.h"
#include "domain/units/unit_conversion.h"
#include "features/items/unit_choices.h"

namespace morvane {

namespace {
// A missing rate becomes empty text, which leaves the field open for a suggestion.
std::string rateText(const std::optional<std::int64_t>& milli) {
  return milli ? Quantity::format(*milli) : std::string();
}
}  // namespace

// A product that already has two or three levels keeps those sections even where the shop has the
// setting off. The flags are fixed here, so choosing "None" later does not take the dropdown
// itself away. They read settings_, which is declared before them and so already filled; the
// parameter has been moved from.
UnitPickerModel::UnitPickerModel(const ProductUnits& start, ProductSettings settings)
    : settings_(std::move(settings)),
      secondaryOn_(settings_.on("second_unit") || start.levels() >= 2),
      granularOn_(settings_.on("granular_unit") || start.levels() == 3),
      base_(start.base),
      baseRate_(rateText(start.baseRateMilli)),
      secondaryRate_(rateText(start.secondaryRateMilli)) {
  if (start.levels() >= 2) secondary_ = start.secondary;
  if (start.levels() == 3) granular_ = start.granular;
}

std::vector<UnitPickerEntry> UnitPickerModel::entries(UnitLevel level,
                                                      const AppLocalizations& texts) const {
  std::optional<std::string> own;
  std::vector<std::optional<std::string>> others;
  switch (level) {
    case UnitLevel::base:
      own = base_;
      others = {secondary_, granular_};
      break;
    case UnitLevel::secondary:
      own = secondary_;
      others = {base_, granular_};
      break;
    case UnitLevel::granular:
      own = granular_;
      others = {base_, secondary_};
      break;
  }
  std::vector<UnitPickerEntry> out;
  if (level != UnitLevel::base) out.push_back({std::nullopt, texts.unitNone()});
  const auto choices = unitChoices(texts, settings_);
  // Keeps a current code that is in neither list selectable, labelled with the bare code because
  // no name is known for it.
  if (own && std::none_of(choices.begin(), choices.end(),
                          [&](const PickableUnit& c) { return c.code == *own; })) {
    out.push_back({own, *own});
  }
  for (const auto& choice : choices) {
    const bool taken = std::find(others.begin(), others.end(), choice.code) != others.end();
    // A code held by two levels at once stays in both lists; otherwise the dropdown could not show
    // its own value.
    if (taken && choice.code != own) continue;
    out.push_back({choice.code, choice.label});
  }
  return out;
}

void UnitPickerModel::setBase(std::string code) { base_ = std::move(code); }

// The granular unit is counted against the secondary one, so it cannot stay without it. The rate
// texts are left alone.
void UnitPickerModel::setSecondary(std::optional<std::string> code) {
  secondary_ = std::move(code);
  if (!secondary_) {
    granular_.reset();
    return;
  }
  suggest(base_, *secondary_, baseRate_);
}

void UnitPickerModel::setGranular(std::optional<std::string> code) {
  granular_ = std::move(code);
  if (granular_ && secondary_) suggest(*secondary_, *granular_, secondaryRate_);
}

// Writes into the caller's rate field. Text of blanks only counts as empty. The direction matters:
// a rule from box to pcs does not serve pcs to box. The first matching rule wins, and without one
// the field stays as it was.
void UnitPickerModel::suggest(const std::string& larger, const std::string& smaller,
                              std::string& rate) const {
  if (!text::trim(rate).empty()) return;
  for (const auto& rule : settings_.conversions()) {
    if (rule.unit == larger && rule.stockUnit == smaller) {
      rate = Quantity::format(rule.sizeMilli);
      return;
    }
  }
}

UnitPickerSave UnitPickerModel::save(const AppLocalizations& texts) const {
  UnitPickerSave out;
  // Empty or unreadable text counts as 0 and so gets the same hint as a rate that is too small.
  const std::int64_t baseRate = Quantity::parseMilli(baseRate_).value_or(0);
  const std::int64_t secondaryRate = Quantity::parseMilli(secondaryRate_).value_or(0);
  constexpr std::int64_t kMax = UnitConversion::kMaxSizeMilli;
  if (baseRateShown()) {
    // Rates are in thousandths, so 1000 is exactly one: a rate of 1 is refused and 1.001, read as
    // 1001, passes.
    if (baseRate <= 1000) {
      out.baseRateError = texts.unitRateHint();
    } else if (baseRate > kMax) {
      out.baseRateError = texts.unitTooLarge();
    }
  }
  if (secondaryRateShown()) {
    if (secondaryRate <= 1000) {
      out.secondaryRateError = texts.unitRateHint();
    } else if (secondaryRate > kMax) {
      out.secondaryRateError = texts.unitTooLarge();
    }
  }
  // Over three levels the base unit's size is the product of both rates; both are at
  // most kMax here, so the exact product fits.
  if (!out.baseRateError && !out.secondaryRateError && secondaryRateShown() &&
      mulDivRoundAway(baseRate, secondaryRate, 1000) > kMax) {
    // Rates of 12 and 10 are 12000 and 10000, and 12000 * 10000 / 1000 = 120000, so one base unit
    // holds 120 granular ones. That size is what is held against kMax, though each rate passed
    // alone.
    out.baseRateError = texts.unitTooLarge();
  }
  if (out.baseRateError || out.secondaryRateError) return out;

  ProductUnits units;
  units.base = base_;
  units.secondary = secondary_;
  // A rate is copied only beside its unit, so text left in a hidden field does not reach the
  // result.
  if (secondary_) units.baseRateMilli = Quantity::parseMilli(baseRate_);
  units.granular = granular_;
  if (granular_) units.secondaryRateMilli = Quantity::parseMilli(secondaryRate_);
  out.result = units;
  return out;
}

}  // namespace morvane
