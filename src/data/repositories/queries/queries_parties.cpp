// The party list with balances, one party, a statement with its running balance, loyalty
// figures, returnable containers held, and the prices a bill line can start from. A
// party's balance is always the sum of its ledger lines, debits less credits.
#include <algorithm>
#include <unordered_map>

#include "core/money/int_math.h"
#include "data/repositories/queries/product_line.h"
#include "data/repositories/queries/queries.h"
#include "data/repositories/queries/sight_sql.h"
#include "data/repositories/queries/sql_rows.h"

namespace morvane {

namespace {

// Answers questions about parties from ledger entries, bills, container returns and price tables.
// Where a query depends on the reader or on an optional filter, its text and its bound values are
// built side by side, so a condition and its values must be added in the same order. Own prices
// and price lists both pass through priceMapOf, and the live price queries share those loaders
// with partyListPrices, which merges the two and spreads them over an item's units. Loyalty
// figures for one party are those of loyaltyTotals narrowed to it.
PriceMap priceMapOf(const std::vector<ResultRow>& rows) {
  PriceMap out;
  for (const auto& row : rows) {
    const std::string itemId = sql::textOf(row, "item_id");
    const ItemPrice price{sql::intOf(row, "price_paise"), sql::intOf(row, "includes_tax") != 0};
    // The map is a sequence of pairs in order of first appearance, so an item is found by walking
    // through it.
    auto it =
        std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.first == itemId; });
    if (it == out.end()) {
      out.emplace_back(itemId, price);
    } else {
      // A later row replaces the price but keeps the item's place: A at 100, B at 50, then A at
      // 120 gives A at 120 followed by B at 50.
      it->second = price;
    }
  }
  return out;
}

// Rows come in the order they were inserted, so with two prices for one item the newer row wins.
// Rows without a price are skipped and do not clear an earlier price.
PriceMap ownPricesOf(AppDatabase& db, const std::string& partyId) {
  return priceMapOf(
      db.query("SELECT item_id, price_paise, includes_tax FROM party_prices WHERE party_id = ? AND "
               "price_paise IS NOT NULL ORDER BY rowid",
               {partyId}));
}

// Reads the prices whatever the state of the list itself; partyListPrices checks that the list is
// not deleted before it calls this.
PriceMap listPricesOf(AppDatabase& db, const std::string& listId) {
  return priceMapOf(db.query(
      "SELECT item_id, price_paise, includes_tax FROM price_list_prices WHERE price_list_id = ? "
      "AND price_paise IS NOT NULL ORDER BY rowid",
      {listId}));
}

}  // namespace

// A positive balance means more debits than credits: 50000 debited and 20000 credited gives 30000.
// A party without ledger entries gets 0 rather than dropping out.
LiveQuery<std::vector<PartyBalance>> Queries::parties(const std::string& search) const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<PartyBalance>>(*db_, {"parties", "ledger_entries"}, [db, search] {
    std::vector<PartyBalance> out;
    for (const auto& row :
         db->query("SELECT p.*, coalesce((SELECT sum(e.debit_paise - e.credit_paise) FROM "
                   "ledger_entries e WHERE e.party_id = p.id), 0) AS balance FROM parties p WHERE "
                   "p.deleted_at IS NULL AND p.name LIKE ?" +
                       std::string(sql::kLikeEscape) + " ORDER BY p.name COLLATE NOCASE, p.rowid",
                   {sql::containsPattern(search)})) {
      out.push_back(PartyBalance{db->parties().map(row), sql::intOf(row, "balance")});
    }
    return out;
  });
}

// Deleted parties are found too, unlike in the list, as there is no test on deleted_at. An unknown
// id gives an empty value, not an error.
LiveQuery<std::optional<Party>> Queries::party(const std::string& id) const {
  AppDatabase* db = db_;
  // The return type has to be written out, because the two returns, nullopt and a Party, would not
  // let the compiler deduce one.
  return LiveQuery<std::optional<Party>>(*db_, {"parties"}, [db, id]() -> std::optional<Party> {
    const auto rows = db->select(db->parties(), "WHERE id = ?", {id});
    if (rows.empty()) return std::nullopt;
    return rows.front();
  });
}

