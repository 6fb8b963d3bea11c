// The replay of cost moves. Every share of a cost is round(a x b / c) over the exact
// product, halves away from zero, so the same moves give the same book on every computer.
// Lots used up are removed at once, which keeps each item's list short. Texts are kept once
// each in the book's id tables; the replay itself works on the ids alone.
#include "domain/costing/fifo_book.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <tuple>

#include "core/money/int_math.h"
#include "domain/units/rounding.h"

namespace morvane {

// The four ranks must stay within 0 to 3: the loader packs them into two bits beside the date's
// rank when it picks a bucket.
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

// A lot of 3000 thousandths costing 1000 paise gives 1000 x 1000 / 3000 = 333. The quantity check
// also keeps the division from meeting zero.
std::optional<std::int64_t> CostLot::unitCostPaise() const {
  if (!costPaise || qtyMilli <= 0) return std::nullopt;
  return mulDivRoundAway(*costPaise, 1000, qtyMilli);
}

// The item id comes first and '|' ends it, which is what itemOf and keyId cut at. An item id
// holding '|' itself would be cut short there.
std::string FifoBook::firmKey(std::string_view itemId, const std::optional<std::string>& firmId) {
  if (!firmId) return std::string(itemId);
  return std::string(itemId) + "|" + *firmId;
}

// Without a '|', find gives npos and substr keeps the whole text, so a key without a firm is its
// own item id.
std::string FifoBook::itemOf(std::string_view itemKey) {
  return std::string(itemKey.substr(0, itemKey.find('|')));
}

// ---- loading

namespace {

// The first eight bytes of an id as a number that orders as the bytes do (shorter ids
// padded with zero bytes): ids whose numbers differ are in that order.
std::uint64_t idPrefix(std::string_view id) {
  std::uint64_t out = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    // The cast to unsigned char keeps bytes from 0x80 up from turning negative and spoiling the
    // order. "AB" gives 0x4142 followed by six zero bytes. Equal numbers do not prove equal ids,
    // so the sort still compares the full texts then.
    out = out << 8 | (i < id.size() ? static_cast<unsigned char>(id[i]) : 0u);
  }
  return out;
}

// A move's place among the moves of its date and step rank: its id's first bytes, and its
// place of arrival among the loader's moves.
struct SortKey {
  std::uint64_t prefix;
  std::uint32_t arrival;
};

}  // namespace

FifoBook::Loader::Loader() : book_(new FifoBook()) {}

// Relies on the tables numbering new texts one after another from 0: an id equal to the size of
// keyStates_ is a key met for the first time. Its state is added at once, so keyStates_ stays
// indexed by key id and keysOfItem_ by item id.
std::uint32_t FifoBook::keyId(std::string_view itemKey) {
  const std::uint32_t key = keys_.intern(itemKey);
  if (key == keyStates_.size()) {
    const std::uint32_t item = items_.intern(itemKey.substr(0, itemKey.find('|')));
    if (item == keysOfItem_.size()) keysOfItem_.emplace_back();
    keysOfItem_[item].push_back(key);
    keyStates_.emplace_back().item = item;
  }
  return key;
}

std::uint32_t FifoBook::lineId(std::string_view line) { return lines_.intern(line); }

std::uint32_t FifoBook::Loader::idOf(TextIds& table, std::string_view text, std::string_view& last,
                                     std::uint32_t& lastId) {
  // Consecutive moves often share a date or kind, so the last answer is tried before the table.
  // The kNone test matters at the start, when the empty `last` would otherwise match an empty text
  // and return no id.
  if (lastId != kNone && text == last) return lastId;
  lastId = table.intern(text);
  // Points at the table's own copy, because the caller's text may be gone by the next call.
  last = table.text(lastId);
  return lastId;
}

void FifoBook::Loader::add(const MoveView& move) {
  FifoBook& b = *book_;
  // The tables meet the texts in the order key, date, line, returned line, batch, kind.
  const std::uint32_t key = b.keyId(move.itemKey);
  const std::uint32_t date = idOf(b.dates_, move.date, lastDate_, lastDateId_);
  const std::uint32_t line = b.lineId(move.lineId);
  const std::uint32_t returnOf = move.returnOf ? b.lineId(*move.returnOf) : kNone;
  const std::uint32_t batch = move.batchId ? b.batches_.intern(*move.batchId) : kNone;
  const std::uint32_t kind = idOf(b.kinds_, move.lotKind, lastKind_, lastKindId_);
  // One field serves two uses: a lotIn stores its lot kind there, the other steps store the
  // returned line. The cost is stored as 0 when absent, so hasCost is what tells an unknown cost
  // from a known cost of zero.
  moves_.push_back(Step{moveIds_.keepCounted(move.id), move.qtyMilli, move.costPaise.value_or(0),
                        key, date, line, batch, move.step == CostStep::lotIn ? kind : returnOf,
                        move.step, move.costPaise.has_value()});
}

