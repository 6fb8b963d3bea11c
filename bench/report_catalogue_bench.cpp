// Every report of the catalogue on the large business (support/large_business.h: 100,000
// sale bills in the year, 5,000 parties and products), each side in a new process of this
// program that opens the business file, makes one thing and tells its peak resident memory
// (VmHWM), the milliseconds it took, its bytes and its rows: the report's screen (its builder
// with the screen's texts, and the rows the viewer lays out; for the day register and profit
// per bill also the held screen, every row read at once), its CSV and its PDF (the builder with the
// download's texts, then the file as the viewer writes it), and a plain side: one SQL statement for
// the same rows on a raw connection, every column of every row read, for the CSV each row written
// as a line of text and for the PDF each row drawn as a line of cells on A4 pages. The sides
// alternate for up to three rounds and each counts its fastest. The party history is of one
// party (p7, twenty bills); its plain side also reads what its bills' profit is made from
// (their lines and the movements of their items). Where the plain statement shows less than the
// report (the ageing's buckets, the day book's labels and balances), a same-work plain side
// makes every figure the report shows and the goals are judged against it as well. A report with a
// workbook export of its own downloads that workbook, whose files the register and GST workbook
// benchmarks judge; here its screen is. Goals: the screen within 2 times its plain side, each
// download within 1.5 times, and the screen's peak within 2 times the plain side's.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/local/open_database.h"
#include "data/repositories/reports/report_queries.h"
#include "features/reports/report_defs.h"
#include "features/reports/report_screen_model.h"
#include "features/reports/shown_rows.h"
#include "features/sharing/fonts/document_fonts.h"
#include "l10n/app_localizations.h"
#include "support/child_run.h"
#include "support/large_business.h"
#include "support/peak_memory.h"
#include "support/plain_fifo.h"
#include "support/plain_sqlite.h"

