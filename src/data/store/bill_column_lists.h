// The column lists of one bill and its lines, kept by whoever applies bill after bill (a
// pulled page) and filled again in place for each, so a page's bills reuse the room the
// first ones grew instead of allocating their lists anew.
#pragma once

#include <vector>

#include "data/local/sql_value.h"

namespace morvane {

struct BillColumnLists {
  ColumnValues header;
  std::vector<ColumnValues> lines;
  // A row in the table's column order, as the bill or a line is mapped to its struct.
  std::vector<const SqlValue*> row;
};

}  // namespace morvane
