// One checked data row of a product or party sheet: what the repository's import stores,
// what stops the row, what only warns, and which existing record it updates. Made by the
// row checks; a row with any problem, or one that is part of another row, is never imported.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "domain/import/import_problem.h"

namespace morvane {

struct ImportRow {
  int row = 0;  // sheet row number; the header is row 1, the first data row 2
  // Payload keys in the order they were set; JSON null stands for "nothing".
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  std::vector<ImportProblem> problems;  // in the order found, each at most once
  std::optional<std::string> existingId;
  std::set<std::string> badFields;  // field keys whose cells caused a problem
  // For a row that only adds a batch or serial numbers to an earlier row of the same
  // product: that row's number.
  std::optional<int> partOfLine;
  std::vector<ImportNote> notes;      // each at most once
  std::vector<std::string> badImeis;  // 15-digit serial numbers failing the IMEI check
  bool operator==(const ImportRow&) const = default;
};

}  // namespace morvane
