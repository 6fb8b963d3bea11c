// The item list with stock and GST rate, stock per place, batches, serial numbers and
// their history, reservations by open documents, expiring batches, a product's history,
// brand and category lists, stock transfers and services due. Stock is never stored: it
// is always the sum of stock movements, in thousandths of the item's main unit.
#include <algorithm>
#include <cctype>

#include "core/money/int_math.h"
#include "core/time/business_date.h"
#include "data/repositories/queries/queries.h"
#include "data/repositories/queries/query_errors.h"
#include "data/repositories/queries/sight_sql.h"
#include "data/repositories/queries/sql_rows.h"
#include "domain/units/unit_conversion.h"

namespace morvane {

namespace {

// Reads items, stock movements, batches, serial entries and documents through SQL and maps the
// rows into plain structs, lists or maps. Many of the methods return a LiveQuery built from the
// database, a list of table names and a closure that runs the query; the closure holds the
// database pointer and its arguments by value, so it needs neither the caller's strings nor the
// Queries object. Others, such as stockHere and reservations, query at once and return plain
// values. Reservations build on orderPending for sale orders, and reservedByItem adds up what
// reservations returns.
bool isVariantParent(const Item& item) { return item.option1 && !item.option1->empty(); }

// Keeps the order and any duplicates of the rows, so sorting and uniqueness are the business of
// the SQL that produced them.
std::vector<std::string> texts(const std::vector<ResultRow>& rows, std::string_view column) {
  std::vector<std::string> out;
  for (const auto& row : rows) out.push_back(sql::textOf(row, column));
  return out;
}

// The column name is pasted into the SQL, because a name cannot be bound as a value; callers must
// pass a fixed column name and no user text. Movements where the column is null form a group of
// their own under the empty key. Groups that cancel out stay in the map: +5000 with no godown,
// then +2000 and -2000 in g1, give 5000 under the empty key and 0 under g1.
std::map<std::optional<std::string>, std::int64_t> stockBy(AppDatabase& db,
                                                           const std::string& column,
                                                           const std::string& itemId) {
  std::map<std::optional<std::string>, std::int64_t> out;
  for (const auto& row : db.query("SELECT " + column +
                                      " AS k, sum(qty_delta_milli) AS q FROM stock_movements "
                                      "WHERE item_id = ? GROUP BY " +
                                      column,
                                  {itemId})) {
    out[sql::optTextOf(row, "k")] = sql::intOf(row, "q");
  }
  return out;
}

}  // namespace

// Zero or negative stock counts as low even when no limit is set. Above zero the limit itself is
// included: with lowStockMilli at 5000, a stock of 5000 is low and 5001 is not.
bool ItemStock::runningLow() const {
  // An item with a filled first option stands for its variants and is never reported low itself;
  // the variants, being items of their own, are judged one by one. This test comes first, or a
  // parent without stock would be caught by the next line.
  if (isVariantParent(item) || !item.trackStock) return false;
  if (stockMilli <= 0) return true;
  return item.lowStockMilli && stockMilli <= *item.lowStockMilli;
}

// What is left to pay on the whole document, not on the product's line alone. Missing amounts
// count as zero, and the result goes negative when more was paid than is payable: 118000 payable
// with 50000 paid leaves 68000.
std::int64_t ProductMove::duePaise() const {
  if (type != "sale" && type != "purchase") return 0;
  if (cancelled()) return 0;
  return IntMath::sub(payablePaise.value_or(0), paidPaise.value_or(0));
}

// A variant parent shows its own movements plus those of its variants that are not deleted: own 0
// with variants at 3000 and 4500 gives 7500. The variants are also listed as rows of their own, so
// adding up the stock of the whole list would count them twice.
LiveQuery<std::vector<ItemStock>> Queries::items(const std::string& search) const {
  AppDatabase* db = db_;
  // The order matters: the SQL reads ?1 as the pattern for the name and ?2 as the barcode. A name
  // matches when it contains the text, a barcode only when it equals the trimmed text in full.
  const SqlArgs args{sql::containsPattern(search), sql::trimmed(search)};
  return LiveQuery<std::vector<ItemStock>>(
      *db_, {"items", "stock_movements", "tax_rates"}, [db, args] {
        std::vector<ItemStock> out;
        for (const auto& row : db->query(
                 "SELECT it.*, coalesce((SELECT sum(m.qty_delta_milli) FROM stock_movements m "
                 "WHERE m.item_id = it.id), 0) + CASE WHEN it.option_1 IS NOT NULL AND "
                 "it.option_1 <> '' THEN coalesce((SELECT sum(m.qty_delta_milli) FROM items v "
                 "JOIN stock_movements m ON m.item_id = v.id WHERE v.parent_item_id = it.id AND "
                 "v.deleted_at IS NULL), 0) ELSE 0 END AS stock, coalesce((SELECT t.rate_bp FROM "
                 "tax_rates t WHERE t.id = it.tax_rate_id), 0) AS rate FROM items it WHERE "
                 "it.deleted_at IS NULL AND (it.name LIKE ?1" +
                     std::string(sql::kLikeEscape) +
                     " OR it.barcode = ?2) ORDER BY it.name COLLATE NOCASE, it.rowid",
                 args)) {
          out.push_back(
              ItemStock{db->items().map(row), sql::intOf(row, "stock"), sql::intOf(row, "rate")});
        }
        return out;
      });
}

// The two optional filters treat null differently. No firm means the stock of all firms together,
// while no godown means only the movements that carry no godown, not the stock of all godowns.
std::int64_t Queries::stockHere(const std::string& itemId, const std::optional<std::string>& firmId,
                                const std::optional<std::string>& godownId,
                                const std::string& firstFirmId) const {
  std::string sql =
      "SELECT coalesce(sum(qty_delta_milli), 0) AS q FROM stock_movements WHERE item_id = ? AND "
      "coalesce(godown_id, '') = ?";
  // Both sides of the godown test turn null into the same text, because NULL = NULL is not true in
  // SQL and movements without a godown would otherwise never match.
  SqlArgs args{itemId, godownId.value_or(std::string())};
  // Movements without a firm are counted as the first firm's. With firstFirmId F1, such a movement
  // is included when firmId is F1 and left out when it is F2. The fallback must be bound before
  // the firm sought, as the placeholders stand in that order.
  if (firmId) {
    sql += " AND coalesce(firm_id, ?) = ?";
    args.emplace_back(firstFirmId);
    args.emplace_back(*firmId);
  }
  // A sum without GROUP BY gives exactly one row even when no movement matches, so at(0) has a row
  // to read, and coalesce makes its value 0.
  return sql::intOf(db_->query(sql, args).at(0), "q");
}

// Stock of one item split by godown; the empty key holds what lies in no godown.
LiveQuery<std::map<std::optional<std::string>, std::int64_t>> Queries::stockByGodown(
    const std::string& itemId) const {
  AppDatabase* db = db_;
  return LiveQuery<std::map<std::optional<std::string>, std::int64_t>>(
      *db_, {"stock_movements"}, [db, itemId] { return stockBy(*db, "godown_id", itemId); });
}

LiveQuery<std::map<std::optional<std::string>, std::int64_t>> Queries::stockByFirm(
    const std::string& itemId) const {
  AppDatabase* db = db_;
  return LiveQuery<std::map<std::optional<std::string>, std::int64_t>>(
      *db_, {"stock_movements"}, [db, itemId] { return stockBy(*db, "firm_id", itemId); });
}

// Items without a movement in the place are missing from the map, so a caller must read a missing
// item as zero. Items whose movements cancel out are present with 0.
LiveQuery<std::map<std::string, std::int64_t>> Queries::stockInPlace(
    const std::string& scope) const {
  // The condition is worked out here, once, and the closure keeps the finished text and its values
  // together.
  const PlaceCondition place = placeSql(scope);
  const std::string sql = "SELECT item_id, sum(qty_delta_milli) AS q FROM stock_movements WHERE " +
                          place.condition + " GROUP BY item_id";
  SqlArgs args;
  // The value is bound only when the condition comes with one; the number of bound values has to
  // agree with the placeholders in the text.
  if (place.value) args.emplace_back(*place.value);
  AppDatabase* db = db_;
  return LiveQuery<std::map<std::string, std::int64_t>>(*db_, {"stock_movements"}, [db, sql, args] {
    std::map<std::string, std::int64_t> out;
    for (const auto& row : db->query(sql, args))
      out[sql::textOf(row, "item_id")] = sql::intOf(row, "q");
    return out;
  });
}

// Sums are taken per item and godown, since one total per godown could hide stock: +2000 of one
// item and -2000 of another would cancel out. A negative sum counts as holding stock too, and the
// search stops at the first pair found.
bool Queries::godownsHoldStock() const {
  return !db_->query(
                 "SELECT 1 FROM stock_movements WHERE godown_id IS NOT NULL GROUP BY item_id, "
                 "godown_id HAVING sum(qty_delta_milli) <> 0 LIMIT 1")
              .empty();
}

// Batches without stock are returned as well, with a stock of 0 or less; a caller that wants only
// usable batches has to filter them.
LiveQuery<std::vector<BatchStock>> Queries::batches(const std::string& itemId,
                                                    bool oldestFirst) const {
  // An "IS NULL" sort key is 0 for a present value and 1 for a missing one, so batches without a
  // date come last instead of first. With oldestFirst, the day of the first inward movement
  // decides and expiry only breaks ties: a batch received on day 1 that expires late comes before
  // one received on day 2 that expires early.
  const std::string sql =
      "SELECT b.id, b.number, b.expiry_on, b.mrp_paise, b.mfg_on, coalesce((SELECT "
      "sum(m.qty_delta_milli) FROM stock_movements m WHERE m.batch_id = b.id), 0) AS stock, "
      "(SELECT min(m.occurred_on) FROM stock_movements m WHERE m.batch_id = b.id AND "
      "m.qty_delta_milli > 0) AS first_in FROM batches b WHERE b.item_id = ? ORDER BY " +
      std::string(oldestFirst ? "first_in IS NULL, first_in, " : "") +
      "b.expiry_on IS NULL, b.expiry_on, b.number, b.rowid";
  AppDatabase* db = db_;
  return LiveQuery<std::vector<BatchStock>>(
      *db_, {"batches", "stock_movements"}, [db, sql, itemId] {
        std::vector<BatchStock> out;
        for (const auto& row : db->query(sql, {itemId})) {
          out.push_back(BatchStock{sql::textOf(row, "id"), sql::textOf(row, "number"),
                                   sql::optTextOf(row, "expiry_on"), sql::intOf(row, "stock"),
                                   sql::optIntOf(row, "mrp_paise"), sql::optTextOf(row, "mfg_on")});
        }
        return out;
      });
}

// A serial is in stock while its directions add up to more than zero. Entries of +1, -1 and +1, as
// for a piece received, sold and taken back, leave 1 and keep it in the list; after +1 and -1 it
// drops out.
LiveQuery<std::vector<std::string>> Queries::serialsInStock(const std::string& itemId) const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<std::string>>(*db_, {"serial_entries"}, [db, itemId] {
    return texts(db->query("SELECT serial FROM serial_entries WHERE item_id = ? GROUP BY serial "
                           "HAVING sum(direction) > 0 ORDER BY serial",
                           {itemId}),
                 "serial");
  });
}

