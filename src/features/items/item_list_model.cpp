/*
 * Decides which products of a search result the item list shows, what each row says and which are
 * ticked. One private test stands behind the filtered rows, while select-all and the ticked
 * products walk the unfiltered result, so a ticked product that a filter hides still counts. When
 * a place is chosen, its stock map supplies both the place filter and the quantity shown. Answers
 * are computed from the public fields at the time of the call, so the caller sets those first.
 */
#include "features/items/item_list_model.h"

#include <algorithm>

#include "core/money/money.h"
#include "data/repositories/queries/product_line.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

bool has(const std::vector<std::string>& list, const char* name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

bool isVariant(const Item& item) { return item.parentItemId.has_value(); }

}  // namespace

std::string gstRateText(std::int64_t rateBp) {
  // The sign is taken off first because division drops it for small rates: -50 / 100 is 0, and the
  // text has to be "-0.5".
  const bool negative = rateBp < 0;
  const std::int64_t magnitude = negative ? -rateBp : rateBp;
  std::string text = std::to_string(magnitude / 100) + ".";
  const std::int64_t hundredths = magnitude % 100;
  if (hundredths == 0) {
    text += "0";
  } else if (hundredths % 10 == 0) {
    text += std::to_string(hundredths / 10);
  } else {
    // Hundredths below ten need the zero in front: 1805 leaves 5 and gives "18.05", not "18.5".
    text += (hundredths < 10 ? "0" : "") + std::to_string(hundredths);
  }
  return negative ? "-" + text : text;
}

std::vector<ItemMenuEntry> itemMenuEntries(const ItemMenuAccess& a) {
  const bool items = has(a.rights, "items");
  const bool stock = has(a.rights, "stock");
  std::vector<ItemMenuEntry> out{{"items-categories", "/items/categories"},
                                 {"items-units", "/items/units"}};
  if (items) out.push_back({"items-bulk-update", "/items/bulk-update"});
  // Party prices need the items right as well, while the price lists below ask only for the
  // partyPrices flag.
  if (a.partyPrices && items) out.push_back({"items-party-prices", "/items/party-prices"});
  if (a.partyPrices) out.push_back({"items-price-lists", "/price-lists"});
  if (stock) out.push_back({"items-godowns", "/settings/godowns"});
  if (stock) out.push_back({"items-transfers", "/transfers"});
  if (a.canWrite && items) out.push_back({"items-import", "/import/products"});
  if (a.canDelete) out.push_back({"items-delete", ""});
  return out;
}

bool ItemListModel::anyFilter() const { return category || brand || place || runningLowOnly; }

bool ItemListModel::passes(const ItemStock& row) const {
  const Item& item = row.item;
  if (category && item.category != *category) return false;
  if (brand && item.brand != *brand) return false;
  if (runningLowOnly && !row.runningLow()) return false;
  // A variant stays out of plain browsing, and a category or brand filter alone does not bring it
  // in. A search, the running-low filter or a chosen place does.
  if (isVariant(item) && search.empty() && !runningLowOnly && !place) return false;
  if (place) {
    if (!placeStock) return false;
    const auto it = placeStock->find(item.id);
    // A product missing from the place's map counts as having none there. Only exactly zero is
    // left out, so a negative quantity still shows.
    if (it == placeStock->end() || it->second == 0) return false;
  }
  return true;
}

std::vector<ItemStock> ItemListModel::shown() const {
  std::vector<ItemStock> out;
  for (const auto& row : result) {
    if (passes(row)) out.push_back(row);
  }
  return out;
}

bool ItemListModel::showsFilterBar(bool hasCategories, bool hasBrands, bool hasPlaces) const {
  if (hasCategories || hasBrands || hasPlaces) return true;
  // Looks at the unfiltered result, so a filter that leaves no rows cannot take away the bar
  // needed to undo it.
  return std::any_of(result.begin(), result.end(), [](const ItemStock& row) {
    return row.item.lowStockMilli.has_value() || row.runningLow();
  });
}

std::string ItemListModel::subtitle(const ItemStock& row, bool showPrice) {
  std::string line = showPrice ? Money(row.item.salePricePaise).format() : "";
  line += " / " + ProductLine(row.item).baseUnit();
  if (row.rateBp > 0) line += " · GST " + gstRateText(row.rateBp) + "%";
  if (row.item.category && !row.item.category->empty()) line += " · " + *row.item.category;
  return line;
}

std::int64_t ItemListModel::shownStock(const ItemStock& row) const {
  if (!place) return row.stockMilli;
  if (!placeStock) return 0;
  const auto it = placeStock->find(row.item.id);
  return it == placeStock->end() ? 0 : it->second;
}

bool ItemListModel::stockIsRed(const ItemStock& row) const {
  // Two figures meet here: the quantity may be the place's, while runningLow() speaks for the row
  // as a whole. A place with plenty can therefore still show red.
  return shownStock(row) <= 0 || row.runningLow();
}

std::string ItemListModel::stockText(const AppLocalizations& texts, const ItemStock& row) const {
  return texts.inStock(ProductLine(row.item).stockText(shownStock(row)));
}

std::string ItemListModel::emptyText(const AppLocalizations& texts) const {
  return !search.empty() || anyFilter() ? texts.noResults() : texts.noItems();
}

void ItemListModel::pressStickers() {
  // Only a press during the sticker selection leaves it. From the delete selection the press
  // switches over and clears the ticks, so products picked for deletion do not turn up among the
  // stickers.
  if (selecting_ && !deleteMode_) {
    selecting_ = false;
    return;
  }
  selecting_ = true;
  deleteMode_ = false;
  ticked_.clear();
}

void ItemListModel::startDelete() {
  selecting_ = true;
  deleteMode_ = true;
  ticked_.clear();
}

void ItemListModel::endSelection() {
  selecting_ = false;
  deleteMode_ = false;
}

void ItemListModel::toggle(const std::string& itemId) {
  // erase answers how many ids it removed: 1 means the product was ticked and now is not, 0 means
  // it was not ticked and gets added.
  if (!ticked_.erase(itemId)) ticked_.insert(itemId);
}

ItemListModel::Tick ItemListModel::selectAllState() const {
  std::size_t count = 0;
  for (const auto& row : result) count += isTicked(row.item.id) ? 1 : 0;
  // Testing for zero first makes an empty result answer none; the next line would otherwise find 0
  // == 0 and answer all. The count covers rows of the result, not the size of ticked_, which may
  // hold products from an earlier search. Two ticked rows out of three give some.
  if (count == 0) return Tick::none;
  return count == result.size() ? Tick::all : Tick::some;
}

void ItemListModel::pressSelectAll() {
  if (result.empty()) return;
  if (selectAllState() == Tick::all) {
    // Clears ticks outside the current result too, whereas ticking below adds to those already
    // there.
    ticked_.clear();
    return;
  }
  for (const auto& row : result) ticked_.insert(row.item.id);
}

std::vector<ItemStock> ItemListModel::tickedInResult() const {
  std::vector<ItemStock> out;
  for (const auto& row : result) {
    if (isTicked(row.item.id)) out.push_back(row);
  }
  return out;
}

}  // namespace morvane
