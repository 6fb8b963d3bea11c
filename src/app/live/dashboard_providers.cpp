// The stock value and the bill profit are one-time report reads: each is made again when
// what it watches changes and runs off the UI thread over a fresh report object (an
// empty cache) that holds the database for as long as it runs.
#include "app/live/dashboard_providers.h"

#include "app/business/firm_providers.h"
#include "app/live/business_day.h"
#include "app/live/document_providers.h"
#include "app/live/live_family.h"
#include "app/session/session_services.h"
#include "app/startup/business_providers.h"
#include "core/money/int_math.h"

namespace morvane {
namespace {

template <class T, class Work>
void inBackground(Ref& ref, AsyncSink<T> result, Work work) {
  ref.read(backgroundRunnerProvider)
      ->runInBackground(std::move(work), [result](BackgroundResult<T>& done) {
        try {
          result.data(done.value());
        } catch (...) {
          result.error(std::current_exception());
        }
      });
}

std::optional<std::string> placeFilter(Ref& ref) {
  return ref.select(homeFirmProvider, [](const auto& place) { return place; });
}

}  // namespace

const StreamProvider<Dashboard> dashboardProvider(
    "dashboardProvider", [](Ref& ref, AsyncSink<Dashboard> sink) {
      auto queries = ref.watch(queriesProvider);
      followLive(ref, std::move(sink),
                 queries->dashboard(ref.watch(businessDayProvider), placeFilter(ref)), queries);
    });

const FutureProvider<std::int64_t> stockValueProvider(
    "stockValueProvider", [](Ref& ref, AsyncSink<std::int64_t> result) {
      ref.watch(dashboardProvider);
      auto database = ref.watch(databaseProvider);
      const auto place = placeFilter(ref);
      const std::string today = ref.watch(businessDayProvider);
      inBackground(ref, std::move(result), [database, place, today] {
        std::int64_t total = 0;
        for (const auto& row : ReportQueries(*database, place).stock(today))
          total = IntMath::add(total, row.valuePaise().value_or(0));
        return total;
      });
    });

const Family<FutureProvider<std::optional<BillProfit>>, std::string> billProfitProvider(
    "billProfitProvider", [](const std::string& billId) {
      return FutureProvider<std::optional<BillProfit>>(
          [billId](Ref& ref, AsyncSink<std::optional<BillProfit>> result) {
            ref.watch(billProvider(billId));
            auto database = ref.watch(databaseProvider);
            const std::string today = businessToday(ref);
            inBackground(ref, std::move(result),
                         [database, billId, today]() -> std::optional<BillProfit> {
                           const auto rows =
                               ReportQueries(*database).billProfits(today, std::nullopt, billId);
                           if (rows.empty()) return std::nullopt;
                           return rows.front();
                         });
          });
    });

const Family<StreamProvider<std::vector<HowPaidRow>>, DateRange> howPaidProvider =
    liveFamily<std::vector<HowPaidRow>, DateRange>(
        "howPaidProvider",
        [](Ref& ref, const Queries& q, const DateRange& range) {
          return q.howPaid(range.from, range.to, placeFilter(ref));
        },
        Retention::releasedLater);

const Family<StreamProvider<std::vector<SalesByRow>>, DateRange> bestProductsProvider =
    liveFamily<std::vector<SalesByRow>, DateRange>(
        "bestProductsProvider",
        [](Ref& ref, const Queries& q, const DateRange& range) {
          return q.salesBy(range.from, range.to, placeFilter(ref), true);
        },
        Retention::releasedLater);

const Family<StreamProvider<std::vector<SalesByRow>>, DateRange> salesByCategoryProvider =
    liveFamily<std::vector<SalesByRow>, DateRange>(
        "salesByCategoryProvider",
        [](Ref& ref, const Queries& q, const DateRange& range) {
          return q.salesBy(range.from, range.to, placeFilter(ref));
        },
        Retention::releasedLater);

const Family<StreamProvider<std::vector<DailyTradeRow>>, DateRange> dailyTradeProvider =
    liveFamily<std::vector<DailyTradeRow>, DateRange>(
        "dailyTradeProvider",
        [](Ref& ref, const Queries& q, const DateRange& range) {
          return q.dailyTrade(range.from, range.to, placeFilter(ref));
        },
        Retention::releasedLater);

}  // namespace morvane