void FifoBook::Loader::add(const CostMove& move) {
  add(MoveView{move.id, move.itemKey, move.date, move.step, move.qtyMilli, move.lineId,
               move.returnOf ? std::optional<std::string_view>(*move.returnOf) : std::nullopt,
               move.costPaise,
               move.batchId ? std::optional<std::string_view>(*move.batchId) : std::nullopt,
               move.lotKind});
}

// Removes pairs of an issue and its own undo that agree in key, date, line, batch and quantity. On
// one date undos rank before issues, so without this the undo would run first, find nothing sold
// and bring in goods as a new lot.
void FifoBook::Loader::dropUndoneIssues() {
  using Match =
      std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::int64_t>;
  const auto matchOf = [](const Step& m) {
    return Match{m.key, m.date, m.line, m.batch, m.qtyMilli};
  };
  std::map<Match, std::vector<std::uint32_t>> undos;
  for (std::uint32_t i = 0; i < moves_.size(); ++i) {
    const Step& m = moves_[i];
    // An undo that names a returned line is a customer's return, not a cancelled issue, and stays
    // in the book.
    if (m.step == CostStep::outUndo && m.returnOf() == kNone) undos[matchOf(m)].push_back(i);
  }
  if (undos.empty()) return;
  std::vector<bool> dropped(moves_.size(), false);
  for (std::uint32_t i = 0; i < moves_.size(); ++i) {
    if (moves_[i].step != CostStep::out) continue;
    // Each undo cancels one issue: with two equal issues of 5000 and one undo of 5000, one issue
    // remains to be replayed.
    const auto found = undos.find(matchOf(moves_[i]));
    if (found == undos.end() || found->second.empty()) continue;
    dropped[found->second.back()] = true;
    found->second.pop_back();
    dropped[i] = true;
  }
  // Compacts in place, which works because `kept` does not run ahead of `i`; the moves that stay
  // keep their order of arrival.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < moves_.size(); ++i) {
    if (!dropped[i]) moves_[kept++] = moves_[i];
  }
  moves_.truncate(kept);
}

