// The first-in-first-out cost book behind the cost of goods sold, stock values and profit
// in the reports. A Loader takes the cost moves up to a date one at a time (a report
// streams them from its statement), keeping every item, line and batch id once as a small
// integer; run() replays them in a fixed order and yields the lots in stock, the cost of
// each sold and returned line, the last unit costs and the open shortages. Afterwards the
// book is only read, by the texts the moves carried. Pure: no input or output.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/costing/chunked_list.h"
#include "domain/costing/cost_move.h"
#include "domain/costing/text_ids.h"

namespace morvane {

class FifoBook {
  static constexpr std::uint32_t kNone = TextIds::kNone;
  // A move as the replay reads it: every text an id of the book's tables, packed small, as
  // a large business's book holds one for each of its movements until the replay.
  struct Step {
    const char* idData;  // the tie-break of the order, kept counted by the loader
    std::int64_t qtyMilli;
    std::int64_t knownCost;  // the cost when hasCost
    std::uint32_t key;
    std::uint32_t date;
    std::uint32_t line;
    std::uint32_t batch;
    // An arrival's lot kind; any other move's returned line. Only an arrival forms a lot,
    // and an arrival returns no line, so one field holds both: 48 bytes a move.
    std::uint32_t kindOrReturnOf;
    CostStep step;
    bool hasCost;

    std::string_view id() const { return TextStore::counted(idData); }
    std::uint32_t kind() const { return kindOrReturnOf; }
    std::uint32_t returnOf() const { return step == CostStep::lotIn ? kNone : kindOrReturnOf; }
    std::optional<std::int64_t> costPaise() const {
      return hasCost ? std::optional<std::int64_t>(knownCost) : std::nullopt;
    }
  };
  static_assert(sizeof(Step) <= 48);

 public:
  // One cost move whose texts are borrowed for the call (CostMove's fields, as views).
  struct MoveView {
    std::string_view id;
    std::string_view itemKey;
    std::string_view date;
    CostStep step = CostStep::lotIn;
    std::int64_t qtyMilli = 0;
    std::string_view lineId;
    std::optional<std::string_view> returnOf;
    std::optional<std::int64_t> costPaise;
    std::optional<std::string_view> batchId;
    std::string_view lotKind = "purchase";
  };

  // Gathers the moves of one book; each is copied into compact form at once.
  class Loader {
   public:
    Loader();
    void add(const MoveView& move);
    void add(const CostMove& move);
    // Leaves out every undo of a line's own issue together with the issue it undoes, then
    // sorts the moves by date, step rank and id (ties keep the order of arrival) and
    // applies them in that order.
    FifoBook run() &&;

   private:
    // An edit or a cancel undoes a line's issue by a mirror dated as the issue: on that
    // date the mirror would rank before every issue and come back as a return, and the
    // line would then be costed for its old and its new quantity. A mirror of the same
    // item key, date, line, batch and quantity as an issue cancels it instead.
    void dropUndoneIssues();

    // The id of a date or lot kind, looked up only when it is not the last move's: moves
    // come mostly in date order and nearly all of one kind.
    static std::uint32_t idOf(TextIds& table, std::string_view text, std::string_view& last,
                              std::uint32_t& lastId);

    std::unique_ptr<FifoBook> book_;
    ChunkedList<Step> moves_;
    TextStore moveIds_;
    std::string_view lastDate_, lastKind_;  // views into the book's own tables
    std::uint32_t lastDateId_ = kNone, lastKindId_ = kNone;
  };

  // What the per-item readers give for one item, found in one pass over its keys.
  struct ItemFigures {
    std::int64_t stockMilli = 0;               // stockMilli()
    std::int64_t heldMilli = 0;                // the sum of the held lots' quantities
    std::optional<std::int64_t> valuePaise;    // stockValue()
    std::optional<std::int64_t> nextUnitCost;  // nextUnitCost()
  };

  // A read-only view of one of the book's maps, by key text.
  template <typename V>
  class Entries {
   public:
    using Reader = std::optional<V> (FifoBook::*)(std::string_view) const;
    Entries(const FifoBook& book, Reader read) : book_(&book), read_(read) {}
    std::optional<V> get(std::string_view key) const { return (book_->*read_)(key); }
    bool contains(std::string_view key) const { return get(key).has_value(); }

   private:
    const FifoBook* book_;
    Reader read_;
  };

  static FifoBook run(const std::vector<CostMove>& moves);

  // The item id alone, or item id, "|" and firm id when items are costed per firm.
  static std::string firmKey(std::string_view itemId, const std::optional<std::string>& firmId);
  // The item id of a key: the text before the first "|".
  static std::string itemOf(std::string_view itemKey);

