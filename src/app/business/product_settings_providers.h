// The product settings of the open business: as stored in its business row, and as in
// force (the same value). Without a row, or while it loads, the default settings.
#pragma once

#include "app/state/providers.h"
#include "domain/products/product_settings.h"

namespace morvane {

extern const Provider<ProductSettings> savedProductSettingsProvider;
extern const Provider<ProductSettings> productSettingsProvider;

}  // namespace morvane
