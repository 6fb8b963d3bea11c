// Time and peak memory of the sales and purchases registers' downloads on a large business
// (support/large_business.h, 100,000 sale bills and 5,000 supplier bills in the year), with
// every column and sheet chosen as the viewer's download does by default: a new process of
// this program opens the business file and writes a register of a quarter or the year as
// PDF, XLSX or CSV, then
// tells its peak resident memory (VmHWM), the milliseconds the file took, its size and what
// its output is compared by. The process is new so that making the business does not count.
// Two sides alternate in one run: the download as it is made (its rows read from the
// business a page at a time as the file is written) and the plain writer of the same file
// (support/plain_register*.h: one prepared statement a sheet, drawn straight onto
// QPdfWriter or written by the workbook's part writer or into one CSV text). Their outputs
// must agree: the PDFs in their page count, the workbooks and CSV files byte for byte. A
// short download alternates the two for up to five rounds and compares their fastest.
// Goal: the whole process's peak under 200 MB whatever the period, and the download within
// 1.5 times the plain writer's time. One routine judges both registers.
#include <benchmark/benchmark.h>

#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/export/xlsx_writer.h"
#include "data/local/open_database.h"
#include "data/repositories/reports/report_queries.h"
#include "features/reports/report_defs.h"
#include "features/reports/sales_workbook.h"
#include "features/reports/sheet_exports.h"
#include "l10n/app_localizations.h"
#include "support/child_run.h"
#include "support/large_business.h"
#include "support/peak_memory.h"
#include "support/plain_register.h"
#include "support/plain_register_files.h"
#include "support/plain_register_pdf.h"
#include "support/plain_sqlite.h"

