// The goods and stock registers of the report object: goods per value of a custom bill
// field, sale order lines still to deliver, serials in stock and batches that have
// expired or expire within the warning windows. Serials and pending orders are read unscoped; the
// others follow the report's scope.
#include <algorithm>
#include <string>

#include "core/money/int_math.h"
#include "core/time/civil.h"
#include "data/repositories/queries/queries.h"
#include "data/repositories/queries/sql_rows.h"
#include "data/repositories/reports/registers_rows.h"
#include "data/repositories/reports/report_queries.h"
#include "domain/products/product_settings.h"
#include "domain/units/rounding.h"

namespace morvane {

std::vector<FieldGoods> ReportQueries::goodsByField(const DateRange& range,
                                                    const std::string& key) const {
  const std::string qty = "(" + sql::baseQty() + ")";
  const auto found = registers::rows(
      *this,
      "SELECT v, name, unit, sum(q) AS q, sum(t) AS t FROM ("
      "SELECT " +
          sql::jsonMember("i.custom_fields", "?1") + " AS v, it.name AS name, it.unit AS unit, " +
          qty +
          " AS q, l.taxable_paise AS t FROM invoice_lines l "
          "JOIN invoices i ON i.id = l.invoice_id JOIN items it ON it.id = l.item_id "
          "WHERE i.type IN ('sale', 'delivery_challan') AND i.status = 'final' "
          "AND i.invoice_date BETWEEN ?2 AND ?3 AND NOT EXISTS (SELECT 1 FROM invoice_lines c "
          "JOIN invoices ci ON ci.id = c.invoice_id WHERE c.id = l.source_line_id "
          "AND ci.type = 'delivery_challan') "
          "UNION ALL SELECT " +
          sql::jsonMember("b.custom_fields", "?1") +
          " AS v, it.name AS name, "
          "it.unit AS unit, -" +
          qty +
          " AS q, -l.taxable_paise AS t FROM invoice_lines l "
          "JOIN invoices i ON i.id = l.invoice_id JOIN items it ON it.id = l.item_id "
          "JOIN invoices b ON b.id = i.source_document_id WHERE i.type = 'credit_note' "
          "AND i.status = 'final' AND i.invoice_date BETWEEN ?2 AND ?3) "
          "WHERE v IS NOT NULL AND v <> '' GROUP BY v, name, unit "
          "HAVING sum(q) <> 0 OR sum(t) <> 0 ORDER BY v COLLATE NOCASE, name COLLATE NOCASE, v, "
          "name, unit",
      {key, range.from, range.to});
  std::vector<FieldGoods> out;
  out.reserve(found.size());
  for (const auto& row : found) {
    out.push_back(FieldGoods{sql::textOf(row, "v"), sql::textOf(row, "name"),
                             sql::textOf(row, "unit"), intOf(row, "q"), intOf(row, "t")});
  }
  return out;
}

std::vector<PendingOrderRow> ReportQueries::pendingOrders(const BillSight& sight) const {
  const Queries screens(database());
  std::vector<PendingOrderRow> out;
  for (const BillSummary& order : screens.openOrders(sight)) {
    for (const OrderPending& pending : screens.orderPending(order.invoice.id)) {
      if (pending.pendingMilli < 1) continue;
      out.push_back(PendingOrderRow{order.number, order.invoice.invoiceDate,
                                    order.invoice.validUntil, order.partyName.value_or(""),
                                    pending.line.name, pending.line.unit, pending.pendingMilli,
                                    pending.line.qtyMilli});
    }
  }
  return out;
}

std::vector<SerialRow> ReportQueries::serials(const std::string& date) const {
  // Serial entries carry no firm or godown, so the list is the business's.
  const auto found = database().query(
      "SELECT i.name, i.model_no, e.serial, sum(e.direction) AS bal, "
      "max(CASE WHEN e.direction > 0 THEN e.occurred_on END) AS since "
      "FROM serial_entries e JOIN items i ON i.id = e.item_id "
      "WHERE e.occurred_on <= ? AND i.deleted_at IS NULL GROUP BY e.item_id, e.serial "
      "HAVING bal <> 0 ORDER BY i.name COLLATE NOCASE, e.serial, e.item_id",
      {date});
  std::vector<SerialRow> out;
  out.reserve(found.size());
  for (const auto& row : found) {
    out.push_back(SerialRow{sql::textOf(row, "name"), sql::optTextOf(row, "model_no"),
                            sql::textOf(row, "serial"), intOf(row, "bal"),
                            sql::optTextOf(row, "since")});
  }
  return out;
}

std::int64_t ReportQueries::batchWarningDays() const {
  const auto found =
      registers::rows(*this, "SELECT batch_warning_days AS d FROM business LIMIT 1", {});
  const std::int64_t days = found.empty() ? 0 : intOf(found.front(), "d");
  return days >= 1 ? days : ProductSettings::kDefaultBatchWarningDays;
}

std::vector<ExpiringRow> ReportQueries::expiringStock(const std::string& date,
                                                      std::int64_t windowDays) const {
  const std::int64_t limitDay =
      registers::dayNumber(date) + 3 * std::max<std::int64_t>(windowDays, 1);
  const std::string limit = civil::formatYmd(civil::civilFromDays(limitDay));
  const auto found = registers::rows(
      *this,
      "SELECT i.id, b.id AS batch_id, i.name, i.unit, b.number, b.expiry_on, (SELECT "
      "sum(m.qty_delta_milli) "
      "FROM stock_movements m WHERE m.batch_id = b.id AND m.occurred_on <= ?) AS q "
      "FROM batches b JOIN items i ON i.id = b.item_id WHERE i.deleted_at IS NULL "
      "AND b.expiry_on IS NOT NULL AND b.expiry_on <= ? AND q > 0 "
      "ORDER BY b.expiry_on, i.name COLLATE NOCASE, b.id",
      {date, limit});
  // A business without a batch due has nothing to cost: the book is never built.
  if (found.empty()) return {};
  const auto unitCosts = stockUnitCost(date);
  const auto book = fifoBook(date);
  // A batch is costed by its own lots: its cost is known when every lot of it has a cost.
  const auto batchUnitCost = [&book](const std::string& itemId,
                                     const std::string& batchId) -> std::optional<std::int64_t> {
    std::int64_t qty = 0;
    std::int64_t cost = 0;
    for (const CostLot& lot : book->lotsOf(itemId)) {
      if (lot.batchId != batchId) continue;
      if (!lot.costPaise) return std::nullopt;
      qty = IntMath::add(qty, lot.qtyMilli);
      cost = IntMath::add(cost, *lot.costPaise);
    }
    if (qty < 1) return std::nullopt;
    return mulDivRoundAway(cost, 1000, qty);
  };
  std::vector<ExpiringRow> out;
  out.reserve(found.size());
  for (const auto& row : found) {
    ExpiringRow expiring{
        sql::textOf(row, "name"),      sql::textOf(row, "unit"), sql::textOf(row, "number"),
        sql::textOf(row, "expiry_on"), intOf(row, "q"),          std::nullopt};
    const std::string itemId = sql::textOf(row, "id");
    expiring.unitCostPaise = batchUnitCost(itemId, sql::textOf(row, "batch_id"));
    if (!expiring.unitCostPaise) {
      if (const auto cost = unitCosts.find(itemId); cost != unitCosts.end()) {
        expiring.unitCostPaise = cost->second;
      }
    }
    out.push_back(std::move(expiring));
  }
  return out;
}

std::optional<std::int64_t> ExpiringRow::valuePaise() const {
  if (!unitCostPaise) return std::nullopt;
  return mulDivRoundAway(stockMilli, *unitCostPaise, 1000);
}

}  // namespace morvane
