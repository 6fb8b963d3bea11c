// The first-in-first-out cost book behind the cost of goods sold, stock values and profit
// in the reports. run() replays every cost move up to a date in a fixed order and yields
// the lots in stock, the cost of each sold and returned line, the last unit costs and the
// open shortages; afterwards the book is only read. Pure: no input or output.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/costing/cost_move.h"
#include "domain/costing/ordered_map.h"

namespace morvane {

class FifoBook {
 public:
  // Sorts a copy of the moves by date, step rank and id, and applies them in that order.
  static FifoBook run(std::vector<CostMove> moves);

  // The item id alone, or item id, "|" and firm id when items are costed per firm.
  static std::string firmKey(std::string_view itemId, const std::optional<std::string>& firmId);
  // The item id of a key: the text before the first "|".
  static std::string itemOf(std::string_view itemKey);

  // Readers take a plain item id and combine all keys of that item (all its firms).
  std::vector<CostLot> lotsOf(std::string_view itemId) const;
  std::int64_t stockMilli(std::string_view itemId) const;  // may be negative
  std::optional<std::int64_t> stockValue(std::string_view itemId) const;
  std::optional<std::int64_t> nextUnitCost(std::string_view itemId) const;
  // The cost of a sold line; none without an entry or when some of its cost is unknown.
  std::optional<std::int64_t> outCost(const std::string& lineId) const;
  // The value at which a customer return line came back, read the same way.
  std::optional<std::int64_t> returnCost(const std::string& lineId) const;

  const OrderedMap<std::vector<CostLot>>& lots() const { return lots_; }
  const OrderedMap<OutCost>& outCosts() const { return outCosts_; }
  const OrderedMap<OutCost>& returnCosts() const { return returnCosts_; }
  const OrderedMap<std::int64_t>& lastUnitCost() const { return lastUnitCost_; }
  const OrderedMap<std::vector<Shortage>>& shortages() const { return shortages_; }

 private:
  struct Taken {
    std::int64_t qtyMilli = 0;
    std::int64_t costPaise = 0;
    bool unknown = false;
  };

  void lotIn(const CostMove& move);
  void lotUndo(const CostMove& move);
  void out(const CostMove& move);
  void outUndo(const CostMove& move);
  void close();

  // Takes up to qtyMilli from the key's lots, oldest first, first from the lots that
  // prefer() accepts, then from all.
  template <typename Prefer>
  Taken take(const std::string& itemKey, std::int64_t qtyMilli, Prefer prefer);
  // Fills the key's open shortages from an arriving quantity, oldest first, and keeps the
  // rest as a new lot.
  void addLot(const CostMove& move, std::int64_t qtyMilli, std::optional<std::int64_t> cost,
              const std::string& kind);
  std::optional<std::int64_t> lastCostOf(const std::string& itemKey, std::int64_t qtyMilli) const;
  std::vector<std::string> keysOf(std::string_view itemId) const;

  OrderedMap<std::vector<CostLot>> lots_;
  OrderedMap<OutCost> outCosts_;
  OrderedMap<OutCost> returnCosts_;
  OrderedMap<std::int64_t> lastUnitCost_;
  OrderedMap<std::vector<Shortage>> shortages_;
};

}  // namespace morvane