// The balance is taken per item, because two items may carry the same serial.
std::optional<std::string> Queries::itemOfSerialInStock(const std::string& serial) const {
  const auto rows = db_->query(
      "SELECT item_id FROM serial_entries WHERE serial = ? GROUP BY item_id HAVING "
      "sum(direction) > 0",
      {serial});
  // Answers only when exactly one item has the serial in stock. With none, or with two or more,
  // there is no single answer and the caller gets nothing.
  if (rows.size() != 1) return std::nullopt;
  return sql::textOf(rows.front(), "item_id");
}

// Looks for serials containing the text, limited to one item when itemId is given.
LiveQuery<std::vector<SerialMove>> Queries::serialHistory(
    const std::string& search, const std::optional<std::string>& itemId) const {
  // All white space is removed, also inside the text, and letters are made capital: " sn 12a"
  // becomes "SN12A". The length test further down counts what is left.
  std::string text;
  for (const char c : search) {
    // The cast is needed because isspace and toupper are undefined for negative values, which a
    // plain char can hold for bytes beyond ASCII.
    if (!std::isspace(static_cast<unsigned char>(c)))
      text += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  AppDatabase* db = db_;
  // A text this short with no item to narrow it would match far too much, so the result is empty;
  // the query then depends on no table.
  if (text.size() < 2 && !itemId) {
    return LiveQuery<std::vector<SerialMove>>(*db_, {}, [] { return std::vector<SerialMove>{}; });
  }
  // Fewer than two characters with an item: every serial of the item.
  const SqlArgs args{text.size() < 2 ? std::string("%") : sql::containsPattern(text),
                     itemId ? SqlValue(*itemId) : SqlValue()};
  return LiveQuery<std::vector<SerialMove>>(
      *db_, {"serial_entries", "items", "invoices", "invoice_series", "parties"}, [db, args] {
        std::vector<SerialMove> out;
        // A null ?2 switches the item filter off, and the number lets one bound value serve both
        // places. The left joins keep entries that belong to no bill or to a bill without a party.
        // Warranty is the longest among the bill's lines of that item. The limit applies after
        // sorting by serial, so it cuts off the serials last in order, not the oldest entries.
        for (const auto& row : db->query(
                 "SELECT e.serial, e.item_id, it.name AS item_name, e.direction, e.occurred_on, "
                 "e.kind, e.invoice_id, i.type AS doc_type, " +
                     sql::billNumber() +
                     " AS number, pt.name AS party, (SELECT max(json_extract(l.details, "
                     "'$.warranty_months')) FROM invoice_lines l WHERE l.invoice_id = "
                     "e.invoice_id AND l.item_id = e.item_id) AS warranty FROM serial_entries e "
                     "JOIN items it ON it.id = e.item_id LEFT JOIN invoices i ON i.id = "
                     "e.invoice_id LEFT JOIN invoice_series s ON s.id = i.series_id LEFT JOIN "
                     "parties pt ON pt.id = i.party_id WHERE e.serial LIKE ?1" +
                     std::string(sql::kLikeEscape) +
                     " AND (?2 IS NULL OR e.item_id = ?2) ORDER BY e.serial, e.occurred_on, "
                     "e.rowid LIMIT 200",
                 args)) {
          out.push_back(SerialMove{sql::textOf(row, "serial"), sql::textOf(row, "item_id"),
                                   sql::textOf(row, "item_name"), sql::intOf(row, "direction"),
                                   sql::textOf(row, "occurred_on"), sql::textOf(row, "kind"),
                                   sql::optTextOf(row, "invoice_id"),
                                   sql::optTextOf(row, "doc_type"), sql::optTextOf(row, "number"),
                                   sql::optTextOf(row, "party"), sql::optIntOf(row, "warranty")});
        }
        return out;
      });
}

// A single piece can be out (0) or in (1); any other balance is a contradiction in the entries.
// Two receipts without a sale between them give 2, and a sale without a receipt gives -1.
LiveQuery<std::vector<SerialProblem>> Queries::serialProblems() const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<SerialProblem>>(*db_, {"serial_entries", "items"}, [db] {
    std::vector<SerialProblem> out;
    for (const auto& row : db->query(
             "SELECT e.item_id, e.serial, sum(e.direction) AS balance FROM serial_entries e JOIN "
             "items it ON it.id = e.item_id GROUP BY e.item_id, e.serial HAVING sum(e.direction) "
             "< 0 OR sum(e.direction) > 1 ORDER BY max(it.name) COLLATE NOCASE, e.serial, "
             "e.item_id")) {
      out.push_back(SerialProblem{sql::textOf(row, "item_id"), sql::textOf(row, "serial"),
                                  sql::intOf(row, "balance")});
    }
    return out;
  });
}

