// The switches are read from the stored object as the rest of the system reads them; a
// stored text that is no JSON object shows every switch at its default.
#include "features/settings/taxes_page_model.h"

#include "data/repositories/billing/repository_errors.h"
#include "data/repositories/billing/trimmed.h"
#include "domain/common/json_object.h"
#include "features/settings/tax_names.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Turns a stored empty text into none, so that chooseMode and showsGstinRow treat a blank GSTIN or
// state just like a missing one.
std::optional<std::string> present(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  return text;
}

// Stops at the end of texts, so count may be larger than what is left: seven names with from 0 and
// count 5 give the first five, an empty list gives an empty text.
std::string joined(const std::vector<std::string>& texts, std::size_t from, std::size_t count,
                   const std::string& glue) {
  std::string out;
  for (std::size_t i = from; i < texts.size() && i < from + count; ++i) {
    if (i > from) out += glue;
    out += texts[i];
  }
  return out;
}

}  // namespace

int TaxesPageModel::columns(int bodyWidth) { return bodyWidth >= kThreeColumnsFrom ? 3 : 1; }

void TaxesPageModel::setBusiness(const std::optional<BusinessData>& row) {
  row_ = row;
  mode_ = row ? row->gstMode : "none";
  // Cleared before the early return, so that the switches of an earlier row do not answer for a
  // missing or unreadable one.
  switches_.reset();
  if (!row) return;
  try {
    switches_ = jsonObjectText(row->taxSettings ? std::optional<std::string_view>(*row->taxSettings)
                                                : std::nullopt);
  } catch (const std::exception&) {
    switches_.reset();
  }
}

std::optional<std::string> TaxesPageModel::gstin() const {
  return row_ ? present(row_->gstin) : std::nullopt;
}

std::optional<std::string> TaxesPageModel::stateCode() const {
  return row_ ? present(row_->stateCode) : std::nullopt;
}

bool TaxesPageModel::showsGstinRow() const { return mode_ != "none" && gstin().has_value(); }

bool TaxesPageModel::hsnOn() const { return hsnLocked() || stored("hsn", true); }

bool TaxesPageModel::stored(const std::string& key, bool whenAbsent) const {
  if (!switches_) return whenAbsent;
  const auto it = switches_->find(key);
  // Only a JSON true or false counts; a key holding 1 or "true" reads as whenAbsent, which is on
  // for hsn and off for tds.
  if (it == switches_->end() || !it->is_boolean()) return whenAbsent;
  return it->get<bool>();
}

TaxesPageModel::RegistrationStep TaxesPageModel::chooseMode(const std::string& mode) const {
  RegistrationStep step;
  // Compared before the GSTIN is looked at, so choosing the stored mode again does nothing even
  // when the GSTIN or state is missing.
  if (mode == mode_) return step;
  if (mode == "none") {
    step.action = RegistrationStep::Action::write;
    step.changes = {{"gst_mode", "none"}};
    return step;
  }
  const auto g = gstin();
  const auto s = stateCode();
  if (!g || !s) {
    step.action = RegistrationStep::Action::askGstin;
    return step;
  }
  step.action = RegistrationStep::Action::write;
  // The dereference relies on registrationWith answering none only for an absent choice; here one
  // is passed.
  step.changes = *registrationWith(mode, GstinChoice{*g, *s});
  return step;
}

std::optional<Payload> TaxesPageModel::registrationWith(const std::string& mode,
                                                        const std::optional<GstinChoice>& choice) {
  if (!choice) return std::nullopt;
  return Payload{{"gst_mode", mode}, {"gstin", choice->gstin}, {"state_code", choice->stateCode}};
}

Payload TaxesPageModel::gstinChange(const GstinChoice& choice) {
  return Payload{{"gstin", choice.gstin}, {"state_code", choice.stateCode}};
}

std::optional<std::string> TaxesPageModel::refusalMessage(const AppLocalizations& texts,
                                                          const std::exception_ptr& error,
                                                          std::int64_t savingRateBp) {
  if (!error) return std::nullopt;
  // Rethrowing lets the catch clauses pick the message by the failure's type; the last clause
  // takes whatever is left.
  try {
    std::rethrow_exception(error);
  } catch (const TaxRateExists& e) {
    return texts.tgRateExists(e.label());
  } catch (const TaxRateInUse& e) {
    return texts.tgRateInUse(joined(e.groups(), 0, e.groups().size(), ", "));
  } catch (const TaxGroupInUse& e) {
    std::string names = joined(e.items(), 0, 5, ", ");
    // Six or more items show five names and the mark; exactly five show no mark.
    if (e.items().size() > 5) names += " …";
    return texts.tgGroupInUse(names);
  } catch (const TaxGroupRefused& e) {
    return tax_settings::problemText(texts, e.problem(), savingRateBp);
  } catch (...) {
    return std::nullopt;
  }
}

std::string TaxesPageModel::rateSubtitle(const AppLocalizations& texts, const TaxComponent& rate) {
  std::string text = tax_settings::kindName(texts, rate.kind);
  if (!rate.isActive) text += " · " + texts.tgOff();
  return text;
}

std::string TaxesPageModel::groupSubtitle(const AppLocalizations& texts, const TaxRate& group,
                                          const std::vector<TaxComponent>& rates) {
  std::vector<std::string> pieces;
  std::vector<std::string> labels;
  // The outer loop runs over the group's parts, so the labels keep the stored order of the parts
  // and not that of the rate list.
  for (const auto& id : partIdsOf(group)) {
    for (const auto& rate : rates) {
      if (rate.id == id) {
        labels.push_back(rate.label);
        break;
      }
    }
  }
  if (!labels.empty()) pieces.push_back(joined(labels, 0, labels.size(), " + "));
  if (group.rateBp > 0) {
    // Basis points times ten give the thousandths of a percent that percent takes: 1800 becomes
    // 18000, which is 18 %.
    pieces.push_back(texts.tgToOtherStates(TaxGroups::percent(group.rateBp * 10)));
  } else {
    pieces.push_back(tax_settings::supplyKindName(texts, group.supplyKind.value_or("")));
  }
  if (!group.isActive) pieces.push_back(texts.tgOff());
  return joined(pieces, 0, pieces.size(), " · ");
}

std::optional<std::string> TaxesPageModel::renamedTo(const std::string& label,
                                                     const std::optional<std::string>& answer) {
  if (!answer) return std::nullopt;
  const std::string name = trimmed(*answer);
  // Compared after trimming, so spaces added around the old label count as no change.
  if (name.empty() || name == label) return std::nullopt;
  return name;
}

std::vector<std::string> TaxesPageModel::partIdsOf(const TaxRate& group) {
  std::vector<std::string> ids;
  if (!group.parts || group.parts->empty()) return ids;
  // With exceptions off, broken text parses to a discarded value, which is no array and so ends as
  // an empty list below.
  const auto list = nlohmann::json::parse(*group.parts, nullptr, false);
  if (!list.is_array()) return ids;
  for (const auto& id : list) {
    // An entry that is no text is passed over: ["a", 3, "b"] gives a and b.
    if (id.is_string()) ids.push_back(id.get<std::string>());
  }
  return ids;
}

}  // namespace morvane
