// The one statement of an item lookup.
#include "data/store/item_stock_flags.h"

#include "data/local/database_errors.h"
#include "data/store/row_writes.h"

namespace morvane {

void ItemStockFlags::learn(AppDatabase& db, const std::vector<std::string_view>& ids) {
  SqlArgs unknown;
  for (const std::string_view id : ids) {
    // An id that is not stored reads as not tracking stock.
    if (!known_.contains(id)) {
      // Marked known before the query, so an id listed twice is asked for once: with a already
      // known, the list a, b, b asks only for b.
      known_.emplace(std::string(id), false);
      unknown.emplace_back(std::string(id));
    }
  }
  if (unknown.empty()) return;
  try {
    db.forEachRow("SELECT id, track_stock FROM items WHERE id IN (" +
                      rows::placeholders(unknown.size()) + ")",
                  unknown, [&](const RowCursor& row) {
                    const auto it = known_.find(row.text(0));
                    if (it != known_.end()) it->second = row.integer(1) != 0;
                  });
  } catch (...) {
    // Takes back only the entries this call added; left in place, their false would later pass for
    // an answer that was read.
    for (const SqlValue& id : unknown) known_.erase(std::get<std::string>(id));
    throw;
  }
}

bool ItemStockFlags::tracks(std::string_view id) const {
  const auto it = known_.find(id);
  // Throwing keeps a forgotten learn() from reading as an item that does not track stock.
  if (it == known_.end()) throw DatabaseError("Item " + std::string(id) + " was not looked up");
  return it->second;
}

}  // namespace morvane