// Goods promised by open documents, one entry per document line. A proforma, a quotation or a
// reserving challan stops counting once a final sale or sale order was made from it. A sale order
// stays in the list, because orderPending already reduces it to what is still to be supplied.
std::vector<Reservation> Queries::reservations(const std::optional<std::string>& except,
                                               const std::optional<std::string>& itemId) const {
  // Quotations are compared with this day inclusively: one valid until today still reserves today
  // and stops tomorrow. One without an end date goes on reserving.
  const std::string today = BusinessDate::today();
  return db_->read([&] {
    std::vector<Reservation> out;
    const auto documents = db_->query(
        "SELECT i.id, i.type, " + sql::billNumber() +
            " AS bill_number, coalesce(pt.name, i.cash_customer_name, '') AS party, "
            "i.invoice_date FROM invoices i JOIN invoice_series s ON s.id = i.series_id LEFT "
            "JOIN parties pt ON pt.id = i.party_id WHERE i.status = 'final' AND (i.type IN "
            "('sale_order', 'proforma') OR (i.type = 'quotation' AND (i.valid_until IS NULL OR "
            "i.valid_until >= ?)) OR (i.type = 'delivery_challan' AND i.reserves_stock = 1)) AND "
            "(i.type = 'sale_order' OR NOT EXISTS (SELECT 1 FROM invoices b WHERE "
            "b.source_document_id = i.id AND b.status = 'final' AND b.type IN ('sale', "
            "'sale_order'))) ORDER BY i.invoice_date, bill_number, i.rowid",
        {today});
    for (const auto& doc : documents) {
      const std::string id = sql::textOf(doc, "id");
      // Leaves out the document the caller names, so that its own lines are not held against it.
      if (except && *except == id) continue;
      const std::string type = sql::textOf(doc, "type");
      std::vector<std::pair<InvoiceLine, std::int64_t>> lines;
      if (type == "sale_order") {
        // Only the pending part of an order line is taken: of 10 ordered with 4 supplied, 6 remain
        // reserved. For the other kinds below, the full quantity of the line counts.
        for (auto& p : orderPending(id)) lines.emplace_back(p.line, p.pendingMilli);
      } else {
        for (auto& l :
             db_->select(db_->invoiceLines(), "WHERE invoice_id = ? ORDER BY rowid", {id}))
          lines.emplace_back(l, l.qtyMilli);
      }
      for (const auto& [line, qty] : lines) {
        // Lines without an item have no stock to reserve, and a line with nothing pending would
        // only add an empty entry.
        if (!line.itemId || qty <= 0) continue;
        if (itemId && *itemId != *line.itemId) continue;
        // The quantity so far is in the line's own unit; stockQty brings it to the item's main
        // unit, so that it can be set against stock. Two boxes of twelve, 2000 with a unit size of
        // 12000, reserve 24000.
        out.push_back(Reservation{id, type, sql::textOf(doc, "bill_number"),
                                  sql::textOf(doc, "party"), sql::textOf(doc, "invoice_date"),
                                  *line.itemId, UnitConversion::stockQty(qty, line.unitSizeMilli)});
      }
    }
    return out;
  });
}

