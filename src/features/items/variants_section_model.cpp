/*
 * Decides which block a product gets and builds its texts from the product and the item list given
 * at construction. Nothing is cached: parent() and rows() walk the list anew on each call, shows()
 * rests on parent(), and header() counts what rows() returns, so the number in the header agrees
 * with the rows.
 */
#include "features/items/variants_section_model.h"

#include <algorithm>

#include "core/money/money.h"
#include "data/repositories/queries/product_line.h"
#include "domain/products/variants.h"

namespace morvane {

namespace {
bool present(const std::optional<std::string>& text) { return text && !text->empty(); }
}  // namespace

bool VariantsSectionModel::mayMake(bool canWrite, const std::vector<std::string>& rights) {
  return canWrite && std::find(rights.begin(), rights.end(), "items") != rights.end();
}

VariantsSectionModel::VariantsSectionModel(Item product,
                                           std::optional<std::vector<ItemStock>> items,
                                           bool mayMake, bool variantsOn)
    : product_(std::move(product)),
      items_(std::move(items)),
      mayMake_(mayMake),
      variantsOn_(variantsOn) {}

VariantsSectionModel::Shows VariantsSectionModel::shows() const {
  // A parent id settles the case before anything else. A variant whose parent is not in the list,
  // or whose list is still loading, therefore shows nothing instead of falling through to the
  // later cases.
  if (present(product_.parentItemId)) return parent() ? Shows::VariantOf : Shows::Nothing;
  if (present(product_.option1)) return Shows::Parent;
  if (mayMake_ && variantsOn_ && product_.kind != "service") return Shows::MakeButton;
  return Shows::Nothing;
}

std::optional<Item> VariantsSectionModel::parent() const {
  if (!items_ || !present(product_.parentItemId)) return std::nullopt;
  for (const auto& row : *items_) {
    if (row.item.id == *product_.parentItemId) return row.item;
  }
  return std::nullopt;
}

std::string VariantsSectionModel::ownValues() const {
  return Variants::label(product_.variant1, product_.variant2);
}

std::string VariantsSectionModel::header(const AppLocalizations& texts) const {
  return texts.variantsTitle() + " (" + std::to_string(rows().size()) + ")";
}

std::string VariantsSectionModel::optionNames() const {
  std::string names = product_.option1.value_or("");
  if (present(product_.option2)) names += " · " + *product_.option2;
  return names;
}

std::vector<VariantListRow> VariantsSectionModel::rows() const {
  std::vector<VariantListRow> out;
  if (!items_) return out;
  for (const auto& row : *items_) {
    const Item& v = row.item;
    // parentItemId is optional and an empty one never equals an id, so items without a parent are
    // skipped here too.
    if (v.parentItemId != product_.id) continue;
    std::vector<std::string> parts;
    if (v.trackStock) parts.push_back(ProductLine(v).stockText(row.stockMilli));
    parts.push_back(Money(v.salePricePaise).format());
    if (present(v.barcode)) parts.push_back(*v.barcode);
    std::string subtitle;
    // The separator goes before each part except the first, so the subtitle reads the same way
    // when stock or barcode is left out: parts A and B give "A · B", and B alone gives "B".
    for (const auto& part : parts) subtitle += (subtitle.empty() ? "" : " · ") + part;
    out.push_back({v.id, "variant-" + v.id, Variants::label(v.variant1, v.variant2), subtitle});
  }
  return out;
}

}  // namespace morvane
