// Which kind of record a spreadsheet import brings in. The import screen picks it, the
// header matching chooses its field list by it and the row checks their rules.
#pragma once

namespace morvane {

enum class ImportKind { products, parties };

}  // namespace morvane