std::map<std::string, std::int64_t> Queries::reservedByItem() const {
  std::map<std::string, std::int64_t> out;
  // The map creates a missing item with 0, so the first reservation needs no special case. Items
  // with no reservation are absent from the result.
  for (const auto& r : reservations()) out[r.itemId] = IntMath::add(out[r.itemId], r.qtyMilli);
  return out;
}

// The last day is included and there is no first day, so batches that have already expired are
// listed too, ahead of the others.
LiveQuery<std::vector<ExpiringBatch>> Queries::expiringBatches(
    const std::string& lastExpiry) const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<ExpiringBatch>>(
      *db_, {"batches", "stock_movements", "items"}, [db, lastExpiry] {
        std::vector<ExpiringBatch> out;
        // Movements are summed per batch before the join, so a batch without any movement falls
        // out along with those at zero or below.
        for (const auto& row : db->query(
                 "SELECT b.id, b.number, b.expiry_on, m.stock, it.name AS item_name FROM batches "
                 "b JOIN (SELECT batch_id, sum(qty_delta_milli) AS stock FROM stock_movements "
                 "WHERE batch_id IS NOT NULL GROUP BY batch_id) m ON m.batch_id = b.id JOIN items "
                 "it ON it.id = b.item_id WHERE m.stock > 0 AND b.expiry_on IS NOT NULL AND "
                 "b.expiry_on <= ? AND it.deleted_at IS NULL ORDER BY b.expiry_on, it.name "
                 "COLLATE NOCASE, b.rowid",
                 {lastExpiry})) {
          // The two empty values are the MRP and the manufacturing day, which this query does not
          // read; code using these batches must not take them as "not set" on the batch.
          out.push_back(
              ExpiringBatch{BatchStock{sql::textOf(row, "id"), sql::textOf(row, "number"),
                                       sql::optTextOf(row, "expiry_on"), sql::intOf(row, "stock"),
                                       std::nullopt, std::nullopt},
                            sql::textOf(row, "item_name")});
        }
        return out;
      });
}

