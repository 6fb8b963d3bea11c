// The inputs and running records of the FIFO cost book: one cost move per stock movement
// (what came in at what cost, what went out, what was undone), the lots in stock and the
// cost gathered per line. Quantities are thousandths, money paise, never floats.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace morvane {

// The kind of a cost move. On one date moves are applied in the rank order lotIn,
// outUndo, lotUndo, out: arrivals, customer returns, returns to suppliers, issues.
enum class CostStep : std::uint8_t {
  lotIn,    // goods arrive and form a new lot (purchase, opening stock, stock added)
  lotUndo,  // goods that arrived leave again (returned to the supplier, purchase undone)
  out,      // goods leave (a sale or another issue)
  outUndo,  // goods that left come back (returned by a customer, a sale undone)
};

int processingRank(CostStep step);

struct CostMove {
  std::string id;       // the stock movement's id: the last tie-break of the order
  std::string itemKey;  // item id, or FifoBook::firmKey of item and firm
  std::string date;     // business date, year-month-day
  CostStep step = CostStep::lotIn;
  std::int64_t qtyMilli = 0;              // always positive
  std::string lineId;                     // the document line that caused the move
  std::optional<std::string> returnOf;    // the returned line of a return document's move
  std::optional<std::int64_t> costPaise;  // lotIn: cost of the whole quantity, if known
  std::optional<std::string> batchId;
  std::string lotKind = "purchase";  // lotIn: "purchase", "opening", "adjustment", "return"

  bool operator==(const CostMove&) const = default;
};

struct CostLot {
  std::string lineId;  // the line that brought the lot in
  std::string kind;    // "purchase", "opening", "adjustment" or "return"
  std::string date;
  std::optional<std::string> batchId;
  std::int64_t qtyMilli = 0;              // quantity left
  std::optional<std::int64_t> costPaise;  // cost of the quantity left; none when unknown

  // The cost of one whole unit, costPaise x 1000 / qtyMilli rounded; none when the cost is
  // unknown or nothing is left.
  std::optional<std::int64_t> unitCostPaise() const;

  bool operator==(const CostLot&) const = default;
};

struct OutCost {
  std::int64_t qtyMilli = 0;
  std::int64_t costPaise = 0;
  bool unknown = false;  // some part of the cost was not known; stays set once set

  bool operator==(const OutCost&) const = default;
};

// A quantity that went out beyond stock and that no later lot has filled yet.
struct Shortage {
  std::string lineId;
  std::int64_t qtyMilli = 0;

  bool operator==(const Shortage&) const = default;
};

}  // namespace morvane
