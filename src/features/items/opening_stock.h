// The opening stock of a new product in the product form: serial numbers (one piece
// each), batches with expiry months, or a plain quantity typed in one field or counted
// per unit level, with its cost, place and date. Holds the typed texts, their checks and
// the values the form's save hands to addItem. Quantities are typed per base unit.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/repositories/billing/item_inputs.h"
#include "domain/products/product_settings.h"
#include "features/items/mixed_qty.h"
#include "features/items/product_units.h"
#include "l10n/app_localizations.h"

namespace morvane {

struct OpeningBatchRow {
  std::string number;
  std::string expiry;  // "03/27"
  std::string qty;     // per base unit
};

// How the opening stock is taken: batches win over serials; serials need a product.
enum class OpeningWay { quantity, serials, batches };

struct OpeningValues {
  std::int64_t stockMilli = 0;
  std::vector<std::string> serials;
  std::vector<OpeningBatch> batches;
};

class OpeningStock {
 public:
  std::string qtyText;
  std::string costText;
  std::string serialsText;
  std::vector<OpeningBatchRow> batchRows;

  static OpeningWay wayOf(bool trackBatches, bool trackSerials, bool isProduct);

  // The units a plain quantity can be counted in; fewer than two levels: none.
  static std::vector<CountLevel> countLevelsFor(const ProductUnits& units,
                                                const ProductSettings& settings);
  // The mixed entry for these levels: kept while they stay the same, so typed counts
  // survive a redraw; new levels start an empty one, and fewer than two none.
  MixedQty* mixedFor(const std::vector<CountLevel>& levels);
  MixedQty* mixed() const { return mixed_.get(); }

  // The serials field: "2 numbers" and any bad IMEI check digits, joined by " · "; its
  // check is the first number too long or typed twice.
  std::string serialsNote(const AppLocalizations& texts) const;
  std::optional<std::string> serialsError(const AppLocalizations& texts) const;
  std::vector<std::string> serials() const;

  // A quantity field (the single one, a batch row's): empty passes, anything else must be
  // a quantity. An expiry: empty, or a month like 03/27.
  static std::optional<std::string> qtyError(const AppLocalizations& texts,
                                             const std::string& text);
  static std::optional<std::string> expiryError(const AppLocalizations& texts,
                                                const std::string& text);

  // The values for addItem once the fields pass their checks; none when the mixed entry
  // holds text that is no quantity. Throws the RuleArgumentError of UnitConversion for a
  // count too large for its unit.
  std::optional<OpeningValues> values(OpeningWay way, const ProductUnits& units,
                                      const ProductSettings& settings) const;

 private:
  std::vector<CountLevel> mixedLevels_;
  std::unique_ptr<MixedQty> mixed_;
};

}  // namespace morvane
