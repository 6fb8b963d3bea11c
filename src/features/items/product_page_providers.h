// The two providers of the product page, each by item id: the live movement history of
// the product (newest day first; of its documents only those the person may see) and its
// stock lots as on today's business date (oldest first; a lot names only a bill the person
// may see), read again off the UI thread over a fresh report object whenever the history
// changes.
#pragma once

#include <string>
#include <vector>

#include "app/state/providers.h"
#include "data/repositories/queries/item_records.h"
#include "data/repositories/reports/costing_records.h"

namespace morvane {

extern const Family<StreamProvider<std::vector<ProductMove>>, std::string> productHistoryProvider;
extern const Family<FutureProvider<std::vector<LotRow>>, std::string> productLotsProvider;

}  // namespace morvane
