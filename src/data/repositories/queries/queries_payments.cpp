// One payment with what it paid, the payments in or out, the recycle bin's payments,
// products, parties and staff, the repeat-bill templates, the outbox count, the server's
// rejections and the GST-filed months.
#include "data/local/database_errors.h"
#include "data/repositories/queries/queries.h"
#include "data/repositories/queries/sight_sql.h"
#include "data/repositories/queries/sql_rows.h"

namespace morvane {

namespace {

// These are the tables that the SQL of payments() and deletedPayments() reads. payment_allocations
// and invoices add no column to a row, but they decide which payments are listed, so a change in
// either can alter the result.
const std::set<std::string> kPaymentListTables = {"payments", "parties", "payment_allocations",
                                                  "invoices"};

// Each row is read twice: once by the payments mapper for the payment's own columns and once for
// the party's name. The SQL passed in must therefore select p.* and also a column named
// party_name, which may be null for a payment without a party.
std::vector<PaymentSummary> paymentSummaries(AppDatabase& db, const std::string& sql,
                                             const SqlArgs& args) {
  std::vector<PaymentSummary> out;
  for (const auto& row : db.query(sql, args)) {
    out.push_back(PaymentSummary{db.payments().map(row), sql::optTextOf(row, "party_name")});
  }
  return out;
}

// Debits less credits over all the party's ledger lines, so debits of 50000 and credits of 20000
// paise give 30000, and a negative result means credits exceed debits. A sum without GROUP BY
// returns one row even when nothing matches. That is why at(0) finds a row for a party with no
// entries, and coalesce turns its null sum into 0.
std::int64_t partyBalance(AppDatabase& db, const std::string& partyId) {
  return sql::intOf(
      db.query("SELECT coalesce(sum(debit_paise - credit_paise), 0) AS b FROM ledger_entries "
               "WHERE party_id = ?",
               {partyId})
          .at(0),
      "b");
}

}  // namespace

// Unlike the methods around it, this reads the database at once and returns a plain value, not a
// LiveQuery. An unknown id gives nullopt; a payment without a firm still gives an owner, with the
// firm left empty.
std::optional<PaymentOwner> Queries::paymentOwner(const std::string& id) const {
  const auto rows = db_->query("SELECT direction, firm_id FROM payments WHERE id = ?", {id});
  if (rows.empty()) return std::nullopt;
  return PaymentOwner{sql::textOf(rows.front(), "direction"),
                      sql::optTextOf(rows.front(), "firm_id")};
}

LiveQuery<std::optional<PaymentDetail>> Queries::payment(const std::string& id,
                                                         const BillSight& sight) const {
  // The lambda captures this pointer, not the Queries object, so it needs only the database to be
  // alive when it runs. The other live queries here do the same.
  AppDatabase* db = db_;
  return LiveQuery<std::optional<PaymentDetail>>(
      *db_, {"payments"}, [db, id, sight]() -> std::optional<PaymentDetail> {
        const auto rows = db->select(db->payments(), "WHERE id = ?", {id});
        // An unknown id is an ordinary outcome and yields nullopt, while two rows for one id break
        // the rule that ids are unique and throw.
        if (rows.empty()) return std::nullopt;
        if (rows.size() > 1) throw DatabaseError("Too many elements");
        PaymentDetail d;
        d.payment = rows.front();
        // The party is optional twice over: the payment may name none, or it may name one whose
        // row isn't found. In both cases d.party is left as it was and the rest of the detail is
        // still built.
        if (d.payment.partyId) {
          const auto parties = db->select(db->parties(), "WHERE id = ?", {*d.payment.partyId});
          if (!parties.empty()) d.party = parties.front();
        }
        // Placeholders are bound by position. The id goes in first because a.payment_id = ? comes
        // before the text that billSight returns, and that text is appended right after it.
        SqlArgs args = {id};
        const std::string seen = sql::billSight(sight, args);
        for (const auto& row :
             db->query("SELECT " + sql::billNumber() +
                           " AS bill_number, a.amount_paise FROM payment_allocations a "
                           "JOIN invoices i ON i.id = a.invoice_id "
                           "JOIN invoice_series s ON s.id = i.series_id "
                           "WHERE a.payment_id = ?" +
                           seen + " ORDER BY i.invoice_date, i.number, a.rowid",
                       args)) {
          d.bills.emplace_back(sql::textOf(row, "bill_number"), sql::intOf(row, "amount_paise"));
        }
        // Without a party there is no ledger to sum, so the balance is left unset instead of being
        // worked out as 0.
        if (d.payment.partyId) d.partyBalancePaise = partyBalance(*db, *d.payment.partyId);
        const auto businesses = db->select(db->business());
        // The detail needs exactly one business row. No row throws here, whereas
        // Queries::business() answers nullopt for the same state.
        if (businesses.size() != 1) {
          throw DatabaseError(businesses.empty() ? "No element" : "Too many elements");
        }
        d.business = businesses.front();
        return d;
      });
}

// Lists at most 200 undeleted payments of one direction, newest first, leaving out those made
// along with a bill. with_bill = 0 is listed and any other set value is not. When with_bill is
// null the SQL infers it: a payment with no receipt number and exactly one allocation, to an
// invoice dated the day it was paid, counts as made with the bill. With a receipt number, two
// allocations or an invoice from another day, it is listed.
LiveQuery<std::vector<PaymentSummary>> Queries::payments(const std::string& direction) const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<PaymentSummary>>(*db_, kPaymentListTables, [db, direction] {
    return paymentSummaries(
        *db,
        "SELECT p.*, pt.name AS party_name FROM payments p LEFT JOIN parties pt ON pt.id = "
        "p.party_id WHERE p.direction = ? AND p.status <> 'deleted' AND (p.with_bill = 0 OR "
        "(p.with_bill IS NULL AND NOT (p.receipt_number IS NULL AND "
        "(SELECT count(*) FROM payment_allocations a WHERE a.payment_id = p.id) = 1 AND "
        "EXISTS (SELECT 1 FROM payment_allocations a JOIN invoices i ON i.id = a.invoice_id "
        "WHERE a.payment_id = p.id AND i.invoice_date = p.paid_on)))) "
        "ORDER BY p.paid_on DESC, p.rowid DESC LIMIT 200",
        {direction});
  });
}