// One row per document, kind and day, each with the balance up to and including it. For a limited
// reader the running balance covers only the rows shown, so its last value can differ from the
// balance in the party list.
LiveQuery<std::vector<StatementRow>> Queries::statement(const std::string& partyId,
                                                        const BillSight& sight) const {
  AppDatabase* db = db_;
  SqlArgs args{partyId};
  // The lines of one document of a kind on one day are summed: an edit mirrors the lines of
  // the version it replaces on their own day, so an edited bill reads as the one bill it is
  // now, and a version mirrored whole leaves no line.
  std::string sql =
      "SELECT e.entry_date, e.source_type, e.source_id, sum(e.debit_paise - e.credit_paise) AS "
      "amount, coalesce((SELECT " +
      sql::billNumber() +
      " FROM invoices i JOIN invoice_series s ON s.id = i.series_id WHERE i.id = "
      "e.source_id), (SELECT p.mode FROM payments p WHERE p.id = e.source_id), '') AS reference, "
      "(SELECT p.direction FROM payments p WHERE p.id = e.source_id AND e.source_type = "
      "'payment') AS direction FROM ledger_entries e WHERE e.party_id = ? AND NOT EXISTS (SELECT 1 "
      "FROM invoices i WHERE "
      "i.id = e.source_id AND i.status = 'deleted') AND NOT EXISTS (SELECT 1 FROM payments p "
      "WHERE p.id = e.source_id AND p.status = 'deleted')";
  if (!sight.everything()) {
    // The lines of documents and payments the reader does not see are left out; a
    // condition on a null column counts as not seen, as in the lists. The two are made
    // one after the other, so their values are bound in the order of their places.
    const std::string bills = sql::billSight(sight, args, "i");
    const std::string payments = sql::paymentSight(sight, args, "p");
    // The sight conditions are appended after a 1, so an empty condition still leaves a valid
    // expression, and coalesce turns a null outcome into "not seen". Entries whose source is
    // neither a bill nor a payment match neither subquery and stay visible.
    sql +=
        " AND NOT EXISTS (SELECT 1 FROM invoices i WHERE i.id = e.source_id AND NOT "
        "coalesce(1" +
        bills +
        ", 0)) AND NOT EXISTS (SELECT 1 FROM payments p WHERE p.id = e.source_id AND NOT "
        "coalesce(1" +
        payments + ", 0))";
  }
  // A bill of 1000 edited to 1200 on the same day has lines of +1000, -1000 and +1200 and reads as
  // one row of 1200. If only the first two exist, the sum is 0 and the row goes. A group of a
  // single line is kept even at 0, since nothing was cancelled there. The lowest rowid keeps the
  // rows of a day in the order they were entered.
  sql +=
      " GROUP BY e.entry_date, e.source_type, e.source_id HAVING count(*) = 1 OR "
      "sum(e.debit_paise - e.credit_paise) <> 0 ORDER BY e.entry_date, min(e.rowid)";
  return LiveQuery<std::vector<StatementRow>>(
      *db_, {"ledger_entries", "invoices", "invoice_series", "payments", "parties"},
      [db, sql, args, partyId] {
        // Money goes the other way than the party's side settles in: paid out to a
        // customer, or received from a supplier. A party that is both has no such way.
        const auto type = db->query("SELECT type FROM parties WHERE id = ?", {partyId});
        const std::string side = type.empty() ? std::string() : sql::textOf(type.front(), "type");
        // For a customer the way back is "out", for a supplier "in"; any other type, or an unknown
        // party, leaves it empty, and no row is then marked.
        const std::string back = side == "customer" ? "out" : (side == "supplier" ? "in" : "");
        std::vector<StatementRow> out;
        std::int64_t running = 0;
        for (const auto& row : db->query(sql, args)) {
          const std::int64_t amount = sql::intOf(row, "amount");
          // The balance depends on the order of the rows, so the sorting in the SQL must not
          // change without thought for this sum.
          running = IntMath::add(running, amount);
          out.push_back(StatementRow{sql::textOf(row, "entry_date"),
                                     sql::textOf(row, "source_type"), sql::textOf(row, "source_id"),
                                     sql::textOf(row, "reference"), amount, running,
                                     !back.empty() && sql::textOf(row, "direction") == back});
        }
        return out;
      });
}

