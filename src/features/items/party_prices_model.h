// The rules of the party prices page: the view and what is chosen, the chosen customer's
// pending changes with their red marks, the box text of every product (kept here, so
// typing survives scrolling and filtering), ticks and filters with the tick-all state,
// the three ticked actions, what a save writes and what it leaves pending, and the leave
// check. Boxes not typed in follow the stored own prices as they arrive or change.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/repositories/billing/party_inputs.h"
#include "data/repositories/queries/queries.h"
#include "l10n/app_localizations.h"

namespace morvane {

enum class TickAllState { None, Some, All };

// A pending change: none removes the own price.
using PendingPrices = std::map<std::string, std::optional<std::int64_t>>;

class PartyPricesModel {
 public:
  // The route's parameters: the by-product view only for an item without a party.
  PartyPricesModel(std::optional<std::string> partyId, std::optional<std::string> itemId);

  static bool mayEdit(bool canWrite, const std::vector<std::string>& editRights);
  // Customers: every party but suppliers. Products: all but variant parents.
  static std::vector<Party> customers(const std::vector<PartyBalance>& parties);
  static std::vector<Item> products(const std::vector<ItemStock>& items);
  // 12000 as "120", 12050 as "120.50", none as "".
  static std::string plain(std::optional<std::int64_t> paise);

  bool byProduct() const { return byProduct_; }
  const std::optional<std::string>& partyId() const { return partyId_; }
  const std::optional<std::string>& itemId() const { return itemId_; }
  void chooseItem(std::optional<std::string> itemId) { itemId_ = std::move(itemId); }

  // Leaving the customer (another customer, the by-product view, an import, the page)
  // asks first while changes are pending.
  bool needsLeaveCheck() const { return !edits_.empty(); }
  // Both run after the leave check allowed it; each drops the customer's pending state.
  void chooseParty(std::optional<std::string> partyId);
  void showByProduct();
  void showByCustomer() { byProduct_ = false; }
  // "Undo all": pending changes, red marks and boxes go; ticks stay.
  void undoAll();

  void setProducts(std::vector<Item> products) { products_ = std::move(products); }
  const std::vector<Item>& allProducts() const { return products_; }
  // The customer's stored own prices; boxes not typed in take them.
  void setOwnPrices(const PriceMap& prices);
  bool ownPricesLoaded() const { return own_.has_value(); }
  std::optional<std::int64_t> stored(const std::string& itemId) const;
  std::int64_t pricedCount() const { return own_ ? static_cast<std::int64_t>(own_->size()) : 0; }

  // Filters: search by name or whole barcode; category and brand exactly.
  std::string search;
  std::optional<std::string> category;
  std::optional<std::string> brand;
  std::vector<Item> shown() const;
  std::vector<std::string> categories() const;
  std::vector<std::string> brands() const;

  std::string boxText(const std::string& itemId);
  void type(const std::string& itemId, const std::string& text);
  bool bad(const std::string& itemId) const { return bad_.count(itemId) > 0; }
  bool changed(const std::string& itemId) const { return edits_.count(itemId) > 0; }
  const PendingPrices& edits() const { return edits_; }

  void tick(const std::string& itemId, bool ticked);
  bool ticked(const std::string& itemId) const { return ticked_.count(itemId) > 0; }
  std::size_t tickedCount() const { return ticked_.size(); }
  TickAllState tickAll() const;
  void pressTickAll();

  // The ticked actions; false when the answer does nothing.
  bool percentForTicked(const std::string& answer);
  bool priceForTicked(const std::string& answer);
  void clearTicked();

  // What a save writes: (party, item) of every pending change whose product is listed,
  // in item order, with the product's tax flag. The red marks refuse a save first.
  std::optional<std::string> saveRefusal(const AppLocalizations& texts) const;
  std::vector<PartyPriceEntry> saveEntries() const;
  // After a save of noted: drops the pending changes not changed again since, and gives
  // the number of prices written (those whose product was listed).
  std::int64_t saved(const PendingPrices& noted);

 private:
  struct Box {
    std::string text;
    bool typed = false;
  };
  std::optional<std::int64_t> current(const std::string& itemId) const;
  void setValue(const std::string& itemId, std::optional<std::int64_t> value);
  const Item* product(const std::string& itemId) const;

  bool byProduct_ = false;
  std::optional<std::string> partyId_;
  std::optional<std::string> itemId_;
  std::vector<Item> products_;
  std::optional<std::map<std::string, std::int64_t>> own_;
  PendingPrices edits_;
  std::set<std::string> bad_;
  std::map<std::string, Box> boxes_;
  std::set<std::string> ticked_;
};

}  // namespace morvane
