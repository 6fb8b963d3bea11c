// The inputs and result of the repository's spreadsheet import of products and parties:
// the checked rows come from the import rules, the progress callback from the import
// screen. Plain values; the repository writes only rows that passed the checks.
#pragma once

#include <cstdint>
#include <functional>

#include "domain/import/import_context.h"
#include "domain/import/import_kind.h"
#include "domain/import/import_row.h"

namespace morvane {

// Given the number of rows written so far, after each committed batch.
using ImportProgress = std::function<void(std::int64_t rowsDone)>;

struct ImportResult {
  std::int64_t added = 0;
  std::int64_t updated = 0;
  bool operator==(const ImportResult&) const = default;
};

}  // namespace morvane
