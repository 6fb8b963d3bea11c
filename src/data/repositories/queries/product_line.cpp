// ProductLine's conversions in exact integers: a price for a unit is size x price / P
// rounded half up (P the price-unit size), computed wide so no product overflows.
#include "data/repositories/queries/product_line.h"

#include <algorithm>

#include "core/money/int_math.h"
#include "data/repositories/queries/sql_rows.h"
#include "domain/units/quantity.h"
#include "domain/units/unit_conversion.h"

namespace morvane {

namespace {

// (a x b + p / 2) / p toward zero, exact.
std::int64_t scaled(std::int64_t a, std::int64_t b, std::int64_t p) {
  // Adding half the divisor first makes the truncating division round half up for amounts of 0 or
  // more: 100 x 1255 / 1000 is (125500 + 500) / 1000 = 126. The divisor p must not be 0, which
  // priceUnitSize ensures.
  const ExactInt n = IntMath::product(a, b) + static_cast<ExactInt>(p / 2);
  return IntMath::checked(n / p);
}

}  // namespace

// The order matters: defaultSize takes the first entry and stockText fills the units from first to
// last. The main unit is added unconditionally, so the list is never empty.
std::vector<LineUnit> ProductLine::units() const {
  std::vector<LineUnit> out;
  // A base size of 1000 would only repeat the main unit, so it is left out, and the middle unit
  // with it.
  if (item_.kind == "product" && item_.baseUnit && item_.baseSizeMilli &&
      *item_.baseSizeMilli > 0 && *item_.baseSizeMilli != 1000) {
    out.push_back({*item_.baseUnit, *item_.baseSizeMilli});
    if (item_.midUnit && item_.midSizeMilli && *item_.midSizeMilli > 0) {
      out.push_back({*item_.midUnit, *item_.midSizeMilli});
    }
  }
  out.push_back({item_.unit, 1000});
  return out;
}

std::string ProductLine::baseUnit() const {
  if (item_.baseUnit && item_.baseSizeMilli && *item_.baseSizeMilli > 0 &&
      *item_.baseSizeMilli != 1000) {
    return *item_.baseUnit;
  }
  return item_.unit;
}

std::int64_t ProductLine::defaultSize() const { return units().front().sizeMilli; }

// A size that matches no unit falls back to the main unit's name.
std::string ProductLine::unitName(std::int64_t sizeMilli) const {
  for (const auto& unit : units()) {
    if (unit.sizeMilli == sizeMilli) return unit.name;
  }
  return item_.unit;
}

std::string ProductLine::stockText(std::int64_t stockMilli) const {
  const auto all = units();
  // Splitting works only on a positive stock, since a negative one would give negative counts that
  // the loop leaves out.
  if (all.size() == 1 || stockMilli <= 0) return Quantity::format(stockMilli) + " " + item_.unit;
  std::string out;
  std::int64_t rest = stockMilli;
  // Each unit takes as many whole pieces as fit and passes on the rest. With box 100000 and strip
  // 10000, a stock of 212000 gives 2 box, rest 12000, then 1 strip, rest 2000, which the main unit
  // shows.
  for (const auto& unit : all) {
    if (unit.sizeMilli == 1000) {
      // A rest of 0 is skipped once a larger unit has been written, so 200000 reads "2 box" with
      // no zero at the end.
      if (rest > 0 || out.empty()) {
        if (!out.empty()) out += " + ";
        out += Quantity::format(rest) + " " + unit.name;
      }
      continue;
    }
    const std::int64_t count = rest / unit.sizeMilli;
    if (count > 0) {
      if (!out.empty()) out += " + ";
      out += std::to_string(count) + " " + unit.name;
    }
    rest -= count * unit.sizeMilli;
  }
  return out;
}

// The size of the unit the item's prices are quoted for: the base unit when it has a size of at
// least 1, else the main unit. The result is never below 1, so it can be divided by.
std::int64_t ProductLine::priceUnitSize() const {
  if (!item_.baseUnit) return 1000;
  if (item_.baseSizeMilli && *item_.baseSizeMilli >= 1) return *item_.baseSizeMilli;
  return 1000;
}

// With a price unit of 10000 and a price of 12500 paise, one main unit costs (1000 x 12500 + 5000)
// / 10000 = 1250 paise.
std::int64_t ProductLine::perUnit(std::int64_t pricePaise, std::int64_t sizeMilli) const {
  const std::int64_t p = priceUnitSize();
  if (sizeMilli == p) return pricePaise;
  return scaled(sizeMilli, pricePaise, p);
}

bool ProductLine::wholesale(std::int64_t qtyMilli, std::int64_t sizeMilli) const {
  if (!item_.wholesalePricePaise || !item_.wholesaleMinQtyMilli) return false;
  // The minimum is held in the main unit, so the line's quantity is converted from its own unit
  // before comparing. Reaching the minimum exactly is enough.
  return UnitConversion::stockQty(qtyMilli, sizeMilli) >= *item_.wholesaleMinQtyMilli;
}

std::int64_t ProductLine::salePrice(std::int64_t qtyMilli, std::int64_t sizeMilli) const {
  const std::int64_t price =
      wholesale(qtyMilli, sizeMilli) ? *item_.wholesalePricePaise : item_.salePricePaise;
  return perUnit(price, sizeMilli);
}

bool ProductLine::saleIncludesTax(std::int64_t qtyMilli,
                                  std::optional<std::int64_t> sizeMilli) const {
  // A wholesale line uses the wholesale tax flag only when the item has one; otherwise the
  // ordinary flag applies to the wholesale price too.
  if (wholesale(qtyMilli, sizeMilli.value_or(defaultSize())) && item_.wholesalePriceIncludesTax) {
    return *item_.wholesalePriceIncludesTax;
  }
  return item_.priceIncludesTax;
}

std::optional<std::int64_t> ProductLine::purchasePrice(
    std::optional<std::int64_t> sizeMilli) const {
  // An item without a purchase price gives none rather than 0, so callers can tell unknown from
  // free.
  if (!item_.purchasePricePaise) return std::nullopt;
  return perUnit(*item_.purchasePricePaise, sizeMilli.value_or(defaultSize()));
}

std::optional<LineDiscount> ProductLine::discount(std::int64_t qtyMilli,
                                                  std::int64_t sizeMilli) const {
  if (!item_.saleDiscountValue || *item_.saleDiscountValue == 0) return std::nullopt;
  // Converted before the kind is looked at, so an error from stockQty also reaches percent
  // discounts, which do not use the quantity.
  const std::int64_t s = UnitConversion::stockQty(qtyMilli, sizeMilli);
  const std::string kind = item_.saleDiscountKind.value_or(std::string());
  if (kind == "percent") return LineDiscount{true, *item_.saleDiscountValue};
  if (kind == "amount") {
    // The amount is per price unit, so it grows with the quantity: 500 paise per 10000 on a stock
    // quantity of 20000 gives 1000 paise for the line.
    return LineDiscount{false, scaled(s, *item_.saleDiscountValue, priceUnitSize())};
  }
  return std::nullopt;
}

std::optional<nlohmann::ordered_json> ProductLine::details(
    const ProductSettings& settings, std::optional<std::int64_t> sizeMilli) const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  if (settings.on("mrp") && item_.mrpPaise) {
    out["mrp_paise"] = perUnit(*item_.mrpPaise, sizeMilli.value_or(defaultSize()));
  }
  if (settings.on("description") && item_.description) {
    const std::string text = sql::trimmed(*item_.description);
    if (!text.empty()) out["description"] = text;
  }
  // Pointers into item_, so no text is copied. Slot 1 is at index 0.
  const std::optional<std::string>* slots[] = {&item_.custom1, &item_.custom2, &item_.custom3,
                                               &item_.custom4, &item_.custom5, &item_.custom6};
  nlohmann::ordered_json fields = nlohmann::ordered_json::array();
  std::vector<CustomField> active = settings.activeFields();
  // Fields come out by slot number, whatever their order in the settings; fields sharing a slot
  // keep their settings order.
  std::stable_sort(active.begin(), active.end(),
                   [](const CustomField& a, const CustomField& b) { return a.slot < b.slot; });
  for (const auto& field : active) {
    // Keeps the index inside the six entries of slots.
    if (field.slot < 1 || field.slot > 6) continue;
    const auto& value = *slots[field.slot - 1];
    if (!value) continue;
    const std::string text = sql::trimmed(*value);
    if (text.empty()) continue;
    fields.push_back({{"name", field.name}, {"value", text}});
  }
  if (!fields.empty()) out["fields"] = fields;
  // Only presence is tested here, so a stored 0 is still written.
  if (item_.warrantyMonths) out["warranty_months"] = *item_.warrantyMonths;
  if (item_.serviceDays) out["service_days"] = *item_.serviceDays;
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace morvane
