// Conversions between a price per base unit and its text at a level are exact, with one
// rounding half away from zero; the level preference is best effort.
#include "features/items/item_prices.h"

#include <algorithm>

#include "core/money/money.h"
#include "domain/pricing/mrp_discount.h"
#include "domain/units/rounding.h"
#include "domain/units/unicode_text.h"

namespace morvane {

// These names are part of the preference keys, such as "price_level.mrp", so changing one would
// lose the level remembered under it.
const char* priceKindName(PriceKind kind) {
  switch (kind) {
    case PriceKind::sale:
      return "sale";
    case PriceKind::mrp:
      return "mrp";
    case PriceKind::wholesale:
      return "wholesale";
    case PriceKind::purchase:
      return "purchase";
  }
  // Reached only by a value outside the enum. With no default case, compilers can warn when a new
  // kind is not handled.
  return "sale";
}

ItemPrices::ItemPrices(std::shared_ptr<PreferencesStore> preferences)
    : preferences_(std::move(preferences)) {
  if (!preferences_) return;
  for (const PriceKind kind : kPriceKinds) {
    // Each kind has its own try, so one value that cannot be read does not cost the others theirs.
    try {
      const auto stored = preferences_->getInt(std::string(kLevelKeyPrefix) + priceKindName(kind));
      if (!stored) continue;
      // Clamped as 64 bits before narrowing, so a huge stored number becomes 2 instead of
      // wrapping. Level() clamps again to the levels the product has.
      const int level = static_cast<int>(std::clamp<std::int64_t>(*stored, 0, 2));
      remembered_[index(kind)] = level;
      chosen_[index(kind)] = level;
    } catch (...) {
      // A store that cannot be read leaves the level at 0.
    }
  }
}

std::string ItemPrices::rupees(std::int64_t paise) {
  std::string out;
  for (const char c : Money(paise).format()) {
    if (c != ',') out += c;
  }
  // The sign takes several bytes in UTF-8, so it is removed as a string, not by the character loop
  // above. 123450 paise ends up as "1234.50".
  const std::string rupee = "₹";
  if (const auto at = out.find(rupee); at != std::string::npos) out.erase(at, rupee.size());
  return out;
}

std::optional<std::string> ItemPrices::fieldError(const AppLocalizations& texts,
                                                  const std::string& text, bool percent) {
  if (text::trim(text).empty()) return std::nullopt;
  const auto value = Money::parsePaise(text);
  // A percentage is parsed like money, two decimals to the whole: "12.5" gives 1250 basis points,
  // and 10000 is 100.00 percent.
  if (!value || (percent && *value > 10000)) return texts.invalidAmount();
  return std::nullopt;
}

std::optional<std::int64_t> ItemPrices::paise(const std::string& text) {
  const std::string trimmed = text::trim(text);
  if (trimmed.empty()) return std::nullopt;
  return Money::parsePaise(trimmed);
}

std::vector<CountLevel> ItemPrices::levels() const {
  // The base unit is in the list whatever the units are, so it is never empty, as level() and
  // sizeOf() require. The smallest of several levels has size 1000, one whole unit in thousandths.
  std::vector<CountLevel> out{{units_.base, units_.baseSizeMilli()}};
  const int n = units_.levels();
  if (n >= 2) out.push_back({*units_.secondary, n == 3 ? *units_.secondaryRateMilli : 1000});
  if (n == 3) out.push_back({*units_.granular, 1000});
  return out;
}

int ItemPrices::level(PriceKind kind) const {
  const int last = static_cast<int>(levels().size()) - 1;
  // chosen_ itself is left alone: a chosen 2 reads as 0 for a product with one unit.
  return std::clamp(chosen_[index(kind)], 0, last);
}

std::int64_t ItemPrices::sizeOf(PriceKind kind) const {
  return levels()[static_cast<std::size_t>(level(kind))].sizeMilli;
}

std::string ItemPrices::shown(PriceKind kind, std::int64_t paisePerBase) const {
  // With a base unit of 12 pieces (12000) and the piece level (1000), 24000 paise per base unit
  // gives 24000 * 1000 / 12000 = 2000, shown as "20.00". Base() runs the same ratio the other way.
  return rupees(mulDivRoundAway(paisePerBase, sizeOf(kind), units_.baseSizeMilli()));
}

std::optional<std::int64_t> ItemPrices::base(PriceKind kind) const {
  const auto typed = paise(text(kind));
  if (!typed) return std::nullopt;
  return mulDivRoundAway(units_.baseSizeMilli(), *typed, sizeOf(kind));
}

void ItemPrices::setLevel(PriceKind kind, int level, bool remember) {
  // Read before chosen_ changes, since base() interprets the text at the current level. Empty or
  // unreadable text gives no price and stays as typed.
  const auto price = base(kind);
  chosen_[index(kind)] = level;
  if (price) setText(kind, shown(kind, *price));
  if (!remember || !preferences_) return;
  // Holds its own copies of the store pointer, key and level, so a queued write does not depend on
  // this object still existing.
  auto write = [store = preferences_, key = std::string(kLevelKeyPrefix) + priceKindName(kind),
                level] {
    try {
      store->setInt(key, level);
    } catch (...) {
      // Not remembering a level loses nothing typed.
    }
  };
  if (writes_) return writes_->run(std::move(write));
  write();
}

void ItemPrices::changeUnits(const ProductUnits& units) {
  std::array<std::optional<std::int64_t>, 4> prices;
  // All four prices are worked out under the old units before units_ is replaced; afterwards the
  // same texts would be read at the wrong size.
  for (const PriceKind kind : kPriceKinds) prices[index(kind)] = base(kind);
  units_ = units;
  for (const PriceKind kind : kPriceKinds) {
    chosen_[index(kind)] = remembered_[index(kind)].value_or(0);
    if (const auto& price = prices[index(kind)]) setText(kind, shown(kind, *price));
  }
}

std::optional<std::int64_t> ItemPrices::fromMrp(bool on, const std::string& off,
                                                PriceKind typed) const {
  if (on) {
    const auto mrp = base(PriceKind::mrp);
    const auto bp = paise(off);
    // A missing MRP, an empty or unreadable percentage, or one above 100.00 falls through to the
    // typed price.
    if (mrp && bp && *bp <= 10000) return MrpDiscount::price(*mrp, *bp);
  }
  return base(typed);
}

std::optional<std::int64_t> ItemPrices::salePrice() const {
  return fromMrp(saleFromMrp, saleMrpOff, PriceKind::sale);
}

std::optional<std::int64_t> ItemPrices::wholesalePrice() const {
  return fromMrp(wholesaleFromMrp, wholesaleMrpOff, PriceKind::wholesale);
}

bool ItemPrices::aboveMrp(const std::vector<TaxRate>& rates,
                          const std::optional<std::string>& taxRateId, bool saleIncludesTax) const {
  const auto mrp = base(PriceKind::mrp);
  const auto sale = salePrice();
  if (!mrp || !sale) return false;
  // Stays 0 when no rate is chosen or its id is not in the list, so the sale price is then
  // compared without tax.
  std::int64_t bp = 0;
  for (const auto& rate : rates) {
    if (taxRateId && rate.id == *taxRateId) {
      bp = rate.rateBp;
      break;
    }
  }
  // Adding 5000 before dividing by 10000 rounds to the nearest paisa. A sale price of 10000 at
  // 1800 basis points gives 11800; an MRP of 11800 is not exceeded, one of 11799 is.
  const std::int64_t withTax =
      saleIncludesTax ? *sale : *sale + (IntMath::mul(*sale, bp) + 5000) / 10000;
  return *mrp < withTax;
}

}  // namespace morvane
