// Fuzzes the import's header matching and row checks with a typed sheet: the first byte
// picks products or parties, whether purchase prices may be set and whether a party is
// fixed for the price sheet; the rest is rows split at new lines and cells at tabs. Bad
// cells must become problems on their rows, never failures; only the cell parsers may
// refuse a cell, and only with ImportFormatError.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "domain/import/import_format_error.h"
#include "domain/import/import_rules.h"
#include "domain/import/party_price_import.h"
#include "fuzz_checks.h"

namespace {

using namespace morvane;

std::vector<ImportRules::Row> rowsOf(std::string_view text) {
  std::vector<ImportRules::Row> rows(1, ImportRules::Row(1));
  for (const char c : text) {
    if (c == '\n') {
      rows.emplace_back(1);
    } else if (c == '\t') {
      rows.back().emplace_back();
    } else {
      rows.back().back().push_back(c);
    }
  }
  return rows;
}

void parseCell(std::string_view cell) {
  const auto guarded = [&](auto parser) {
    try {
      (void)parser(cell);
    } catch (const ImportFormatError&) {
    }
  };
  guarded(ImportRules::milli);
  guarded(ImportRules::paise);
  guarded(ImportRules::gstBp);
  guarded(ImportRules::yesNo);
  guarded(ImportRules::expiry);
  (void)ImportRules::stateCode(cell);
  (void)ImportRules::phone(cell);
  (void)PartyPriceImport::amountPaise(cell);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  // Cells reach the checks from the sheet reader, which always gives UTF-8.
  if (!fuzz::isUtf8(text)) return 0;
  const ImportKind kind = (data[0] & 1) ? ImportKind::parties : ImportKind::products;
  const auto rows = rowsOf(text);

  ImportContext context;
  if (kind == ImportKind::products) {
    context.taxRateIds = {{0, "t0"}, {500, "t5"}, {1800, "t18"}};
    context.byName = {{"tea", "i1"}, {"soap", "i2"}};
    context.byCode = {{"8901234567890", "i1"}};
    context.canSetCost = (data[0] & 2) != 0;
  } else {
    context.byName = {{"asha", "p1"}};
    context.byCode = {{"9876543210", "p1"}};
  }

  const auto columns = ImportRules::matchHeaders(rows.front(), kind);
  std::set<std::string> keys;
  for (const auto& field : ImportRules::fields(kind)) keys.insert(std::string(field.key));
  std::set<std::string> taken;
  for (const auto& [column, key] : columns) {
    fuzz::check(column >= 0 && column < static_cast<int>(rows.front().size()),
                "a matched column outside the header");
    fuzz::check(keys.count(key) == 1, "a matched field that the sheet does not have");
    fuzz::check(taken.insert(key).second, "a field matched twice");
  }

  const auto checked = ImportRules::check(kind, rows, columns, context);
  fuzz::check(checked.size() == rows.size() - 1, "not one checked row per data row");
  for (std::size_t i = 0; i < checked.size(); ++i) {
    fuzz::check(checked[i].row == static_cast<int>(i) + 2, "checked rows out of sheet order");
    if (checked[i].partOfLine) {
      fuzz::check(*checked[i].partOfLine < checked[i].row, "a row part of a later row");
    }
    (void)checked[i].values.dump();
  }
  for (const auto& row : rows) {
    for (const auto& cell : row) parseCell(cell);
  }

  const std::vector<PartyPriceImport::Party> parties = {{"p1", "Asha"}, {"p2", "Ravi"}};
  const std::vector<PartyPriceImport::Product> products = {{"i1", "Tea", "8901234567890"},
                                                           {"i2", "Soap", std::nullopt}};
  const auto fixed = (data[0] & 4) ? std::optional<std::string>("p1") : std::nullopt;
  if (const auto sheet = PartyPriceImport::read(rows, parties, fixed, products)) {
    int last = 1;
    for (const auto& [row, problem] : sheet->problems) {
      fuzz::check(row > last || row == last, "price sheet problems out of row order");
      last = row;
    }
  }
  return 0;
}
