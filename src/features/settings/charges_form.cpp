/*
 * Keeps the entries in two parts: switches, kinds and rate ids go straight into charges_, while
 * names and SACs stay in names_ and sacs_ exactly as typed. built joins the two on a copy and
 * trims there, so the typed texts are left alone. problem judges that joined result, which means
 * the values checked are the ones Save would store.
 */
#include "features/settings/charges_form.h"

#include <algorithm>
#include <utility>

#include "domain/units/unicode_text.h"

namespace morvane {

namespace {

// Four to eight ASCII digits: "9965" passes, "996" and "99 65" do not.
bool sacShape(const std::string& sac) {
  return sac.size() >= 4 && sac.size() <= 8 && text::allAsciiDigits(sac);
}

}  // namespace

ChargesForm::ChargesForm(std::optional<std::string_view> transactionSettings) {
  try {
    charges_ = AdditionalCharges::parse(transactionSettings);
  } catch (...) {
    charges_ = AdditionalCharges::defaults();
  }
  // names_ and sacs_ have three places, so the parsed list must not be longer than that.
  for (std::size_t i = 0; i < charges_.list.size(); ++i) {
    names_[i] = charges_.list[i].name;
    sacs_[i] = charges_.list[i].sac.value_or("");
  }
}

std::vector<TaxRate> ChargesForm::offeredRates(std::vector<TaxRate> rates) {
  // Rates of 1800, 0 and 500 come out as 500 and 1800; equal rates keep their incoming order.
  std::erase_if(rates, [](const TaxRate& r) { return !r.isActive || r.rateBp <= 0; });
  std::stable_sort(rates.begin(), rates.end(),
                   [](const TaxRate& a, const TaxRate& b) { return a.rateBp < b.rateBp; });
  return rates;
}

std::optional<std::string> ChargesForm::shownRate(int slot,
                                                  const std::vector<TaxRate>& offered) const {
  const auto& id = charges_.list.at(std::size_t(slot)).taxRateId;
  if (!id) return std::nullopt;
  const bool there =
      std::any_of(offered.begin(), offered.end(), [&](const TaxRate& r) { return r.id == *id; });
  return there ? id : std::nullopt;
}

void ChargesForm::setSlotOn(int slot, bool on) { slotAt(slot).on = on; }
void ChargesForm::setPercent(int slot, bool percent) { slotAt(slot).percent = percent; }
void ChargesForm::setTaxed(int slot, bool taxed) { slotAt(slot).taxed = taxed; }
void ChargesForm::setRate(int slot, std::optional<std::string> taxRateId) {
  slotAt(slot).taxRateId = std::move(taxRateId);
}
void ChargesForm::setName(int slot, std::string text) { names_.at(std::size_t(slot)) = text; }
void ChargesForm::setSac(int slot, std::string text) { sacs_.at(std::size_t(slot)) = text; }

AdditionalCharges ChargesForm::built() const {
  AdditionalCharges out = charges_;
  for (std::size_t i = 0; i < out.list.size(); ++i) {
    out.list[i].name = text::trim(names_[i]);
    const std::string sac = text::trim(sacs_[i]);
    out.list[i].sac = sac.empty() ? std::nullopt : std::optional<std::string>(sac);
  }
  return out;
}

std::optional<ChargesProblem> ChargesForm::problem() const {
  const AdditionalCharges c = built();
  const auto& list = c.list;
  if (std::any_of(list.begin(), list.end(),
                  [](const AdditionalCharge& a) { return a.on && a.name.empty(); })) {
    return ChargesProblem::nameNeeded;
  }
  // Covers slots that are switched off as well, unlike the name and rate checks around it.
  if (std::any_of(list.begin(), list.end(),
                  [](const AdditionalCharge& a) { return a.sac && !sacShape(*a.sac); })) {
    return ChargesProblem::badSac;
  }
  if (std::any_of(list.begin(), list.end(),
                  [](const AdditionalCharge& a) { return a.on && a.taxed && !a.taxRateId; })) {
    return ChargesProblem::rateNeeded;
  }
  return std::nullopt;
}

}  // namespace morvane
