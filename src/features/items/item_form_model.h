// The rules of the product form: its state for a new or a stored product, loading a
// stored row into it, and saving: the new product handed to addItem (with its opening
// stock), the change map of an edit holding only what differs from the row, and the unit
// levels remembered as the shop's conversions. The page shows the state and forwards
// typing; the engine is reached through an ItemFormStore off the UI thread.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "domain/products/product_settings.h"
#include "features/items/item_form_store.h"
#include "features/items/item_prices.h"
#include "features/items/opening_stock.h"

namespace morvane {

// What a save needs besides the form's state.
struct ItemFormContext {
  ProductSettings settings;
  std::vector<std::string> rights;      // visible rights: "purchases" shows the costs
  std::vector<std::string> editRights;  // rights that allow changes: "settings" for conversions
};

// How a save ended: the new product's id (none after an edit), and a failure that came
// after the product was written (remembering conversions), which the page shows.
struct ItemFormSaved {
  std::optional<std::string> newId;
  std::exception_ptr laterFailure;
};

// Everything a save writes, gathered on the UI thread from the form's state: the new
// product, or the change map of an edit, and the conversions to remember.
struct ItemFormWrite {
  std::optional<ItemInput> add;
  std::optional<std::string> updateId;
  nlohmann::ordered_json changes;
  std::optional<std::vector<UnitConversionRule>> conversions;
};

// What Save would write at one moment, to tell typed work from the form as it opened: the
// new product or an edit's changes, and the price texts as typed.
struct ItemFormSnapshot {
  std::optional<ItemInput> add;
  nlohmann::ordered_json changes;
  std::array<std::string, 4> prices;
  bool operator==(const ItemFormSnapshot&) const = default;
};

// What an edit loads before the form shows: the stored row (none when the id matches no
// row) and whether the product has stock movements. Both arrive together, so a late row
// never overwrites typing and the units are never sent before the movement answer.
struct ItemFormLoad {
  std::optional<Item> row;
  bool movements = false;
};

class ItemFormModel {
 public:
  ItemFormModel(std::optional<std::string> itemId, std::shared_ptr<PreferencesStore> preferences,
                std::optional<std::string> barcode = std::nullopt,
                std::optional<std::string> name = std::nullopt, bool gstRegular = true);

  bool editing() const { return itemId_.has_value(); }
  const std::optional<std::string>& itemId() const { return itemId_; }
  const std::optional<Item>& loaded() const { return loaded_; }

  // Both reads of an edit, on the calling thread (the page runs it off the UI thread).
  static ItemFormLoad load(ItemFormStore& store, const std::string& itemId);
  void apply(const ItemFormLoad& load);

  // A stored row: every field shown as the form shows it, prices at their chosen level.
  void fill(const Item& row);
  // Units are sent only once it is known that the product has no stock movements.
  void setHasStockMovements(bool moved) { movements_ = moved; }
  std::optional<bool> hasStockMovements() const { return movements_; }

  // The form's values.
  std::string name;
  std::string barcode;
  std::string kind = "product";
  ItemPrices prices;
  bool priceIncludesTax = true;
  std::string discountKind = "percent";
  std::string discountText;
  std::string wholesaleMinText;
  bool wholesaleIncludesTax = true;
  bool purchaseIncludesTax = false;
  std::optional<std::string> taxRateId;
  std::string hsnSac;
  bool trackStock = true;
  bool trackBatches = false;
  bool trackSerials = false;
  std::string category;
  std::string lowStockText;
  std::string description, location, modelNo, brand;
  std::vector<std::string> custom = std::vector<std::string>(6);
  std::optional<std::string> drugSchedule;
  std::string warrantyText, serviceDaysText;
  bool returnable = false;
  std::optional<std::string> containerItemId;
  bool more = false;
  OpeningStock opening;
  std::string openingDate;
  std::optional<std::string> openingGodownId;
  // Set once the godown above is worked out (the counter godown) or chosen, so that a
  // redrawn form keeps it.
  bool openingGodownSettled = false;

  const ProductUnits& units() const { return prices.units(); }
  void changeUnits(const ProductUnits& units) { prices.changeUnits(units); }
  bool tracksStock() const { return trackStock && kind != "service"; }
  OpeningWay openingWay() const;

  // A quantity typed per base unit as stored thousandths of the stock unit, and back.
  std::optional<std::int64_t> stockMilli(const std::string& text) const;
  std::string baseQtyText(std::int64_t stockMilli) const;
  // One base unit in thousandths of the stock unit, as quantities are typed and shown.
  std::int64_t baseSizeMilli() const;

  // The optional item columns the shop's switches and the person's rights include.
  nlohmann::ordered_json optionalColumns(const ItemFormContext& context) const;
  // The product for addItem. Throws when no sale price results or a quantity is too large.
  ItemInput newItem(const ItemFormContext& context) const;
  // The columns of an edit that differ from the loaded row, in the order addItem lists them.
  nlohmann::ordered_json changes(const ItemFormContext& context) const;
  // The shop's conversions with this product's unit levels, when they add or change any
  // and the person may change settings.
  std::optional<std::vector<UnitConversionRule>> conversionsToRemember(
      const ItemFormContext& context) const;

  // The values a save writes. Throws when no sale price results or a quantity is too large.
  ItemFormWrite prepare(const ItemFormContext& context) const;
  // What Save would write now: the new product, or the changes of an edit; none while a
  // value cannot be read (a count too large for its unit).
  std::optional<ItemFormSnapshot> snapshot(const ItemFormContext& context) const;
  // Whether Save would write something other than at `start` (the form as it opened):
  // what leaving the page would throw away.
  bool holdsWorkSince(const std::optional<ItemFormSnapshot>& start,
                      const ItemFormContext& context) const;
  // Writes them: the product first, then the conversions, whose failure comes back as a
  // later failure (the product is written). The page runs this off the UI thread.
  static ItemFormSaved write(ItemFormStore& store, const ItemFormWrite& write);
  // Both on the calling thread.
  ItemFormSaved save(ItemFormStore& store, const ItemFormContext& context) const;

 private:
  // newItem at the sale price given.
  ItemInput newItemAt(const ItemFormContext& context, std::int64_t salePaise) const;
  // Every column an edit may send, with its value from the form.
  nlohmann::ordered_json editColumns(const ItemFormContext& context) const;

  std::optional<std::string> itemId_;
  std::optional<Item> loaded_;
  std::optional<bool> movements_;
};

}  // namespace morvane
