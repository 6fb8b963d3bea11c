// The compliance registers of a period: scheduled drugs sold, filed GST months with their
// sales, cancelled bills, bills changed after saving, and TDS/TCS on bills and payments.
// Every statement runs through rows(), so a report object with a firm scope sees only
// that firm's documents and payments.
#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "data/local/database_errors.h"
#include "data/repositories/queries/sight_sql.h"
#include "data/repositories/queries/sql_rows.h"
#include "data/repositories/reports/registers_rows.h"
#include "data/repositories/reports/report_queries.h"

namespace morvane {

namespace {

// Keeps a null time apart from a real one: intOf would turn it into second 0.
std::optional<DateTime> timeOf(const ResultRow& row, std::string_view column) {
  const auto seconds = sql::optIntOf(row, column);
  if (!seconds) return std::nullopt;
  return DateTime(*seconds);
}

// The total of version 1 from its stored snapshot: {"invoice": {..., "totalPaise": n}, ...}.
std::int64_t firstTotalOf(const std::string& snapshot, const std::string& billId) {
  // With exceptions switched off, parse returns a discarded value for bad text, so the error
  // raised below can name the bill.
  const auto json = nlohmann::json::parse(snapshot, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    throw RowReadError("The first version of bill " + billId + " is not valid JSON");
  }
  const auto invoice = json.find("invoice");
  if (invoice == json.end() || !invoice->is_object()) {
    throw RowReadError("The first version of bill " + billId + " holds no bill");
  }
  const auto total = invoice->find("totalPaise");
  // A snapshot without the total reads as 0, which is not the same as none: none is kept for a
  // bill that has no version 1 stored.
  if (total == invoice->end()) return 0;
  // A total written as text or with a decimal point, such as 1200.0, is refused and not rounded,
  // so a damaged amount does not pass as money.
  if (!total->is_number_integer()) {
    throw RowReadError("The first version of bill " + billId + " has no whole total");
  }
  return total->get<std::int64_t>();
}

// Needs invoices as i and parties left-joined as p. The join must be a left one, or a walk-in bill
// without a party would vanish before the coalesce could use its own name.
const std::string kPartyName = "coalesce(p.name, i.cash_customer_name, '') AS party";

}  // namespace

// Gives one row per bill line, not per bill, so a bill with two scheduled drugs appears twice.
// Lines without an item fall out through the inner join on items, while those without a batch
// stay.
std::vector<ScheduleRow> ReportQueries::scheduleRegister(const DateRange& range,
                                                         const BillSight& sight) const {
  SqlArgs args{range.from, range.to};
  // The sight's values land behind the two dates, so its text must stand after the BETWEEN in the
  // statement. It also has to be built before rows() is given args.
  const std::string seen = sql::billSight(sight, args, "i");
  std::vector<ScheduleRow> out;
  for (const auto& row :
       rows("SELECT i.invoice_date AS date, " + sql::billNumber() +
                " AS number, l.name AS name, it.drug_schedule AS schedule, l.qty_milli AS "
                "qty_milli, l.unit AS unit, b.number AS batch, i.prescription AS prescription "
                "FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id "
                "JOIN invoice_series s ON s.id = i.series_id JOIN items it ON it.id = l.item_id "
                "LEFT JOIN batches b ON b.id = l.batch_id "
                "WHERE i.type = 'sale' AND i.status = 'final' AND i.invoice_date BETWEEN ? AND ? "
                "AND it.drug_schedule IS NOT NULL" +
                seen + " ORDER BY i.invoice_date, number, l.position, l.id",
            args)) {
    // The fields are filled by position. Several neighbours are plain texts, so a changed order in
    // ScheduleRow would still compile and put values in the wrong columns.
    out.push_back(ScheduleRow{sql::textOf(row, "date"), sql::textOf(row, "number"),
                              sql::textOf(row, "name"), sql::textOf(row, "schedule"),
                              intOf(row, "qty_milli"), sql::textOf(row, "unit"),
                              sql::optTextOf(row, "batch"), sql::optTextOf(row, "prescription")});
  }
  return out;
}

// Works in whole months: the range is cut to year-month, so 2024-04-10 to 2024-06-05 lists the
// filings of April, May and June, each with the sales of its full month. A month filed under two
// return types gives two rows with the same sales, so the rows' totals cannot simply be added up.
std::vector<FiledMonth> ReportQueries::filedMonths(const DateRange& range) const {
  // Used twice inside the outer query, once for the count and once for the sum, so both cover the
  // same bills; g is the filing row there. Dates compare as text, so the end '-31' also closes
  // shorter months: 2024-02-29 sorts before 2024-02-31.
  const std::string monthSales =
      "FROM invoices i WHERE i.type = 'sale' AND i.status = 'final' "
      "AND i.invoice_date BETWEEN g.period || '-01' AND g.period || '-31'";
  std::vector<FiledMonth> out;
  for (const auto& row :
       rows("SELECT g.id AS id, g.period AS period, g.return_type AS return_type, g.filed_on AS "
            "filed_on, g.arn AS arn, (SELECT count(*) " +
                monthSales + ") AS bills, (SELECT coalesce(sum(i.total_paise), 0) " + monthSales +
                ") AS total FROM gst_filings g WHERE g.deleted_at IS NULL "
                "AND g.period BETWEEN ? AND ? ORDER BY g.period, g.return_type, g.id",
            {range.from.substr(0, 7), range.to.substr(0, 7)})) {
    out.push_back(FiledMonth{sql::textOf(row, "id"), sql::textOf(row, "period"),
                             sql::textOf(row, "return_type"), sql::textOf(row, "filed_on"),
                             sql::optTextOf(row, "arn"), intOf(row, "bills"), intOf(row, "total")});
  }
  return out;
}

// The period is that of the bill's own date, not of the day it was cancelled: a March bill
// cancelled in April belongs to March. There is no test on type, so cancelled returns and
// purchases are listed as well.
std::vector<CancelledBill> ReportQueries::cancelledBills(const DateRange& range) const {
  std::vector<CancelledBill> out;
  for (const auto& row :
       rows("SELECT i.id AS id, i.invoice_date AS date, " + sql::billNumber() + " AS number, " +
                kPartyName +
                ", i.total_paise AS total, i.cancelled_at AS cancelled_at, i.cancel_reason AS "
                "reason FROM invoices i JOIN invoice_series s ON s.id = i.series_id "
                "LEFT JOIN parties p ON p.id = i.party_id WHERE i.status = 'cancelled' "
                "AND i.invoice_date BETWEEN ? AND ? ORDER BY i.invoice_date, number, i.id",
            {range.from, range.to})) {
    out.push_back(CancelledBill{sql::textOf(row, "id"), sql::textOf(row, "date"),
                                sql::textOf(row, "number"), sql::textOf(row, "party"),
                                intOf(row, "total"), timeOf(row, "cancelled_at"),
                                sql::optTextOf(row, "reason")});
  }
  return out;
}

// A version above 1 marks a changed bill, and the period goes by the bill's date, not the edit's.
// Neither type nor status is tested, so a bill that was changed and later cancelled is found here
// and in cancelledBills.
std::vector<EditedBill> ReportQueries::editedBills(const DateRange& range) const {
  std::vector<EditedBill> out;
  for (const auto& row :
       rows("SELECT i.id AS id, i.invoice_date AS date, " + sql::billNumber() + " AS number, " +
                kPartyName +
                ", i.total_paise AS total, i.version AS version, i.edited_at AS edited_at, "
                "coalesce(i.edited_by_name, '') AS edited_by, i.edited_after_filing AS "
                "after_filing, (SELECT v.snapshot FROM invoice_versions v WHERE v.invoice_id = "
                "i.id AND v.version = 1) AS first FROM invoices i "
                "JOIN invoice_series s ON s.id = i.series_id "
                "LEFT JOIN parties p ON p.id = i.party_id WHERE i.version > 1 "
                "AND i.invoice_date BETWEEN ? AND ? ORDER BY i.invoice_date, number, i.id",
            {range.from, range.to})) {
    // The first total starts as none and is set afterwards, because reading the snapshot needs the
    // bill's id for its error text.
    EditedBill bill{sql::textOf(row, "id"),        sql::textOf(row, "date"),
                    sql::textOf(row, "number"),    sql::textOf(row, "party"),
                    sql::textOf(row, "edited_by"), intOf(row, "total"),
                    intOf(row, "version"),         std::nullopt,
                    timeOf(row, "edited_at"),      intOf(row, "after_filing") == 1};
    // No version 1 leaves the subquery null and the first total none. A snapshot that is there but
    // unreadable throws RowReadError out of the whole register, so no partial list is returned.
    if (const auto first = sql::optTextOf(row, "first")) {
      bill.firstTotalPaise = firstTotalOf(*first, bill.id);
    }
    out.push_back(std::move(bill));
  }
  return out;
}

// Runs one statement for bills and one for payments, brings both to the same columns, then merges
// them by date. On payments, money in counts as TDS and money out as TCS; they have no base, so
// that column is null and stays none.
std::vector<TdsTcsRow> ReportQueries::tdsTcs(const DateRange& range) const {
  // A return gives back its share of its bill's TDS or TCS, as the journal does: listed
  // against the bill, taken off.
  const std::string sign = "CASE WHEN i.type IN ('sale', 'purchase') THEN 1 ELSE -1 END";
  // This one test picks the kind, base, rate and amount of a row and also its place in the WHERE,
  // so the columns of a row always speak of the same tax.
  const std::string tds = "i.type IN ('sale', 'credit_note')";
  // TDS is shown on the subtotal and TCS on the total. A credit note with a subtotal of 50000 and
  // TDS of 1000 gives base -50000 and amount -1000. Its rate is its own, or its source bill's
  // where its own is 0 or null. The source is left-joined, so a bill made from nothing stays in
  // the list with no number in against.
  const auto onBills =
      rows("SELECT CASE WHEN " + tds +
               " THEN 'tds' ELSE 'tcs' END AS kind, i.invoice_date AS "
               "date, 1 AS on_bill, " +
               sql::billNumber() +
               " AS number, i.supplier_bill_number AS supplier_bill_number, "
               "coalesce(p.name, '') AS party, p.pan AS pan, " +
               sign + " * CASE WHEN " + tds +
               " THEN i.subtotal_paise ELSE i.total_paise END AS base, "
               "CASE WHEN " +
               tds +
               " THEN coalesce(nullif(i.tds_milli_pct, 0), o.tds_milli_pct, 0) "
               "ELSE coalesce(nullif(i.tcs_milli_pct, 0), o.tcs_milli_pct, 0) END AS milli_pct, " +
               sign + " * CASE WHEN " + tds + " THEN i.tds_paise ELSE i.tcs_paise END AS paise, " +
               sql::billNumber("o", "os") +
               " AS against FROM invoices i JOIN invoice_series s ON s.id = i.series_id "
               "LEFT JOIN parties p ON p.id = i.party_id "
               "LEFT JOIN invoices o ON o.id = i.source_document_id "
               "LEFT JOIN invoice_series os ON os.id = o.series_id WHERE i.status = 'final' "
               "AND ((" +
               tds +
               " AND i.tds_paise > 0) OR (i.type IN ('purchase', 'debit_note') "
               "AND i.tcs_paise > 0)) AND i.invoice_date BETWEEN ? AND ? "
               "ORDER BY i.invoice_date, number, i.id",
           {range.from, range.to});
  // Payments carry no godown: a godown scope is refused, as by the other ledger reports.
  const auto onPayments = registers::rows(
      *this,
      "SELECT CASE WHEN m.direction = 'in' THEN 'tds' ELSE 'tcs' END AS kind, m.paid_on AS date, "
      "0 AS on_bill, m.reference AS number, NULL AS supplier_bill_number, "
      "coalesce(p.name, '') AS party, p.pan AS pan, NULL AS base, 0 AS milli_pct, "
      "m.tds_paise + m.tcs_paise AS paise, NULL AS against FROM payments m "
      "LEFT JOIN parties p ON p.id = m.party_id WHERE m.status = 'active' "
      "AND (m.tds_paise > 0 OR m.tcs_paise > 0) AND m.paid_on BETWEEN ? AND ? "
      "ORDER BY m.paid_on, m.rowid",
      {range.from, range.to});
  std::vector<TdsTcsRow> out;
  // Bills go in before payments, and the sort below relies on it for their order within a day.
  for (const auto* list : {&onBills, &onPayments}) {
    for (const auto& row : *list) {
      out.push_back(TdsTcsRow{
          sql::textOf(row, "kind"), sql::textOf(row, "date"), intOf(row, "on_bill") == 1,
          sql::optTextOf(row, "number"), sql::optTextOf(row, "supplier_bill_number"),
          sql::textOf(row, "party"), sql::optTextOf(row, "pan"), sql::optIntOf(row, "base"),
          intOf(row, "milli_pct"), intOf(row, "paise"), sql::optTextOf(row, "against")});
    }
  }
  // Only the date is compared, so the sort has to be stable: on one day bills stay ahead of
  // payments, and each group keeps the order its statement gave it.
  std::stable_sort(out.begin(), out.end(),
                   [](const TdsTcsRow& a, const TdsTcsRow& b) { return a.date < b.date; });
  return out;
}

}  // namespace morvane