// Orders the moves, replays them and hands the book over. It consumes the loader: the ids and
// moves are freed and the book is moved out, so the loader cannot be used again.
FifoBook FifoBook::Loader::run() && {
  dropUndoneIssues();
  FifoBook& b = *book_;
  // Dates are compared as text: each date's rank among the distinct dates orders the moves.
  std::vector<std::uint32_t> byText(b.dates_.size());
  for (std::uint32_t d = 0; d < byText.size(); ++d) byText[d] = d;
  // Text order is date order because dates are written year-month-day. Date ids follow arrival, so
  // they cannot serve as the order themselves.
  std::sort(byText.begin(), byText.end(),
            [&b](std::uint32_t x, std::uint32_t y) { return b.dates_.text(x) < b.dates_.text(y); });
  std::vector<std::uint64_t> rank(byText.size());
  for (std::size_t r = 0; r < byText.size(); ++r) rank[byText[r]] = r;
  // The moves stay where they arrived. Their places are counted into one bucket for each
  // date and step rank, in the order of arrival; then each bucket's small keys are sorted,
  // each with the first bytes of its move's id, so most ties are told apart without reading
  // the id, and the place of arrival last, which keeps equal moves in arrival order. A
  // bucket holds one date's moves of one rank, so no sort spans the whole book.
  const auto bucketOf = [&rank](const Step& move) {
    // The date's rank takes the high bits and the step's rank the low two: an issue on the third
    // distinct date lands in bucket 2 x 4 + 3 = 11.
    return static_cast<std::size_t>(rank[move.date] << 2 |
                                    static_cast<std::uint64_t>(processingRank(move.step)));
  };
  // Counts are stored one place to the right, so the running sum leaves each bucket's start at k
  // and its end at k + 1. Counts of 2, 0 and 3 become 0, 2, 2, 5.
  std::vector<std::uint32_t> bucketStart(rank.size() * 4 + 1, 0);
  for (std::uint32_t i = 0; i < moves_.size(); ++i) ++bucketStart[bucketOf(moves_[i]) + 1];
  for (std::size_t k = 1; k < bucketStart.size(); ++k) bucketStart[k] += bucketStart[k - 1];
  std::vector<std::uint32_t> order(moves_.size());
  {
    // A copy serves as the write positions, since the starts are needed unchanged for the sorting
    // below.
    std::vector<std::uint32_t> next(bucketStart.begin(), bucketStart.end() - 1);
    for (std::uint32_t i = 0; i < moves_.size(); ++i) order[next[bucketOf(moves_[i])]++] = i;
  }
  std::vector<SortKey> keys;
  for (std::size_t k = 0; k + 1 < bucketStart.size(); ++k) {
    const std::uint32_t first = bucketStart[k], end = bucketStart[k + 1];
    if (end - first < 2) continue;
    keys.clear();
    for (std::uint32_t at = first; at < end; ++at) {
      keys.push_back({idPrefix(moves_[order[at]].id()), order[at]});
    }
    std::sort(keys.begin(), keys.end(), [this](const SortKey& x, const SortKey& y) {
      if (x.prefix != y.prefix) return x.prefix < y.prefix;
      if (const int c = moves_[x.arrival].id().compare(moves_[y.arrival].id()); c != 0) {
        return c < 0;
      }
      return x.arrival < y.arrival;
    });
    for (std::uint32_t at = first; at < end; ++at) order[at] = keys[at - first].arrival;
  }
  std::vector<SortKey>().swap(keys);
  // The ids only break ties of the order: freed before the replay builds the book.
  moveIds_ = TextStore();

  // Set before the first move is applied, since outUndo labels its lots with it; intern provides
  // the id even when no move carried that kind.
  b.returnKind_ = b.kinds_.intern("return");
  // Nearly every line is an issue's; the few returns' costs grow as they are met.
  b.outCosts_.resize(b.lines_.size());
  for (const std::uint32_t at : order) b.apply(moves_[at]);
  // Must come after the last move: only then is it settled which shortages no lot has filled.
  b.close();
  moves_.clear();
  return std::move(b);
}

FifoBook FifoBook::run(const std::vector<CostMove>& moves) {
  Loader loader;
  for (const CostMove& move : moves) loader.add(move);
  return std::move(loader).run();
}

// ---- the replay

void FifoBook::LineCosts::resize(std::size_t lines) {
  sums.resize(lines);
  present.resize(lines);
  unknown.resize(lines);
}

// The entry refers into the vectors, so writes through it change the table. A later call that
// grows the same table would leave it dangling; the table of issue costs is sized for all lines
// before the replay for this reason too.
FifoBook::LineCosts::Entry FifoBook::LineCosts::at(std::uint32_t line) {
  if (line >= sums.size()) resize(std::size_t{line} + 1);
  present[line] = true;
  return Entry{sums[line].qtyMilli, sums[line].costPaise, unknown[line]};
}

std::optional<OutCost> FifoBook::LineCosts::get(std::uint32_t line) const {
  // A line that resize merely made room for is not present, and so reads as none rather than as a
  // cost of zero. An id beyond the table also gives none.
  if (line >= sums.size() || !present[line]) return std::nullopt;
  return OutCost{sums[line].qtyMilli, sums[line].costPaise, unknown[line]};
}

namespace {

// Enters the key into a map's order the first time the map meets it.
void meet(std::int32_t& at, std::vector<std::uint32_t>& order, std::uint32_t key) {
  // A negative position means not met yet. Once given, the position stays even after the key's
  // list empties, which is how the readers tell "used up" from "never had one".
  if (at >= 0) return;
  at = static_cast<std::int32_t>(order.size());
  order.push_back(key);
}

}  // namespace

std::vector<FifoBook::Lot>& FifoBook::lotsAt(std::uint32_t key) {
  KeyState& state = keyStates_[key];
  meet(state.lotsAt, lotsOrder_, key);
  return state.lots;
}

std::vector<FifoBook::Owed>& FifoBook::shortagesAt(std::uint32_t key) {
  KeyState& state = keyStates_[key];
  meet(state.shortagesAt, shortagesOrder_, key);
  return state.shortages;
}

