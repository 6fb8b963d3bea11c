// What the product page at "/item/:id" shows of one product, decided without widgets:
// who sees the cost, the header facts in order and under their conditions, the chosen
// unit level of the stock figure, reserved and free stock, the stock value, the firm and
// place chips, the batch lines with their warnings, the serial problems and numbers in
// stock, and the stock lots with their per-unit cost. The page fills the inputs from its
// providers on every change and draws what the model gives; money and quantities are
// exact integers throughout.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/local/tables.h"
#include "data/repositories/queries/item_records.h"
#include "data/repositories/queries/product_line.h"
#include "data/repositories/reports/costing_records.h"
#include "domain/batches/batch_stock.h"
#include "domain/users/user_grid.h"

namespace morvane {

class AppLocalizations;

struct ProductPageInputs {
  ItemStock product;
  std::vector<std::string> rights;  // the visible rights
  std::vector<std::string> editRights;
  UserGrid grid;
  bool canWrite = false;
  std::map<std::string, std::int64_t> unitCosts;  // item id to paise per stock unit
  std::optional<std::vector<LotRow>> lots;        // none while they load or are not read
  std::vector<Reservation> reservations;
  std::vector<Firm> firms;      // every firm, inactive ones too
  std::vector<Godown> godowns;  // every godown
  std::map<std::optional<std::string>, std::int64_t> stockByFirm;
  std::map<std::optional<std::string>, std::int64_t> stockByGodown;
  std::string businessId;
  std::vector<BatchStock> batches;
  std::vector<SerialProblem> serialProblems;  // of every item; the page keeps this one's
  std::vector<std::string> serialsInStock;
  std::int64_t batchWarningDays = 30;
  std::string today;  // year-month-day
};

class ProductPageModel {
 public:
  enum class Tone { normal, error, primary };

  struct Fact {
    std::string key;
    std::string label;
    std::string value;
    Tone tone = Tone::normal;
    bool operator==(const Fact&) const = default;
  };
  struct Chip {
    std::string key;
    std::string text;
    bool selected = false;
    std::optional<std::int64_t> sizeMilli = std::nullopt;  // a unit level chip's size
    bool operator==(const Chip&) const = default;
  };
  struct Line {
    std::string key;
    std::string title;
    std::string subtitle;
    std::string trailing;
    bool warning = false;  // a warning icon in place of the stock icon
    bool first = false;    // the next lot to be sold
    bool operator==(const Line&) const = default;
  };

  ProductPageInputs inputs;
  // The chosen stock unit level: a size in thousandths of the stock unit; none: "Mixed".
  std::optional<std::int64_t> level;

  const Item& item() const { return inputs.product.item; }
  bool tracksStock() const { return item().trackStock; }

  // "view" on "item_purchase_price" in the grid and "purchases" or "reports" in the rights.
  bool costVisible() const;
  // The lots are read only where cost is visible and the item tracks stock.
  bool readsLots() const;
  std::optional<std::int64_t> unitCost() const;
  // The unit cost, else the typed purchase price (per base unit).
  std::optional<std::int64_t> shownCost() const;
  // The lots' remaining costs added up, while every loaded lot has one.
  std::optional<std::int64_t> lotsValue() const;
  std::int64_t baseSize() const;
  std::int64_t reserved() const;

  bool showsAdjust() const;
  bool showsEdit() const;
  // The card "Track stock is off" for a product (not a service) that does not track stock,
  // and whether it carries the button that switches tracking on.
  bool showsNotCounted() const;
  bool showsCountStock() const;

  std::vector<Fact> facts(const AppLocalizations& texts) const;
  // "Mixed" and one chip per unit level; empty unless there are two levels or more.
  std::vector<Chip> levelChips(const AppLocalizations& texts) const;
  // Chooses a level (none: "Mixed").
  void choose(std::optional<std::int64_t> sizeMilli) { level = sizeMilli; }

  // The item's stock in the firm; the business's first firm also holds stock without one.
  std::int64_t firmStock(const std::string& firmId) const;
  std::vector<Chip> firmChips() const;
  std::vector<Chip> placeChips(const AppLocalizations& texts) const;
  std::vector<Line> batchLines(const AppLocalizations& texts) const;
  // This item's serial numbers that went out or came in too often.
  std::vector<Line> serialProblemLines(const AppLocalizations& texts) const;
  std::string serialsHeading(const AppLocalizations& texts) const;
  std::vector<Line> lotLines(const AppLocalizations& texts) const;

 private:
  ProductLine line() const { return ProductLine(item()); }
  std::string stockValue() const;
  bool sees(const char* right) const;
  bool edits(const char* right) const;
};

}  // namespace morvane
