// Time to lay out and write the PDF of an A4 bill of 5 lines and of 200 lines in the
// classic design, fonts already loaded. Run with the slow tests; the 5-line bill should
// stay well under 50 ms. The program has its own main: the QGuiApplication lives on its
// stack and ends before Qt's thread storage does, so the program exits cleanly.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <chrono>
#include <memory>
#include <string>

#include "features/sharing/invoice/invoice_pdf.h"

namespace morvane {
namespace {

BillFactsInput billOf(int lines) {
  BillFactsInput in;
  in.shop.id = "biz";
  in.shop.name = "Sharma Stores";
  in.shop.gstMode = "regular";
  in.invoice.id = "bill-1";
  in.invoice.type = "sale";
  in.invoice.seriesId = "s1";
  in.invoice.number = 1;
  in.invoice.invoiceDate = "2025-04-01";
  in.invoice.status = "final";
  in.numberText = "INV-0001";
  for (int i = 0; i < lines; ++i) {
    InvoiceLine l;
    l.id = "l" + std::to_string(i);
    l.invoiceId = "bill-1";
    l.name = "Item number " + std::to_string(i + 1);
    l.unit = "pcs";
    l.qtyMilli = 2000;
    l.unitSizeMilli = 1000;
    l.unitPricePaise = 12345;
    l.taxRateBp = 1800;
    l.taxablePaise = 24690;
    l.cgstPaise = 2222;
    l.sgstPaise = 2222;
    l.totalPaise = 29134;
    in.invoice.subtotalPaise += l.taxablePaise;
    in.invoice.cgstPaise += l.cgstPaise;
    in.invoice.sgstPaise += l.sgstPaise;
    in.invoice.totalPaise += l.totalPaise;
    in.lines.push_back(l);
  }
  return in;
}

void renderBill(benchmark::State& state) {
  const BillFactsInput bill = billOf(static_cast<int>(state.range(0)));
  InvoicePdf::build(bill);  // loads the fonts once, as the running application does
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(InvoicePdf::build(bill));
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.SetLabel(std::to_string(state.range(0)) + "-line A4 bill");
  if (state.range(0) == 5) {
    const double ms = total / static_cast<double>(state.iterations()) * 1000;
    state.counters["layer_ms"] = ms;
    state.counters["goal_ms"] = 50;
    state.counters["met"] = ms < 50 ? 1 : 0;
  }
}

BENCHMARK(renderBill)->Arg(5)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  const QGuiApplication app(qtArgc, qtArgv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