void FifoBook::apply(const Step& move) {
  switch (move.step) {
    case CostStep::lotIn:
      lotIn(move);
      break;
    case CostStep::lotUndo:
      lotUndo(move);
      break;
    case CostStep::out:
      out(move);
      break;
    case CostStep::outUndo:
      outUndo(move);
      break;
  }
}

// Values a quantity at the key's last known unit cost: 2500 thousandths at 333 paise are 832.5,
// rounded to 833. None until a lot with a stated cost has come in.
std::optional<std::int64_t> FifoBook::lastCostOf(std::uint32_t key, std::int64_t qtyMilli) const {
  const std::optional<std::int64_t>& unit = keyStates_[key].lastUnitCost;
  if (!unit) return std::nullopt;
  return mulDivRoundAway(qtyMilli, *unit, 1000);
}

void FifoBook::lotIn(const Step& move) {
  // A lot without a stated cost is valued at the last known unit cost, if there is one. Such an
  // estimate does not itself become the last unit cost; only a stated cost does.
  const std::optional<std::int64_t> cost =
      move.hasCost ? move.costPaise() : lastCostOf(move.key, move.qtyMilli);
  if (move.hasCost && move.qtyMilli > 0) {
    KeyState& state = keyStates_[move.key];
    meet(state.lastUnitCostAt, lastUnitCostOrder_, move.key);
    state.lastUnitCost = mulDivRoundAway(move.knownCost, 1000, move.qtyMilli);
  }
  addLot(move, move.qtyMilli, cost, move.kind());
}

// Takes from the lot of the returned line first, or of its own line when none is named. If that
// lot is already used up, take goes on to the oldest lots, so the stock still falls. No shortage
// is recorded for a remainder.
void FifoBook::lotUndo(const Step& move) {
  const std::uint32_t line = move.returnOf() != kNone ? move.returnOf() : move.line;
  // The cost taken leaves the book with the goods; what cannot be taken is ignored.
  take(move.key, move.qtyMilli, [line](const Lot& lot) { return lot.line == line; });
}

void FifoBook::out(const Step& move) {
  const Taken taken = take(move.key, move.qtyMilli, [&move](const Lot& lot) {
    return move.batch != kNone && lot.batch == move.batch;
  });
  LineCosts::Entry cost = outCosts_.at(move.line);
  // The line is charged the full quantity even when stock ran short, while the cost covers just
  // what was taken. Issuing 5000 from a stock of 3000 records 5000, the cost of 3000 and a
  // shortage of 2000; outUndo depends on this to work out the costed part.
  cost.qtyMilli = IntMath::add(cost.qtyMilli, move.qtyMilli);
  cost.costPaise = IntMath::add(cost.costPaise, taken.costPaise);
  if (taken.unknown) cost.unknown = true;
  if (taken.qtyMilli < move.qtyMilli) {
    shortagesAt(move.key).push_back({move.line, move.qtyMilli - taken.qtyMilli});
  }
}

