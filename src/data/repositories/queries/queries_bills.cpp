// The documents list and its search, the recycle bin's documents, the quick search, custom
// field suggestions, one document's detail, and the open sale orders with what is still
// to deliver. Every operation but two runs the one bill statement below with its own
// conditions, so a document reads alike in every list.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "core/money/int_math.h"
#include "data/local/database_errors.h"
#include "data/repositories/queries/queries.h"
#include "data/repositories/queries/sight_sql.h"
#include "data/repositories/queries/sql_rows.h"
#include "domain/printing/more_details.h"
#include "domain/tax/gst_mode.h"

namespace morvane {

namespace {

// The tables watched by the live document queries: a commit to one of them runs the query again. A
// table newly joined into billStatement belongs here too, or its changes would not refresh the
// lists.
const std::set<std::string> kBillTables = {"invoices", "invoice_series", "parties", "payments",
                                           "payment_allocations"};

// The bill statement: the documents chosen by `where` (on invoices i, series s and party
// pt), in `order`, at most `limit` of them, each with its number, party name, paid part,
// the document made from it, its returns and its source. The page is chosen first; the
// documents made from each of its rows are then found by their source, through its index.
std::string billStatement(const std::string& where, const std::string& order,
                          std::optional<int> limit = std::nullopt) {
  // The order is written twice because joining back on the rowid need not keep the page's order;
  // it may name only i, s and pt, which both places have. The placeholders of `where` stand once
  // and no subquery adds any, so arguments bind in the order of the conditions. The limit goes in
  // as plain digits.
  return "WITH page AS MATERIALIZED (SELECT i.rowid AS rid FROM invoices i JOIN "
         "invoice_series s ON s.id = i.series_id LEFT JOIN parties pt ON pt.id = i.party_id " +
         where + " ORDER BY " + order +
         (limit ? " LIMIT " + std::to_string(*limit) : std::string()) + ") SELECT i.*, " +
         sql::billNumber() + " AS bill_number, " + sql::issuedPartyName("i", "pt") +
         " AS party_name, " + sql::paidPart() +
         " AS paid, "
         "(SELECT " +
         sql::billNumber("b", "bs") +
         " FROM invoices b JOIN invoice_series bs ON bs.id = b.series_id "
         "WHERE b.source_document_id = i.id AND b.status = 'final' AND (b.type IN ('sale', "
         "'purchase') OR (i.type = 'quotation' AND b.type = 'sale_order')) LIMIT 1) AS billed_as, "
         "coalesce((SELECT sum(r.total_paise - r.tds_paise + r.tcs_paise) FROM invoices r WHERE "
         "r.source_document_id = i.id AND r.status = 'final'\n"
         "AND r.type = CASE i.type WHEN 'sale' THEN 'credit_note' WHEN 'purchase' THEN "
         "'debit_note' END), 0) AS returned, "
         "(SELECT " +
         sql::billNumber("o", "os") +
         " FROM invoices o JOIN invoice_series os ON os.id = o.series_id WHERE o.id = "
         "i.source_document_id) AS source_number, "
         "(SELECT o.invoice_date FROM invoices o WHERE o.id = i.source_document_id) AS "
         "source_date, "
         "(SELECT o.supplier_bill_number FROM invoices o WHERE o.id = i.source_document_id) AS "
         "source_supplier_number, "
         "(SELECT o.supplier_bill_date FROM invoices o WHERE o.id = i.source_document_id) AS "
         "source_supplier_date "
         "FROM page JOIN invoices i ON i.rowid = page.rid JOIN invoice_series s ON s.id = "
         "i.series_id LEFT JOIN parties pt ON pt.id = i.party_id ORDER BY " +
         order;
}

// Reads by column name, so the names must match the aliases in billStatement; the document's own
// columns come from its i.*.
BillSummary summaryOf(const AppDatabase& db, const ResultRow& row) {
  BillSummary s;
  s.invoice = db.invoices().map(row);
  s.number = sql::textOf(row, "bill_number");
  s.partyName = sql::optTextOf(row, "party_name");
  s.paidPaise = sql::intOf(row, "paid");
  s.billedAs = sql::optTextOf(row, "billed_as");
  s.returnedPaise = sql::intOf(row, "returned");
  s.sourceNumber = sql::optTextOf(row, "source_number");
  s.sourceDate = sql::optTextOf(row, "source_date");
  s.sourceSupplierNumber = sql::optTextOf(row, "source_supplier_number");
  s.sourceSupplierDate = sql::optTextOf(row, "source_supplier_date");
  return s;
}

std::vector<BillSummary> summariesOf(AppDatabase& db, const std::string& sql, const SqlArgs& args) {
  std::vector<BillSummary> out;
  for (const auto& row : db.query(sql, args)) out.push_back(summaryOf(db, row));
  return out;
}

std::string without(std::string text, char c) {
  text.erase(std::remove(text.begin(), text.end(), c), text.end());
  return text;
}

// The text as a whole number, when it is one (digits only, at most 15 of them).
std::optional<std::int64_t> wholeNumber(const std::string& text) {
  // Fifteen digits stay well inside 64 bits, so std::stoll below cannot overflow.
  if (text.empty() || text.size() > 15) return std::nullopt;
  // The unsigned char matters: isdigit is undefined for negative values, which bytes of
  // non-English text can be. A sign or a point also fails here, so "-5" and "12.50" are no whole
  // number.
  if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  return std::stoll(text);
}

std::optional<BillDetail> detailOf(AppDatabase& db, const std::vector<ResultRow>& rows);

}  // namespace

// Only final sales and purchases can be owed; drafts, orders and notes give 0. The sum is total
// plus TCS less TDS, less payments and returns: 118000 with 1000 TDS, 50000 paid and 20000
// returned leaves 47000. Overpayment gives 0, never a negative due.
std::int64_t BillSummary::duePaise() const {
  if (invoice.status != "final") return 0;
  if (invoice.type != "sale" && invoice.type != "purchase") return 0;
  const std::int64_t owed = IntMath::sub(
      IntMath::sub(IntMath::add(invoice.totalPaise, invoice.tcsPaise), invoice.tdsPaise),
      IntMath::add(paidPaise, returnedPaise));
  return owed < 1 ? 0 : owed;
}

// A bill due on the date itself is not yet overdue, and one without a due date never is. The dates
// are compared as text, which follows the calendar only while both are written year-month-day with
// leading zeros.
bool BillSummary::overdueOn(std::string_view date) const {
  return duePaise() > 0 && invoice.dueDate && std::string_view(*invoice.dueDate) < date;
}

BusinessData billShop(const BusinessData& business, const std::optional<Firm>& firm) {
  if (!firm) return business;
  BusinessData shop = business;
  shop.name = firm->name;
  // The name above is now the firm's, so a business without a legal name lends its own name here;
  // otherwise it would be lost from the document.
  shop.legalName = business.legalName ? business.legalName : std::optional(business.name);
  // A firm without a GSTIN is printed as unregistered, whatever the mode of the business; a
  // registered one follows the business's mode.
  const bool registered = firm->gstin && !firm->gstin->empty();
  shop.gstMode = registered ? std::string(GstMode::from(business.gstMode).text()) : "none";
  shop.gstin = firm->gstin;
  // Only the state falls back to the business. The address and contacts below are the firm's even
  // when missing, so details of the two are never mixed.
  shop.stateCode = firm->stateCode ? firm->stateCode : business.stateCode;
  shop.address = firm->address;
  shop.pincode = firm->pincode;
  shop.phone = firm->phone;
  shop.email = firm->email;
  shop.moreDetails = MoreDetails::forFirm(
      business.moreDetails ? std::optional<std::string_view>(*business.moreDetails) : std::nullopt,
      firm->moreDetails ? std::optional<std::string_view>(*firm->moreDetails) : std::nullopt);
  return shop;
}

// The statement grows condition by condition with plain "?" places, so each value must be appended
// to `bound` in the same order as its text. Optional filters left unset add neither.
LiveQuery<std::vector<BillSummary>> Queries::bills(const BillsArgs& args) const {
  std::string sql = "WHERE i.type = ? ";
  SqlArgs bound{args.type};
  if (args.partyId) {
    sql += "AND i.party_id = ? ";
    bound.emplace_back(*args.partyId);
  }
  if (args.from) {
    sql += "AND i.invoice_date >= ? ";
    bound.emplace_back(*args.from);
  }
  if (args.to) {
    sql += "AND i.invoice_date <= ? ";
    bound.emplace_back(*args.to);
  }
  // Without a chosen status, deleted documents are hidden; asking for 'deleted' by name still
  // finds them.
  if (args.status) {
    sql += "AND i.status = ? ";
    bound.emplace_back(*args.status);
  } else {
    sql += "AND i.status <> 'deleted' ";
  }
  if (args.createdBy) {
    sql += "AND i.created_by = ? ";
    bound.emplace_back(*args.createdBy);
  }
  // A document with no firm counts as the first firm's. The IN list opens with one place of its
  // own, so it is well formed even with no firm ids and each id can simply add ",?".
  if (args.firms) {
    sql += "AND coalesce(i.firm_id, ?) IN (?";
    bound.emplace_back(args.firms->firstFirmId);
    bound.emplace_back(std::string());
    for (const auto& id : args.firms->firmIds) {
      sql += ",?";
      bound.emplace_back(id);
    }
    sql += ") ";
  }
  const std::string search = sql::trimmed(args.search.value_or(std::string()));
  if (!search.empty()) {
    const std::string like = std::string(" LIKE ?") + std::string(sql::kLikeEscape);
    const std::string number = sql::billNumber();
    sql += "AND (replace(" + number + ", '-', '')" + like + " OR " + number + like + " OR pt.name" +
           like + " OR pt.phone" + like + " OR i.cash_customer_name" + like +
           " OR i.cash_customer_phone" + like + " OR i.supplier_bill_number" + like +
           " OR EXISTS (SELECT 1 FROM json_each(i.custom_fields) f WHERE f.value" + like + ")";
    // One pattern without hyphens for the stripped number, so "INV-12" and "INV12" find the same
    // bill; then seven of the full search, one for each remaining LIKE above. Adding a searched
    // column means raising that count.
    bound.emplace_back(sql::containsPattern(without(search, '-')));
    for (int k = 0; k < 7; ++k) bound.emplace_back(sql::containsPattern(search));
    // Commas are dropped first, so "1,250" is tried as 1250. The SQL division is between integers
    // and drops the paise: a total of 125075 paise matches 1250.
    if (const auto whole = wholeNumber(without(search, ','))) {
      sql += " OR i.total_paise / 100 = ?";
      bound.emplace_back(*whole);
    }
    sql += ") ";
  }
  // The sight appends its own values to `bound`, so its text must come after every condition bound
  // so far.
  sql += sql::billSight(args.sight, bound);
  // SQLite takes a negative limit as no limit at all; the floor of 0 turns it into an empty list
  // instead.
  sql = billStatement(sql, "i.finalized_at DESC, i.number DESC, i.rowid DESC",
                      std::max(0, args.limit));
  // The live query outlasts this call, so it holds the database pointer and copies of the text and
  // arguments, not references to locals or to this object.
  AppDatabase* db = db_;
  return LiveQuery<std::vector<BillSummary>>(
      *db_, kBillTables, [db, sql, bound] { return summariesOf(*db, sql, bound); });
}

// Most recently binned first and without a limit, over every type of document.
LiveQuery<std::vector<BillSummary>> Queries::deletedBills() const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<BillSummary>>(*db_, kBillTables, [db] {
    return summariesOf(*db,
                       billStatement("WHERE i.status = 'deleted'",
                                     "i.binned_at DESC, i.number DESC, i.rowid DESC"),
                       {});
  });
}

