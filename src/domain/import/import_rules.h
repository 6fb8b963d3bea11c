// The rules of the product and party spreadsheet import: the importable fields and the
// matching of typed headings to them, the lenient parsers of typed cells, and the checks
// that turn every data row into an ImportRow before anything is written. Pure functions:
// the import screen calls them with the sheet's rows and what the repository knows of the
// business; bad cells become problems on their rows, never failures.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/import/import_context.h"
#include "domain/import/import_field.h"
#include "domain/import/import_kind.h"
#include "domain/import/import_row.h"

namespace morvane {

class ImportRules {
 public:
  ImportRules() = delete;

  using Row = std::vector<std::string>;
  // Column index (0-based) -> field key.
  using ColumnMap = std::map<int, std::string>;

  // The 27 fields of a product sheet and the 13 of a party sheet, in matching order.
  static const std::vector<ImportField>& productFields();
  static const std::vector<ImportField>& partyFields();
  static const std::vector<ImportField>& fields(ImportKind kind);

  // A heading as the field lists spell their words: lower case, without white space and
  // the marks . _ - / ( ) % ₹ : ' ’ * #, and without the whole word "rs".
  static std::string normaliseHeading(std::string_view heading);
  // Each column whose heading names a field not taken by a column further left.
  static ColumnMap matchHeaders(const Row& headerRow, ImportKind kind);

  // One ImportRow per data row (sheet row 2 onwards), in sheet order. Never throws on the
  // content of a cell.
  static std::vector<ImportRow> check(ImportKind kind, const std::vector<Row>& rows,
                                      const ColumnMap& columns, const ImportContext& context);

  // The cell parsers. Each gives none for a blank cell; the first five throw
  // ImportFormatError for a cell they cannot read, the last two give none.
  // Quantity in thousandths; at most 10^9 units either way.
  static std::optional<std::int64_t> milli(std::string_view cell);
  // Rupees, with currency marks and separators, in paise; at most 10^11 rupees either way.
  static std::optional<std::int64_t> paise(std::string_view cell);
  // GST percent (or a fraction below 1) in basis points, 0 to 100 %.
  static std::optional<std::int64_t> gstBp(std::string_view cell);
  // Yes/no words in English and Hindi, "with tax"/"excl." and the like.
  static std::optional<bool> yesNo(std::string_view cell);
  // An expiry date as year-month-day: a spreadsheet day number, MM/YY, MM/YYYY, a
  // day-month-year date or a year-month-day date.
  static std::optional<std::string> expiry(std::string_view cell);
  // The two-digit GST code of a state given by code or by name.
  static std::optional<std::string> stateCode(std::string_view cell);
  // A 10-digit Indian mobile number, with any +91 or leading 0 dropped.
  static std::optional<std::string> phone(std::string_view cell);
};

}  // namespace morvane
