// The home page's dashboard figures and how-paid table for a month, and the ageing report,
// on a large business (support/large_business.h), each read once through the query layer
// on the business file with its worker. Goal: each answers in under 0.5 s. There is no
// plain side: the goal is a time a user waits.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "data/repositories/queries/queries.h"
#include "data/repositories/reports/report_queries.h"
#include "support/large_business.h"
#include "support/plain_sqlite.h"

namespace {

using namespace morvane;

constexpr double kGoalMs = 500;
const char* const kBusinessId = "8d3b9f4a-5e6c-4f70-9b12-3d4e5f6a7b82";
const std::string kToday = "2024-03-31";

bench::PlainComparison& fixture() {
  static bench::PlainComparison f("home_queries_bench", kBusinessId, bench::fillLargeBusiness);
  return f;
}

template <class Read>
void againstGoal(benchmark::State& state, Read read) {
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    read();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    total += seconds;
    state.SetIterationTime(seconds);
  }
  const double ms = total / static_cast<double>(state.iterations()) * 1000;
  state.counters["layer_ms"] = ms;
  state.counters["goal_ms"] = kGoalMs;
  state.counters["met"] = ms < kGoalMs ? 1 : 0;
}

void BM_Dashboard(benchmark::State& state) {
  const Queries q(fixture().db());
  againstGoal(state, [&] {
    const Dashboard d = q.dashboard(kToday, std::nullopt).now();
    if (d.overduePaise <= 0) state.SkipWithError("nothing overdue");
  });
}
BENCHMARK(BM_Dashboard)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HowPaidForAMonth(benchmark::State& state) {
  const Queries q(fixture().db());
  againstGoal(state, [&] {
    const auto rows = q.howPaid("2024-03-01", kToday, std::nullopt).now();
    if (rows.empty()) state.SkipWithError("no rows");
  });
}
BENCHMARK(BM_HowPaidForAMonth)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Ageing(benchmark::State& state) {
  bench::PlainComparison& f = fixture();
  againstGoal(state, [&] {
    const auto rows = ReportQueries(f.db()).ageing(kToday);
    if (rows.empty()) state.SkipWithError("no balances");
  });
}
BENCHMARK(BM_Ageing)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
