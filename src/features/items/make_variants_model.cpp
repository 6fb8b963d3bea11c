/*
 * Turns the typed option names and values into the variants to be made from a product. The public
 * name and value texts are the input; pairs combines them afresh on each call, and countText,
 * preview and canSave all build on it, so nothing has to be refreshed after an edit.
 */
#include "features/items/make_variants_model.h"

#include "data/repositories/billing/trimmed.h"
#include "domain/products/variants.h"

namespace morvane {

MakeVariantsModel::MakeVariantsModel(const AppLocalizations& texts, Item product,
                                     std::int64_t stockMilli)
    : product_(std::move(product)) {
  // A product that already has a first option gets more variants under its existing option names;
  // otherwise the names start from the translated defaults.
  adding_ = product_.option1 && !product_.option1->empty();
  // Stock that is not zero, even negative, blocks only a product without options so far.
  hasStock_ = !adding_ && stockMilli != 0;
  name1 = adding_ ? *product_.option1 : texts.variantSize();
  name2 = adding_ ? product_.option2.value_or("") : texts.psColour();
}

bool MakeVariantsModel::showsOption2() const {
  return !adding_ || (product_.option2 && !product_.option2->empty());
}

std::vector<std::string> MakeVariantsModel::firstValues() const {
  return Variants::values(values1);
}

std::vector<std::string> MakeVariantsModel::secondValues() const {
  // A blank second name switches the second option off, whatever values were typed for it.
  if (trimmed(name2).empty()) return {};
  return Variants::values(values2);
}

std::vector<VariantPair> MakeVariantsModel::pairs() const {
  std::vector<VariantPair> out;
  for (auto& [first, second] : Variants::combinations(firstValues(), secondValues())) {
    out.push_back({std::move(first), std::move(second)});
  }
  return out;
}

std::string MakeVariantsModel::countText(const AppLocalizations& texts) const {
  const auto count = pairs().size();
  if (count > kMaxPairs) return texts.variantsTooMany(static_cast<std::int64_t>(kMaxPairs));
  return texts.variantsWillMake(static_cast<std::int64_t>(count));
}

std::string MakeVariantsModel::preview() const {
  const auto all = pairs();
  // A list too long to preview gives an empty text rather than a cut one.
  if (all.empty() || all.size() > kPreviewMax) return {};
  std::string out;
  for (const auto& pair : all) {
    if (!out.empty()) out += ", ";
    out += Variants::name(product_.name, pair.value1, pair.value2);
  }
  return out;
}

std::optional<std::string> MakeVariantsModel::refusal(const AppLocalizations& texts) const {
  if (hasStock_) return texts.variantsHasStock();
  return std::nullopt;
}

bool MakeVariantsModel::canSave() const {
  if (hasStock_) return false;
  if (trimmed(name1).empty() || firstValues().empty()) return false;
  // A named second option needs at least one value; a blank name passes, as that option is then
  // unused.
  if (!trimmed(name2).empty() && secondValues().empty()) return false;
  return pairs().size() <= kMaxPairs;
}

}  // namespace morvane
