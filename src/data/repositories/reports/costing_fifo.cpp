// The FIFO book of the reports: every stock movement up to a date, priced by its own
// purchase line, the purchase line it returns or the item's opening cost, replayed by the
// domain's FifoBook. Books are cached per date and item id for the life of the report
// object, so one report asking for the same date many times loads it once.
#include <cstdlib>
#include <future>

#include "core/money/int_math.h"
#include "data/repositories/queries/sql_rows.h"
#include "data/repositories/reports/costing_support.h"
#include "data/repositories/reports/report_queries.h"

namespace morvane {
namespace {

// amount x quantity / line quantity; none when a column is missing or the line has none.
std::optional<std::int64_t> lineShare(const ResultRow& row, std::string_view amountColumn,
                                      std::string_view qtyColumn, std::int64_t qtyMilli) {
  const auto amount = sql::optIntOf(row, amountColumn);
  const auto lineQty = sql::optIntOf(row, qtyColumn);
  if (!amount || !lineQty || *lineQty == 0) return std::nullopt;
  return costing::share(*amount, qtyMilli, *lineQty);
}

}  // namespace

std::shared_ptr<const FifoBook> ReportQueries::fifoBook(
    const std::string& date, const std::optional<std::string>& itemId) const {
  const std::string key = date + "/" + itemId.value_or(std::string());
  std::promise<std::shared_ptr<const FifoBook>> promise;
  BookFuture future;
  bool loads = false;
  {
    std::lock_guard lock(cacheMutex_);
    const auto found = bookCache_.find(key);
    if (found != bookCache_.end()) {
      future = found->second;
    } else {
      future = promise.get_future().share();
      bookCache_.emplace(key, future);
      loads = true;
    }
  }
  if (loads) {
    // Loaded outside the lock: other keys stay available, and callers of this key wait
    // on the shared future. A failure stays cached like a book.
    try {
      promise.set_value(std::make_shared<const FifoBook>(loadFifoBook(date)));
    } catch (...) {
      promise.set_exception(std::current_exception());
    }
  }
  return future.get();
}

FifoBook ReportQueries::loadFifoBook(const std::string& date) const {
  const costing::BusinessFacts facts = costing::businessFacts(*db_);
  const std::string amount = costing::amountColumn(facts.gstMode);
  const auto found = rows(
      "SELECT m.id, m.item_id, m.firm_id, m.qty_delta_milli AS q, m.kind, m.source_id, "
      "m.batch_id, m.occurred_on, l.source_line_id AS src, l." +
          amount + " AS amt, pl." + amount +
          " AS pamt, ((l.qty_milli * l.unit_size_milli + 500) / 1000) AS lq, "
          "((pl.qty_milli * pl.unit_size_milli + 500) / 1000) AS plq, "
          "it.opening_unit_cost_paise AS oc, coalesce(it.base_size_milli, 1000) AS bs "
          "FROM stock_movements m JOIN items it ON it.id = m.item_id "
          "LEFT JOIN invoice_lines l ON l.id = m.source_id "
          "LEFT JOIN invoice_lines pl ON pl.id = l.source_line_id "
          "WHERE m.occurred_on <= ? AND m.kind NOT LIKE 'transfer%'",
      {date});
  std::vector<CostMove> moves;
  moves.reserve(found.size());
  for (const auto& row : found) {
    if (auto move = costMove(row, facts.firstFirmId)) moves.push_back(std::move(*move));
  }
  return FifoBook::run(std::move(moves));
}

std::optional<CostMove> ReportQueries::costMove(const ResultRow& row,
                                                const std::string& firstFirmId) {
  const std::int64_t q = sql::intOf(row, "q");
  if (q == 0) return std::nullopt;
  std::optional<std::string> firm = sql::optTextOf(row, "firm_id");
  if (firm && *firm == firstFirmId) firm.reset();

  CostMove move;
  move.id = sql::textOf(row, "id");
  move.itemKey = FifoBook::firmKey(sql::textOf(row, "item_id"), firm);
  move.date = sql::textOf(row, "occurred_on");
  move.qtyMilli = std::llabs(q);
  move.lineId = sql::optTextOf(row, "source_id").value_or(move.id);
  move.batchId = sql::optTextOf(row, "batch_id");

  const std::string kind = sql::textOf(row, "kind");
  const bool in = q > 0;
  auto lotIn = [&](std::string lotKind, std::optional<std::int64_t> cost) {
    move.step = CostStep::lotIn;
    move.lotKind = std::move(lotKind);
    move.costPaise = cost;
  };
  if (kind == "purchase" || kind == "purchase_cancel") {
    if (in) {
      lotIn("purchase", lineShare(row, "amt", "lq", move.qtyMilli));
    } else {
      move.step = CostStep::lotUndo;
    }
  } else if (kind == "opening") {
    if (in) {
      std::optional<std::int64_t> cost;
      if (const auto oc = sql::optIntOf(row, "oc")) {
        const std::int64_t bs = sql::intOf(row, "bs");
        cost = IntMath::checked((IntMath::product(move.qtyMilli, *oc) + bs / 2) / bs);
      }
      lotIn("opening", cost);
    } else {
      move.step = CostStep::lotUndo;
    }
  } else if (kind == "debit_note" || kind == "debit_note_cancel") {
    if (in) {
      lotIn("purchase", lineShare(row, "pamt", "plq", move.qtyMilli));
    } else {
      move.step = CostStep::lotUndo;
      move.returnOf = sql::optTextOf(row, "src");
    }
  } else if (kind == "credit_note") {
    move.step = in ? CostStep::outUndo : CostStep::out;
    if (in) move.returnOf = sql::optTextOf(row, "src");
  } else if (kind == "invoice" || kind == "invoice_cancel" || kind == "challan" ||
             kind == "challan_cancel" || kind == "credit_note_cancel") {
    move.step = in ? CostStep::outUndo : CostStep::out;
  } else if (in) {
    lotIn(kind == "adjustment" ? "adjustment" : "return", std::nullopt);
  } else {
    move.step = CostStep::out;
  }
  return move;
}

std::optional<std::int64_t> ReportQueries::stockLotsUnitCost(const FifoBook& book,
                                                             const std::string& itemId) {
  std::int64_t held = 0;
  for (const CostLot& lot : book.lotsOf(itemId)) held = IntMath::add(held, lot.qtyMilli);
  if (held <= 0) return book.nextUnitCost(itemId);
  const auto value = book.stockValue(itemId);
  if (!value) return std::nullopt;
  return costing::share(*value, 1000, held);
}

std::map<std::string, std::int64_t> ReportQueries::stockUnitCost(const std::string& date) const {
  const auto book = fifoBook(date);
  std::map<std::string, std::int64_t> out;
  for (const auto& [item, figures] : costing::itemFigures(*book)) {
    if (const auto unit = costing::heldUnitCost(figures)) out.emplace(item, *unit);
  }
  return out;
}

}  // namespace morvane