// Only final sales and credit notes from the start day on count. Parties without such a bill are
// missing from the map.
std::map<std::string, LoyaltyBalance> Queries::loyaltyTotals(
    const LoyaltySettings& settings, const std::optional<std::string>& partyId) const {
  // Summed as the bills are read, each party's in a table: grouping them in SQL sorted every
  // bill of the business by party first.
  std::string sql =
      "SELECT party_id, type, total_paise, points_redeemed FROM invoices WHERE status = 'final' "
      "AND type IN ('sale', 'credit_note') AND party_id IS NOT NULL AND invoice_date >= ?";
  // Without a start day, the lowest possible text stands in, which sorts before any real date, so
  // that all bills are taken in.
  SqlArgs args{settings.since.value_or("0000-00-00")};
  if (partyId) {
    sql += " AND party_id = ?";
    args.emplace_back(*partyId);
  }
  struct Summed {
    std::int64_t spendPaise = 0;  // sales less credit notes
    std::int64_t usedPoints = 0;  // redeemed on sales
  };
  std::unordered_map<std::string, Summed> byParty;
  // Kept outside the callback so that its buffer is reused from row to row instead of being
  // allocated for each bill.
  std::string key;
  db_->forEachRow(sql, args, [&](const RowCursor& row) {
    // Columns are read by position: 0 is the party, 1 the type, 2 the total and 3 the points. A
    // change to the SELECT list has to be followed here.
    key.assign(row.text(0));
    Summed& summed = byParty[key];
    const bool sale = row.text(1) == "sale";
    const std::int64_t total = row.integer(2);
    // Credit notes take spend back: a sale of 100000 and a credit note of 20000 leave 80000.
    // Points redeemed are counted on sales only, so a credit note does not give any back here.
    summed.spendPaise = IntMath::add(summed.spendPaise, sale ? total : -total);
    if (sale) summed.usedPoints = IntMath::add(summed.usedPoints, row.integer(3));
  });
  std::map<std::string, LoyaltyBalance> out;
  // Points are worked out from the summed spend, not bill by bill, so the conversion happens once
  // per party. Moving the results into an ordered map also sorts them by party id.
  for (const auto& [party, summed] : byParty) {
    // A spend per point of zero or less earns nothing (LoyaltyBalance::of).
    out.emplace(party, LoyaltyBalance::of(summed.spendPaise, summed.usedPoints, settings));
  }
  return out;
}

LoyaltyBalance Queries::loyaltyBalance(const std::string& partyId,
                                       const LoyaltySettings& settings) const {
  const auto totals = loyaltyTotals(settings, partyId);
  const auto it = totals.find(partyId);
  // A party with no counted bills is missing from the totals and gets a default balance.
  return it == totals.end() ? LoyaltyBalance{} : it->second;
}

