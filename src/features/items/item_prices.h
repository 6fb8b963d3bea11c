// The four prices of the product form (sale, MRP, wholesale, purchase): each stored per
// base unit of the product but typed per any of its unit levels, the level last chosen
// for each kind remembered on this computer, and the sale and wholesale prices worked
// out from the MRP. The product form's model holds one; the widgets show its texts.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/background/serial_work.h"
#include "core/platform/preferences_store.h"
#include "data/local/tables.h"
#include "features/items/count_levels.h"
#include "features/items/product_units.h"
#include "l10n/app_localizations.h"

namespace morvane {

enum class PriceKind { sale = 0, mrp, wholesale, purchase };

inline constexpr std::array<PriceKind, 4> kPriceKinds = {PriceKind::sale, PriceKind::mrp,
                                                         PriceKind::wholesale, PriceKind::purchase};

// "sale", "mrp", "wholesale", "purchase".
const char* priceKindName(PriceKind kind);

class ItemPrices {
 public:
  static constexpr const char* kLevelKeyPrefix = "price_level.";

  // Reads the remembered levels ("price_level." + kind) and starts each kind there; a
  // store that fails or is missing leaves every level at 0.
  explicit ItemPrices(std::shared_ptr<PreferencesStore> preferences);

  // An amount or basis points as typed and shown: two decimals, no rupee sign, no commas.
  static std::string rupees(std::int64_t paise);
  // A money or percentage field's check: empty passes; text that is no amount, or a
  // percentage above 100.00, fails with the amount message.
  static std::optional<std::string> fieldError(const AppLocalizations& texts,
                                               const std::string& text, bool percent = false);
  // Typed paise or basis points; none for empty text or text that is no amount.
  static std::optional<std::int64_t> paise(const std::string& text);

  const ProductUnits& units() const { return units_; }
  // Installs units without touching the texts (loading a stored product).
  void setUnits(const ProductUnits& units) { units_ = units; }
  // The unit levels, largest first, each with its size in stock thousandths.
  std::vector<CountLevel> levels() const;
  // The kind's chosen level, clamped to the levels there are.
  int level(PriceKind kind) const;
  std::int64_t sizeOf(PriceKind kind) const;

  const std::string& text(PriceKind kind) const { return texts_[index(kind)]; }
  void setText(PriceKind kind, std::string text) { texts_[index(kind)] = std::move(text); }

  // A price per base unit as the text of the kind's level, half away from zero.
  std::string shown(PriceKind kind, std::int64_t paisePerBase) const;
  // The kind's typed price as paise per base unit; none for empty or unreadable text.
  std::optional<std::int64_t> base(PriceKind kind) const;

  // Rewrites the kind's price for the new level and, when remembering, stores the level:
  // through the writes queue once one is given (off the UI thread, in the order chosen),
  // else at once.
  void setLevel(PriceKind kind, int level, bool remember = true);
  void writeLevelsThrough(std::shared_ptr<SerialWork> writes) { writes_ = std::move(writes); }
  // New units from the unit picker: each kind goes back to its remembered level and keeps
  // its number of paise per base unit.
  void changeUnits(const ProductUnits& units);

  bool saleFromMrp = false;
  bool wholesaleFromMrp = false;
  std::string saleMrpOff;  // percentage texts ("12.5")
  std::string wholesaleMrpOff;

  // Worked out from the MRP when that is on and both values are there, else typed.
  std::optional<std::int64_t> salePrice() const;
  std::optional<std::int64_t> wholesalePrice() const;
  // The sale price with tax at the product's GST rate lies above the MRP.
  bool aboveMrp(const std::vector<TaxRate>& rates, const std::optional<std::string>& taxRateId,
                bool saleIncludesTax) const;

 private:
  static std::size_t index(PriceKind kind) { return static_cast<std::size_t>(kind); }
  std::optional<std::int64_t> fromMrp(bool on, const std::string& off, PriceKind typed) const;

  std::shared_ptr<PreferencesStore> preferences_;
  std::shared_ptr<SerialWork> writes_;
  ProductUnits units_;
  std::array<std::string, 4> texts_;
  std::array<int, 4> chosen_{};
  std::array<std::optional<int>, 4> remembered_;
};

}  // namespace morvane
