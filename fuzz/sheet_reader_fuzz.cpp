// Fuzzes the spreadsheet reader with the bytes of a file the user might choose. The first
// byte picks the road (a .csv or .xlsx name through read, the worksheet reader, the CSV
// text reader); the rest is the file. Only UnreadableSheet and SheetXmlError may come
// out, and every cell that comes back is well-formed UTF-8.
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/import/sheet_reader.h"
#include "fuzz_checks.h"

namespace {

using morvane::SheetReader;

void checkRows(const std::vector<SheetReader::Row>& rows) {
  for (const auto& row : rows) {
    for (const auto& cell : row)
      morvane::fuzz::check(morvane::fuzz::isUtf8(cell), "cell not UTF-8");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  try {
    switch (data[0] % 4) {
      case 0: {
        const auto rows = SheetReader::read(bytes, "items.csv");
        morvane::fuzz::check(!rows.empty(), "read gave no rows without failing");
        checkRows(rows);
        break;
      }
      case 1: {
        const auto rows = SheetReader::read(bytes, "Items.XLSX");
        morvane::fuzz::check(!rows.empty(), "read gave no rows without failing");
        checkRows(rows);
        break;
      }
      case 2:
        checkRows(SheetReader::xlsxSheet(bytes));
        break;
      default: {
        const std::string text = SheetReader::text(bytes);
        morvane::fuzz::check(morvane::fuzz::isUtf8(text), "text not UTF-8");
        const auto rows = SheetReader::csv(text);
        checkRows(rows);
        for (const auto& row : rows) {
          for (const auto& cell : row) (void)SheetReader::number(cell);
        }
        break;
      }
    }
  } catch (const morvane::UnreadableSheet&) {
  } catch (const morvane::SheetXmlError&) {
  }
  return 0;
}
