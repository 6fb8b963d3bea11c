// The spreadsheet reader on the largest real import (100,000 rows of 30 cells; goal: read
// whole) and on small crafted files that would hold far more (goal: each refused as broken
// in under a second). Unzipping the large import alone is the baseline it is compared with.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/export/xlsx_writer.h"
#include "data/import/sheet/zip_package.h"
#include "data/import/sheet_reader.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Parts = std::vector<std::pair<std::string, std::string>>;

// Builds the archive in memory: libzip writes into a buffer source that grows as needed, and the
// finished bytes are copied out of it. The sources made for the entries borrow the strings in
// `parts` without copying them, and libzip reads them only in zip_close, so `parts` must stay
// alive and unchanged until then.
Bytes zipOf(const Parts& parts) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  // zip_close drops the archive's reference to the target; this extra one keeps the buffer alive
  // to be read back, and zip_source_free below releases it.
  zip_source_keep(target);
  zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  for (const auto& [name, content] : parts) {
    zip_file_add(archive, name.c_str(),
                 zip_source_buffer(archive, content.data(), content.size(), 0), ZIP_FL_ENC_UTF_8);
  }
  zip_close(archive);
  zip_source_open(target);
  // The position at the end is the archive's size, so the vector is allocated once at full length.
  zip_source_seek(target, 0, SEEK_END);
  Bytes bytes(static_cast<std::size_t>(zip_source_tell(target)));
  zip_source_seek(target, 0, SEEK_SET);
  zip_source_read(target, bytes.data(), bytes.size());
  zip_source_close(target);
  zip_source_free(target);
  zip_error_fini(&error);
  return bytes;
}

// Built on the first call and kept for the whole run; both large-import benchmarks call it before
// their loops, so its cost is never timed.
const Bytes& largeImport() {
  static const Bytes bytes = [] {
    morvane::XlsxSheet sheet{"Items", {}, {}};
    for (int r = 1; r <= 100000; ++r) {
      std::vector<std::optional<morvane::XlsxCell>> row;
      for (int c = 0; c < 30; ++c) {
        // Even columns hold text and odd ones numbers, no two alike: row 2 has "r2 c0" in column 0
        // and 201 in column 1.
        if (c % 2 == 0) {
          row.emplace_back(morvane::XlsxText{"r" + std::to_string(r) + " c" + std::to_string(c)});
        } else {
          row.emplace_back(morvane::XlsxNumber{std::int64_t{r * 100 + c}});
        }
      }
      sheet.rows.push_back(std::move(row));
    }
    return morvane::XlsxWriter::build({sheet});
  }();
  return bytes;
}

std::string sheetXml(const std::string& rows) {
  return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
         "<sheetData>" +
         rows + "</sheetData></worksheet>";
}

std::string sharedXml(const std::string& items) {
  return "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + items +
         "</sst>";
}

// Each kind is repetitive XML that deflates to a small fraction of what it unpacks to.
Bytes crafted(int kind) {
  std::string rows;
  if (kind == 0) {  // 1,000 rows, each one cell at the last column
    // XFD is column 16,384, so padding every row up to its one cell would make over 16 million
    // cells.
    for (int r = 1; r <= 1000; ++r) rows += "<row><c r=\"XFD" + std::to_string(r) + "\"/></row>";
    return zipOf({{"xl/worksheets/sheet1.xml", sheetXml(rows)}});
  }
  if (kind == 1) {  // 25 million empty shared strings
    std::string items;
    // 25,000,000 items of 5 characters each, reserved at once to spare regrowth.
    items.reserve(125000000);
    for (int i = 0; i < 25000000; ++i) items += "<si/>";
    return zipOf({{"xl/sharedStrings.xml", sharedXml(items)},
                  {"xl/worksheets/sheet1.xml", sheetXml("<row><c t=\"s\"><v>0</v></c></row>")}});
  }
  // One 1 MB shared string named by 100,000 cells.
  for (int r = 0; r < 1000; ++r) {
    rows += "<row>";
    for (int c = 0; c < 100; ++c) rows += "<c t=\"s\"><v>0</v></c>";
    rows += "</row>";
  }
  // Copying the string into each of the 1,000 x 100 cells would take about 98 GiB.
  return zipOf(
      {{"xl/sharedStrings.xml", sharedXml("<si><t>" + std::string(1 << 20, 'x') + "</t></si>")},
       {"xl/worksheets/sheet1.xml", sheetXml(rows)}});
}

void BM_UnzipLargeImportOnly(benchmark::State& state) {
  const Bytes& bytes = largeImport();
  for (auto _ : state) {
    // Opened anew in each pass, so the baseline includes opening the archive as well as inflating
    // the sheet.
    morvane::sheet::ZipPackage package(bytes);
    benchmark::DoNotOptimize(package.read("xl/worksheets/sheet1.xml"));
  }
}
BENCHMARK(BM_UnzipLargeImportOnly)->Unit(benchmark::kMillisecond);

void BM_ReadLargeImport(benchmark::State& state) {
  const Bytes& bytes = largeImport();
  std::size_t rows = 0;
  for (auto _ : state) {
    rows = morvane::SheetReader::read(bytes, "items.xlsx").size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ReadLargeImport)->Unit(benchmark::kMillisecond);

// Arguments: 0 rows padded to the last column, 1 millions of empty shared strings, 2 one
// large shared string in many cells.
void BM_RefuseCraftedSheet(benchmark::State& state) {
  const Bytes bytes = crafted(static_cast<int>(state.range(0)));
  bool refused = false;
  for (auto _ : state) {
    try {
      morvane::SheetReader::read(bytes, "x.xlsx");
      refused = false;
    } catch (const morvane::UnreadableSheet& e) {
      // Another reason leaves this false, and the run then ends as an error below.
      refused = e.reason() == "broken";
    }
  }
  if (!refused) state.SkipWithError("the crafted sheet was not refused as broken");
  state.counters["file_kib"] = static_cast<double>(bytes.size()) / 1024;
}
// DenseRange includes both ends, so kinds 0, 1 and 2 each get a run.
BENCHMARK(BM_RefuseCraftedSheet)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
