// The cost of goods as the simplest code would work it out on a raw connection: every stock
// movement up to a date in date order (arrivals, returns, goods sent back, issues), one
// queue of lots an item, a purchase's lot priced by its line's taxable value, each issue
// taking the oldest lots first, what it takes beyond the stock owed until goods come in. What the
// costed reports' plain sides cost their sold lines and value their stock with; no firm, batch or
// typed price is looked at.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

namespace morvane::bench {

struct PlainFifo {
  // The cost taken from lots by each line that sent goods out.
  std::unordered_map<std::string, std::int64_t> soldCost;
  // The cost of the lots still held, over every item.
  std::int64_t heldValue = 0;
};

inline std::string columnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

// The movements come in the order they are applied: by date, then arrivals, returns, goods
// sent back and issues, then id; a purchase's lot is priced by its line. ?1 is the date;
// `more` narrows the movements further (" AND ...", over the movements as "m"); a few items'
// movements are found by their items and sorted after, not read in date order from all.
inline std::string plainFifoSql(const std::string& more = "") {
  const std::string byDate = more.empty() ? "m.occurred_on" : "+m.occurred_on";
  return "SELECT m.item_id, m.source_id, m.qty_delta_milli, CASE WHEN m.qty_delta_milli > 0 AND "
         "m.kind = 'purchase' THEN (SELECT l.taxable_paise * m.qty_delta_milli / ((l.qty_milli * "
         "l.unit_size_milli + 500) / 1000) FROM invoice_lines l WHERE l.id = m.source_id) END "
         "FROM stock_movements m WHERE m.occurred_on <= ?1 AND m.qty_delta_milli <> 0 AND m.kind "
         "NOT LIKE 'transfer%'" +
         more + " ORDER BY " + byDate +
         ", CASE WHEN m.qty_delta_milli > 0 AND m.kind IN ('purchase', "
         "'opening', 'adjustment') THEN 0 WHEN m.qty_delta_milli > 0 THEN 1 WHEN m.kind IN "
         "('purchase', 'debit_note') THEN 2 ELSE 3 END, m.id";
}

// The plain FIFO of a statement of plainFifoSql, prepared and bound, stepped to its end and
// reset. What an issue takes beyond the stock is owed, filled at the cost of the next goods
// that come in, and what is still owed at the end is costed at the item's last unit cost.
inline PlainFifo plainFifoOf(sqlite3_stmt* stmt) {
  struct Lot {
    std::int64_t qty = 0;
    std::int64_t cost = 0;
  };
  struct Owed {
    std::string line;
    std::int64_t qty = 0;
  };
  struct Item {
    std::deque<Lot> lots;
    std::deque<Owed> owed;
    std::int64_t lastUnitCost = 0;  // per whole unit
  };
  std::unordered_map<std::string, Item> items;
  PlainFifo out;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    Item& item = items[columnText(stmt, 0)];
    const std::int64_t q = sqlite3_column_int64(stmt, 2);
    if (q > 0) {
      std::int64_t left = q;
      std::int64_t cost = sqlite3_column_int64(stmt, 3);
      item.lastUnitCost = cost * 1000 / q;
      while (left > 0 && !item.owed.empty()) {
        Owed& owed = item.owed.front();
        const std::int64_t fill = std::min(left, owed.qty);
        const std::int64_t part = cost * fill / left;
        out.soldCost[owed.line] += part;
        cost -= part;
        left -= fill;
        owed.qty -= fill;
        if (owed.qty == 0) item.owed.pop_front();
      }
      if (left > 0) item.lots.push_back(Lot{left, cost});
      continue;
    }
    std::int64_t left = -q;
    std::int64_t taken = 0;
    while (left > 0 && !item.lots.empty()) {
      Lot& lot = item.lots.front();
      const std::int64_t take = std::min(left, lot.qty);
      const std::int64_t part = lot.cost * take / lot.qty;
      taken += part;
      lot.cost -= part;
      lot.qty -= take;
      left -= take;
      if (lot.qty == 0) item.lots.pop_front();
    }
    const std::string line = columnText(stmt, 1);
    out.soldCost[line] += taken;
    if (left > 0) item.owed.push_back(Owed{line, left});
  }
  sqlite3_reset(stmt);
  for (const auto& [id, item] : items) {
    for (const Lot& lot : item.lots) out.heldValue += lot.cost;
    for (const Owed& owed : item.owed) {
      out.soldCost[owed.line] += owed.qty * item.lastUnitCost / 1000;
    }
  }
  return out;
}

// The plain FIFO of every movement up to the date.
inline PlainFifo plainFifo(sqlite3* db, const std::string& date) {
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, plainFifoSql().c_str(), -1, &stmt, nullptr);
  sqlite3_bind_text(stmt, 1, date.c_str(), -1, SQLITE_TRANSIENT);
  PlainFifo out = plainFifoOf(stmt);
  sqlite3_finalize(stmt);
  return out;
}

// A group's signed taxable value and the cost of its lines.
struct CostedSums {
  std::int64_t taxable = 0;
  std::int64_t cost = 0;
};

// The lines of `lines` (each row a line's id, its signed taxable value and its group) summed
// per group, each line's cost looked up in the FIFO, stepped to the end and reset.
inline std::unordered_map<std::string, CostedSums> costedGroups(sqlite3_stmt* lines,
                                                                const PlainFifo& fifo) {
  std::unordered_map<std::string, CostedSums> groups;
  while (sqlite3_step(lines) == SQLITE_ROW) {
    CostedSums& sums = groups[columnText(lines, 2)];
    const std::int64_t taxable = sqlite3_column_int64(lines, 1);
    sums.taxable += taxable;
    const auto cost = fifo.soldCost.find(columnText(lines, 0));
    if (cost != fifo.soldCost.end()) sums.cost += taxable < 0 ? -cost->second : cost->second;
  }
  sqlite3_reset(lines);
  return groups;
}

}  // namespace morvane::bench