// Containers a party still has: those that went out on sales and challans, less credit notes and
// recorded returns. Without a party, the pairs of all parties are listed.
LiveQuery<std::vector<ContainerHeld>> Queries::containersHeld(
    const std::optional<std::string>& partyId, const BillSight& sight) const {
  AppDatabase* db = db_;
  // A null value is bound for "all parties", which makes the "?1 IS NULL" tests true and lifts the
  // filter in the SQL.
  SqlArgs args{partyId ? SqlValue(*partyId) : SqlValue()};
  const std::string seen = sql::billSight(sight, args, "i");
  // A document is 1 in "seen", a return 0: a limited reader needs a document of the pair.
  // Only the lines of returnable items are read, found by item (the type is kept off its
  // index, "+"), so a shop without containers reads no line.
  // The party (?1) comes first in the text, so that the sight's plain "?" number on after it.
  const std::string held = sight.everything() ? "sum(q) <> 0" : "sum(q) > 0 AND max(m.seen) = 1";
  // A sale line made from a challan line is left out, because the challan has already counted the
  // goods. With a challan of 10, a sale billing it and 4 returned, 6 remain; counting both
  // documents would give 16. Returns are stored in the main unit and enter with a minus, while
  // bill lines are first brought to that unit.
  const std::string sql =
      "SELECT pt.name AS party_name, it.id AS item_id, it.name AS item_name, sum(q) AS qty FROM "
      "(SELECT i.party_id AS party_id, l.item_id AS item_id, CASE i.type WHEN 'credit_note' "
      "THEN -(" +
      sql::baseQty() + ") ELSE " + sql::baseQty() +
      " END AS q, 1 AS seen FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id WHERE "
      "(?1 IS NULL OR i.party_id = ?1) AND i.status = 'final' AND i.party_id IS NOT NULL AND "
      "+i.type IN ('sale', 'delivery_challan', "
      "'credit_note') AND l.item_id IN (SELECT r.id FROM items r WHERE r.returnable = 1) AND "
      "NOT (i.type = 'sale' AND l.source_line_id "
      "IS NOT NULL AND EXISTS (SELECT 1 FROM invoice_lines sl JOIN invoices si ON si.id = "
      "sl.invoice_id WHERE sl.id = l.source_line_id AND si.type = 'delivery_challan'))" +
      seen +
      " UNION ALL SELECT c.party_id, c.item_id, -c.qty_milli, 0 FROM container_returns c) m "
      "JOIN items it ON it.id = m.item_id AND it.returnable = 1 "
      "LEFT JOIN parties pt ON pt.id = m.party_id "
      "WHERE (?1 IS NULL OR m.party_id = ?1) "
      "GROUP BY m.party_id, m.item_id HAVING " +
      held + " ORDER BY pt.name COLLATE NOCASE, it.name COLLATE NOCASE, m.party_id, m.item_id";
  return LiveQuery<std::vector<ContainerHeld>>(
      *db_, {"invoice_lines", "invoices", "container_returns", "items", "parties"},
      [db, sql, args] {
        std::vector<ContainerHeld> out;
        for (const auto& row : db->query(sql, args)) {
          out.push_back(ContainerHeld{sql::textOf(row, "party_name"), sql::textOf(row, "item_id"),
                                      sql::textOf(row, "item_name"), sql::intOf(row, "qty")});
        }
        return out;
      });
}

