// The replay of cost moves. Every share of a cost is round(a x b / c) over the exact
// product, halves away from zero, so the same moves give the same book on every computer.
// Lots used up are removed at once, which keeps each item's list short.
#include "domain/costing/fifo_book.h"

#include <algorithm>
#include <cassert>
#include <tuple>

#include "core/money/int_math.h"
#include "domain/units/rounding.h"

namespace morvane {

int processingRank(CostStep step) {
  switch (step) {
    case CostStep::lotIn:
      return 0;
    case CostStep::outUndo:
      return 1;
    case CostStep::lotUndo:
      return 2;
    case CostStep::out:
      return 3;
  }
  return 3;
}

std::optional<std::int64_t> CostLot::unitCostPaise() const {
  if (!costPaise || qtyMilli <= 0) return std::nullopt;
  return mulDivRoundAway(*costPaise, 1000, qtyMilli);
}

std::string FifoBook::firmKey(std::string_view itemId, const std::optional<std::string>& firmId) {
  if (!firmId) return std::string(itemId);
  return std::string(itemId) + "|" + *firmId;
}

std::string FifoBook::itemOf(std::string_view itemKey) {
  return std::string(itemKey.substr(0, itemKey.find('|')));
}

FifoBook FifoBook::run(std::vector<CostMove> moves) {
  // The order is sorted rather than the moves themselves, which are large to move.
  std::vector<const CostMove*> order;
  order.reserve(moves.size());
  for (const CostMove& move : moves) order.push_back(&move);
  std::stable_sort(order.begin(), order.end(), [](const CostMove* a, const CostMove* b) {
    return std::forward_as_tuple(a->date, processingRank(a->step), a->id) <
           std::forward_as_tuple(b->date, processingRank(b->step), b->id);
  });
  FifoBook book;
  for (const CostMove* next : order) {
    const CostMove& move = *next;
    switch (move.step) {
      case CostStep::lotIn:
        book.lotIn(move);
        break;
      case CostStep::lotUndo:
        book.lotUndo(move);
        break;
      case CostStep::out:
        book.out(move);
        break;
      case CostStep::outUndo:
        book.outUndo(move);
        break;
    }
  }
  book.close();
  return book;
}

std::optional<std::int64_t> FifoBook::lastCostOf(const std::string& itemKey,
                                                 std::int64_t qtyMilli) const {
  const std::int64_t* unit = lastUnitCost_.get(itemKey);
  if (unit == nullptr) return std::nullopt;
  return mulDivRoundAway(qtyMilli, *unit, 1000);
}

void FifoBook::lotIn(const CostMove& move) {
  const std::optional<std::int64_t> cost =
      move.costPaise ? move.costPaise : lastCostOf(move.itemKey, move.qtyMilli);
  if (move.costPaise && move.qtyMilli > 0) {
    lastUnitCost_.at(move.itemKey) = mulDivRoundAway(*move.costPaise, 1000, move.qtyMilli);
  }
  addLot(move, move.qtyMilli, cost, move.lotKind);
}

void FifoBook::lotUndo(const CostMove& move) {
  const std::string& line = move.returnOf ? *move.returnOf : move.lineId;
  // The cost taken leaves the book with the goods; what cannot be taken is ignored.
  take(move.itemKey, move.qtyMilli, [&line](const CostLot& lot) { return lot.lineId == line; });
}

void FifoBook::out(const CostMove& move) {
  const Taken taken = take(move.itemKey, move.qtyMilli, [&move](const CostLot& lot) {
    return move.batchId.has_value() && lot.batchId == move.batchId;
  });
  OutCost& cost = outCosts_.at(move.lineId);
  cost.qtyMilli = IntMath::add(cost.qtyMilli, move.qtyMilli);
  cost.costPaise = IntMath::add(cost.costPaise, taken.costPaise);
  if (taken.unknown) cost.unknown = true;
  if (taken.qtyMilli < move.qtyMilli) {
    shortages_.at(move.itemKey).push_back({move.lineId, move.qtyMilli - taken.qtyMilli});
  }
}

void FifoBook::outUndo(const CostMove& move) {
  const std::string sold = move.returnOf ? *move.returnOf : move.lineId;
  const bool undoesOwnLine = sold == move.lineId;
  const std::int64_t q = move.qtyMilli;

  std::int64_t open = 0;  // o: the sold line's quantity still owed to the shortages
  if (const auto* list = shortages_.get(move.itemKey)) {
    for (const Shortage& s : *list) {
      if (s.lineId == sold) open = IntMath::add(open, s.qtyMilli);
    }
  }
  const OutCost* soldCost = outCosts_.get(sold);
  // c: the part of the sold line whose cost was actually taken from lots.
  const std::int64_t costed = soldCost ? soldCost->qtyMilli - open : 0;

  std::optional<std::int64_t> value;
  if (soldCost && soldCost->unknown) {
    value = std::nullopt;
  } else if (!soldCost || costed < 1) {
    value = lastCostOf(move.itemKey, q);
  } else {
    const std::int64_t k = std::min(q, costed);
    value = mulDivRoundAway(k, soldCost->costPaise, costed);
    if (k < q) {
      const std::optional<std::int64_t> rest = lastCostOf(move.itemKey, q - k);
      value = rest ? std::optional(IntMath::add(*value, *rest)) : std::nullopt;
    }
  }

  if (!undoesOwnLine || !soldCost) {
    OutCost& returned = returnCosts_.at(move.lineId);
    returned.qtyMilli = IntMath::add(returned.qtyMilli, q);
    if (value) {
      returned.costPaise = IntMath::add(returned.costPaise, *value);
    } else {
      returned.unknown = true;
    }
    addLot(move, q, value, "return");
    return;
  }

  OutCost& own = *outCosts_.get(sold);
  if (open < 1) {
    own.qtyMilli = IntMath::sub(own.qtyMilli, q);
    if (value) own.costPaise = IntMath::sub(own.costPaise, *value);
    addLot(move, q, value, "return");
    return;
  }

  // The owed part never left stock: cancel it instead of bringing it back.
  auto& list = *shortages_.get(move.itemKey);
  std::erase_if(list, [&sold](const Shortage& s) { return s.lineId == sold; });
  own.qtyMilli = IntMath::sub(own.qtyMilli, open);
  const std::int64_t back = q - open;
  if (back <= 0) return;
  const std::int64_t share =
      own.qtyMilli > 0 ? mulDivRoundAway(own.costPaise, back, own.qtyMilli) : 0;
  own.qtyMilli = IntMath::sub(own.qtyMilli, back);
  own.costPaise = IntMath::sub(own.costPaise, share);
  const std::optional<std::int64_t> lotCost =
      own.unknown ? std::nullopt : std::optional<std::int64_t>(share);
  addLot(move, back, lotCost, "return");
}

template <typename Prefer>
FifoBook::Taken FifoBook::take(const std::string& itemKey, std::int64_t qtyMilli, Prefer prefer) {
  Taken taken;
  std::vector<CostLot>* list = lots_.get(itemKey);
  if (list == nullptr) return taken;
  std::int64_t need = qtyMilli;
  for (const bool preferredOnly : {true, false}) {
    for (CostLot& lot : *list) {
      if (need == 0) break;
      if (lot.qtyMilli < 1) continue;
      if (preferredOnly && !prefer(lot)) continue;
      const std::int64_t t = std::min(lot.qtyMilli, need);
      if (lot.costPaise) {
        const std::int64_t share = mulDivRoundAway(t, *lot.costPaise, lot.qtyMilli);
        *lot.costPaise -= share;
        taken.costPaise = IntMath::add(taken.costPaise, share);
      } else {
        taken.unknown = true;
      }
      lot.qtyMilli -= t;
      need -= t;
    }
  }
  std::erase_if(*list, [](const CostLot& lot) { return lot.qtyMilli < 1; });
  taken.qtyMilli = qtyMilli - need;
  return taken;
}

void FifoBook::addLot(const CostMove& move, std::int64_t qtyMilli, std::optional<std::int64_t> cost,
                      const std::string& kind) {
  std::int64_t a = qtyMilli;
  if (auto* owed = shortages_.get(move.itemKey)) {
    while (!owed->empty() && a >= 1) {
      const Shortage oldest = owed->front();
      const std::int64_t f = std::min(oldest.qtyMilli, a);
      // outCosts_ may grow here; the shortage list lives in another map and stays put.
      OutCost& filled = outCosts_.at(oldest.lineId);
      if (cost) {
        const std::int64_t share = mulDivRoundAway(*cost, f, a);
        filled.costPaise = IntMath::add(filled.costPaise, share);
        *cost -= share;
      } else {
        filled.unknown = true;
      }
      if (f == oldest.qtyMilli) {
        owed->erase(owed->begin());
      } else {
        owed->front().qtyMilli = oldest.qtyMilli - f;
      }
      a -= f;
    }
  }
  if (a > 0) {
    lots_.at(move.itemKey).push_back({move.lineId, kind, move.date, move.batchId, a, cost});
  }
}

void FifoBook::close() {
  for (const auto& [key, list] : shortages_) {
    for (const Shortage& s : list) {
      OutCost& cost = outCosts_.at(s.lineId);
      const std::optional<std::int64_t> value = lastCostOf(key, s.qtyMilli);
      if (value) {
        cost.costPaise = IntMath::add(cost.costPaise, *value);
      } else {
        cost.unknown = true;
      }
    }
  }
}

std::vector<std::string> FifoBook::keysOf(std::string_view itemId) const {
  std::vector<std::string> keys;
  for (const auto& entry : lots_) {
    if (itemOf(entry.first) == itemId) keys.push_back(entry.first);
  }
  for (const auto& entry : shortages_) {
    if (!lots_.contains(entry.first) && itemOf(entry.first) == itemId) keys.push_back(entry.first);
  }
  return keys;
}

std::vector<CostLot> FifoBook::lotsOf(std::string_view itemId) const {
  std::vector<CostLot> out;
  for (const std::string& key : keysOf(itemId)) {
    if (const auto* list = lots_.get(key)) out.insert(out.end(), list->begin(), list->end());
  }
  return out;
}

std::int64_t FifoBook::stockMilli(std::string_view itemId) const {
  std::int64_t total = 0;
  for (const std::string& key : keysOf(itemId)) {
    if (const auto* list = lots_.get(key)) {
      for (const CostLot& lot : *list) total = IntMath::add(total, lot.qtyMilli);
    }
    if (const auto* owed = shortages_.get(key)) {
      for (const Shortage& s : *owed) total = IntMath::sub(total, s.qtyMilli);
    }
  }
  return total;
}

std::optional<std::int64_t> FifoBook::stockValue(std::string_view itemId) const {
  std::int64_t total = 0;
  for (const CostLot& lot : lotsOf(itemId)) {
    if (lot.qtyMilli < 1) continue;
    if (!lot.costPaise) return std::nullopt;
    total = IntMath::add(total, *lot.costPaise);
  }
  return total;
}

std::optional<std::int64_t> FifoBook::nextUnitCost(std::string_view itemId) const {
  for (const CostLot& lot : lotsOf(itemId)) {
    if (lot.qtyMilli >= 1 && lot.costPaise) return lot.unitCostPaise();
  }
  if (const std::int64_t* own = lastUnitCost_.get(std::string(itemId))) return *own;
  for (const std::string& key : keysOf(itemId)) {
    if (const std::int64_t* unit = lastUnitCost_.get(key)) return *unit;
  }
  return std::nullopt;
}

std::optional<std::int64_t> FifoBook::outCost(const std::string& lineId) const {
  const OutCost* cost = outCosts_.get(lineId);
  if (cost == nullptr || cost->unknown) return std::nullopt;
  return cost->costPaise;
}

std::optional<std::int64_t> FifoBook::returnCost(const std::string& lineId) const {
  const OutCost* cost = returnCosts_.get(lineId);
  if (cost == nullptr || cost->unknown) return std::nullopt;
  return cost->costPaise;
}

}  // namespace morvane
