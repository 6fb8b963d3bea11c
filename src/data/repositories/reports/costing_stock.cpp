// The stock report (every stock-tracked product with its stock on a date, FIFO unit cost
// and, for the whole business, the FIFO value of its held lots) and the lots of one
// product still held. Stock is always the sum of movements; a variant parent is never
// listed, its variants are.
#include <set>

#include "core/money/int_math.h"
#include "data/repositories/queries/place_scope.h"
#include "data/repositories/queries/sight_sql.h"
#include "data/repositories/queries/sql_rows.h"
#include "data/repositories/reports/costing_support.h"
#include "data/repositories/reports/report_queries.h"
#include "domain/units/rounding.h"

namespace morvane {
namespace {

// Every "?" of a place condition becomes the numbered parameter ?2.
std::string numbered(const std::string& condition) {
  std::string out;
  for (const char c : condition) {
    if (c == '?') {
      out += "?2";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::optional<std::int64_t> StockRow::valuePaise() const {
  if (stockMilli <= 0) return std::nullopt;
  if (fifoValuePaise) return fifoValuePaise;
  if (unitCostPaise) return mulDivRoundAway(stockMilli, *unitCostPaise, 1000);
  return std::nullopt;
}

std::vector<StockRow> ReportQueries::stock(const std::string& date,
                                           const std::optional<std::string>& place) const {
  // Only the items listed are valued, each from its own keys of the book. The book's pass
  // over the movements also summed each item's stock; the stock of a place is summed here.
  const std::string items =
      "SELECT i.id, i.name, i.unit, i.category, i.brand, i.low_stock_milli, i.parent_item_id";
  const std::string listed =
      " WHERE i.deleted_at IS NULL AND i.track_stock = 1 AND i.option_1 IS NULL ORDER BY i.name "
      "COLLATE NOCASE, i.id";
  std::vector<ResultRow> found;
  if (place) {
    std::string movements = "m.occurred_on <= ?1";
    SqlArgs args{date};
    const PlaceCondition condition = placeSql(*place, "m");
    movements += " AND " + numbered(condition.condition);
    if (condition.value) args.emplace_back(*condition.value);
    found = rows(items +
                     ", coalesce(st.q, 0) AS stock FROM items i LEFT JOIN (SELECT m.item_id, "
                     "sum(m.qty_delta_milli) AS q FROM stock_movements m WHERE " +
                     movements + " GROUP BY m.item_id) st ON st.item_id = i.id" + listed,
                 args);
  } else {
    found = rows(items + " FROM items i" + listed);
  }

  // With no product to list there is nothing to value: the book is not built.
  if (found.empty()) return {};
  const auto dated = datedBook(date);
  const FifoBook& book = dated->book;

  std::vector<StockRow> out;
  out.reserve(found.size());
  for (const auto& row : found) {
    StockRow r;
    r.itemId = costing::requiredText(row, "id");
    r.name = costing::requiredText(row, "name");
    r.unit = costing::requiredText(row, "unit");
    r.stockMilli = place ? intOf(row, "stock") : dated->stockOf(r.itemId);
    r.category = sql::optTextOf(row, "category");
    r.brand = sql::optTextOf(row, "brand");
    r.parentItemId = sql::optTextOf(row, "parent_item_id");
    r.lowStockMilli = sql::optIntOf(row, "low_stock_milli");
    const costing::ItemBookFigures figures = book.figuresOf(r.itemId);
    r.unitCostPaise = costing::heldUnitCost(figures);
    if (!place && figures.stockMilli == r.stockMilli) r.fifoValuePaise = figures.valuePaise;
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<LotRow> ReportQueries::productLots(const std::string& itemId, const std::string& date,
                                               const BillSight& sight) const {
  const auto book = fifoBook(date, itemId);
  const std::vector<CostLot> lots = book->lotsOf(itemId);

  struct Bill {
    std::string number, date, party;
  };
  std::map<std::string, Bill> bills;
  if (!lots.empty()) {
    std::set<std::string> seen;
    SqlArgs ids;
    std::string marks;
    for (const CostLot& lot : lots) {
      if (!seen.insert(lot.lineId).second) continue;
      marks += marks.empty() ? "?" : ", ?";
      ids.emplace_back(lot.lineId);
    }
    const std::string visible = sql::billSight(sight, ids);
    for (const auto& row :
         rows("SELECT l.id, " + sql::billNumber() +
                  " AS number, i.invoice_date, coalesce(p.name, '') AS party FROM invoice_lines "
                  "l JOIN invoices i ON i.id = l.invoice_id JOIN invoice_series s ON s.id = "
                  "i.series_id LEFT JOIN parties p ON p.id = i.party_id WHERE l.id IN (" +
                  marks + ")" + visible,
              ids)) {
      bills[sql::textOf(row, "id")] = Bill{
          sql::textOf(row, "number"), sql::textOf(row, "invoice_date"), sql::textOf(row, "party")};
    }
  }
  std::map<std::string, std::string> batchNumbers;
  for (const auto& row : rows("SELECT id, number FROM batches WHERE item_id = ?", {itemId})) {
    batchNumbers[sql::textOf(row, "id")] = sql::textOf(row, "number");
  }

  std::vector<LotRow> out;
  for (const CostLot& lot : lots) {
    if (lot.qtyMilli <= 0) continue;
    LotRow r;
    r.kind = lot.kind;
    r.date = lot.date;
    if (const auto bill = bills.find(lot.lineId); bill != bills.end()) {
      r.billNumber = bill->second.number;
      r.partyName = bill->second.party;
      r.billDate = bill->second.date;
    }
    if (lot.batchId) {
      if (const auto batch = batchNumbers.find(*lot.batchId); batch != batchNumbers.end()) {
        r.batchNumber = batch->second;
      }
    }
    r.qtyMilli = lot.qtyMilli;
    r.costPaise = lot.costPaise;
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace morvane