namespace {

using namespace morvane;

constexpr double kGoalMb = 200;
constexpr double kGoalRatio = 1.5;
const char* const kBusinessId = "3b9d2c71-5e4a-4f60-9b12-7a8c6d5e4f31";
constexpr std::string_view kChildFlag = "--make-register-in=";
constexpr std::string_view kMonthsFlag = "--months=";
constexpr std::string_view kFormFlag = "--form=";
constexpr std::string_view kRegisterFlag = "--register=";
constexpr std::string_view kPlainFlag = "--plain";
const char* const kForms[] = {"pdf", "xlsx", "csv"};

using bench::RegisterSide;

// The catalogue's key of a register's report.
const char* reportKey(RegisterSide side) {
  return side == RegisterSide::purchases ? "purchases" : "sales";
}

// The PDF's title, as the viewer gives it: the report's title in English.
std::string pdfTitle(RegisterSide side) {
  return reportTitle(reportKey(side), lookupAppLocalizations("en"));
}

// The first `months` months of the large year, April to December at most, or all of it
// (twelve: 100,000 bills).
DateRange monthsOfTheYear(int months) {
  static const char* const kMonthEnds[] = {"2023-04-30", "2023-05-31", "2023-06-30",
                                           "2023-07-31", "2023-08-31", "2023-09-30",
                                           "2023-10-31", "2023-11-30", "2023-12-31"};
  if (months >= 12 || months < 1) return bench::kLargeYear;
  return {bench::kLargeYear.from, kMonthEnds[std::min(months, 9) - 1]};
}

// What a file is compared by: a PDF by its pages, any other by its bytes.
std::string outputKey(const QByteArray& file, const std::string& form) {
  if (form != "pdf")
    return QCryptographicHash::hash(file, QCryptographicHash::Sha256)
        .toHex()
        .left(16)
        .toStdString();
  const QByteArray page("/Type /Page");
  long long pages = 0;
  for (qsizetype at = file.indexOf(page); at >= 0; at = file.indexOf(page, at + 1))
    if (at + page.size() < file.size() && file[at + page.size()] != 's') ++pages;
  return std::to_string(pages) + "-pages";
}

// The download of the register in `form` as the viewer makes it.
QByteArray streamedRegister(AppDatabase& db, const ReportParams& params, const std::string& form,
                            RegisterSide side) {
  const ReportQueries queries(db);
  const ExcelExport excel = side == RegisterSide::purchases ? purchasesExcel() : salesExcel();
  std::vector<std::string> keys;
  for (const auto& option : excel.options) keys.push_back(option.key);
  return db.read([&] {
    const std::vector<XlsxSheetStream> sheets = excel.sheets(queries, params, keys, "Bench Stores");
    if (form == "pdf") return SheetExports::pdf(sheets, pdfTitle(side));
    if (form == "csv") return SheetExports::csv(sheets);
    const auto bytes = XlsxWriter::build(sheets);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
  });
}

// The same file by the plain writer, its statements read in one transaction.
QByteArray plainRegister(sqlite3* db, const ReportParams& params, const std::string& form,
                         RegisterSide side) {
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  QByteArray out;
  {
    bench::PlainRegister reg(db, params.range, "Bench Stores", params.nowMs, side);
    if (form == "pdf") {
      out = bench::PlainRegisterPdf(QString::fromStdString(pdfTitle(side))).write(reg);
    } else if (form == "csv") {
      out = bench::plainRegisterCsv(reg);
    } else {
      out = bench::plainRegisterXlsx(reg);
    }
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  return out;
}

// The child: the register in `form`, as downloaded or by the plain writer; prints the
// peak, the file's milliseconds, its bytes and its comparison key.
int makeRegister(const std::string& folder, int months, const std::string& form, RegisterSide side,
                 bool plain) {
  setenv("TZ", "Asia/Kolkata", 1);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  char name[] = "register_pdf_bench";
  char* qtArgv[] = {name, nullptr};
  const QGuiApplication app(qtArgc, qtArgv);
  ReportParams params;
  params.range = monthsOfTheYear(months);
  params.today = bench::kLargeYear.to;
  // The business is opened before the clock starts, as the program has it open.
  std::unique_ptr<AppDatabase> db;
  sqlite3* raw = nullptr;
  if (plain) {
    const std::filesystem::path file =
        std::filesystem::path(folder) / (businessDatabaseBaseName(kBusinessId) + ".sqlite");
    raw = bench::openPlainConnection(file.c_str());
  } else {
    db = openBusinessDatabase(std::filesystem::path(folder), kBusinessId);
  }
  const auto start = std::chrono::steady_clock::now();
  const QByteArray file =
      plain ? plainRegister(raw, params, form, side) : streamedRegister(*db, params, form, side);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (db) db->close();
  sqlite3_close(raw);
  const double peak = bench::peakResidentMb();
  // MORVANE_KEEP_REGISTER=/some/path keeps each side's file there for a look.
  if (const char* keep = std::getenv("MORVANE_KEEP_REGISTER")) {
    QFile out(QString::fromUtf8(keep) + (plain ? ".plain." : ".streamed.") +
              QString::fromStdString(form));
    if (out.open(QIODevice::WriteOnly)) out.write(file);
  }
  std::printf("%.1f %.1f %lld %s\n", peak, ms, static_cast<long long>(file.size()),
              outputKey(file, form).c_str());
  return 0;
}

using bench::ChildRun;

// The rounds a download's sides alternate for: at most five, and none begun after 20 s.
constexpr int kMostRounds = 5;
constexpr std::chrono::seconds kRoundsWithin{20};

// The folder name (a temporary folder and the process id) is ours, safe in a command.
ChildRun runChild(const std::filesystem::path& folder, int months, const char* form,
                  RegisterSide side, bool plain) {
  return bench::runChild(std::string(kChildFlag) + folder.string() + " " +
                         std::string(kMonthsFlag) + std::to_string(months) + " " +
                         std::string(kFormFlag) + form + " " + std::string(kRegisterFlag) +
                         reportKey(side) + (plain ? " --plain" : ""));
}

// Args: the months of the period, the form (0 PDF, 1 XLSX, 2 CSV).
void registerDownload(benchmark::State& state, RegisterSide side) {
  static bench::PlainComparison f("register_pdf_bench", kBusinessId, bench::fillLargeBusiness);
  const int months = static_cast<int>(state.range(0));
  const char* form = kForms[state.range(1)];
  // A short download alternates the sides for several rounds and each side counts its
  // fastest, so that one slow moment of the machine does not decide the verdict; a long
  // one runs a round.
  std::vector<ChildRun> streamedRuns;
  std::vector<ChildRun> plainRuns;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kMostRounds; ++round) {
      streamedRuns.push_back(runChild(f.file().parent_path(), months, form, side, false));
      plainRuns.push_back(runChild(f.file().parent_path(), months, form, side, true));
      if (std::chrono::steady_clock::now() - start > kRoundsWithin) break;
    }
  }
  if (bench::anyFailed(streamedRuns) || bench::anyFailed(plainRuns)) {
    state.SkipWithError("the register's process failed");
    return;
  }
  ChildRun streamed = streamedRuns.front();
  ChildRun plain = plainRuns.front();
  streamed.ms = bench::fastestMs(streamedRuns);
  plain.ms = bench::fastestMs(plainRuns);
  streamed.peakMb = bench::highestPeakMb(streamedRuns);
  plain.peakMb = bench::highestPeakMb(plainRuns);
  const bool agree = bench::allAgree(streamedRuns, plainRuns);
  state.SetLabel(std::string(form) + (agree ? ", outputs agree (" : ", OUTPUTS DIFFER (") +
                 streamed.key + (agree ? ")" : " vs " + plain.key + ")"));
  state.counters["months"] = months;
  state.counters["rounds"] = static_cast<double>(streamedRuns.size());
  state.counters["streamed_s"] = streamed.ms / 1000.0;
  state.counters["plain_s"] = plain.ms / 1000.0;
  state.counters["ratio"] = streamed.ms / plain.ms;
  state.counters["goal_ratio"] = kGoalRatio;
  state.counters["streamed_peak_mb"] = streamed.peakMb;
  state.counters["plain_peak_mb"] = plain.peakMb;
  state.counters["file_mb"] = static_cast<double>(streamed.bytes) / (1024.0 * 1024.0);
  state.counters["goal_mb"] = kGoalMb;
  state.counters["met"] =
      streamed.peakMb < kGoalMb && streamed.ms <= kGoalRatio * plain.ms && agree ? 1 : 0;
}
void BM_SalesRegister(benchmark::State& state) { registerDownload(state, RegisterSide::sales); }
void BM_PurchasesRegister(benchmark::State& state) {
  registerDownload(state, RegisterSide::purchases);
}

