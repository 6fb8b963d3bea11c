// Matching is on lower-case UTF-8 text, so names in any script compare as typed; the
// products' names are lowered once for each list, not on every keystroke.
#include "features/bill_page/entry_suggestions.h"

#include "core/money/money.h"
#include "data/repositories/billing/trimmed.h"
#include "data/repositories/queries/product_line.h"
#include "domain/units/quantity.h"
#include "domain/units/unicode_text.h"
#include "features/counter/counter_cart.h"

namespace morvane {

namespace {

bool holds(const std::string& text, const std::string& lowerNeedle) {
  return text::lowerUnicode(text).find(lowerNeedle) != std::string::npos;
}

}  // namespace

// products is filled before the body runs, so lowerNames can be built from it. Both lists share
// one index, and a search reads lowerNames[i] as the name of products[i], so neither may be
// reordered or cut alone.
OfferedProducts::OfferedProducts(std::vector<ItemStock> offered) : products(std::move(offered)) {
  lowerNames.reserve(products.size());
  for (const auto& product : products) lowerNames.push_back(text::lowerUnicode(product.item.name));
}

// The pointers returned point into offered, so the caller must keep that list alive while it uses
// them.
std::vector<const ItemStock*> EntrySuggestions::products(const BillRow& row,
                                                         const OfferedProducts& offered,
                                                         const std::string& text) {
  if (row.item && row.item->item.name == text) return {};
  // What parseQuantity leaves after the quantity is searched for, so the amount typed in front of
  // a name does not spoil the match.
  const std::string rest = parseQuantity(text).second;
  const std::string needle = text::lowerUnicode(rest);
  std::vector<const ItemStock*> out;
  for (std::size_t i = 0; i < offered.products.size() && out.size() < kMaxProducts; ++i) {
    const auto& product = offered.products[i];
    const bool barcode = product.item.barcode && *product.item.barcode == rest;
    // The name is matched in any case and in part. The barcode must equal the rest of the text
    // whole and as typed, so the first digits of a code find nothing through it.
    if (needle.empty() || barcode || offered.lowerNames[i].find(needle) != std::string::npos)
      out.push_back(&product);
  }
  return out;
}

std::vector<const PartyBalance*> EntrySuggestions::parties(const std::vector<PartyBalance>& parties,
                                                           const std::string& text) {
  // Blanks alone trim to an empty needle, which lists the first parties up to the limit.
  const std::string needle = text::lowerUnicode(trimmed(text));
  std::vector<const PartyBalance*> out;
  for (const auto& entry : parties) {
    if (out.size() == kMaxParties) break;
    const auto& party = entry.party;
    const bool phone = party.phone && holds(*party.phone, needle);
    if (needle.empty() || phone || holds(party.name, needle)) out.push_back(&entry);
  }
  return out;
}

std::string EntrySuggestions::productLine(const AppLocalizations& texts, const ItemStock& product,
                                          const AverageCosts* costs) {
  const Item& item = product.item;
  std::string out = Money(item.salePricePaise).format();
  // The price opens the line unconditionally, so each later part can bring its own separator and a
  // part left out leaves no stray dot.
  const auto add = [&out](const std::string& part) { out += " \u00B7 " + part; };
  if (costs) {
    if (auto it = costs->find(item.id); it != costs->end()) {
      // The known cost is brought to the product's default size before it is shown.
      const std::int64_t size = ProductLine(item).defaultSize();
      add(texts.purchaseLine(Money(costPerUnit(it->second, size)).format()));
    }
  }
  if (item.trackStock) add(texts.inStock(Quantity::format(product.stockMilli)));
  if (item.barcode && !item.barcode->empty()) add(*item.barcode);
  return out;
}

}  // namespace morvane
