// The names of the bill's item-table columns as people read them: columnTitle, what a column
// is called in the settings, and columnHeading, what its heading says in the bill page's and
// the bill screen's item tables. Both follow the current language; a custom field column takes
// the name of its slot.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/printing/table_column.h"

namespace morvane {

class AppLocalizations;

// fieldNames holds the custom field name of each slot (slot n at position n - 1), none when
// the slot has no name. A key that is no column key is called like "amount".
std::string columnTitle(const AppLocalizations& t, std::string_view key,
                        const std::vector<std::optional<std::string>>& fieldNames);

// The column's own label when it has one, else the standard heading of its key.
std::string columnHeading(const AppLocalizations& t, const TableColumn& column,
                          const std::vector<std::optional<std::string>>& fieldNames);

}  // namespace morvane
