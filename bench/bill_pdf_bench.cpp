// Time to lay out and write the PDF of an A4 bill of 5 lines and of 200 lines in the
// classic design, fonts already loaded. Run with the slow tests; the 5-line bill should
// stay well under 50 ms.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <memory>
#include <string>

#include "features/sharing/invoice/invoice_pdf.h"

namespace morvane {
namespace {

QGuiApplication& application() {
  static int argc = 1;
  static char name[] = "bill_pdf_bench";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  return app;
}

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
  application();
  const BillFactsInput bill = billOf(static_cast<int>(state.range(0)));
  InvoicePdf::build(bill);  // loads the fonts once, as the running application does
  for (auto _ : state) benchmark::DoNotOptimize(InvoicePdf::build(bill));
  state.SetLabel(std::to_string(state.range(0)) + "-line A4 bill");
}

BENCHMARK(renderBill)->Arg(5)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvane
