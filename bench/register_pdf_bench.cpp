// Time and peak memory of the sales register as a PDF on a large business
// (support/large_business.h, 100,000 sale bills in the year): a new process of this program opens
// the business file, builds the register's workbook sheets for a quarter or the year with every
// column and sheet chosen (as the viewer's download does by default) and writes them as PDF, then
// tells its peak resident memory (VmHWM) before and after the PDF, the milliseconds the PDF took
// and the size of the file. The process is new so that making the business does not count. Goal:
// the whole process's peak stays under 200 MB, whatever the period: what the sheets hold counts
// as much as what the PDF adds, since an older computer runs out of either.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/local/open_database.h"
#include "data/repositories/reports/report_queries.h"
#include "features/reports/sales_workbook.h"
#include "features/reports/sheet_exports.h"
#include "support/large_business.h"
#include "support/peak_memory.h"
#include "support/plain_sqlite.h"

namespace {

using namespace morvane;

constexpr double kGoalMb = 200;
const char* const kBusinessId = "3b9d2c71-5e4a-4f60-9b12-7a8c6d5e4f31";
constexpr std::string_view kChildFlag = "--make-register-pdf-in=";
constexpr std::string_view kMonthsFlag = "--months=";

// The first `months` months of the large year, April to December at most, or all of it
// (twelve: 100,000 bills).
DateRange monthsOfTheYear(int months) {
  static const char* const kMonthEnds[] = {"2023-04-30", "2023-05-31", "2023-06-30",
                                           "2023-07-31", "2023-08-31", "2023-09-30",
                                           "2023-10-31", "2023-11-30", "2023-12-31"};
  if (months >= 12 || months < 1) return bench::kLargeYear;
  return {bench::kLargeYear.from, kMonthEnds[std::min(months, 9) - 1]};
}

// The child: the register's sheets, then their PDF; prints the peak after the sheets, the
// peak after the PDF, the PDF's milliseconds and its bytes.
int makeRegisterPdf(const std::string& folder, int months) {
  setenv("TZ", "Asia/Kolkata", 1);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  char name[] = "register_pdf_bench";
  char* qtArgv[] = {name, nullptr};
  const QGuiApplication app(qtArgc, qtArgv);
  auto db = openBusinessDatabase(std::filesystem::path(folder), kBusinessId);
  const ReportQueries queries(*db);
  ReportParams params;
  params.range = monthsOfTheYear(months);
  params.today = bench::kLargeYear.to;
  const ExcelExport excel = salesExcel();
  std::vector<std::string> keys;
  for (const auto& option : excel.options) keys.push_back(option.key);
  const std::vector<XlsxSheet> sheets = excel.build(queries, params, keys, "Bench Stores");
  const double afterSheets = bench::peakResidentMb();
  const auto start = std::chrono::steady_clock::now();
  const QByteArray pdf = SheetExports::pdf(sheets, "Sales report");
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.1f %.1f %.1f %lld\n", afterSheets, bench::peakResidentMb(), ms,
              static_cast<long long>(pdf.size()));
  db->close();
  return 0;
}

void BM_SalesRegisterPdf(benchmark::State& state) {
  static bench::PlainComparison f("register_pdf_bench", kBusinessId, bench::fillLargeBusiness);
  double afterSheets = -1;
  double peak = -1;
  double ms = -1;
  long long bytes = -1;
  for (auto _ : state) {
    // This program's path and the folder name (a temporary folder and the process id) are
    // ours, safe in a command.
    const std::string command = "'" + std::filesystem::read_symlink("/proc/self/exe").string() +
                                "' " + std::string(kChildFlag) + f.file().parent_path().string() +
                                " " + std::string(kMonthsFlag) + std::to_string(state.range(0));
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr ||
        std::fscanf(child, "%lf %lf %lf %lld", &afterSheets, &peak, &ms, &bytes) != 4) {
      peak = -1;
    }
    if (child != nullptr && pclose(child) != 0) peak = -1;
  }
  if (peak < 0) {
    state.SkipWithError("the register's process failed");
    return;
  }
  state.counters["months"] = static_cast<double>(state.range(0));
  state.counters["pdf_ms"] = ms;
  state.counters["pdf_mb"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
  state.counters["sheets_peak_mb"] = afterSheets;
  state.counters["peak_mb"] = peak;
  state.counters["added_mb"] = peak - afterSheets;
  state.counters["goal_mb"] = kGoalMb;
  state.counters["met"] = peak < kGoalMb ? 1 : 0;
}
// A quarter, then the whole year: the time and the memory the PDF adds should grow with the
// rows, not faster.
BENCHMARK(BM_SalesRegisterPdf)->Arg(3)->Arg(12)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]).starts_with(kChildFlag) &&
      std::string_view(argv[2]).starts_with(kMonthsFlag)) {
    return makeRegisterPdf(std::string(std::string_view(argv[1]).substr(kChildFlag.size())),
                           std::atoi(argv[2] + kMonthsFlag.size()));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
