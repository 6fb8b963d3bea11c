/*
 * Reads the series table once when made, then prints bill numbers from the prefixes held in
 * memory.
 */
#include "data/repositories/reports/series_numbers.h"

#include "data/local/app_database.h"
#include "data/local/values/document_number.h"

namespace morvane {

SeriesNumbers::SeriesNumbers(AppDatabase& db) {
  db.forEachRow("SELECT id, prefix FROM invoice_series", {}, [&](const RowCursor& r) {
    // A new id takes the next place, keeping prefixes_ aligned with series_; a repeated id is
    // skipped.
    if (series_.intern(r.text(0)) != prefixes_.size()) return;
    prefixes_.emplace_back(r.text(1));
  });
}

std::string SeriesNumbers::numberAt(std::uint32_t place, std::int64_t number) const {
  return documentNumberText(prefixes_[place], number);
}

}  // namespace morvane