// Handles two cases: a customer's return on a line of its own, which leaves the sold line's cost
// as it is, and the undoing of an issue on the issue's own line, which reduces that line. The
// value of the goods is worked out first for both.
void FifoBook::outUndo(const Step& move) {
  const std::uint32_t sold = move.returnOf() != kNone ? move.returnOf() : move.line;
  const bool undoesOwnLine = sold == move.line;
  const std::int64_t q = move.qtyMilli;
  KeyState& state = keyStates_[move.key];

  std::int64_t open = 0;  // o: the sold line's quantity still owed to the shortages
  for (const Owed& s : state.shortages) {
    if (s.line == sold) open = IntMath::add(open, s.qtyMilli);
  }
  const std::optional<OutCost> soldCost = outCosts_.get(sold);
  // c: the part of the sold line whose cost was actually taken from lots.
  const std::int64_t costed = soldCost ? soldCost->qtyMilli - open : 0;

  std::optional<std::int64_t> value;
  if (soldCost && soldCost->unknown) {
    value = std::nullopt;
  } else if (!soldCost || costed < 1) {
    // Nothing of the sale was costed from lots, so there is no cost to share out and the last
    // known unit cost stands in.
    value = lastCostOf(move.key, q);
  } else {
    // The costed part comes back at its share of the sale's cost, the rest at the last unit cost.
    // With 5000 sold, 2000 still owed and a cost of 900, returning 4000 gives 900 for 3000 plus
    // the last cost of 1000.
    const std::int64_t k = std::min(q, costed);
    value = mulDivRoundAway(k, soldCost->costPaise, costed);
    if (k < q) {
      const std::optional<std::int64_t> rest = lastCostOf(move.key, q - k);
      value = rest ? std::optional(IntMath::add(*value, *rest)) : std::nullopt;
    }
  }

  // An undo of a line that has no issue on record is also booked here, as a return.
  if (!undoesOwnLine || !soldCost) {
    LineCosts::Entry returned = returnCosts_.at(move.line);
    returned.qtyMilli = IntMath::add(returned.qtyMilli, q);
    if (value) {
      returned.costPaise = IntMath::add(returned.costPaise, *value);
    } else {
      returned.unknown = true;
    }
    addLot(move, q, value, returnKind_);
    return;
  }

  LineCosts::Entry own = outCosts_.at(sold);
  // Nothing is owed, so the whole quantity really left stock: it comes off the line with its value
  // and returns as a lot.
  if (open < 1) {
    own.qtyMilli = IntMath::sub(own.qtyMilli, q);
    if (value) own.costPaise = IntMath::sub(own.costPaise, *value);
    addLot(move, q, value, returnKind_);
    return;
  }

  // The owed part never left stock: cancel it instead of bringing it back.
  std::erase_if(state.shortages, [sold](const Owed& s) { return s.line == sold; });
  // With the owed part gone, the line's quantity is just what lots supplied, which is what its
  // cost belongs to. Sold 5000 for 900 with 2000 owed, then undone in full: 3000 remains, 3000
  // goes back at 900, and the line ends at zero.
  own.qtyMilli = IntMath::sub(own.qtyMilli, open);
  const std::int64_t back = q - open;
  if (back <= 0) return;
  const std::int64_t share =
      own.qtyMilli > 0 ? mulDivRoundAway(own.costPaise, back, own.qtyMilli) : 0;
  own.qtyMilli = IntMath::sub(own.qtyMilli, back);
  own.costPaise = IntMath::sub(own.costPaise, share);
  const std::optional<std::int64_t> lotCost =
      own.unknown ? std::nullopt : std::optional<std::int64_t>(share);
  addLot(move, back, lotCost, returnKind_);
}

