/*
 * Holds the choices for one tax group while it is made or changed: the chosen rate ids, the name
 * and the supply kind. Rate, problem, note and result are worked out from these on each call, so
 * nothing derived can go stale. Toggling a rate or choosing a supply kind also renews the
 * suggested name until a name is typed.
 */
#include "features/settings/group_form.h"

#include <algorithm>

#include "data/repositories/billing/trimmed.h"
#include "features/settings/tax_names.h"
#include "l10n/app_localizations.h"

namespace morvane {

// The name of an existing group counts as typed, so toggling its rates never renames it. A new
// group gets its first suggestion with the first toggle or supply kind, not here.
GroupForm::GroupForm(const AppLocalizations& texts, std::vector<TaxComponent> rates,
                     const std::optional<TaxRate>& group, const std::vector<std::string>& partIds)
    : texts_(texts), rates_(std::move(rates)), chosen_(partIds.begin(), partIds.end()) {
  if (group) {
    changing_ = true;
    nameTyped_ = true;
    name_ = group->label;
    if (group->supplyKind && !group->supplyKind->empty()) supplyKind_ = group->supplyKind;
  }
}

void GroupForm::typeName(const std::string& text) {
  name_ = text;
  // Clearing the name counts as typing too, so no suggestion fills it again.
  nameTyped_ = true;
}

void GroupForm::toggle(const std::string& rateId) {
  // erase returns how many ids it removed: 1 means the rate was chosen and is now off, 0 means it
  // has to be added.
  if (!chosen_.erase(rateId)) chosen_.insert(rateId);
  suggestName();
}

void GroupForm::chooseSupplyKind(const std::optional<std::string>& kind) {
  supplyKind_ = kind;
  suggestName();
}

std::vector<TaxComponent> GroupForm::tiles() const {
  std::vector<TaxComponent> out;
  std::copy_if(rates_.begin(), rates_.end(), std::back_inserter(out),
               [](const TaxComponent& r) { return r.isActive && r.kind != "igst"; });
  return out;
}

// Follows the order of the rates, not of the clicks. Unlike tiles it does not filter, so a chosen
// rate that is inactive stays part of the group.
std::vector<TaxComponent> GroupForm::parts() const {
  std::vector<TaxComponent> out;
  std::copy_if(rates_.begin(), rates_.end(), std::back_inserter(out),
               [&](const TaxComponent& r) { return chosen(r.id); });
  return out;
}

std::int64_t GroupForm::rateBp() const {
  std::vector<TaxPart> taxParts;
  for (const auto& r : parts()) taxParts.push_back({r.kind, r.rateMilliPct});
  return TaxGroups::rateOf(taxParts);
}

bool GroupForm::igstExists() const {
  // Rates are held ten times finer than rateBp: 1800 here is compared with a rateMilliPct of
  // 18000.
  const std::int64_t milli = rateBp() * 10;
  return std::any_of(rates_.begin(), rates_.end(), [&](const TaxComponent& r) {
    return r.kind == "igst" && r.isActive && r.rateMilliPct == milli;
  });
}

std::optional<TaxGroupProblem> GroupForm::problem() const {
  const auto chosenParts = parts();
  const std::int64_t rate = rateBp();
  // An untouched form ends here; with a supply kind chosen, an empty group goes on to the general
  // check.
  if (chosenParts.empty() && rate == 0 && !supplyKind_) return TaxGroupProblem::notHalves;
  std::vector<TaxPart> taxParts;
  for (const auto& r : chosenParts) taxParts.push_back({r.kind, r.rateMilliPct});
  return TaxGroups::problem(rate, taxParts, igstExists());
}

bool GroupForm::showsSupplyKind() const {
  if (rateBp() != 0) return false;
  const auto chosenParts = parts();
  // True for no parts as well, so the supply kind can be chosen before any rate.
  return std::all_of(chosenParts.begin(), chosenParts.end(),
                     [](const TaxComponent& r) { return r.rateMilliPct == 0; });
}

std::optional<std::string> GroupForm::note(bool* isError) const {
  if (isError) *isError = false;
  const auto p = problem();
  // With no part chosen the problem is not shown, though it still blocks saving through canSave.
  if (p && !parts().empty()) {
    if (isError) *isError = true;
    return tax_settings::problemText(texts_, *p, rateBp());
  }
  if (rateBp() > 0) return texts_.tgToOtherStates(TaxGroups::percent(rateBp() * 10));
  return std::nullopt;
}

bool GroupForm::canSave() const { return !problem() && !trimmed(name_).empty(); }

std::optional<GroupResult> GroupForm::result() const {
  if (!canSave()) return std::nullopt;
  GroupResult out;
  out.name = trimmed(name_);
  for (const auto& r : parts()) out.partIds.push_back(r.id);
  // A supply kind chosen earlier stays in the form when the rate rises above 0, but is handed out
  // only at rate 0.
  if (rateBp() == 0) out.supplyKind = supplyKind_;
  return out;
}

void GroupForm::suggestName() {
  if (nameTyped_) return;
  const std::int64_t rate = rateBp();
  if (rate > 0) {
    name_ = "GST " + TaxGroups::percent(rate * 10) + "%";
  } else if (!supplyKind_) {
    name_ = "GST 0%";
  } else {
    name_ = tax_settings::supplyKindName(texts_, *supplyKind_);
  }
}

}  // namespace morvane
