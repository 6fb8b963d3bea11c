// The one statement of an item lookup.
#include "data/store/item_stock_flags.h"

#include "data/store/row_writes.h"

namespace morvane {

std::unordered_map<std::string, bool> ItemStockFlags::of(AppDatabase& db,
                                                         const std::vector<std::string>& ids) {
  SqlArgs unknown;
  for (const std::string& id : ids) {
    // An id that is not stored reads as not tracking stock.
    if (known_.emplace(id, false).second) unknown.emplace_back(id);
  }
  if (!unknown.empty()) {
    try {
      db.forEachRow("SELECT id, track_stock FROM items WHERE id IN (" +
                        rows::placeholders(unknown.size()) + ")",
                    unknown, [&](const RowCursor& row) {
                      known_[std::string(row.text(0))] = row.integer(1) != 0;
                    });
    } catch (...) {
      for (const SqlValue& id : unknown) known_.erase(std::get<std::string>(id));
      throw;
    }
  }
  std::unordered_map<std::string, bool> out;
  for (const std::string& id : ids) out.emplace(id, known_.at(id));
  return out;
}

}  // namespace morvane