// Takes up to the quantity from the key's lots, oldest first, and reports how much it got and at
// what cost. The caller decides what a shortfall means: out records a shortage, lotUndo drops it.
template <typename Prefer>
FifoBook::Taken FifoBook::take(std::uint32_t key, std::int64_t qtyMilli, Prefer prefer) {
  Taken taken;
  KeyState& state = keyStates_[key];
  if (state.lotsAt < 0) return taken;
  std::vector<Lot>& list = state.lots;
  std::int64_t need = qtyMilli;
  // The first pass uses the preferred lots alone, the second whatever is left, so a batch or line
  // is a preference and not a limit.
  for (const bool preferredOnly : {true, false}) {
    for (Lot& lot : list) {
      if (need == 0) break;
      // Lots emptied in the first pass are still in the list; skipping them also keeps the
      // division below from meeting a zero quantity.
      if (lot.qtyMilli < 1) continue;
      if (preferredOnly && !prefer(lot)) continue;
      const std::int64_t t = std::min(lot.qtyMilli, need);
      if (lot.costPaise) {
        // The share is taken from the cost and quantity still left, so rounding never loses a
        // paisa. A lot of 3000 costing 1000, taken in three parts of 1000, gives 333, 334 and 333.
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
  // Removal waits until both passes are done, as erasing inside the loops would invalidate their
  // iterators.
  std::erase_if(list, [](const Lot& lot) { return lot.qtyMilli < 1; });
  taken.qtyMilli = qtyMilli - need;
  return taken;
}

// Incoming goods first fill the key's shortages, oldest first, and pass their cost to the lines
// that went short; what remains becomes a lot at the end of the list, which keeps the list in the
// order of arrival.
void FifoBook::addLot(const Step& move, std::int64_t qtyMilli, std::optional<std::int64_t> cost,
                      std::uint32_t kind) {
  std::int64_t a = qtyMilli;
  std::vector<Owed>& owed = keyStates_[move.key].shortages;
  while (!owed.empty() && a >= 1) {
    const Owed oldest = owed.front();
    const std::int64_t f = std::min(oldest.qtyMilli, a);
    LineCosts::Entry filled = outCosts_.at(oldest.line);
    if (cost) {
      // Cost and quantity shrink together, so the last share takes what is left. A lot of 5000
      // costing 1000 that meets 2000 owed passes on 400 and keeps 3000 at 600. The filled line's
      // quantity is not raised, since out already counted it in full.
      const std::int64_t share = mulDivRoundAway(*cost, f, a);
      filled.costPaise = IntMath::add(filled.costPaise, share);
      *cost -= share;
    } else {
      filled.unknown = true;
    }
    if (f == oldest.qtyMilli) {
      owed.erase(owed.begin());
    } else {
      owed.front().qtyMilli = oldest.qtyMilli - f;
    }
    a -= f;
  }
  // Goods wholly used by shortages form no lot and do not enter the key into the lots' order.
  if (a > 0) lotsAt(move.key).push_back({move.line, move.date, move.batch, kind, a, cost});
}

// Gives the shortages still open an estimated cost at the key's last unit cost, or marks the line
// unknown. The shortages stay listed, so stock still shows them as negative. A second call would
// add the estimates again.
void FifoBook::close() {
  for (const std::uint32_t key : shortagesOrder_) {
    for (const Owed& s : keyStates_[key].shortages) {
      LineCosts::Entry cost = outCosts_.at(s.line);
      const std::optional<std::int64_t> value = lastCostOf(key, s.qtyMilli);
      if (value) {
        cost.costPaise = IntMath::add(cost.costPaise, *value);
      } else {
        cost.unknown = true;
      }
    }
  }
}

// ---- readers

std::vector<std::uint32_t> FifoBook::keysOf(std::string_view itemId) const {
  const std::uint32_t item = items_.find(itemId);
  if (item == kNone) return {};
  std::vector<std::uint32_t> keys;
  // Keys that never held a lot or a shortage are left out, such as those whose moves were all
  // cancelled in pairs.
  for (const std::uint32_t key : keysOfItem_[item]) {
    const KeyState& state = keyStates_[key];
    if (state.lotsAt >= 0 || state.shortagesAt >= 0) keys.push_back(key);
  }
  // Keys with lots first, in the lots' order, then keys with only shortages in theirs.
  std::sort(keys.begin(), keys.end(), [this](std::uint32_t x, std::uint32_t y) {
    const KeyState& a = keyStates_[x];
    const KeyState& b = keyStates_[y];
    return std::make_tuple(a.lotsAt < 0, a.lotsAt < 0 ? a.shortagesAt : a.lotsAt) <
           std::make_tuple(b.lotsAt < 0, b.lotsAt < 0 ? b.shortagesAt : b.lotsAt);
  });
  return keys;
}

CostLot FifoBook::lotOf(const Lot& lot) const {
  return CostLot{
      std::string(lines_.text(lot.line)),
      std::string(kinds_.text(lot.kind)),
      std::string(dates_.text(lot.date)),
      lot.batch == kNone ? std::nullopt : std::optional<std::string>(batches_.text(lot.batch)),
      lot.qtyMilli,
      lot.costPaise};
}

std::vector<CostLot> FifoBook::lotsOf(std::string_view itemId) const {
  std::vector<CostLot> out;
  for (const std::uint32_t key : keysOf(itemId)) {
    for (const Lot& lot : keyStates_[key].lots) out.push_back(lotOf(lot));
  }
  return out;
}

FifoBook::ItemFigures FifoBook::figuresOf(std::string_view itemId) const {
  ItemFigures f;
  const std::vector<std::uint32_t> keys = keysOf(itemId);
  // Starts at 0, so an item with no lots is worth 0. One lot of unknown cost makes the whole value
  // none, and the test on `value` below keeps later lots from restarting the sum.
  std::optional<std::int64_t> value = 0;
  for (const std::uint32_t key : keys) {
    const KeyState& state = keyStates_[key];
    for (const Lot& lot : state.lots) {
      f.heldMilli = IntMath::add(f.heldMilli, lot.qtyMilli);
      if (lot.qtyMilli < 1) continue;
      if (!lot.costPaise) {
        value.reset();
      } else if (value) {
        *value = IntMath::add(*value, *lot.costPaise);
      }
      // The first lot with a known cost sets the figure, which may not be the next one to be
      // issued when an older lot's cost is unknown.
      if (!f.nextUnitCost && lot.costPaise) {
        f.nextUnitCost = mulDivRoundAway(*lot.costPaise, 1000, lot.qtyMilli);
      }
    }
    for (const Owed& s : state.shortages) f.stockMilli = IntMath::sub(f.stockMilli, s.qtyMilli);
  }
  // Stock is what is held less what is owed, across the item's keys: 3000 held under one firm and
  // 500 owed under another give 2500. It is negative when more is owed than held.
  f.stockMilli = IntMath::add(f.stockMilli, f.heldMilli);
  f.valuePaise = value;
  if (!f.nextUnitCost) {
    // No lot has a known cost, so the last unit cost is used: that of the key without a firm if it
    // has one, else the first found in the order of keysOf.
    const std::uint32_t own = keys_.find(itemId);
    if (own != kNone && keyStates_[own].lastUnitCost) {
      f.nextUnitCost = keyStates_[own].lastUnitCost;
    } else {
      for (const std::uint32_t key : keys) {
        if (keyStates_[key].lastUnitCost) {
          f.nextUnitCost = keyStates_[key].lastUnitCost;
          break;
        }
      }
    }
  }
  return f;
}

// This and the two readers below each walk all the item's lots; a caller that needs several
// figures can get them from one figuresOf call.
std::int64_t FifoBook::stockMilli(std::string_view itemId) const {
  return figuresOf(itemId).stockMilli;
}

std::optional<std::int64_t> FifoBook::stockValue(std::string_view itemId) const {
  return figuresOf(itemId).valuePaise;
}

std::optional<std::int64_t> FifoBook::nextUnitCost(std::string_view itemId) const {
  return figuresOf(itemId).nextUnitCost;
}

std::vector<std::string> FifoBook::items() const {
  std::vector<std::string> out;
  std::vector<bool> met(keysOfItem_.size());
  // Lists each item once, in the order lots, then last costs, then shortages first met it. An item
  // whose keys are in none of the three is not listed.
  for (const auto* order : {&lotsOrder_, &lastUnitCostOrder_, &shortagesOrder_}) {
    for (const std::uint32_t key : *order) {
      const std::uint32_t item = keyStates_[key].item;
      if (met[item]) continue;
      met[item] = true;
      out.emplace_back(items_.text(item));
    }
  }
  return out;
}

std::optional<std::int64_t> FifoBook::outCost(std::string_view lineId) const {
  const std::optional<OutCost> cost = outCosts_.get(lines_.find(lineId));
  // A partly known cost is reported as none, not as a sum that is too low; outCostEntry returns
  // the partial sum with its flag.
  if (!cost || cost->unknown) return std::nullopt;
  return cost->costPaise;
}

std::optional<std::int64_t> FifoBook::returnCost(std::string_view lineId) const {
  const std::optional<OutCost> cost = returnCosts_.get(lines_.find(lineId));
  if (!cost || cost->unknown) return std::nullopt;
  return cost->costPaise;
}

std::optional<std::vector<CostLot>> FifoBook::lotsEntry(std::string_view key) const {
  const std::uint32_t id = keys_.find(key);
  // Takes a full key, not an item id. None means the key never held a lot, an empty list that its
  // lots are used up; shortagesEntry draws the same distinction.
  if (id == kNone || keyStates_[id].lotsAt < 0) return std::nullopt;
  std::vector<CostLot> out;
  for (const Lot& lot : keyStates_[id].lots) out.push_back(lotOf(lot));
  return out;
}

std::optional<OutCost> FifoBook::outCostEntry(std::string_view line) const {
  return outCosts_.get(lines_.find(line));
}

std::optional<OutCost> FifoBook::returnCostEntry(std::string_view line) const {
  return returnCosts_.get(lines_.find(line));
}

std::optional<std::int64_t> FifoBook::lastUnitCostEntry(std::string_view key) const {
  const std::uint32_t id = keys_.find(key);
  return id == kNone ? std::nullopt : keyStates_[id].lastUnitCost;
}

std::optional<std::vector<Shortage>> FifoBook::shortagesEntry(std::string_view key) const {
  const std::uint32_t id = keys_.find(key);
  if (id == kNone || keyStates_[id].shortagesAt < 0) return std::nullopt;
  std::vector<Shortage> out;
  for (const Owed& s : keyStates_[id].shortages) {
    out.push_back({std::string(lines_.text(s.line)), s.qtyMilli});
  }
  return out;
}

}  // namespace morvane
