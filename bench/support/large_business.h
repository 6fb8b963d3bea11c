// One year of a large business for the report benchmarks, written with set-based inserts
// in a few seconds: 5,000 parties (every tenth registered), 5,000 products bought twice
// each in 10,000 purchase lines of 100 units at 50.00 rupees a unit, 100,000 sale bills
// of two lines each (every seventh to another state, every other one paid in cash, due
// 15 days after its date), 1,000 credit notes that return a line of a bill without moving
// stock, and the journal lines of all of them. Sales follow purchases of the same day, so
// every product stays in stock and every sold line has a FIFO cost.
#pragma once

#include <string>

#include "data/local/app_database.h"
#include "data/repositories/queries/sale_filter.h"

namespace morvane::bench {

inline constexpr int kLargeBills = 100'000;
inline constexpr int kLargeProducts = 5'000;
inline constexpr int kLargePurchaseLines = 10'000;
inline constexpr int kLargeParties = 5'000;
inline constexpr int kLargeNotes = 1'000;
inline const DateRange kLargeYear{"2023-04-01", "2024-03-31"};

// Whether the fixture writes the business row, or the program that opened the business
// has written its own already.
enum class LargeShopRow { written, given };

// The business row of a GST-regular shop in state 27 (unless given), the series "INV" (s1),
// "CN" (s2) and "PUR" (s3), and `parties` customers p1, p2, ... of which those ending in 3
// are registered in state 29.
inline void fillShopAndParties(AppDatabase& db, int parties,
                               LargeShopRow row = LargeShopRow::written) {
  if (row == LargeShopRow::written) {
    db.execute(
        "INSERT INTO business (id, name, gst_mode, gstin, state_code, multi_firm, "
        "multi_godown, field_hlcs) VALUES ('biz', 'Bench Stores', 'regular', "
        "'27AAAAA0000A1Z5', '27', 0, 0, '{}')");
  }
  db.execute(
      "INSERT INTO invoice_series (id, prefix, owner_device_id) VALUES ('s1', 'INV', 'd'), "
      "('s2', 'CN', 'd'), ('s3', 'PUR', 'd')");
  db.execute("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < " +
             std::to_string(parties) +
             ") INSERT INTO parties (id, name, type, gstin, field_hlcs) SELECT 'p' || x, "
             "'Party ' || x, 'customer', CASE WHEN x % 10 = 3 THEN '29AAAAA' || "
             "printf('%04d', x) || 'A1Z5' END, '{}' FROM n");
}

// Which documents the large business holds besides its purchases and sales.
enum class LargeNotes { with, without };

inline void fillLargeBusinessOf(AppDatabase& db, LargeNotes notes,
                                LargeShopRow row = LargeShopRow::written) {
  const std::string n = "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ";
  const std::string day = "date('2023-04-01', '+' || ((x - 1) * 365 / ";
  const std::string lineColumns =
      "INSERT INTO invoice_lines (id, invoice_id, source_line_id, item_id, position, name, "
      "hsn_sac, unit, qty_milli, unit_size_milli, unit_price_paise, discount_paise, "
      "price_includes_tax, tax_rate_bp, taxable_paise, cgst_paise, sgst_paise, igst_paise, "
      "total_paise) ";
  const std::string billColumns =
      "INSERT INTO invoices (id, type, series_id, number, status, party_id, invoice_date, "
      "due_date, place_of_supply, source_document_id, subtotal_paise, cgst_paise, sgst_paise, "
      "igst_paise, round_off_paise, total_paise, finalized_at, version) ";
  db.transaction([&] {
    fillShopAndParties(db, kLargeParties, row);
    db.execute(n + std::to_string(kLargeProducts) +
               ") INSERT INTO items (id, name, unit, hsn_sac, track_stock, purchase_price_paise, "
               "field_hlcs) SELECT 'i' || x, 'Product ' || x, 'pcs', '3401', 1, 5000 + x, '{}' "
               "FROM n");
    db.execute(n + std::to_string(kLargePurchaseLines / 2) + ") " + billColumns +
               "SELECT 'pb' || x, 'purchase', 's3', x, 'final', NULL, " + day +
               std::to_string(kLargePurchaseLines / 2) +
               ") || ' days'), NULL, NULL, NULL, 1000000, 0, 0, 0, 0, 1000000, 1680000000 + x, "
               "1 FROM n");
    db.execute(n + std::to_string(kLargePurchaseLines) + ") " + lineColumns +
               "SELECT 'pl' || x, 'pb' || ((x + 1) / 2), NULL, 'i' || (1 + (x - 1) % " +
               std::to_string(kLargeProducts) +
               "), x % 2, 'Product', '3401', 'pcs', 100000, 1000, 5000, 0, 0, 0, 500000, 0, 0, "
               "0, 500000 FROM n");
    db.execute(n + std::to_string(kLargeBills) + ") " + billColumns +
               "SELECT 'b' || x, 'sale', 's1', x, 'final', 'p' || (1 + x % " +
               std::to_string(kLargeParties) + "), d, date(d, '+15 days'), CASE WHEN x % 7 = 0 " +
               "THEN '29' END, NULL, 16000, CASE WHEN x % 7 = 0 THEN 0 ELSE 1440 END, CASE WHEN "
               "x % 7 = 0 THEN 0 ELSE 1440 END, CASE WHEN x % 7 = 0 THEN 2880 ELSE 0 END, 0, "
               "18880, 1680000000 + x, 1 FROM (SELECT x, " +
               day + std::to_string(kLargeBills) + ") || ' days') AS d FROM n)");
    db.execute(n + std::to_string(2 * kLargeBills) + ") " + lineColumns +
               "SELECT 'l' || x, 'b' || ((x + 1) / 2), NULL, 'i' || (1 + (x * 7) % " +
               std::to_string(kLargeProducts) +
               "), x % 2, 'Product', '3401', 'pcs', 1000 + (x % 3) * 1000, 1000, 8000, 0, 0, "
               "1800, 8000, CASE WHEN ((x + 1) / 2) % 7 = 0 THEN 0 ELSE 720 END, CASE WHEN "
               "((x + 1) / 2) % 7 = 0 THEN 0 ELSE 720 END, CASE WHEN ((x + 1) / 2) % 7 = 0 THEN "
               "1440 ELSE 0 END, 9440 FROM n");
    // Credit notes: note x returns the first line of bill 97x, on the bill's own date.
    if (notes == LargeNotes::with) {
      db.execute(n + std::to_string(kLargeNotes) + ") " + billColumns +
                 "SELECT 'c' || x, 'credit_note', 's2', x, 'final', i.party_id, i.invoice_date, "
                 "NULL, i.place_of_supply, i.id, 8000, 720, 720, 0, 0, 9440, 1690000000 + x, 1 "
                 "FROM n JOIN invoices i ON i.id = 'b' || (x * 97)");
      db.execute(lineColumns +
                 "SELECT c.id || '-1', c.id, l.id, l.item_id, 1, 'Product', '3401', 'pcs', 1000, "
                 "1000, 8000, 0, 0, 1800, 8000, 720, 720, 0, 9440 FROM invoices c JOIN "
                 "invoice_lines l ON l.invoice_id = c.source_document_id AND l.position = 1 WHERE "
                 "c.type = 'credit_note'");
    }
    db.execute(
        "INSERT INTO stock_movements (id, item_id, qty_delta_milli, kind, source_id, "
        "occurred_on) SELECT 'm' || l.id, l.item_id, CASE i.type WHEN 'sale' THEN -l.qty_milli "
        "ELSE l.qty_milli END, CASE i.type WHEN 'sale' THEN 'invoice' ELSE 'purchase' END, "
        "l.id, i.invoice_date FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id "
        "WHERE i.type IN ('sale', 'purchase')");
    // Every other bill is paid in full in cash on its date.
    db.execute(
        "INSERT INTO payments (id, party_id, direction, mode, amount_paise, discount_paise, "
        "tds_paise, tcs_paise, paid_on, version, with_bill, status) SELECT 'pay' || id, "
        "party_id, 'in', 'cash', total_paise, 0, 0, 0, invoice_date, 1, 1, 'active' FROM "
        "invoices WHERE type = 'sale' AND number % 2 = 0");
    db.execute(
        "INSERT INTO payment_allocations (id, payment_id, invoice_id, amount_paise) SELECT 'a' "
        "|| id, 'pay' || id, id, total_paise FROM invoices WHERE type = 'sale' AND number % 2 "
        "= 0");
    const std::string ledger =
        "INSERT INTO ledger_entries (id, journal_id, source_type, source_id, account, party_id, "
        "entry_date, debit_paise, credit_paise) ";
    db.execute(ledger +
               "SELECT 'er' || id, 'j' || id, 'invoice', id, 'receivables', party_id, "
               "invoice_date, CASE type WHEN 'sale' THEN total_paise ELSE 0 END, CASE type WHEN "
               "'sale' THEN 0 ELSE total_paise END FROM invoices WHERE type IN ('sale', "
               "'credit_note')");
    db.execute(ledger +
               "SELECT 'es' || id, 'j' || id, 'invoice', id, 'sales', NULL, invoice_date, CASE "
               "type WHEN 'sale' THEN 0 ELSE total_paise END, CASE type WHEN 'sale' THEN "
               "total_paise ELSE 0 END FROM invoices WHERE type IN ('sale', 'credit_note')");
    db.execute(ledger +
               "SELECT 'ec' || id, 'j' || id, 'payment', id, 'cash', NULL, paid_on, "
               "amount_paise, 0 FROM payments");
    db.execute(ledger +
               "SELECT 'ep' || id, 'j' || id, 'payment', id, 'receivables', party_id, paid_on, "
               "0, amount_paise FROM payments");
  });
}

inline void fillLargeBusiness(AppDatabase& db) { fillLargeBusinessOf(db, LargeNotes::with); }

// The large business with purchases and sales only, for the benchmarks whose plain side
// computes FIFO figures set-wise from bought and sold totals.
inline void fillLargePurchasesAndSales(AppDatabase& db) {
  fillLargeBusinessOf(db, LargeNotes::without);
}

}  // namespace morvane::bench