std::vector<BillSummary> Queries::findBills(const std::string& text, const BillSight& sight) const {
  const std::string like = std::string(" LIKE ?2") + std::string(sql::kLikeEscape);
  // The sight's places are plain "?", numbered on after ?1 and ?2.
  SqlArgs bound{sql::containsPattern(without(text, '-')), sql::containsPattern(text)};
  // Called once the two patterns are in `bound`, since it appends the values of its own places
  // behind them.
  const std::string seen = sql::billSight(sight, bound);
  const std::string sql = billStatement(
      "WHERE i.status <> 'deleted' AND (replace(" + sql::billNumber() + ", '-', '') LIKE ?1" +
          std::string(sql::kLikeEscape) + " OR " + sql::billNumber() + like + " OR pt.name" + like +
          " OR EXISTS (SELECT 1 FROM json_each(i.custom_fields) f WHERE f.value" + like + "))" +
          seen,
      "i.finalized_at DESC, i.rowid DESC", 20);
  return summariesOf(*db_, sql, bound);
}

std::optional<BillOwner> Queries::billOwner(const std::string& id) const {
  const auto rows = db_->query("SELECT type, firm_id, created_by FROM invoices WHERE id = ?", {id});
  if (rows.empty()) return std::nullopt;
  return BillOwner{sql::textOf(rows.front(), "type"), sql::optTextOf(rows.front(), "firm_id"),
                   sql::optTextOf(rows.front(), "created_by")};
}