// Joins two sources into one list, latest day first: the lines of documents the reader may see,
// and stock movements that no document accounts for. Documents of every status are included, which
// is why ProductMove::duePaise has to test for cancelled ones.
LiveQuery<std::vector<ProductMove>> Queries::productHistory(const std::string& itemId,
                                                            const BillSight& sight) const {
  AppDatabase* db = db_;
  // The sight's values follow the item id (?1), which the movements' half reads again.
  SqlArgs args{itemId};
  const std::string seen = sql::billSight(sight, args, "i");
  // The second half leaves out movements whose source is a bill or a bill line, or a sale would
  // show twice, once as its line and once as its movement. The halves are matched by position, so
  // a column added to one must be added to the other. Line quantities are in the line's unit;
  // movements are signed, in the main unit, hence the size of 1000. Payable and paid belong to the
  // whole bill and repeat on each of its lines, so they must not be added up over rows.
  const std::string sql =
      "SELECT 1 AS is_doc, i.id AS document_id, i.type AS type, i.status AS status, " +
      sql::billNumber() +
      " AS number, pt.name AS party, i.invoice_date AS day, l.qty_milli AS qty, l.unit AS unit, "
      "l.unit_size_milli AS size, l.unit_price_paise AS price, (i.total_paise - i.tds_paise + "
      "i.tcs_paise) AS payable, " +
      sql::paidPart() +
      " AS paid, i.finalized_at AS sort_key FROM invoice_lines l JOIN invoices i ON i.id = "
      "l.invoice_id JOIN invoice_series s ON s.id = i.series_id LEFT JOIN parties pt ON pt.id = "
      "i.party_id WHERE l.item_id = ?1" +
      seen +
      " UNION ALL SELECT 0, m.source_id, m.kind, NULL, NULL, m.note, m.occurred_on, "
      "m.qty_delta_milli, NULL, 1000, NULL, NULL, NULL, m.occurred_on FROM stock_movements m "
      "WHERE m.item_id = ?1 AND (m.source_id IS NULL OR m.kind IN ('opening', 'adjustment') OR "
      "(NOT EXISTS (SELECT 1 FROM invoices x WHERE x.id = m.source_id) AND NOT EXISTS (SELECT 1 "
      "FROM invoice_lines y WHERE y.id = m.source_id))) "
      "ORDER BY day DESC, sort_key DESC, document_id DESC";
  return LiveQuery<std::vector<ProductMove>>(
      *db_,
      {"invoices", "invoice_lines", "stock_movements", "parties", "payments",
       "payment_allocations"},
      [db, sql, args] {
        std::vector<ProductMove> out;
        for (const auto& row : db->query(sql, args)) {
          out.push_back(ProductMove{sql::intOf(row, "is_doc") != 0,
                                    sql::optTextOf(row, "document_id"), sql::textOf(row, "type"),
                                    sql::optTextOf(row, "status"), sql::optTextOf(row, "number"),
                                    sql::optTextOf(row, "party"), sql::textOf(row, "day"),
                                    sql::intOf(row, "qty"), sql::optTextOf(row, "unit"),
                                    sql::intOf(row, "size"), sql::optIntOf(row, "price"),
                                    sql::optIntOf(row, "payable"), sql::optIntOf(row, "paid")});
        }
        return out;
      });
}

