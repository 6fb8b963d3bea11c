// The rules of the bulk product editor: the three views and their columns, the rows that
// the search and the column filters let through (filters see pending values), the saved
// and current value of every cell, what a typed text records, ticks and the actions on
// every ticked product, counting stock in several units, the save plan and the question
// before leaving. Plain state over a BulkEdits; BulkUpdateScreen and its grid show it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/local/tables.h"
#include "data/repositories/queries/item_records.h"
#include "domain/products/bulk_edits.h"
#include "features/items/count_levels.h"

namespace morvane {

class AppLocalizations;

enum class BulkView { prices, stock, details };
// How a column is edited, shown and filtered.
enum class BulkKind { text, money, qty, withTax, rate };

struct BulkColumn {
  std::string key;  // the items column, which is also the key of the edit and the update
  BulkKind kind = BulkKind::text;
  double width = 0;
  bool operator==(const BulkColumn&) const = default;
};

// What a cell shows: the count button, "—" for a product without stock, the stock of a
// batch, serial or variant-parent product (read-only), a rate or with-tax dropdown, or a box.
enum class BulkCell { count, dash, fixedStock, rate, withTax, box };

enum class TickState { none, some, all };

// The writes of one save: the field changes as one batch, then each count in the order
// the products were first changed.
struct BulkSavePlan {
  std::vector<std::pair<std::string, nlohmann::ordered_json>> changes;
  std::vector<std::pair<std::string, std::optional<std::int64_t>>> counts;
  std::size_t products = 0;
};

class BulkEditorModel {
 public:
  using Value = BulkEdits::Value;
  // The filter of a rate column that keeps the products without GST.
  static constexpr const char* kNoGst = "-";

  // ---- what the page reads; set through setProducts and the fields
  std::vector<TaxRate> rates;  // active ones, by rate
  std::vector<UnitConversionRule> conversions;
  std::vector<ShopUnit> shopUnits;
  bool mrpOn = false;
  bool showsSalePrice = true;      // "view" on "item_sale_price"
  bool showsPurchasePrice = true;  // the "purchases" right and "view" on "item_purchase_price"
  bool canEdit = false;

  BulkView view = BulkView::prices;
  std::string search;
  std::map<std::string, std::string> filters;
  std::set<std::string> ticked;
  bool saving = false;

  // Every product not deleted, in list order; rebuilds the current stock.
  void setProducts(std::vector<ItemStock> list);
  const std::vector<ItemStock>& products() const { return products_; }
  const ItemStock* product(const std::string& id) const;

  // ---- columns and values
  std::vector<BulkColumn> columns() const { return columnsOf(view); }
  std::vector<BulkColumn> columnsOf(BulkView view) const;
  static std::string heading(const AppLocalizations& texts, const std::string& key);
  static BulkKind kindOfKey(const std::string& key);
  Value original(const ItemStock& product, const std::string& key) const;
  Value current(const ItemStock& product, const std::string& key) const;
  // Money as plain rupees (120, 120.50), quantities as Quantity::format, none as empty.
  static std::string shown(BulkKind kind, const Value& value);
  static std::string cellKey(const std::string& productId, const std::string& key);

  // ---- rows and cells
  std::vector<const ItemStock*> rows() const;
  bool passes(const ItemStock& product) const;
  BulkCell cellOf(const ItemStock& product, const BulkColumn& column) const;
  std::vector<CountLevel> levels(const ItemStock& product) const;
  // The box's text: made from the current value the first time the cell shows, then kept.
  const std::string& box(const ItemStock& product, const BulkColumn& column);
  bool hasBox(const std::string& cellKey) const { return boxes_.count(cellKey) > 0; }
  bool isBad(const std::string& cellKey) const { return bad_.count(cellKey) > 0; }
  bool hasBad() const { return !bad_.empty(); }
  bool changed(const std::string& productId, const std::string& key) const {
    return edits_.changed(productId, key);
  }
  // A typed text: a valid one records its value (or drops the edit when it is the saved
  // value) and clears the mark; an invalid one marks the cell and keeps the pending value.
  void typed(const ItemStock& product, const BulkColumn& column, const std::string& typed);
  // A rate or with-tax choice.
  void choose(const ItemStock& product, const std::string& key, const Value& value);
  void undoAll();
  std::size_t pending() const { return edits_.count(); }
  const BulkEdits& edits() const { return edits_; }

  // ---- ticks
  void tick(const std::string& productId, bool on);
  TickState tickAll() const;
  void pressTickAll();

  // ---- actions on the ticked products, hidden ones too
  void setTicked(const std::string& key, const std::function<Value(const ItemStock&)>& value);
  void setRate(const std::string& rateId);
  void setWithTax(bool withTax);
  // False, changing nothing, for an answer that is no percentage or a fall of 100 % or more.
  bool changeByPercent(const std::string& answer);
  void setText(const std::string& key, const std::string& answer);
  // An empty answer clears the levels; one that is no quantity changes nothing (false).
  bool setLow(const std::string& answer);

  // ---- filters and counting
  // None or an empty text removes the filter.
  void setFilter(const std::string& key, const std::optional<std::string>& typed);
  // A valid total becomes the pending count; false when a box is no quantity.
  bool applyCount(const ItemStock& product, const std::vector<std::string>& texts);
  // The quantity the count button shows: the pending count, else the stock, none as 0.
  std::int64_t countShown(const ItemStock& product) const;

  // ---- save and leaving
  // None while some box is marked.
  std::optional<BulkSavePlan> savePlan() const;
  // The adjustment of a count against the stock of the moment; none when they agree.
  static std::optional<std::int64_t> adjustment(std::optional<std::int64_t> counted,
                                                std::int64_t current);
  std::int64_t stockNow(const std::string& productId) const;
  void saved() { edits_.clear(); }
  std::string countLine(const AppLocalizations& texts) const;
  bool canSave() const { return pending() > 0 && !saving && canEdit; }

 private:
  void record(const ItemStock& product, const std::string& key, const Value& value);

  std::vector<ItemStock> products_;
  std::map<std::string, std::int64_t> stockNow_;
  BulkEdits edits_;
  std::set<std::string> bad_;
  std::map<std::string, std::string> boxes_;
};

}  // namespace morvane