  // Readers take a plain item id and combine all keys of that item (all its firms).
  std::vector<CostLot> lotsOf(std::string_view itemId) const;
  std::int64_t stockMilli(std::string_view itemId) const;  // may be negative
  std::optional<std::int64_t> stockValue(std::string_view itemId) const;
  std::optional<std::int64_t> nextUnitCost(std::string_view itemId) const;
  ItemFigures figuresOf(std::string_view itemId) const;
  // Every item of the book: the item parts of the keys of its lots, of its last known unit
  // costs and of its shortages, in the order first met.
  std::vector<std::string> items() const;
  // The cost of a sold line; none without an entry or when some of its cost is unknown.
  std::optional<std::int64_t> outCost(std::string_view lineId) const;
  // The value at which a customer return line came back, read the same way.
  std::optional<std::int64_t> returnCost(std::string_view lineId) const;

  // The book's maps by key (item key, or line id for the costs).
  Entries<std::vector<CostLot>> lots() const { return {*this, &FifoBook::lotsEntry}; }
  Entries<OutCost> outCosts() const { return {*this, &FifoBook::outCostEntry}; }
  Entries<OutCost> returnCosts() const { return {*this, &FifoBook::returnCostEntry}; }
  Entries<std::int64_t> lastUnitCost() const { return {*this, &FifoBook::lastUnitCostEntry}; }
  Entries<std::vector<Shortage>> shortages() const { return {*this, &FifoBook::shortagesEntry}; }

 private:
  struct Lot {
    std::uint32_t line = kNone;
    std::uint32_t date = kNone;
    std::uint32_t batch = kNone;
    std::uint32_t kind = kNone;
    std::int64_t qtyMilli = 0;
    std::optional<std::int64_t> costPaise;
  };
  struct Owed {
    std::uint32_t line = kNone;
    std::int64_t qtyMilli = 0;
  };
  // Everything the book keeps per item key; a position of -1 means the key is not (yet) in
  // that map, otherwise it is the key's place in the map's order of first insertion.
  struct KeyState {
    std::uint32_t item = kNone;
    std::vector<Lot> lots;
    std::vector<Owed> shortages;
    std::optional<std::int64_t> lastUnitCost;
    std::int32_t lotsAt = -1;
    std::int32_t shortagesAt = -1;
    std::int32_t lastUnitCostAt = -1;
  };
  // The cost gathered per line id: the sums of a large business's lines in 16 bytes each,
  // whether the line has an entry and whether some of its cost is unknown in bits beside.
  struct LineCosts {
    struct Sums {
      std::int64_t qtyMilli = 0;
      std::int64_t costPaise = 0;
    };
    // A line's entry in place; valid until the next line beyond the table is entered.
    struct Entry {
      std::int64_t& qtyMilli;
      std::int64_t& costPaise;
      std::vector<bool>::reference unknown;
    };
    std::vector<Sums> sums;
    std::vector<bool> present, unknown;
    void resize(std::size_t lines);
    Entry at(std::uint32_t line);
    std::optional<OutCost> get(std::uint32_t line) const;
  };
  struct Taken {
    std::int64_t qtyMilli = 0;
    std::int64_t costPaise = 0;
    bool unknown = false;
  };

  FifoBook() = default;
  std::uint32_t keyId(std::string_view itemKey);
  std::uint32_t lineId(std::string_view line);

  void apply(const Step& move);
  void lotIn(const Step& move);
  void lotUndo(const Step& move);
  void out(const Step& move);
  void outUndo(const Step& move);
  void close();

  // Takes up to qtyMilli from the key's lots, oldest first, first from the lots that
  // prefer() accepts, then from all.
  template <typename Prefer>
  Taken take(std::uint32_t key, std::int64_t qtyMilli, Prefer prefer);
  // Fills the key's open shortages from an arriving quantity, oldest first, and keeps the
  // rest as a new lot.
  void addLot(const Step& move, std::int64_t qtyMilli, std::optional<std::int64_t> cost,
              std::uint32_t kind);
  std::optional<std::int64_t> lastCostOf(std::uint32_t key, std::int64_t qtyMilli) const;
  std::vector<Lot>& lotsAt(std::uint32_t key);
  std::vector<Owed>& shortagesAt(std::uint32_t key);
  // The keys of an item in the order the readers combine them: those with lots in the order
  // the lots map met them, then those with only shortages.
  std::vector<std::uint32_t> keysOf(std::string_view itemId) const;
  CostLot lotOf(const Lot& lot) const;

  std::optional<std::vector<CostLot>> lotsEntry(std::string_view key) const;
  std::optional<OutCost> outCostEntry(std::string_view line) const;
  std::optional<OutCost> returnCostEntry(std::string_view line) const;
  std::optional<std::int64_t> lastUnitCostEntry(std::string_view key) const;
  std::optional<std::vector<Shortage>> shortagesEntry(std::string_view key) const;

  TextIds keys_, items_, lines_, batches_, dates_, kinds_;
  std::vector<KeyState> keyStates_;
  std::vector<std::vector<std::uint32_t>> keysOfItem_;
  // The keys in the order each map met them.
  std::vector<std::uint32_t> lotsOrder_, shortagesOrder_, lastUnitCostOrder_;
  LineCosts outCosts_;
  LineCosts returnCosts_;
  std::uint32_t returnKind_ = kNone;
};

}  // namespace morvane