// A quarter, then the whole year as PDF; the year as XLSX and CSV. The time should grow with
// the rows, the memory not at all.
BENCHMARK(BM_SalesRegister)
    ->Args({3, 0})
    ->Args({12, 0})
    ->Args({12, 1})
    ->Args({12, 2})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
// The year's supplier bills (5,000, with 10,000 lines) as PDF, XLSX and CSV.
BENCHMARK(BM_PurchasesRegister)
    ->Args({12, 0})
    ->Args({12, 1})
    ->Args({12, 2})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::string_view(argv[1]).starts_with(kChildFlag) &&
      std::string_view(argv[2]).starts_with(kMonthsFlag) &&
      std::string_view(argv[3]).starts_with(kFormFlag) &&
      std::string_view(argv[4]).starts_with(kRegisterFlag)) {
    const RegisterSide side = std::string_view(argv[4]).substr(kRegisterFlag.size()) == "purchases"
                                  ? RegisterSide::purchases
                                  : RegisterSide::sales;
    return makeRegister(std::string(std::string_view(argv[1]).substr(kChildFlag.size())),
                        std::atoi(argv[2] + kMonthsFlag.size()),
                        std::string(argv[3] + kFormFlag.size()), side,
                        argc >= 6 && std::string_view(argv[5]) == kPlainFlag);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