// The second sort key settles the order of brands that differ only in case.
LiveQuery<std::vector<std::string>> Queries::brands() const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<std::string>>(*db_, {"items"}, [db] {
    return texts(db->query("SELECT DISTINCT brand FROM items WHERE deleted_at IS NULL AND brand "
                           "IS NOT NULL AND brand <> '' ORDER BY brand COLLATE NOCASE, brand"),
                 "brand");
  });
}

LiveQuery<std::vector<std::string>> Queries::categories(const std::string& table) const {
  // The table name goes into the SQL as text, so this test must stay ahead of it: nothing but
  // these two names may get through. It throws at the call itself, not later when the query runs.
  if (table != "items" && table != "parties") {
    throw QueryArgumentError("Not a table with categories: " + table);
  }
  AppDatabase* db = db_;
  const std::string sql = "SELECT DISTINCT category FROM " + table +
                          " WHERE deleted_at IS NULL AND category IS NOT NULL AND category <> "
                          "'' ORDER BY category COLLATE NOCASE, category";
  return LiveQuery<std::vector<std::string>>(
      *db_, {table}, [db, sql] { return texts(db->query(sql), "category"); });
}

// Stops at the 200 latest transfers; older ones are not returned. A transfer without lines has a
// line count of 0.
LiveQuery<std::vector<TransferSummary>> Queries::transfers() const {
  AppDatabase* db = db_;
  return LiveQuery<
      std::vector<TransferSummary>>(*db_, {"stock_transfers", "stock_transfer_lines"}, [db] {
    std::vector<TransferSummary> out;
    for (const auto& row :
         db->query("SELECT t.*, (SELECT count(*) FROM stock_transfer_lines l WHERE l.transfer_id = "
                   "t.id) AS line_count FROM stock_transfers t ORDER BY t.transfer_date DESC, "
                   "t.number DESC, t.rowid DESC LIMIT 200")) {
      out.push_back(TransferSummary{db->stockTransfers().map(row), sql::intOf(row, "line_count")});
    }
    return out;
  });
}