// Suggestions for one custom field: each distinct value once, the one on the latest dated document
// first, at most 200. Documents lacking the field yield null and drop out. The field name is bound
// as a value, not written into the SQL.
std::vector<std::string> Queries::billFieldValues(const std::string& fieldName) const {
  const auto rows = db_->query(
      "SELECT v FROM (SELECT " + sql::jsonMember("custom_fields", "?1") +
          " AS v, invoice_date, rowid AS r FROM invoices WHERE custom_fields IS NOT NULL) "
          "WHERE v IS NOT NULL GROUP BY v ORDER BY max(invoice_date) DESC, max(r) DESC LIMIT 200",
      {fieldName});
  std::vector<std::string> out;
  for (const auto& row : rows) out.push_back(sql::textOf(row, "v"));
  return out;
}

namespace {

std::vector<ResultRow> billRow(AppDatabase& db, const std::string& id) {
  return db.query(billStatement("WHERE i.id = ?", "i.rowid"), {id});
}

// The party as the bill was issued to it, where the bill keeps that; its other facts (phone,
// PAN) as they stand.
Party asIssued(Party party, const Invoice& bill) {
  // The issued name decides for the whole set: without it the party is shown entirely as it stands
  // today.
  if (!bill.issuedPartyName) return party;
  party.name = *bill.issuedPartyName;
  // An empty GSTIN kept on the bill means the party had none then; it does not fall back to the
  // party's present one.
  party.gstin = bill.issuedPartyGstin && !bill.issuedPartyGstin->empty() ? bill.issuedPartyGstin
                                                                         : std::nullopt;
  party.stateCode = bill.issuedPartyState;
  party.address = bill.issuedPartyAddress;
  party.pincode = std::nullopt;  // the address kept holds it
  return party;
}

// Gathers everything around the one row from billRow: no row means no document, and two are an
// error. Being several statements, it needs one surrounding read for a consistent picture, as
// billNow gives it.
std::optional<BillDetail> detailOf(AppDatabase& db, const std::vector<ResultRow>& rows) {
  if (rows.empty()) return std::nullopt;
  if (rows.size() > 1) throw DatabaseError("Too many elements");
  BillDetail d;
  d.summary = summaryOf(db, rows.front());
  const Invoice& inv = d.summary.invoice;
  d.lines = db.select(db.invoiceLines(), "WHERE invoice_id = ? ORDER BY position, rowid", {inv.id});
  if (inv.partyId) {
    const auto parties = db.select(db.parties(), "WHERE id = ?", {*inv.partyId});
    if (!parties.empty()) d.party = asIssued(parties.front(), inv);
    // The balance covers all the party's ledger entries to date, not just this bill; above 0 the
    // party owes the shop. An aggregate without GROUP BY returns exactly one row, so at(0) holds
    // even for a party with no entries.
    d.partyBalancePaise = sql::intOf(
        db.query("SELECT coalesce(sum(debit_paise - credit_paise), 0) AS b FROM ledger_entries "
                 "WHERE party_id = ?",
                 {*inv.partyId})
            .at(0),
        "b");
  }
  // A mode is listed once however many payments used it, and payments no longer active are left
  // out.
  for (const auto& row : db.query(
           "SELECT DISTINCT p.mode FROM payments p JOIN payment_allocations a ON a.payment_id = "
           "p.id WHERE a.invoice_id = ? AND p.status = 'active' ORDER BY p.mode",
           {inv.id})) {
    d.paymentModes.push_back(sql::textOf(row, "mode"));
  }
  std::vector<std::string> itemIds;
  for (const auto& line : d.lines) {
    // Each product is asked for once even when several lines sell it; lines without a product are
    // skipped.
    if (line.itemId && std::find(itemIds.begin(), itemIds.end(), *line.itemId) == itemIds.end())
      itemIds.push_back(*line.itemId);
  }
  std::vector<Item> items;
  if (!itemIds.empty()) {
    std::string marks;
    SqlArgs args;
    for (const auto& id : itemIds) {
      marks += marks.empty() ? "?" : ",?";
      args.emplace_back(id);
    }
    items = db.select(db.items(), "WHERE id IN (" + marks + ")", args);
  }
  for (const auto& item : items) {
    if (item.modelNo) d.modelNos[item.id] = *item.modelNo;
    if (item.barcode) d.barcodes[item.id] = *item.barcode;
  }
  // The shop: exactly one business row.
  const auto businesses = db.select(db.business());
  if (businesses.size() != 1) {
    throw DatabaseError(businesses.empty() ? "No element" : "Too many elements");
  }
  std::optional<Firm> firm;
  if (inv.firmId) {
    const auto firms = db.select(db.firms(), "WHERE id = ?", {*inv.firmId});
    if (firms.size() > 1) throw DatabaseError("Too many elements");
    // A firm id with no row leaves `firm` unset, and billShop then gives the business itself.
    if (!firms.empty()) firm = firms.front();
  }
  d.shop = billShop(businesses.front(), firm);
  for (const auto& item : items) {
    if (item.brand) d.brands[item.id] = *item.brand;
    // A size of 1000 thousandths is exactly one and changes nothing, so only other sizes of at
    // least 1 are passed on.
    if (item.baseUnit && item.baseSizeMilli && *item.baseSizeMilli >= 1 &&
        *item.baseSizeMilli != 1000) {
      d.baseSizes[item.id] = *item.baseSizeMilli;
    }
  }
  if (inv.salesmanId) {
    const auto staff = db.select(db.staffMembers(), "WHERE id = ?", {*inv.salesmanId});
    if (!staff.empty()) d.salesmanName = staff.front().name;
  }
  return d;
}

}  // namespace

