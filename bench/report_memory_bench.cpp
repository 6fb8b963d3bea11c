// Peak memory of the reports on a large business (support/large_business.h): a new process
// of this program opens the business file and runs the year's GST, profit and stock
// reports one after another, as a user opening them in turn would, and tells its peak
// resident memory (VmHWM). The process is new so that making the business does not count.
// Goal: under 200 MB. The program has its own main for the child's part.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "data/local/open_database.h"
#include "data/repositories/reports/report_queries.h"
#include "support/large_business.h"
#include "support/peak_memory.h"
#include "support/plain_sqlite.h"

namespace {

using namespace morvane;

constexpr double kGoalMb = 200;
const char* const kBusinessId = "7c2a8e3f-4d5b-4e6f-8a01-2c3d4e5f6a71";
constexpr std::string_view kChildFlag = "--run-reports-in=";

// The child: the three reports in turn, each with a report object of its own, and the peak
// so far after each of them on stdout.
int runReports(const std::string& folder) {
  auto db = openBusinessDatabase(std::filesystem::path(folder), kBusinessId);
  benchmark::DoNotOptimize(ReportQueries(*db).gst(bench::kLargeYear));
  std::printf("%.1f\n", bench::peakResidentMb());
  benchmark::DoNotOptimize(ReportQueries(*db).profit(bench::kLargeYear));
  std::printf("%.1f\n", bench::peakResidentMb());
  benchmark::DoNotOptimize(ReportQueries(*db).stock(bench::kLargeYear.to));
  std::printf("%.1f\n", bench::peakResidentMb());
  db->close();
  return 0;
}

void BM_ReportsPeakMemory(benchmark::State& state) {
  static bench::PlainComparison f("report_memory_bench", kBusinessId, bench::fillLargeBusiness);
  double afterGst = -1;
  double afterProfit = -1;
  double peak = -1;
  for (auto _ : state) {
    // This program's path and the folder name (a temporary folder and the process id) are
    // ours, safe in a command.
    const std::string command = "'" + std::filesystem::read_symlink("/proc/self/exe").string() +
                                "' " + std::string(kChildFlag) + f.file().parent_path().string();
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr ||
        std::fscanf(child, "%lf %lf %lf", &afterGst, &afterProfit, &peak) != 3) {
      peak = -1;
    }
    if (child != nullptr && pclose(child) != 0) peak = -1;
  }
  if (peak < 0) {
    state.SkipWithError("the reports' process failed");
    return;
  }
  state.counters["after_gst_mb"] = afterGst;
  state.counters["after_profit_mb"] = afterProfit;
  state.counters["peak_mb"] = peak;
  state.counters["goal_mb"] = kGoalMb;
  state.counters["met"] = peak < kGoalMb ? 1 : 0;
}
BENCHMARK(BM_ReportsPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]).starts_with(kChildFlag)) {
    return runReports(std::string(std::string_view(argv[1]).substr(kChildFlag.size())));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