// The latest price per item and unit size, so an item sold to the party both by the piece and by
// the box gives two rows.
LiveQuery<std::vector<LastPrice>> Queries::partyLastPrices(const std::string& partyId,
                                                           bool purchase) const {
  AppDatabase* db = db_;
  const std::string type = purchase ? "purchase" : "sale";
  return LiveQuery<std::vector<LastPrice>>(
      *db_, {"invoice_lines", "invoices", "items"}, [db, partyId, type] {
        std::vector<LastPrice> out;
        // Row number 1 is the newest line within its item and unit size. If one bill has the same
        // item and unit twice, the line higher up on the bill wins. The number is made in an inner
        // query because a window function cannot be used in a WHERE clause.
        for (const auto& row : db->query(
                 "SELECT * FROM (SELECT l.item_id, it.name AS item_name, l.unit, "
                 "l.unit_size_milli, l.unit_price_paise, l.price_includes_tax, i.invoice_date, "
                 "ROW_NUMBER() OVER (PARTITION BY l.item_id, l.unit_size_milli ORDER BY "
                 "i.invoice_date DESC, i.finalized_at DESC, l.position, l.rowid) AS rn "
                 "FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id JOIN items it ON "
                 "it.id = l.item_id WHERE i.party_id = ? AND i.type = ? AND i.status = 'final') "
                 "WHERE rn = 1 ORDER BY invoice_date DESC, item_name COLLATE NOCASE, item_id, "
                 "unit_size_milli",
                 {partyId, type})) {
          // The last two fields, the source and the own-price mark, are meant for partyListPrices;
          // a price taken from a bill has neither.
          out.push_back(LastPrice{sql::textOf(row, "item_id"), sql::textOf(row, "item_name"),
                                  sql::textOf(row, "unit"), sql::intOf(row, "unit_size_milli"),
                                  sql::intOf(row, "unit_price_paise"),
                                  sql::intOf(row, "price_includes_tax") != 0,
                                  sql::textOf(row, "invoice_date"), std::nullopt, false});
        }
        return out;
      });
}

// Gives the five newest lines, not bills: an item standing twice on one bill takes two of the five
// places. Units are mixed, so a price means something only together with its unit and size.
std::vector<RecentPrice> Queries::recentPrices(const std::string& partyId,
                                               const std::string& itemId, bool purchase) const {
  std::vector<RecentPrice> out;
  for (const auto& row : db_->query(
           "SELECT " + sql::billNumber() +
               " AS bill_number, i.invoice_date, l.unit, l.unit_size_milli, l.unit_price_paise, "
               "l.price_includes_tax FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id "
               "JOIN invoice_series s ON s.id = i.series_id WHERE i.party_id = ? AND l.item_id = "
               "? AND i.type = ? AND i.status = 'final' ORDER BY i.invoice_date DESC, "
               "i.finalized_at DESC, l.position, l.rowid LIMIT 5",
           {partyId, itemId, std::string(purchase ? "purchase" : "sale")})) {
    out.push_back(RecentPrice{sql::textOf(row, "bill_number"), sql::textOf(row, "invoice_date"),
                              sql::textOf(row, "unit"), sql::intOf(row, "unit_size_milli"),
                              sql::intOf(row, "unit_price_paise"),
                              sql::intOf(row, "price_includes_tax") != 0});
  }
  return out;
}

LiveQuery<PriceMap> Queries::partyOwnPrices(const std::string& partyId) const {
  AppDatabase* db = db_;
  return LiveQuery<PriceMap>(*db_, {"party_prices"},
                             [db, partyId] { return ownPricesOf(*db, partyId); });
}

LiveQuery<PriceMap> Queries::listPrices(const std::string& priceListId) const {
  AppDatabase* db = db_;
  return LiveQuery<PriceMap>(*db_, {"price_list_prices"},
                             [db, priceListId] { return listPricesOf(*db, priceListId); });
}

LiveQuery<std::vector<PriceList>> Queries::priceLists() const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<PriceList>>(*db_, {"price_lists"}, [db] {
    return db->select(db->priceLists(),
                      "WHERE deleted_at IS NULL ORDER BY name COLLATE NOCASE, rowid");
  });
}