// Lists lines of final sales whose service falls due up to and including lastDue. There is no
// lower bound, so overdue services stay listed until they are marked done.
LiveQuery<std::vector<ServiceDue>> Queries::serviceDue(const std::string& today,
                                                       const std::string& lastDue) const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<ServiceDue>>(
      *db_, {"invoice_lines", "invoices", "parties", "service_reminders"}, [db, today, lastDue] {
        std::vector<ServiceDue> out;
        // The due day is the bill's date plus the line's service_days. It is computed in an inner
        // query so that the outer one can filter and sort by it. The left join keeps lines that
        // have no reminder yet, whose done and snooze columns are then null and pass both tests. A
        // reminder snoozed until today shows again today.
        for (const auto& row : db->query(
                 "SELECT * FROM (SELECT l.id AS line_id, i.id AS bill_id, " + sql::billNumber() +
                     " AS number, i.invoice_date AS bill_date, l.name AS line_name, "
                     "coalesce(pt.name, i.cash_customer_name, '') AS customer, coalesce(pt.phone, "
                     "i.cash_customer_phone) AS phone, date(i.invoice_date, '+' || "
                     "json_extract(l.details, '$.service_days') || ' days') AS due_on, l.rowid AS "
                     "line_rowid FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id JOIN "
                     "invoice_series s ON s.id = i.series_id LEFT JOIN parties pt ON pt.id = "
                     "i.party_id LEFT JOIN service_reminders r ON r.invoice_line_id = l.id WHERE "
                     "i.type = 'sale' AND i.status = 'final' AND json_extract(l.details, "
                     "'$.service_days') IS NOT NULL AND r.done_on IS NULL AND (r.snoozed_until IS "
                     "NULL OR r.snoozed_until <= ?1)) WHERE due_on <= ?2 ORDER BY due_on, number, "
                     "line_rowid",
                 {today, lastDue})) {
          out.push_back(ServiceDue{sql::textOf(row, "line_id"), sql::textOf(row, "bill_id"),
                                   sql::textOf(row, "number"), sql::textOf(row, "bill_date"),
                                   sql::textOf(row, "line_name"), sql::textOf(row, "customer"),
                                   sql::optTextOf(row, "phone"), sql::textOf(row, "due_on")});
        }
        return out;
      });
}

}  // namespace morvane