namespace {

using namespace morvane;

constexpr double kScreenGoal = 2.0;
constexpr double kDownloadGoal = 1.5;
constexpr double kMemoryGoal = 2.0;
const char* const kBusinessId = "5d8e1a2b-6c3f-4a7e-9b0d-3e4f5a6b7c82";
const char* const kParty = "p7";
const char* const kPeriodLabel = "2023-24";
constexpr std::string_view kChildFlag = "--report-in=";
constexpr std::string_view kReportFlag = "--report=";
constexpr std::string_view kSideFlag = "--side=";

// Each report's plain statement: ?1 and ?2 the period's ends, ?3 the party.
const std::map<std::string, std::string>& plainStatements() {
  static const std::map<std::string, std::string> statements = {
      {"counter",
       "SELECT 'bills', count(*), sum(total_paise) FROM invoices WHERE type = 'sale' AND status "
       "= 'final' AND invoice_date BETWEEN ?1 AND ?2 UNION ALL SELECT mode, count(*), "
       "sum(amount_paise) FROM payments WHERE status = 'active' AND paid_on BETWEEN ?1 AND ?2 "
       "GROUP BY direction, mode"},
      // The sales and purchases screens list every bill with the modes that paid it and what
      // it still owes, and sum the final bills by day, customer, person and counter (sales)
      // or by supplier (purchases) and their lines by product: the plain side reads the same.
      {"sales",
       "SELECT * FROM (SELECT i.invoice_date, i.type, s.prefix, i.number, coalesce(p.name, "
       "i.cash_customer_name, ''), i.total_paise, i.total_paise - i.tds_paise + i.tcs_paise, "
       "(SELECT group_concat(m.mode || '=' || a.amount_paise) FROM payment_allocations a JOIN "
       "payments m ON m.id = a.payment_id AND m.status = 'active' WHERE a.invoice_id = i.id) "
       "FROM invoices i JOIN invoice_series s ON s.id = i.series_id LEFT JOIN parties p ON p.id "
       "= i.party_id WHERE i.type IN ('sale', 'credit_note') AND i.status = 'final' AND "
       "i.invoice_date BETWEEN ?1 AND ?2 ORDER BY i.invoice_date, i.finalized_at) UNION ALL "
       "SELECT 'day', invoice_date, count(*), sum(total_paise), sum(cgst_paise + sgst_paise + "
       "igst_paise), 0, 0, 0 FROM invoices WHERE type = 'sale' AND status = 'final' AND "
       "invoice_date BETWEEN ?1 AND ?2 GROUP BY invoice_date UNION ALL SELECT 'customer', "
       "coalesce(max(p.name), max(i.cash_customer_name)), count(*), sum(i.total_paise), 0, 0, "
       "0, 0 FROM invoices i LEFT JOIN parties p ON p.id = i.party_id WHERE i.type = 'sale' AND "
       "i.status = 'final' AND i.invoice_date BETWEEN ?1 AND ?2 GROUP BY coalesce(i.party_id, "
       "lower(trim(i.cash_customer_name))) UNION ALL SELECT 'person', max(created_by_name), "
       "count(*), sum(total_paise), 0, 0, 0, 0 FROM invoices WHERE type = 'sale' AND status = "
       "'final' AND invoice_date BETWEEN ?1 AND ?2 GROUP BY created_by UNION ALL SELECT "
       "'counter', max(s.prefix), count(*), sum(i.total_paise), 0, 0, 0, 0 FROM invoices i JOIN "
       "invoice_series s ON s.id = i.series_id WHERE i.type = 'sale' AND i.status = 'final' AND "
       "i.invoice_date BETWEEN ?1 AND ?2 GROUP BY i.series_id UNION ALL SELECT 'product', "
       "max(l.name), l.item_id, sum(l.qty_milli), sum(l.total_paise), sum(l.cgst_paise + "
       "l.sgst_paise + l.igst_paise), 0, 0 FROM invoice_lines l JOIN invoices i ON i.id = "
       "l.invoice_id WHERE i.type = 'sale' AND i.status = 'final' AND i.invoice_date BETWEEN ?1 "
       "AND ?2 GROUP BY coalesce(l.item_id, l.name)"},
      {"purchases",
       "SELECT * FROM (SELECT i.invoice_date, i.type, s.prefix, i.number, coalesce(p.name, ''), "
       "i.total_paise, i.total_paise - i.tds_paise + i.tcs_paise, (SELECT group_concat(m.mode "
       "|| '=' || a.amount_paise) FROM payment_allocations a JOIN payments m ON m.id = "
       "a.payment_id AND m.status = 'active' WHERE a.invoice_id = i.id) FROM invoices i JOIN "
       "invoice_series s ON s.id = i.series_id LEFT JOIN parties p ON p.id = i.party_id WHERE "
       "i.type IN ('purchase', 'debit_note') AND i.status = 'final' AND i.invoice_date BETWEEN "
       "?1 AND ?2 ORDER BY i.invoice_date, i.finalized_at) UNION ALL SELECT 'supplier', "
       "max(p.name), count(*), sum(i.total_paise), sum(i.cgst_paise + i.sgst_paise + "
       "i.igst_paise), 0, 0, 0 FROM invoices i LEFT JOIN parties p ON p.id = i.party_id WHERE "
       "i.type = 'purchase' AND i.status = 'final' AND i.invoice_date BETWEEN ?1 AND ?2 GROUP BY "
       "i.party_id UNION ALL SELECT 'product', max(l.name), l.item_id, sum(l.qty_milli), "
       "sum(l.total_paise), sum(l.cgst_paise + l.sgst_paise + l.igst_paise), 0, 0 FROM "
       "invoice_lines l JOIN invoices i ON i.id = l.invoice_id WHERE i.type = 'purchase' AND "
       "i.status = 'final' AND i.invoice_date BETWEEN ?1 AND ?2 GROUP BY coalesce(l.item_id, "
       "l.name)"},
      {"item-sales",
       "SELECT coalesce(l.item_id, lower(l.name)), max(l.name), sum(l.qty_milli), "
       "sum(l.taxable_paise), sum(l.cgst_paise + l.sgst_paise + l.igst_paise) FROM "
       "invoice_lines l JOIN invoices i ON i.id = l.invoice_id WHERE i.type IN ('sale', "
       "'credit_note') AND i.status = 'final' AND i.invoice_date BETWEEN ?1 AND ?2 GROUP BY 1"},
      {"daybook",
       "SELECT * FROM (SELECT e.entry_date, e.source_type, e.journal_id, sum(CASE WHEN "
       "e.account = 'cash' THEN e.debit_paise - e.credit_paise ELSE 0 END), sum(CASE WHEN "
       "e.account = 'bank' THEN e.debit_paise - e.credit_paise ELSE 0 END), min(e.rowid) AS o "
       "FROM ledger_entries e WHERE e.account IN ('cash', 'bank') AND e.entry_date BETWEEN ?1 "
       "AND ?2 GROUP BY e.journal_id ORDER BY e.entry_date, o) UNION ALL SELECT * FROM (SELECT "
       "i.invoice_date, i.type, s.prefix || '-' || i.number, i.total_paise, i.status, "
       "coalesce(p.name, '') FROM invoices i JOIN invoice_series s ON s.id = i.series_id LEFT "
       "JOIN parties p ON p.id = i.party_id WHERE i.type IN ('sale', 'purchase', "
       "'credit_note', 'debit_note') AND i.invoice_date BETWEEN ?1 AND ?2 ORDER BY "
       "i.invoice_date, i.finalized_at)"},
      {"ageing",
       "SELECT p.name, sum(e.debit_paise - e.credit_paise) AS b FROM ledger_entries e JOIN "
       "parties p ON p.id = e.party_id WHERE e.account = 'receivables' AND e.entry_date <= ?2 "
       "GROUP BY e.party_id HAVING b <> 0 ORDER BY abs(b) DESC"},
      {"party-history",
       "SELECT i.invoice_date, i.type, s.prefix || '-' || i.number, i.status, i.total_paise, "
       "(SELECT count(*) FROM invoice_lines l WHERE l.invoice_id = i.id), (SELECT "
       "sum(a.amount_paise) FROM payment_allocations a WHERE a.invoice_id = i.id) FROM "
       "invoices i JOIN invoice_series s ON s.id = i.series_id WHERE i.party_id = ?3 AND "
       "i.invoice_date BETWEEN ?1 AND ?2 UNION ALL SELECT l.id, l.item_id, l.name, "
       "l.source_line_id, l.taxable_paise, l.qty_milli, l.total_paise FROM invoice_lines l "
       "JOIN invoices i ON i.id = l.invoice_id WHERE i.party_id = ?3 AND i.invoice_date "
       "BETWEEN ?1 AND ?2 UNION ALL SELECT paid_on, direction, mode, status, amount_paise, 0, 0 "
       "FROM payments WHERE party_id = ?3 AND paid_on BETWEEN ?1 AND ?2 UNION ALL SELECT "
       "'balance', sum(debit_paise - credit_paise), sum(CASE WHEN entry_date < ?1 THEN "
       "debit_paise - credit_paise END), 0, 0, 0, 0 FROM ledger_entries WHERE party_id = ?3 AND "
       "entry_date <= ?2 UNION ALL SELECT m.id, m.item_id, m.kind, m.source_id, "
       "m.qty_delta_milli, m.occurred_on, 0 FROM stock_movements m WHERE m.occurred_on <= ?2 AND "
       "m.item_id IN (SELECT l.item_id FROM invoice_lines l JOIN invoices i ON i.id = "
       "l.invoice_id WHERE i.party_id = ?3 AND i.invoice_date BETWEEN ?1 AND ?2)"},
      {"expiring",
       "SELECT i.name, b.number, b.expiry_on, (SELECT sum(m.qty_delta_milli) FROM "
       "stock_movements m WHERE m.batch_id = b.id) AS q FROM batches b JOIN items i ON i.id = "
       "b.item_id WHERE b.expiry_on <= ?2 AND q > 0 ORDER BY b.expiry_on"},
      {"serials",
       "SELECT item_id, serial, sum(direction) AS d FROM serial_entries WHERE occurred_on <= "
       "?2 GROUP BY item_id, serial HAVING d <> 0"},
      {"stock",
       "SELECT i.name, i.unit, sum(m.qty_delta_milli) FROM items i LEFT JOIN stock_movements m "
       "ON m.item_id = i.id AND m.occurred_on <= ?2 WHERE i.deleted_at IS NULL GROUP BY i.id "
       "ORDER BY i.name COLLATE NOCASE"},
      // The GST report shows each registered buyer's bill at each rate, the sums of the rest
      // by place and rate, the HSN summary and the document series: one grouping of each.
      {"gst",
       "SELECT coalesce(i.issued_party_gstin, p.gstin), coalesce(i.issued_party_name, p.name), "
       "s.prefix || '-' || printf('%04d', i.number), i.invoice_date, i.total_paise, "
       "i.place_of_supply, l.tax_rate_bp, sum(l.taxable_paise), sum(l.igst_paise), "
       "sum(l.cgst_paise), sum(l.sgst_paise) FROM invoice_lines l JOIN invoices i ON i.id = "
       "l.invoice_id JOIN invoice_series s ON s.id = i.series_id LEFT JOIN parties p ON p.id = "
       "i.party_id WHERE i.type IN ('sale', 'credit_note') AND i.status = 'final' AND "
       "i.invoice_date BETWEEN ?1 AND ?2 AND coalesce(i.issued_party_gstin, p.gstin) <> '' "
       "GROUP BY i.id, l.tax_rate_bp UNION ALL SELECT NULL, NULL, NULL, NULL, NULL, "
       "i.place_of_supply, l.tax_rate_bp, sum(l.taxable_paise), sum(l.igst_paise), "
       "sum(l.cgst_paise), sum(l.sgst_paise) FROM invoice_lines l JOIN invoices i ON i.id = "
       "l.invoice_id LEFT JOIN parties p ON p.id = i.party_id WHERE i.type IN ('sale', "
       "'credit_note') AND i.status = 'final' AND i.invoice_date BETWEEN ?1 AND ?2 AND "
       "coalesce(i.issued_party_gstin, p.gstin, '') = '' GROUP BY 6, 7 UNION ALL SELECT "
       "l.hsn_sac, l.unit, NULL, NULL, sum(l.qty_milli), sum(l.total_paise), l.tax_rate_bp, "
       "sum(l.taxable_paise), sum(l.igst_paise), sum(l.cgst_paise), sum(l.sgst_paise) FROM "
       "invoice_lines l JOIN invoices i ON i.id = l.invoice_id WHERE i.type IN ('sale', "
       "'credit_note') AND i.status = 'final' AND i.invoice_date BETWEEN ?1 AND ?2 GROUP BY 1, "
       "2, 7 UNION ALL SELECT s.prefix, NULL, NULL, NULL, min(i.number), max(i.number), "
       "count(*), sum(i.status = 'cancelled'), NULL, NULL, NULL FROM invoices i JOIN "
       "invoice_series s ON s.id = i.series_id WHERE i.type IN ('sale', 'credit_note') AND "
       "i.invoice_date BETWEEN ?1 AND ?2 GROUP BY s.prefix"},
      {"profit",
       "SELECT sum(CASE WHEN i.type = 'sale' THEN l.taxable_paise ELSE -l.taxable_paise END) "
       "FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id WHERE i.type IN ('sale', "
       "'credit_note') AND i.status = 'final' AND i.invoice_date BETWEEN ?1 AND ?2"},
      {"bill-profit",
       "SELECT i.id, s.prefix || '-' || i.number, i.invoice_date, coalesce(p.name, ''), "
       "i.subtotal_paise FROM invoices i JOIN invoice_series s ON s.id = i.series_id LEFT JOIN "
       "parties p ON p.id = i.party_id WHERE i.type = 'sale' AND i.status = 'final' AND "
       "i.invoice_date BETWEEN ?1 AND ?2 ORDER BY i.invoice_date"},
      {"gst-purchases",
       "SELECT p.gstin, p.name, i.number, i.invoice_date, i.subtotal_paise, i.igst_paise, "
       "i.cgst_paise, i.sgst_paise FROM invoices i JOIN parties p ON p.id = i.party_id WHERE "
       "i.type = 'purchase' AND i.status = 'final' AND p.gstin IS NOT NULL AND i.invoice_date "
       "BETWEEN ?1 AND ?2 ORDER BY i.invoice_date, i.number"},
      {"containers",
       "SELECT party_id, item_id, sum(qty_milli) FROM container_returns WHERE returned_on <= ?2 "
       "GROUP BY 1, 2"},
      {"loyalty",
       "SELECT party_id, sum(points_redeemed) FROM invoices WHERE type = 'sale' AND status = "
       "'final' AND invoice_date BETWEEN ?1 AND ?2 AND points_redeemed IS NOT NULL GROUP BY 1"},
      {"pending-orders",
       "SELECT i.id, l.id, l.qty_milli FROM invoices i JOIN invoice_lines l ON l.invoice_id = "
       "i.id WHERE i.type = 'sale_order' AND i.status = 'final' ORDER BY i.invoice_date, "
       "l.position"},
      {"by-field",
       "SELECT i.custom_fields, l.item_id, sum(l.qty_milli), sum(l.taxable_paise) FROM "
       "invoice_lines l JOIN invoices i ON i.id = l.invoice_id WHERE i.type = 'sale' AND "
       "i.status = 'final' AND i.custom_fields IS NOT NULL AND i.invoice_date BETWEEN ?1 AND ?2 "
       "GROUP BY 1, 2"},
      {"schedule-register",
       "SELECT i.invoice_date, i.number, l.name, l.qty_milli FROM invoice_lines l JOIN invoices "
       "i ON i.id = l.invoice_id JOIN items it ON it.id = l.item_id WHERE it.drug_schedule IS "
       "NOT NULL AND i.type = 'sale' AND i.status = 'final' AND i.invoice_date BETWEEN ?1 AND "
       "?2 ORDER BY i.invoice_date, i.number, l.position"},
      {"brands",
       "SELECT it.brand, sum(CASE WHEN i.type = 'sale' THEN l.qty_milli ELSE -l.qty_milli END), "
       "sum(CASE WHEN i.type = 'sale' THEN l.taxable_paise ELSE -l.taxable_paise END) FROM "
       "invoice_lines l JOIN invoices i ON i.id = l.invoice_id JOIN items it ON it.id = "
       "l.item_id WHERE i.type IN ('sale', 'credit_note') AND i.status = 'final' AND "
       "i.invoice_date BETWEEN ?1 AND ?2 GROUP BY it.brand"},
      {"salesmen",
       "SELECT i.salesman_id, count(DISTINCT i.id), sum(l.taxable_paise) FROM invoice_lines l "
       "JOIN invoices i ON i.id = l.invoice_id WHERE i.type = 'sale' AND i.status = 'final' AND "
       "i.invoice_date BETWEEN ?1 AND ?2 GROUP BY i.salesman_id"},
      {"commission",
       "SELECT p.name, count(i.id), sum(i.subtotal_paise) FROM parties p JOIN invoices i ON "
       "i.referrer_id = p.id WHERE i.type = 'sale' AND i.status = 'final' AND i.invoice_date "
       "BETWEEN ?1 AND ?2 GROUP BY p.id"},
      {"position",
       "SELECT account, sum(debit_paise - credit_paise) FROM ledger_entries WHERE entry_date <= "
       "?2 GROUP BY account"},
      {"tds-tcs",
       "SELECT invoice_date, number, subtotal_paise, tds_paise, tcs_paise FROM invoices WHERE "
       "status = 'final' AND (tds_paise > 0 OR tcs_paise > 0) AND invoice_date BETWEEN ?1 AND ?2 "
       "ORDER BY invoice_date"},
      {"bill-history",
       "SELECT id, invoice_date, number, version, status FROM invoices WHERE (version > 1 OR "
       "status = 'cancelled') AND invoice_date BETWEEN ?1 AND ?2 ORDER BY invoice_date, number"},
      // The year end shows the profit, position, stock and ageing reports' figures: the plain
      // statements of those four, one after another in one statement.
      {"year-end",
       "SELECT 'profit', NULL, sum(CASE WHEN i.type = 'sale' THEN l.taxable_paise ELSE "
       "-l.taxable_paise END) FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id WHERE "
       "i.type IN ('sale', 'credit_note') AND i.status = 'final' AND i.invoice_date BETWEEN ?1 "
       "AND ?2 UNION ALL SELECT account, NULL, sum(debit_paise - credit_paise) FROM "
       "ledger_entries WHERE entry_date <= ?2 GROUP BY account UNION ALL SELECT * FROM (SELECT "
       "i.name, i.unit, sum(m.qty_delta_milli) FROM items i LEFT JOIN stock_movements m ON "
       "m.item_id = i.id AND m.occurred_on <= ?2 WHERE i.deleted_at IS NULL GROUP BY i.id ORDER "
       "BY i.name COLLATE NOCASE) UNION ALL SELECT * FROM (SELECT p.name, NULL, "
       "sum(e.debit_paise - e.credit_paise) AS b FROM ledger_entries e JOIN parties p ON p.id = "
       "e.party_id WHERE e.account = 'receivables' AND e.entry_date <= ?2 GROUP BY e.party_id "
       "HAVING b <> 0 ORDER BY abs(b) DESC)"},
      {"staff",
       "SELECT s.name, (SELECT sum(amount_paise) FROM staff_payments p WHERE p.staff_id = s.id "
       "AND p.month = substr(?1, 1, 7)) FROM staff s WHERE s.deleted_at IS NULL ORDER BY s.name"},
      {"expenses",
       "SELECT category, sum(amount_paise) AS t FROM expenses WHERE status = 'active' AND "
       "paid_on BETWEEN ?1 AND ?2 GROUP BY category ORDER BY t DESC"},
  };
  return statements;
}

// A report whose plain statement shows less than the report has a same-work plain side as
// well: one statement for every figure of the report's rows. The ageing shows each balance
// spread over the party's open bills by age: each bill's payments (active, dated by the
// day) and returns (final, by the day) taken off, the balance laid over the bills of its
// side newest first, what each bill carries summed in buckets of 0-30, 31-60, 61-90 days and
// over (with what no bill carries), and what of it was due before the day.
const std::map<std::string, std::string>& sameWorkStatements() {
  static const std::map<std::string, std::string> statements = {
      // The day book labels each money row from its source (a bill's number and party, a
      // payment's party, an expense's category and note, a staff payment's person, a money
      // movement's note) and shows the opening and closing cash and bank: the plain rows with
      // those labels joined, then one row of the four sums.
      {"daybook",
       "SELECT * FROM (SELECT g.d, g.kind, CASE WHEN mm.id IS NOT NULL THEN coalesce(mm.note, "
       "'') WHEN st.id IS NOT NULL THEN st.name WHEN x.id IS NOT NULL THEN x.category || "
       "coalesce(': ' || x.note, '') WHEN y.id IS NOT NULL THEN coalesce(yp.name, '') WHEN s.id "
       "IS NOT NULL THEN s.prefix || '-' || printf('%04d', i.number) || coalesce(' ' || p.name, "
       "'') END, g.cash, g.bank, g.o FROM (SELECT e.entry_date AS d, e.source_type AS kind, "
       "e.source_id AS source, sum(CASE WHEN e.account = 'cash' THEN e.debit_paise - "
       "e.credit_paise ELSE 0 END) AS cash, sum(CASE WHEN e.account = 'bank' THEN e.debit_paise "
       "- e.credit_paise ELSE 0 END) AS bank, min(e.rowid) AS o FROM ledger_entries e WHERE "
       "e.account IN ('cash', 'bank') AND e.entry_date BETWEEN ?1 AND ?2 GROUP BY e.journal_id) "
       "g LEFT JOIN invoices i ON i.id = g.source LEFT JOIN invoice_series s ON s.id = "
       "i.series_id LEFT JOIN parties p ON p.id = i.party_id LEFT JOIN payments y ON y.id = "
       "g.source LEFT JOIN parties yp ON yp.id = y.party_id LEFT JOIN expenses x ON x.id = "
       "g.source LEFT JOIN staff_payments sp ON sp.id = g.source LEFT JOIN staff st ON st.id = "
       "sp.staff_id LEFT JOIN money_movements mm ON mm.id = g.source ORDER BY g.d, g.o) UNION "
       "ALL SELECT * FROM (SELECT i.invoice_date, i.type, s.prefix || '-' || printf('%04d', "
       "i.number), i.total_paise, i.status, coalesce(p.name, '') FROM invoices i JOIN "
       "invoice_series s ON s.id = i.series_id LEFT JOIN parties p ON p.id = i.party_id WHERE "
       "i.type IN ('sale', 'purchase', 'credit_note', 'debit_note') AND i.invoice_date BETWEEN "
       "?1 AND ?2 ORDER BY i.invoice_date, i.finalized_at) UNION ALL SELECT 'summary', sum(CASE "
       "WHEN account = 'cash' AND entry_date < ?1 THEN debit_paise - credit_paise END), sum(CASE "
       "WHEN account = 'bank' AND entry_date < ?1 THEN debit_paise - credit_paise END), sum(CASE "
       "WHEN account = 'cash' THEN debit_paise - credit_paise END), sum(CASE WHEN account = "
       "'bank' THEN debit_paise - credit_paise END), NULL FROM ledger_entries WHERE account IN "
       "('cash', 'bank') AND entry_date <= ?2"},
      // The loyalty report shows each customer's name, net spend, the points it earns (one a
      // hundred rupees, the default), the points used and the points left, most left first.
      {"loyalty",
       "SELECT p.name, s.spend, s.earned, s.used, s.earned - s.used AS left FROM (SELECT "
       "party_id, sum(CASE WHEN type = 'sale' THEN total_paise ELSE -total_paise END) AS spend, "
       "max(0, sum(CASE WHEN type = 'sale' THEN total_paise ELSE -total_paise END) / 10000) AS "
       "earned, coalesce(sum(CASE WHEN type = 'sale' THEN points_redeemed END), 0) AS used FROM "
       "invoices WHERE status = 'final' AND type IN ('sale', 'credit_note') AND party_id IS NOT "
       "NULL GROUP BY party_id) s LEFT JOIN parties p ON p.id = s.party_id ORDER BY left DESC, "
       "s.party_id"},
      {"ageing",
       "WITH b AS (SELECT party_id AS party, sum(debit_paise - credit_paise) AS b FROM "
       "ledger_entries WHERE entry_date <= ?2 AND party_id IS NOT NULL GROUP BY party_id HAVING "
       "b <> 0), pd AS (SELECT a.invoice_id AS bill, sum(a.amount_paise) AS s FROM "
       "payment_allocations a JOIN payments p ON p.id = a.payment_id AND p.status = 'active' "
       "AND p.paid_on <= ?2 GROUP BY a.invoice_id), rt AS (SELECT source_document_id AS bill, "
       "sum(total_paise - tds_paise + tcs_paise) AS s FROM invoices WHERE source_document_id IS "
       "NOT NULL AND type IN ('credit_note', 'debit_note') AND status = 'final' AND "
       "invoice_date <= ?2 GROUP BY source_document_id), o AS (SELECT i.party_id AS party, "
       "CAST(julianday(?2) - julianday(i.invoice_date) AS INTEGER) AS age, i.due_date < ?2 AS "
       "late, i.total_paise - i.tds_paise + i.tcs_paise - coalesce(pd.s, 0) - coalesce(rt.s, "
       "0) AS open, abs(b.b) AS need, i.invoice_date AS d, i.number AS n, i.finalized_at AS f, "
       "i.id AS id FROM invoices i JOIN b ON b.party = i.party_id AND (i.type = 'sale') = (b.b "
       "> 0) JOIN invoice_series s ON s.id = i.series_id LEFT JOIN pd ON pd.bill = i.id LEFT "
       "JOIN rt ON rt.bill = i.id WHERE i.status = 'final' AND i.type IN ('sale', 'purchase') "
       "AND i.invoice_date <= ?2), t AS (SELECT party, age, late, max(0, min(open, need - "
       "(sum(open) OVER (PARTITION BY party ORDER BY d DESC, n DESC, f DESC, id DESC ROWS "
       "UNBOUNDED PRECEDING) - open))) AS take FROM o WHERE open > 0) SELECT p.name, p.phone, "
       "g.b, coalesce(sum(CASE WHEN t.late THEN t.take END), 0), coalesce(sum(CASE WHEN t.age "
       "<= 30 THEN t.take END), 0), coalesce(sum(CASE WHEN t.age > 30 AND t.age <= 60 THEN "
       "t.take END), 0), coalesce(sum(CASE WHEN t.age > 60 AND t.age <= 90 THEN t.take END), "
       "0), abs(g.b) - coalesce(sum(CASE WHEN t.age <= 90 THEN t.take END), 0) FROM b g JOIN "
       "parties p ON p.id = g.party LEFT JOIN t ON t.party = g.party GROUP BY g.party ORDER BY "
       "abs(g.b) DESC, p.id"},
  };
  return statements;
}

// The reports that show a cost of goods or a stock value have a costed plain side as well:
// the plain FIFO (support/plain_fifo.h) up to the period's end, then, where the report costs
// sold lines, one statement of the period's lines (the line, its signed taxable value and
// the group it is summed in) whose costs are looked up and summed per group, each group a
// row; where the report shows rows of its own (bills, stock, balances), its plain statement
// after them.
struct CostedPlain {
  std::string lines;  // empty when no line is costed
  bool plainRows = false;
};

const std::map<std::string, CostedPlain>& costedPlains() {
  static const std::map<std::string, CostedPlain> plains = {
      {"profit",
       {"SELECT l.id, CASE WHEN i.type = 'sale' THEN l.taxable_paise ELSE -l.taxable_paise END, "
        "NULL FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id WHERE i.type IN "
        "('sale', 'credit_note') AND i.status = 'final' AND i.invoice_date BETWEEN ?1 AND ?2",
        false}},
      {"brands",
       {"SELECT l.id, CASE WHEN i.type = 'sale' THEN l.taxable_paise ELSE -l.taxable_paise END, "
        "it.brand FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id JOIN items it ON "
        "it.id = l.item_id WHERE i.type IN ('sale', 'credit_note') AND i.status = 'final' AND "
        "i.invoice_date BETWEEN ?1 AND ?2",
        false}},
      {"salesmen",
       {"SELECT l.id, l.taxable_paise, i.salesman_id FROM invoice_lines l JOIN invoices i ON "
        "i.id = l.invoice_id WHERE i.type = 'sale' AND i.status = 'final' AND i.invoice_date "
        "BETWEEN ?1 AND ?2",
        false}},
      {"bill-profit",
       {"SELECT l.id, l.taxable_paise, i.id FROM invoice_lines l JOIN invoices i ON i.id = "
        "l.invoice_id WHERE i.type = 'sale' AND i.status = 'final' AND i.invoice_date BETWEEN "
        "?1 AND ?2",
        true}},
      {"position", {"", true}},
      // The year end shows the period's profit after the cost of goods and the stock at its
      // FIFO value: the costed lines summed as one group, whose cost goes on the profit row
      // of its plain statements.
      {"year-end",
       {"SELECT l.id, CASE WHEN i.type = 'sale' THEN l.taxable_paise ELSE -l.taxable_paise END, "
        "'profit' FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id WHERE i.type IN "
        "('sale', 'credit_note') AND i.status = 'final' AND i.invoice_date BETWEEN ?1 AND ?2",
        true}},
      {"stock", {"", true}},
  };
  return plains;
}

std::filesystem::path businessFile(const std::string& folder) {
  return std::filesystem::path(folder) / (businessDatabaseBaseName(kBusinessId) + ".sqlite");
}

// The plain PDF: a heading of the report's key in the bold face and the period in the
// regular one, as every report's file opens with its title and period (a file embeds each
// face its text uses, whether or not it has rows), then each row a line of cells in the
// download's face, A4 landscape, as many lines a page as fit.
class PlainPdf {
 public:
  explicit PlainPdf(const std::string& key) : writer_(&buffer_) {
    buffer_.open(QIODevice::WriteOnly);
    writer_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                      QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
    painter_.begin(&writer_);
    pageHeight_ = painter_.viewport().height();
    const int width = painter_.viewport().width();
    painter_.setFont(DocumentFonts::font(FontFace::sans, 14, true));
    const int titleHeight = painter_.fontMetrics().height();
    painter_.drawText(QRect(0, 0, width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      QString::fromStdString(key).toUpper());
    painter_.setFont(DocumentFonts::font(FontFace::sans, 8, false));
    lineHeight_ = painter_.fontMetrics().height();
    painter_.drawText(QRect(0, titleHeight, width, lineHeight_), Qt::AlignLeft | Qt::AlignVCenter,
                      QString::fromLatin1(kPeriodLabel));
    y_ = titleHeight + lineHeight_;
    cellWidth_ = width / 8;
  }
  void row(const std::vector<QString>& cells) {
    if (y_ + lineHeight_ > pageHeight_) {
      writer_.newPage();
      y_ = 0;
    }
    for (std::size_t c = 0; c < cells.size(); ++c) {
      painter_.drawText(QRect(static_cast<int>(c) * cellWidth_, y_, cellWidth_, lineHeight_),
                        Qt::AlignLeft | Qt::AlignVCenter, cells[c]);
    }
    y_ += lineHeight_;
  }
  long long finish() {
    painter_.end();
    return buffer_.size();
  }

 private:
  QBuffer buffer_;
  QPdfWriter writer_;
  QPainter painter_;
  int lineHeight_ = 0, pageHeight_ = 0, cellWidth_ = 0, y_ = 0;
};

// Where a plain side's rows go: nowhere but read, a line of text each, or a line of cells
// on a PDF page.
class PlainRows {
 public:
  PlainRows(const std::string& key, const std::string& side) : csv_(side.ends_with("-csv")) {
    if (side.ends_with("-pdf")) pdf_.emplace(key);
  }
  void row(const std::vector<const unsigned char*>& values) {
    ++rows_;
    cells_.clear();
    for (std::size_t c = 0; c < values.size(); ++c) {
      const unsigned char* value = values[c];
      if (pdf_) {
        cells_.push_back(value == nullptr ? QString() : QString::fromUtf8(value));
      } else if (csv_) {
        if (c > 0) text_ += ',';
        if (value != nullptr) text_ += reinterpret_cast<const char*>(value);
      } else {
        benchmark::DoNotOptimize(value);
      }
    }
    if (csv_) text_ += '\n';
    if (pdf_) pdf_->row(cells_);
  }
  std::pair<long long, long long> finish() {
    return {rows_, pdf_ ? pdf_->finish() : static_cast<long long>(text_.size())};
  }