// Gives the party's own prices and those of its price list, one row for each unit of each item. An
// unknown party, or one without either kind of price, gives an empty list.
std::vector<LastPrice> Queries::partyListPrices(const std::string& partyId) const {
  return db_->read([&] {
    std::vector<LastPrice> out;
    const auto parties = db_->select(db_->parties(), "WHERE id = ?", {partyId});
    if (parties.empty()) return out;
    const Party& p = parties.front();
    const PriceMap own = ownPricesOf(*db_, partyId);
    PriceMap list;
    std::string listName;
    if (p.priceListId) {
      const auto lists =
          db_->select(db_->priceLists(), "WHERE id = ? AND deleted_at IS NULL", {*p.priceListId});
      // A price list that was deleted while the party still refers to it counts as no list; the
      // party's own prices still apply.
      if (!lists.empty()) {
        list = listPricesOf(*db_, *p.priceListId);
        listName = lists.front().name;
      }
    }
    // With no prices there is no item to look up, and the IN list below would be empty.
    if (own.empty() && list.empty()) return out;
    std::string marks;
    SqlArgs args;
    // One placeholder is added for each value bound, so the two stay equal in number. An item that
    // has both an own and a list price is named twice, which does no harm inside IN.
    for (const PriceMap* m : std::initializer_list<const PriceMap*>{&own, &list}) {
      for (const auto& [itemId, price] : *m) {
        marks += marks.empty() ? "?" : ",?";
        args.emplace_back(itemId);
      }
    }
    std::map<std::string, Item> items;
    // Loads all the items in one query, so that the loop below looks them up by id instead of
    // querying for each price.
    for (auto& item : db_->select(db_->items(), "WHERE id IN (" + marks + ")", args))
      items.emplace(item.id, item);
    const auto expand = [&](const PriceMap& m, const std::string& source, bool isOwn) {
      for (const auto& [itemId, price] : m) {
        const auto it = items.find(itemId);
        // A price can outlive its item's row; such a price has no name or units to show and is
        // passed over.
        if (it == items.end()) continue;
        const ProductLine line(it->second);
        for (const auto& unit : line.units()) {
          out.push_back(LastPrice{itemId, it->second.name, unit.name, unit.sizeMilli,
                                  line.perUnit(price.pricePaise, unit.sizeMilli), price.includesTax,
                                  std::string(), source, isOwn});
        }
      }
    };
    // Own prices come first, and list prices follow without removing duplicates. An item with both
    // appears twice per unit, told apart by the last field, so a caller that takes the first match
    // gets the own price.
    expand(own, p.name, true);
    expand(list, listName, false);
    return out;
  });
}

// The reverse view of partyOwnPrices: one item, all parties that have a price for it, without
// deleted parties. The price columns are renamed so that they cannot clash with the party's own
// columns from p.*.
LiveQuery<std::vector<PartyOwnPrice>> Queries::ownPricesOfItem(const std::string& itemId) const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<PartyOwnPrice>>(*db_, {"party_prices", "parties"}, [db, itemId] {
    std::vector<PartyOwnPrice> out;
    for (const auto& row : db->query(
             "SELECT p.*, pp.price_paise AS own_price, pp.includes_tax AS own_includes_tax FROM "
             "party_prices pp JOIN parties p ON p.id = pp.party_id WHERE pp.item_id = ? AND "
             "pp.price_paise IS NOT NULL AND p.deleted_at IS NULL ORDER BY p.name COLLATE "
             "NOCASE, pp.rowid",
             {itemId})) {
      out.push_back(PartyOwnPrice{db->parties().map(row), sql::intOf(row, "own_price"),
                                  sql::intOf(row, "own_includes_tax") != 0});
    }
    return out;
  });
}

// The newest final purchase from any supplier decides; on the same day the bill finalized last
// wins. The figure is for the unit on that line, so a purchase by the box gives the price of a
// box.
std::optional<std::int64_t> Queries::lastPurchasePrice(const std::string& itemId) const {
  const auto rows = db_->query(
      "SELECT l.unit_price_paise FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id "
      "WHERE l.item_id = ? AND i.type = 'purchase' AND i.status = 'final' ORDER BY "
      "i.invoice_date DESC, i.finalized_at DESC, l.position, l.rowid LIMIT 1",
      {itemId});
  // An item never bought on a final purchase has no price, which is different from a price of 0.
  if (rows.empty()) return std::nullopt;
  return sql::intOf(rows.front(), "unit_price_paise");
}

}  // namespace morvane
