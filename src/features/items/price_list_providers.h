// The live prices of one price list: product id to price, only the priced products,
// re-read whenever list prices change.
#pragma once

#include <string>

#include "app/state/providers.h"
#include "data/repositories/queries/queries.h"

namespace morvane {

extern const Family<StreamProvider<PriceMap>, std::string> listPricesProvider;

}  // namespace morvane