// A deleted payment allocated to any deleted invoice is left out, so this list holds only payments
// that were binned without such a bill. Two allocations of which one invoice is deleted are enough
// to hide it.
LiveQuery<std::vector<PaymentSummary>> Queries::deletedPayments() const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<PaymentSummary>>(*db_, kPaymentListTables, [db] {
    return paymentSummaries(
        *db,
        "SELECT p.*, pt.name AS party_name FROM payments p LEFT JOIN parties pt ON pt.id = "
        "p.party_id WHERE p.status = 'deleted' AND NOT EXISTS (SELECT 1 FROM "
        "payment_allocations a JOIN invoices i ON i.id = a.invoice_id WHERE a.payment_id = p.id "
        "AND i.status = 'deleted') ORDER BY p.paid_on DESC, p.rowid DESC",
        {});
  });
}

LiveQuery<std::vector<Item>> Queries::deletedItems() const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<Item>>(*db_, {"items"}, [db] {
    // The latest deletion comes first, and rowid settles rows deleted at the same moment so that
    // the order stays fixed. The parties and staff lists below follow the same rule.
    return db->select(db->items(),
                      "WHERE deleted_at IS NOT NULL ORDER BY deleted_at DESC, rowid DESC");
  });
}

LiveQuery<std::vector<Party>> Queries::deletedParties() const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<Party>>(*db_, {"parties"}, [db] {
    return db->select(db->parties(),
                      "WHERE deleted_at IS NOT NULL ORDER BY deleted_at DESC, rowid DESC");
  });
}

LiveQuery<std::vector<StaffMember>> Queries::deletedStaff() const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<StaffMember>>(*db_, {"staff"}, [db] {
    return db->select(db->staffMembers(),
                      "WHERE deleted_at IS NOT NULL ORDER BY deleted_at DESC, rowid DESC");
  });
}

LiveQuery<std::vector<RepeatBillRow>> Queries::repeatBills() const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<
      RepeatBillRow>>(*db_, {"repeat_bills", "parties", "invoices", "invoice_series"}, [db] {
    std::vector<RepeatBillRow> out;
    // Invoices are grouped by template in a subquery before the join, so each template gives one
    // row however many bills it has made. The LEFT JOIN keeps templates that have made none, with
    // last_made null. The inner join to parties drops a template whose party row is absent.
    // maker_prefix is the lowest INV- prefix among the series owned by the maker device, or null
    // if it owns none.
    for (const auto& row : db->query(
             "SELECT r.*, p.name AS party_name, b.last_made, b.made, "
             "(SELECT min(s.prefix) FROM invoice_series s WHERE s.owner_device_id = "
             "r.maker_device_id AND s.prefix LIKE 'INV-%') AS maker_prefix "
             "FROM repeat_bills r JOIN parties p ON p.id = r.party_id "
             "LEFT JOIN (SELECT repeat_bill_id, max(invoice_date) AS last_made, count(*) AS "
             "made FROM invoices WHERE repeat_bill_id IS NOT NULL GROUP BY repeat_bill_id) b "
             "ON b.repeat_bill_id = r.id "
             "WHERE r.deleted_at IS NULL ORDER BY p.name COLLATE NOCASE, r.start_on, r.rowid")) {
      out.push_back(RepeatBillRow{db->repeatBills().map(row), sql::textOf(row, "party_name"),
                                  sql::optTextOf(row, "last_made"),
                                  sql::optTextOf(row, "maker_prefix"), sql::intOf(row, "made")});
    }
    return out;
  });
}

LiveQuery<std::int64_t> Queries::pendingChanges() const {
  AppDatabase* db = db_;
  return LiveQuery<std::int64_t>(*db_, {"outbox"}, [db] {
    return sql::intOf(db->query("SELECT count(*) AS n FROM outbox").at(0), "n");
  });
}

LiveQuery<std::vector<SyncRejection>> Queries::rejections() const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<SyncRejection>>(*db_, {"sync_rejections"}, [db] {
    // Rowid order is ascending, so the rows keep a fixed sequence between runs.
    return db->select(db->syncRejections(), "ORDER BY rowid");
  });
}

LiveQuery<std::vector<GstFiling>> Queries::gstFilings() const {
  AppDatabase* db = db_;
  return LiveQuery<std::vector<GstFiling>>(*db_, {"gst_filings"}, [db] {
    return db->select(db->gstFilings(),
                      "WHERE deleted_at IS NULL ORDER BY period DESC, return_type ASC, rowid");
  });
}

}  // namespace morvane
