// The bill profit is a one-time report read: it is made again when its bill changes and
// runs off the UI thread over a fresh report object (an empty cache) that holds the
// database for as long as it runs. The stock value is a live query over what the stock
// report reads, so saves never start more than one reading of it at a time.
#include "app/live/dashboard_providers.h"

#include "app/business/firm_providers.h"
#include "app/live/business_day.h"
#include "app/live/document_providers.h"
#include "app/live/live_family.h"
#include "app/session/session_services.h"
#include "app/startup/business_providers.h"
#include "data/repositories/queries/stock_value_query.h"

namespace morvane {
namespace {

template <class T, class Work>
void inBackground(Ref& ref, AsyncSink<T> result, Work work) {
  // The sink is copied into the callback, which outlasts this call. The work must capture what it
  // needs by value or shared pointer, since the build that started it has returned by the time it
  // ends.
  ref.read(backgroundRunnerProvider)
      ->runInBackground(std::move(work), [result](BackgroundResult<T>& done) {
        // The result is taken inside the try, so an exception from value() reaches the reader as
        // the provider's error and does not escape the callback.
        try {
          result.data(done.value());
        } catch (...) {
          result.error(std::current_exception());
        }
      });
}

// Calling this subscribes the provider being built to the home place, so it must be called during
// a build, not from background work. Choosing another place then builds each caller again.
std::optional<std::string> placeFilter(Ref& ref) {
  return ref.select(homeFirmProvider, [](const auto& place) { return place; });
}

}  // namespace

const StreamProvider<Dashboard> dashboardProvider(
    "dashboardProvider", [](Ref& ref, AsyncSink<Dashboard> sink) {
      auto queries = ref.watch(queriesProvider);
      // The date and the place are watched while the arguments are made, so midnight or a new home
      // place opens a new query in place of the old one.
      followLive(ref, std::move(sink),
                 queries->dashboard(ref.watch(businessDayProvider), placeFilter(ref)), queries);
    });

const StreamProvider<std::int64_t> stockValueProvider(
    "stockValueProvider", [](Ref& ref, AsyncSink<std::int64_t> sink) {
      auto database = ref.watch(databaseProvider);
      const auto place = placeFilter(ref);
      // The query is made from a plain reference to the database, so the shared pointer is handed
      // over beside it.
      followLive(ref, std::move(sink),
                 stockValueQuery(*database, ref.watch(businessDayProvider), place), database);
    });

const Family<FutureProvider<std::optional<BillProfit>>, std::string> billProfitProvider(
    "billProfitProvider", [](const std::string& billId) {
      return FutureProvider<std::optional<BillProfit>>(
          [billId](Ref& ref, AsyncSink<std::optional<BillProfit>> result) {
            // The value is dropped on purpose: watching the bill is what makes the profit be read
            // again after the bill changes. Without this line the first answer would stay.
            ref.watch(billProvider(billId));
            auto database = ref.watch(databaseProvider);
            // The date is fixed before the work is handed over, so a run that passes midnight
            // still reports for the day on which it began.
            const std::string today = businessToday(ref);
            inBackground(ref, std::move(result),
                         [database, billId, today]() -> std::optional<BillProfit> {
                           const auto rows =
                               ReportQueries(*database).billProfits(today, std::nullopt, billId);
                           // No row is a normal answer, passed on as data without a value, not as
                           // an error.
                           if (rows.empty()) return std::nullopt;
                           return rows.front();
                         });
          });
    });

const Family<StreamProvider<std::vector<HowPaidRow>>, DateRange> howPaidProvider =
    liveFamily<std::vector<HowPaidRow>, DateRange>(
        "howPaidProvider",
        [](Ref& ref, const Queries& q, const DateRange& range) {
          // The place is not part of the family's key, only the range is. A new place therefore
          // reopens the entry of the same range, and readers keep watching the same provider.
          return q.howPaid(range.from, range.to, placeFilter(ref));
        },
        Retention::releasedLater);

const Family<StreamProvider<std::vector<SalesByRow>>, DateRange> bestProductsProvider =
    liveFamily<std::vector<SalesByRow>, DateRange>(
        "bestProductsProvider",
        [](Ref& ref, const Queries& q, const DateRange& range) {
          // The last argument is the only difference from the query of salesByCategoryProvider,
          // which leaves it at its default. Both give the same row type, so swapping them would
          // still compile.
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
          // No business date is watched here, so midnight alone does not move the range. A screen
          // that shows a period up to today has to ask with a new range.
          return q.dailyTrade(range.from, range.to, placeFilter(ref));
        },
        Retention::releasedLater);

}  // namespace morvane
