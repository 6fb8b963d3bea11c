// The home figures of the open business: the dashboard, the stock value, a bill's
// profit and the period figures, each for the home place filter (all places when it is
// absent). Figures that take today follow the business date (businessDayProvider).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/state/providers.h"
#include "data/repositories/queries/queries.h"
#include "data/repositories/queries/sale_filter.h"
#include "data/repositories/reports/report_queries.h"

namespace morvane {

extern const StreamProvider<Dashboard> dashboardProvider;
// The value in paise of the stock held today; read again after the stock changes.
extern const StreamProvider<std::int64_t> stockValueProvider;
// None for a bill without a profit row (not a final sale, for example).
extern const Family<FutureProvider<std::optional<BillProfit>>, std::string> billProfitProvider;
extern const Family<StreamProvider<std::vector<HowPaidRow>>, DateRange> howPaidProvider;
extern const Family<StreamProvider<std::vector<SalesByRow>>, DateRange> bestProductsProvider;
extern const Family<StreamProvider<std::vector<SalesByRow>>, DateRange> salesByCategoryProvider;
extern const Family<StreamProvider<std::vector<DailyTradeRow>>, DateRange> dailyTradeProvider;

}  // namespace morvane
