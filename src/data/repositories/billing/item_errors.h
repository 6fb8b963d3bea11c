// The refusals of the product and stock operations of the repository. Each carries the
// code by which the screens pick their text; the English message is for the log.
#pragma once

#include "core/errors/morvane_error.h"

namespace morvane {

// Another product that is not deleted already carries the barcode.
class BarcodeTaken : public MorvaneError {
 public:
  BarcodeTaken() : MorvaneError("barcode_taken", "Another product already has this barcode.") {}
};

// A product that has been bought, sold, adjusted or moved cannot become a service.
class BecomesService : public MorvaneError {
 public:
  BecomesService()
      : MorvaneError("becomes_service",
                     "This product has been bought or sold, so it cannot become a service.") {}
};

// Variants are made for the first time only for a product without stock.
class HasStockForVariants : public MorvaneError {
 public:
  HasStockForVariants()
      : MorvaneError("has_stock_for_variants",
                     "This product has stock. Make variants for a product without stock.") {}
};

}  // namespace morvane
