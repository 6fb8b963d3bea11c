// The rules of the item list: which products of the search result show under the chosen
// category, brand, place and running-low filter, what each row says, when the filter bar
// shows, which menu entries the user gets, and the ticks of the sticker and delete
// selections. Plain state, no widgets; ItemsScreen shows it. Ticks are item ids and
// survive changes of the search and the filters; only entering a selection clears them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/repositories/queries/item_records.h"

namespace morvane {

class AppLocalizations;

// 1800 basis points give "18.0", 25 give "0.25", 1250 give "12.5".
std::string gstRateText(std::int64_t rateBp);

struct ItemMenuEntry {
  std::string key;
  std::string route;  // empty for the entry that starts the delete selection
  bool operator==(const ItemMenuEntry&) const = default;
};

struct ItemMenuAccess {
  std::vector<std::string> rights;  // the visible rights
  bool canWrite = false;
  bool partyPrices = false;
  bool canDelete = false;
};

// The items menu in its order, by what the user may see and do.
std::vector<ItemMenuEntry> itemMenuEntries(const ItemMenuAccess& access);

class ItemListModel {
 public:
  enum class Tick { none, some, all };

  std::string search;
  std::optional<std::string> category;
  std::optional<std::string> brand;
  std::optional<std::string> place;  // a place scope; none for the whole business
  bool runningLowOnly = false;

  // The live search result, in its order; the stock of the chosen place (none while it
  // loads, which shows nothing while a place is chosen).
  std::vector<ItemStock> result;
  std::optional<std::map<std::string, std::int64_t>> placeStock;

  // The rows of the result that pass the filters, in the result's order.
  std::vector<ItemStock> shown() const;
  bool anyFilter() const;

  // The filter bar shows with categories, brands, places or a product with a low-stock
  // level or running low.
  bool showsFilterBar(bool hasCategories, bool hasBrands, bool hasPlaces) const;

  // "₹50.00 / pcs · GST 5.0% · Soap"; without the price when it may not be seen.
  static std::string subtitle(const ItemStock& row, bool showPrice);
  // The quantity the stock text shows: the place's when one is chosen, else the whole.
  std::int64_t shownStock(const ItemStock& row) const;
  // Red when the shown quantity is 0 or less or the whole stock is running low.
  bool stockIsRed(const ItemStock& row) const;
  std::string stockText(const AppLocalizations& texts, const ItemStock& row) const;
  std::string emptyText(const AppLocalizations& texts) const;

  // ---- selection
  bool selecting() const { return selecting_; }
  bool deleteMode() const { return deleteMode_; }
  const std::set<std::string>& ticked() const { return ticked_; }
  // The price-stickers button: into the sticker selection, or back to browsing from it.
  void pressStickers();
  // The menu entry: into the delete selection from any state.
  void startDelete();
  // Cancel and a deletion that succeeded: back to browsing, ticks kept.
  void endSelection();
  void toggle(const std::string& itemId);
  bool isTicked(const std::string& itemId) const { return ticked_.count(itemId) > 0; }
  // Over the whole search result, before the filters.
  Tick selectAllState() const;
  void pressSelectAll();
  // The ticked products of the search result, in its order.
  std::vector<ItemStock> tickedInResult() const;

 private:
  bool passes(const ItemStock& row) const;

  bool selecting_ = false;
  bool deleteMode_ = false;
  std::set<std::string> ticked_;
};

}  // namespace morvane