 private:
  bool csv_;
  std::optional<PlainPdf> pdf_;
  long long rows_ = 0;
  std::string text_;
  std::vector<QString> cells_;
};

sqlite3_stmt* preparedWithPeriod(sqlite3* db, const std::string& key, const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", key.c_str(), sqlite3_errmsg(db));
    std::exit(1);
  }
  sqlite3_bind_text(stmt, 1, bench::kLargeYear.from.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(stmt, 2, bench::kLargeYear.to.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_bind_parameter_count(stmt) >= 3) sqlite3_bind_text(stmt, 3, kParty, -1, nullptr);
  return stmt;
}

// The statement stepped to its end, every column read and given to `out`; with `extra`,
// one more cell made from the row.
template <class Extra>
void plainStatement(sqlite3* db, const std::string& key, PlainRows& out, Extra extra,
                    const std::map<std::string, std::string>& statements = plainStatements()) {
  sqlite3_stmt* stmt = preparedWithPeriod(db, key, statements.at(key));
  std::vector<const unsigned char*> values;
  std::string more;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    values.clear();
    const int columns = sqlite3_column_count(stmt);
    for (int c = 0; c < columns; ++c) values.push_back(sqlite3_column_text(stmt, c));
    if (extra(stmt, more)) values.push_back(reinterpret_cast<const unsigned char*>(more.c_str()));
    out.row(values);
  }
  sqlite3_finalize(stmt);
}

// The plain side: the statement stepped to its end, every column read; for a CSV each row
// also becomes a line of text, for a PDF a line of cells. The rows and bytes made.
std::pair<long long, long long> plainSide(sqlite3* db, const std::string& key,
                                          const std::string& side) {
  PlainRows out(key, side);
  plainStatement(
      db, key, out, [](sqlite3_stmt*, std::string&) { return false; },
      side.starts_with("same") ? sameWorkStatements() : plainStatements());
  return out.finish();
}

// The costed plain side: the plain FIFO, the costed lines summed per group (each group a
// row of its key, taxable value and cost), then the report's own rows, a bill's with its
// cost, and the held stock's value.
std::pair<long long, long long> costedPlainSide(sqlite3* db, const std::string& key,
                                                const std::string& side) {
  const CostedPlain& plain = costedPlains().at(key);
  const bench::PlainFifo fifo = bench::plainFifo(db, bench::kLargeYear.to);
  PlainRows out(key, side);
  std::unordered_map<std::string, bench::CostedSums> groups;
  if (!plain.lines.empty()) {
    sqlite3_stmt* stmt = preparedWithPeriod(db, key, plain.lines);
    groups = bench::costedGroups(stmt, fifo);
    sqlite3_finalize(stmt);
  }
  if (!plain.plainRows) {
    for (const auto& [group, sums] : groups) {
      const std::string taxable = std::to_string(sums.taxable), cost = std::to_string(sums.cost);
      out.row({reinterpret_cast<const unsigned char*>(group.c_str()),
               reinterpret_cast<const unsigned char*>(taxable.c_str()),
               reinterpret_cast<const unsigned char*>(cost.c_str())});
    }
    return out.finish();
  }
  plainStatement(db, key, out, [&](sqlite3_stmt* stmt, std::string& more) {
    if (groups.empty()) return false;
    const auto found = groups.find(bench::columnText(stmt, 0));
    more = found == groups.end() ? std::string() : std::to_string(found->second.cost);
    return true;
  });
  const std::string held = std::to_string(fifo.heldValue);
  out.row({reinterpret_cast<const unsigned char*>("stock value"),
           reinterpret_cast<const unsigned char*>(held.c_str())});
  return out.finish();
}

ReportParams yearParams(bool download) {
  ReportParams p;
  p.range = bench::kLargeYear;
  p.today = bench::kLargeYear.to;
  p.periodLabel = kPeriodLabel;
  p.reportsRight = true;
  p.partyProfit = true;
  p.partyId = kParty;
  p.exportRun = download;
  return p;
}

// The report's side: its screen, CSV or PDF. The rows of its sections and the bytes made.
// The screen is run as the viewer runs it: in one read of the business, keeping queries of
// its own, so that a long table reads only the pages of the rows the screen shows, which are
// made as the viewer makes them. The held screen is the screen with every row read at once.
std::pair<long long, long long> reportSide(AppDatabase& db, const BusinessData& business,
                                           const std::string& key, const std::string& side) {
  const ReportDef* def = reportDef(key);
  const bool screen = side == "screen" || side == "held-screen";
  const auto make = [&]() -> std::pair<long long, long long> {
    ReportParams p = yearParams(!screen);
    if (side == "screen") p.pageQueries = std::make_shared<const ReportQueries>(db);
    const ReportDoc doc = def->build(ReportQueries(db), p, lookupAppLocalizations("en"));
    long long rows = 0;
    for (const auto& section : doc.sections()) {
      rows += static_cast<long long>(section.rowCount());
      if (screen) benchmark::DoNotOptimize(shownRows(section, "", ReportScreenModel::kRowsShown));
    }
    long long bytes = 0;
    if (side == "csv") bytes = doc.toCsv().size();
    if (side == "pdf") bytes = doc.toPdf(business).size();
    return {rows, bytes};
  };
  // As the viewer makes a download or a screen: the run and the file in one read.
  return side == "held-screen" ? make() : db.read(make);
}

// The reports whose screen pages its long tables; their held screen runs beside it.
bool pagesItsScreen(const std::string& key) { return key == "daybook" || key == "bill-profit"; }

// The child: one side of one report; prints the peak, the milliseconds, the bytes and rows.
int runSide(const std::string& folder, const std::string& key, const std::string& side) {
  setenv("TZ", "Asia/Kolkata", 1);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  char name[] = "report_catalogue_bench";
  char* qtArgv[] = {name, nullptr};
  const QGuiApplication app(qtArgc, qtArgv);
  // Each side opens the business before its clock starts, as the open program has it open.
  const auto timed = [](auto make) {
    const auto start = std::chrono::steady_clock::now();
    const auto [rows, bytes] = make();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.1f %.1f %lld %lld-rows\n", bench::peakResidentMb(), ms, bytes, rows);
  };
  if (side.starts_with("plain") || side.starts_with("costed") || side.starts_with("same")) {
    sqlite3* db = bench::openPlainConnection(businessFile(folder).c_str());
    if (side.starts_with("costed")) {
      timed([&] { return costedPlainSide(db, key, side); });
    } else {
      timed([&] { return plainSide(db, key, side); });
    }
    sqlite3_close(db);
    return 0;
  }
  auto db = openBusinessDatabase(std::filesystem::path(folder), kBusinessId);
  const auto found = db->select(db->business(), "LIMIT 1");
  const BusinessData business = found.empty() ? BusinessData{} : found.front();
  timed([&] { return reportSide(*db, business, key, side); });
  db->close();
  return 0;
}

using bench::ChildRun;

constexpr int kMostRounds = 3;
constexpr std::chrono::seconds kRoundsWithin{30};

bench::PlainComparison& fixture() {
  static bench::PlainComparison f("report_catalogue_bench", kBusinessId, bench::fillLargeBusiness);
  return f;
}

ChildRun runChild(const std::string& key, const std::string& side) {
  // The folder (a temporary folder and the process id) and the catalogue's keys are ours,
  // safe in a command.
  return bench::runChild(std::string(kChildFlag) + fixture().file().parent_path().string() + " " +
                         std::string(kReportFlag) + key + " " + std::string(kSideFlag) + side);
}

// The fastest run over the rounds with the highest peak; a failed run fails the side.
struct Side {
  std::vector<ChildRun> runs;
  ChildRun best() const {
    if (runs.empty() || bench::anyFailed(runs)) return ChildRun{};
    ChildRun out = runs.front();
    out.ms = bench::fastestMs(runs);
    out.peakMb = bench::highestPeakMb(runs);
    return out;
  }
};

// The screen's and the downloads' goals judged against one plain side, its counters named
// "<prefix>plain_ms", "<prefix>ratio" and so on ("plain_ms", "ratio"... for the plain side
// itself); false when one of its processes failed (the state then says so).
bool judgedAgainst(benchmark::State& state, const std::string& prefix, const ChildRun& s,
                   const Side& csv, const Side& pdf, const Side& plain, const Side& plainCsv,
                   const Side& plainPdf, bool ownWorkbook) {
  const std::string name = prefix.empty() ? "plain" : prefix;
  const ChildRun k = plain.best();
  if (k.peakMb < 0) {
    state.SkipWithError(("the " + name + " side's process failed").c_str());
    return false;
  }
  state.counters[prefix + "plain_ms"] = k.ms;
  state.counters[prefix + "ratio"] = s.ms / k.ms;
  state.counters[prefix + "plain_peak_mb"] = k.peakMb;
  state.counters[prefix + "memory_ratio"] = s.peakMb / k.peakMb;
  bool met = s.ms / k.ms <= kScreenGoal && s.peakMb / k.peakMb <= kMemoryGoal;
  if (!ownWorkbook) {
    const ChildRun c = csv.best(), kc = plainCsv.best(), d = pdf.best(), kd = plainPdf.best();
    if (kc.peakMb < 0 || kd.peakMb < 0) {
      state.SkipWithError(("a " + name + " download's process failed").c_str());
      return false;
    }
    state.counters[prefix + "plain_csv_ms"] = kc.ms;
    state.counters[prefix + "csv_ratio"] = c.ms / kc.ms;
    state.counters[prefix + "plain_pdf_ms"] = kd.ms;
    state.counters[prefix + "pdf_ratio"] = d.ms / kd.ms;
    met = met && c.ms / kc.ms <= kDownloadGoal && d.ms / kd.ms <= kDownloadGoal;
  }
  state.counters[prefix + "met"] = met ? 1 : 0;
  return true;
}

void BM_Report(benchmark::State& state, const std::string& key, bool ownWorkbook) {
  Side screen, plain, csv, plainCsv, pdf, plainPdf, costed, costedCsv, costedPdf, same, sameCsv,
      samePdf, heldScreen;
  const bool paged = pagesItsScreen(key);
  const bool costs = costedPlains().contains(key);
  const bool sameWork = sameWorkStatements().contains(key);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kMostRounds; ++round) {
      screen.runs.push_back(runChild(key, "screen"));
      plain.runs.push_back(runChild(key, "plain"));
      if (paged) heldScreen.runs.push_back(runChild(key, "held-screen"));
      if (costs) costed.runs.push_back(runChild(key, "costed"));
      if (sameWork) same.runs.push_back(runChild(key, "same"));
      if (!ownWorkbook) {
        csv.runs.push_back(runChild(key, "csv"));
        plainCsv.runs.push_back(runChild(key, "plain-csv"));
        if (costs) costedCsv.runs.push_back(runChild(key, "costed-csv"));
        pdf.runs.push_back(runChild(key, "pdf"));
        plainPdf.runs.push_back(runChild(key, "plain-pdf"));
        if (costs) costedPdf.runs.push_back(runChild(key, "costed-pdf"));
        if (sameWork) {
          sameCsv.runs.push_back(runChild(key, "same-csv"));
          samePdf.runs.push_back(runChild(key, "same-pdf"));
        }
      }
      if (std::chrono::steady_clock::now() - start > kRoundsWithin) break;
    }
  }
  const ChildRun s = screen.best(), p = plain.best();
  if (s.peakMb < 0) {
    state.SkipWithError("the report's process failed");
    return;
  }
  state.SetLabel(s.key + " on screen, " + p.key + " plain" +
                 (ownWorkbook ? "; downloads are the workbook's" : ""));
  state.counters["rounds"] = static_cast<double>(screen.runs.size());
  state.counters["screen_ms"] = s.ms;
  state.counters["screen_peak_mb"] = s.peakMb;
  if (paged) {
    const ChildRun h = heldScreen.best();
    state.counters["held_screen_ms"] = h.ms;
    state.counters["held_screen_peak_mb"] = h.peakMb;
    state.counters["held_screen_ratio"] = h.ms / p.ms;
    state.counters["held_screen_memory_ratio"] = h.peakMb / p.peakMb;
  }
  state.counters["goal_ratio"] = kScreenGoal;
  if (!ownWorkbook) {
    const ChildRun c = csv.best(), d = pdf.best();
    if (c.peakMb < 0 || d.peakMb < 0) {
      state.SkipWithError("a download's process failed");
      return;
    }
    state.counters["csv_ms"] = c.ms;
    state.counters["csv_peak_mb"] = c.peakMb;
    state.counters["pdf_ms"] = d.ms;
    state.counters["pdf_peak_mb"] = d.peakMb;
  }
  // The goals against the plain side, then the same goals against the plain side that makes
  // every figure the report shows, and against the costed plain side, which does the costing
  // the report shows.
  if (!judgedAgainst(state, "", s, csv, pdf, plain, plainCsv, plainPdf, ownWorkbook)) return;
  if (sameWork && !judgedAgainst(state, "same_", s, csv, pdf, same, sameCsv, samePdf, ownWorkbook))
    return;
  if (costs)
    judgedAgainst(state, "costed_", s, csv, pdf, costed, costedCsv, costedPdf, ownWorkbook);
}

// One benchmark a report of the catalogue, in catalogue order.
const bool kRegistered = [] {
  for (const ReportDef& def : reportDefs()) {
    if (!def.build || !plainStatements().contains(def.key)) continue;
    benchmark::RegisterBenchmark(("BM_Report/" + def.key).c_str(), BM_Report, def.key,
                                 def.excel.has_value())
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4 && std::string_view(argv[1]).starts_with(kChildFlag) &&
      std::string_view(argv[2]).starts_with(kReportFlag) &&
      std::string_view(argv[3]).starts_with(kSideFlag)) {
    return runSide(std::string(std::string_view(argv[1]).substr(kChildFlag.size())),
                   std::string(std::string_view(argv[2]).substr(kReportFlag.size())),
                   std::string(std::string_view(argv[3]).substr(kSideFlag.size())));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