LiveQuery<std::optional<BillDetail>> Queries::bill(const std::string& id) const {
  AppDatabase* db = db_;
  return LiveQuery<std::optional<BillDetail>>(*db_, kBillTables,
                                              [db, id] { return detailOf(*db, billRow(*db, id)); });
}

// The single read keeps the document, its lines and its balance from one state of the database.
std::optional<BillDetail> Queries::billNow(const std::string& id) const {
  return db_->read([&] { return detailOf(*db_, billRow(*db_, id)); });
}

// A bill line that names one of the order's lines delivers that line. A line that names
// none (bills made before lines were carried by id) is shared out per product over what
// the order's lines of that product still miss, earlier lines first.
std::vector<OrderPending> Queries::orderPending(const std::string& orderId) const {
  return db_->read([&] {
    const auto lines = db_->select(db_->invoiceLines(),
                                   "WHERE invoice_id = ? ORDER BY position, rowid", {orderId});
    std::map<std::string, std::int64_t> byLine;
    // Seeding every line with 0 makes contains() below the test for a line of this order.
    for (const auto& line : lines) byLine[line.id] = 0;
    std::map<std::string, std::int64_t> byItem;
    for (const auto& row :
         db_->query("SELECT l.source_line_id AS src, l.item_id, sum(" + sql::baseQty() +
                        ") AS q FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id "
                        "WHERE i.source_document_id = ? AND i.type = 'sale' AND i.status = 'final' "
                        "GROUP BY l.source_line_id, l.item_id",
                    {orderId})) {
      const auto src = sql::optTextOf(row, "src");
      const std::int64_t q = sql::intOf(row, "q");
      // A source line that is not on this order is treated like none at all: its quantity goes to
      // the product's pool. With no product either, it counts for nothing.
      if (src && byLine.contains(*src)) {
        byLine[*src] = IntMath::add(byLine[*src], q);
      } else if (const auto item = sql::optTextOf(row, "item_id")) {
        byItem[*item] = IntMath::add(byItem[*item], q);
      }
    }
    std::vector<OrderPending> out;
    for (const auto& line : lines) {
      // The ordered quantity in base units, rounded: 2500 of a unit sized 12000 gives 30000.
      const std::int64_t b = std::max<std::int64_t>(
          IntMath::add(IntMath::mul(line.qtyMilli, line.unitSizeMilli), 500) / 1000, 0);
      // Capped at what the line ordered, so excess delivered against one line does not reduce
      // another.
      std::int64_t c = std::clamp<std::int64_t>(byLine[line.id], 0, b);
      if (line.itemId) {
        // A reference, so what one line takes is gone for the next. With 12000 in the pool and
        // lines of 10000 and 5000, the first takes 10000, the second 2000, leaving 3000 to
        // deliver.
        std::int64_t& left = byItem[*line.itemId];
        const std::int64_t shared = std::clamp<std::int64_t>(left, 0, b - c);
        left -= shared;
        c += shared;
      }
      std::int64_t pending = 0;
      if (b - c > 0) {
        // (b - c) x 1000 / size to the nearest whole number, halves away from zero.
        const std::int64_t size = std::max<std::int64_t>(line.unitSizeMilli, 1);
        // Back from base units to the line's own unit: 6000 left of a unit sized 12000 gives 500,
        // half a unit. The floor of 1 on the size prevents division by zero.
        pending = IntMath::divHalfUp(IntMath::mul(b - c, 1000), size);
      }
      // Fully delivered lines are returned too, with 0 pending, so the result matches the order
      // line for line.
      out.push_back(OrderPending{line, pending});
    }
    return out;
  });
}

// Takes the 1000 most recently finalized orders the sight allows, before testing what is pending,
// and turns them round so the longest waiting come first. An order stays while at least one line
// has something to deliver. Each order costs its own orderPending read.
std::vector<BillSummary> Queries::openOrders(const BillSight& sight) const {
  auto orders =
      bills(
          BillsArgs{
              .type = "sale_order", .status = std::string("final"), .sight = sight, .limit = 1000})
          .now();
  std::reverse(orders.begin(), orders.end());
  std::vector<BillSummary> out;
  for (auto& order : orders) {
    const auto pending = orderPending(order.invoice.id);
    if (std::any_of(pending.begin(), pending.end(),
                    [](const OrderPending& p) { return p.pendingMilli > 0; })) {
      out.push_back(std::move(order));
    }
  }
  return out;
}

}  // namespace morvane
