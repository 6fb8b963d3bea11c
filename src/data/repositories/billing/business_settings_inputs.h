// The refusals of the firm and godown switches and the named inputs of the product
// settings write. The firms screen, the godown dialog and the settings screens build
// the inputs; the repository raises the refusals before anything is recorded.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/errors/morvane_error.h"
#include "domain/products/custom_field.h"
#include "domain/products/product_settings.h"
#include "domain/units/shop_unit.h"

namespace morvane {

// Multiple firms cannot be switched off while godowns are on or several firms are active.
class FirmsInUse : public MorvaneError {
 public:
  FirmsInUse()
      : MorvaneError("firms_in_use", "Switch off all firms but one, and Multiple Godowns, first.") {
  }
};

// Multiple godowns need multiple firms first.
class GodownsNeedFirms : public MorvaneError {
 public:
  GodownsNeedFirms() : MorvaneError("godowns_need_firms", "Switch on Multiple Firms first.") {}
};

// Multiple godowns cannot be switched off while a godown holds stock.
class GodownsHoldStock : public MorvaneError {
 public:
  GodownsHoldStock()
      : MorvaneError("godowns_hold_stock",
                     "A godown still holds stock. Move it to the main place first.") {}
};

// Only the given values are written; each one replaces its business key whole.
struct ProductSettingsChange {
  std::optional<std::int64_t> batchWarningDays = std::nullopt;
  std::optional<ProductSwitches> switches = std::nullopt;
  std::optional<std::vector<CustomField>> customFields = std::nullopt;
  std::optional<std::vector<ShopUnit>> units = std::nullopt;
  std::optional<std::vector<UnitConversionRule>> conversions = std::nullopt;
};

}  // namespace morvane
