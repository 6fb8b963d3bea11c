// Every CSV is one query read row by row into fixed English columns. Text cells that a
// spreadsheet would run as formulas are guarded (names and notes are typed on any
// computer); the money and quantity cells are written as plain numbers.
#include "features/reports/export/period_export.h"

#include <QString>

#include <optional>
#include <set>
#include <vector>

#include "core/money/plain_rupees.h"
#include "data/export/sheet_writer.h"
#include "data/export/zip_file_writer.h"
#include "data/repositories/queries/queries.h"
#include "data/repositories/queries/sight_sql.h"
#include "domain/units/quantity.h"
#include "features/sharing/bill/bill_facts_input.h"
#include "features/sharing/invoice/invoice_pdf.h"
#include "features/sharing/share/file_writing.h"
#include "features/sharing/share/safe_file_name.h"

namespace morvane {

namespace {

// The printed number of a document (numberText): prefix, "-", at least four digits.
constexpr const char* kBillNumber = "s.prefix || '-' || printf('%04d', i.number)";

// How a stored value becomes cell text: money and qty are read as integers, in paise and
// thousandths, and go through their own formatters, while text is taken as it is.
enum class As { text, money, qty };

// Ties a header of the sheet to a result column of its statement. The order of the list is the
// order in the sheet; the order in the SELECT does not matter, because columns are found by label.
struct Column {
  const char* header;
  const char* label;  // the result column
  As as = As::text;
};

// A null gives an empty cell and not a zero, so that an unknown price can be told from a price of
// 0.
std::string cellOf(const RowCursor& row, int at, As as) {
  if (row.isNull(at)) return {};
  switch (as) {
    case As::money:
      return plainRupees(row.integer(at));
    case As::qty:
      return Quantity::format(row.integer(at));
    case As::text:
      break;
  }
  return std::string(row.text(at));
}

// How many bytes of a sheet are gathered before they go to its entry.
constexpr std::size_t kPieceBytes = 256 * 1024;

// The sheet of the statement's rows as the zip entry `name`, written as the rows are read
// so that a year's sheet is never held whole. With isCancelled, asked before each row: true
// stops the sheet with ExportCancelled.
void addSheet(ZipFileWriter& zip, const std::string& name, AppDatabase& db, const std::string& sql,
              const SqlArgs& args, const std::vector<Column>& columns,
              const std::function<bool()>* isCancelled = nullptr) {
  zip.add(name, [&](const ZipFileWriter::EntryWrite& write) {
    std::string piece(SheetWriter::kByteOrderMark);
    SheetRow cells;
    // The header row also gives cells its size. The same row is then overwritten for each record,
    // and cells[i] below relies on there being one cell per column.
    for (const Column& c : columns) cells.emplace_back(c.header);
    SheetWriter::appendGuardedRow(piece, cells);
    std::vector<int> at;
    db.forEachRow(sql, args, [&](const RowCursor& row) {
      // The exception leaves through the row loop and the entry writer up to the caller of
      // buildExport(), so nothing after this sheet is written.
      if (isCancelled && (*isCancelled)()) throw ExportCancelled();
      // The positions are looked up at the first row and kept for the rest. A statement without
      // rows never gets here, and its sheet holds just the byte order mark and the headers.
      if (at.empty()) {
        for (const Column& c : columns) at.push_back(row.column(c.label));
      }
      for (std::size_t i = 0; i < columns.size(); ++i) cells[i] = cellOf(row, at[i], columns[i].as);
      SheetWriter::appendGuardedRow(piece, cells);
      // Tested after the row is added, so a piece can pass the limit by part of one row. With rows
      // of 200 bytes, a piece of 262,144 bytes goes out after about 1,311 rows.
      if (piece.size() >= kPieceBytes) {
        write(piece);
        piece.clear();
      }
    });
    // Writes what is left since the last full piece, which for a short sheet is the whole of it,
    // headers included.
    write(piece);
  });
}

// The labels must match the result names of the "bills.csv" statement in buildExport(): number and
// party are aliases there, the others plain column names. Change both together.
const std::vector<Column>& billColumns() {
  static const std::vector<Column> columns = {
      {"Number", "number"},
      {"Type", "type"},
      {"Date", "invoice_date"},
      {"Status", "status"},
      {"Customer / supplier", "party"},
      {"Taxable", "subtotal_paise", As::money},
      {"CGST", "cgst_paise", As::money},
      {"SGST / UTGST", "sgst_paise", As::money},
      {"IGST", "igst_paise", As::money},
      {"Round off", "round_off_paise", As::money},
      {"Total", "total_paise", As::money},
      {"Due date", "due_date"},
      {"Notes", "notes"},
  };
  return columns;
}

// The labels must match the "bill-lines.csv" statement in buildExport(). Here name is the text
// stored on the line itself, not that of the product today.
const std::vector<Column>& lineColumns() {
  static const std::vector<Column> columns = {
      {"Bill", "number"},
      {"Product", "name"},
      {"HSN / SAC", "hsn_sac"},
      {"Qty", "qty_milli", As::qty},
      {"Unit", "unit"},
      {"Price", "unit_price_paise", As::money},
      {"Discount", "discount_paise", As::money},
      // A rate in basis points written like money: 1800 gives 18.00.
      {"GST %", "tax_rate_bp", As::money},
      {"Taxable", "taxable_paise", As::money},
      {"CGST", "cgst_paise", As::money},
      {"SGST / UTGST", "sgst_paise", As::money},
      {"IGST", "igst_paise", As::money},
      {"Total", "total_paise", As::money},
  };
  return columns;
}

// The period's documents of every kind and status, those without a series left out.
constexpr const char* kSeriesJoin = " JOIN invoice_series s ON s.id = i.series_id ";
// Takes two arguments, from and then to, and includes both days. Dates stored as year-month-day
// text sort in calendar order, so a text comparison is enough. Further conditions are added behind
// it, so their arguments have to follow these two.
constexpr const char* kInPeriod = " WHERE i.invoice_date BETWEEN ? AND ? ";

// Unlike addSheet(), this gathers the rows in memory, because the balances come from Queries and
// not from one statement. Missing optional fields become empty cells.
std::string partiesSheet(AppDatabase& db) {
  std::vector<SheetRow> rows = {{"Name", "Type", "Mobile", "GSTIN", "State code", "Billing address",
                                 "Shipping address", "GST address", "PIN code", "Category",
                                 "You'll get (+) / give (-)"}};
  const auto text = [](const std::optional<std::string>& value) { return value.value_or(""); };
  for (const PartyBalance& row : Queries(db).parties().now()) {
    const Party& p = row.party;
    rows.push_back({p.name, p.type, text(p.phone), text(p.gstin), text(p.stateCode),
                    text(p.address), text(p.shippingAddress), text(p.gstAddress), text(p.pincode),
                    text(p.category), plainRupees(row.balancePaise)});
  }
  return SheetWriter::guardedCsv(rows);
}

// Products, parties and staff are written whatever the period; payments, expenses, stock movements
// and attendance are limited to it. No cancel check is passed to these sheets.
void addMasterData(AppDatabase& db, ZipFileWriter& zip, const SqlArgs& period,
                   const BillSight& sight) {
  // A copy, because the sight's condition may bring arguments of its own. They have to stay out of
  // period, which the expenses, stock and attendance statements bind to exactly two placeholders.
  SqlArgs paymentArgs = period;
  const std::string paymentsSeen = sql::paymentSight(sight, paymentArgs, "pm");
  // Stock is the sum of the item's movements of any date, so it does not stop at the end of the
  // period. coalesce turns the null sum of an item without movements into 0. Items marked as
  // deleted are left out.
  addSheet(zip, "products.csv", db,
           "SELECT it.name, it.unit, it.sale_price_paise, "
           "CASE WHEN it.price_includes_tax = 1 THEN 'Yes' ELSE 'No' END AS with_tax, "
           "it.mrp_paise, it.purchase_price_paise, it.hsn_sac, it.barcode, it.category, "
           "coalesce((SELECT sum(m.qty_delta_milli) FROM stock_movements m "
           "WHERE m.item_id = it.id), 0) AS stock "
           "FROM items it WHERE it.deleted_at IS NULL "
           "ORDER BY it.name COLLATE NOCASE, it.rowid",
           {},
           {{"Name", "name"},
            {"Unit", "unit"},
            {"Sale price", "sale_price_paise", As::money},
            {"Price with tax", "with_tax"},
            {"MRP", "mrp_paise", As::money},
            {"Purchase price", "purchase_price_paise", As::money},
            {"HSN / SAC", "hsn_sac"},
            {"Barcode", "barcode"},
            {"Category", "category"},
            {"Stock", "stock", As::qty}});
  zip.add("customers-suppliers.csv", partiesSheet(db));
  // The left join keeps payments that have no party. Cancelled payments stay in the sheet and are
  // marked; for the others the CASE gives null, hence an empty cell. The sight's text goes between
  // the conditions and the ORDER BY, matching the order of the arguments.
  addSheet(zip, "payments.csv", db,
           "SELECT pm.paid_on, pm.direction, p.name AS party, pm.mode, pm.amount_paise, "
           "pm.discount_paise, pm.reference, pm.note, "
           "CASE WHEN pm.cancelled_at IS NOT NULL THEN 'cancelled' END AS state "
           "FROM payments pm LEFT JOIN parties p ON p.id = pm.party_id "
           "WHERE pm.paid_on BETWEEN ? AND ? AND pm.status <> 'deleted'" +
               paymentsSeen + " ORDER BY pm.paid_on, pm.rowid",
           paymentArgs,
           {{"Date", "paid_on"},
            {"In / out", "direction"},
            {"Customer / supplier", "party"},
            {"Mode", "mode"},
            {"Amount", "amount_paise", As::money},
            {"Discount", "discount_paise", As::money},
            {"Reference", "reference"},
            {"Note", "note"},
            {"Status", "state"}});
  addSheet(zip, "expenses.csv", db,
           "SELECT e.paid_on, e.category, e.mode, e.amount_paise, e.note, "
           "CASE WHEN e.cancelled_at IS NOT NULL THEN 'cancelled' END AS state "
           "FROM expenses e WHERE e.paid_on BETWEEN ? AND ? ORDER BY e.paid_on, e.rowid",
           period,
           {{"Date", "paid_on"},
            {"Category", "category"},
            {"Mode", "mode"},
            {"Amount", "amount_paise", As::money},
            {"Note", "note"},
            {"Status", "state"}});
  // Items marked as deleted are not filtered out here, so a movement can name a product that
  // "products.csv" no longer lists.
  addSheet(zip, "stock-movements.csv", db,
           "SELECT m.occurred_on, it.name, m.qty_delta_milli, m.kind, m.note "
           "FROM stock_movements m JOIN items it ON it.id = m.item_id "
           "WHERE m.occurred_on BETWEEN ? AND ? ORDER BY m.occurred_on, m.rowid",
           period,
           {{"Date", "occurred_on"},
            {"Product", "name"},
            {"Change", "qty_delta_milli", As::qty},
            {"Kind", "kind"},
            {"Note", "note"}});
  addSheet(zip, "staff.csv", db,
           "SELECT name, pay_type, rate_paise, joined_on, left_on FROM staff "
           "WHERE deleted_at IS NULL ORDER BY name COLLATE NOCASE, rowid",
           {},
           {{"Name", "name"},
            {"Pay", "pay_type"},
            {"Rate", "rate_paise", As::money},
            {"Joined", "joined_on"},
            {"Left", "left_on"}});
  // There is no test for deleted staff, so the marks of someone missing from "staff.csv" still
  // appear with their name.
  addSheet(zip, "attendance.csv", db,
           "SELECT a.date, st.name, a.status, a.in_time, a.out_time "
           "FROM attendance a JOIN staff st ON st.id = a.staff_id "
           "WHERE a.date BETWEEN ? AND ? ORDER BY a.date, st.name COLLATE NOCASE, a.rowid",
           period,
           {{"Date", "date"},
            {"Name", "name"},
            {"Mark", "status"},
            {"In", "in_time"},
            {"Out", "out_time"}});
}

// The entry name of a document's PDF: the file-name rule of every file that leaves the
// system, and " (2)", " (3)" … for a name already used, so no PDF replaces another.
std::string pdfEntry(const std::string& fileName, std::set<QString>& used) {
  // Uniqueness is checked on the cleaned name, since two different names can become the same one.
  // Each try numbers the cleaned name afresh, so suffixes do not pile up: three documents with one
  // name get it plain, then with (2), then with (3).
  const QString safe = safeFileName(QString::fromStdString(fileName));
  QString name = safe;
  for (int n = 2; used.count(name) > 0; ++n) name = numberedName(safe, n);
  used.insert(name);
  return "bills/" + name.toStdString();
}

}  // namespace

// Writes the two bill sheets, then a PDF per document, then the further sheets if asked for. The
// sheets and the list of ids share one condition, one argument list and one order, so the three
// agree on which documents belong to the period.
void buildExport(AppDatabase& db, const ExportRequest& request,
                 const std::filesystem::path& target) {
  const SqlArgs period = {request.from, request.to};
  // The documents of the period that the person sees, as their lists show them.
  SqlArgs bills = period;
  // billSight() is handed bills to extend, so its arguments stand behind the two dates just as its
  // text stands behind their placeholders. period itself keeps the two dates for addMasterData().
  const std::string inPeriod = kInPeriod + sql::billSight(request.sight, bills, "i");
  const std::string order = std::string(" ORDER BY i.invoice_date, ") + kBillNumber;
  ZipFileWriter zip(target);

  // A document without a party is kept by the left join and shown as Walk-in. The row id at the
  // end of the order settles ties between equal dates and numbers.
  addSheet(zip, "bills.csv", db,
           std::string("SELECT ") + kBillNumber +
               " AS number, i.type, i.invoice_date, i.status, "
               "coalesce(p.name, 'Walk-in') AS party, i.subtotal_paise, i.cgst_paise, "
               "i.sgst_paise, i.igst_paise, i.round_off_paise, i.total_paise, "
               "i.due_date, i.notes FROM invoices i" +
               kSeriesJoin + "LEFT JOIN parties p ON p.id = i.party_id" + inPeriod + order +
               ", i.rowid",
           bills, billColumns(), &request.isCancelled);
  addSheet(zip, "bill-lines.csv", db,
           std::string("SELECT ") + kBillNumber +
               " AS number, l.name, l.hsn_sac, l.qty_milli, l.unit, l.unit_price_paise, "
               "l.discount_paise, l.tax_rate_bp, l.taxable_paise, l.cgst_paise, "
               "l.sgst_paise, l.igst_paise, l.total_paise FROM invoice_lines l "
               "JOIN invoices i ON i.id = l.invoice_id" +
               kSeriesJoin + inPeriod + order + ", i.rowid, l.position",
           bills, lineColumns(), &request.isCancelled);

  // The ids are read in full first: the total is needed for the progress, and no row loop is then
  // open while billNow() runs its own queries.
  std::vector<std::string> ids;
  db.forEachRow(
      std::string("SELECT i.id FROM invoices i") + kSeriesJoin + inPeriod + order + ", i.rowid",
      bills, [&](const RowCursor& row) { ids.emplace_back(row.text(0)); });
  const Queries queries(db);
  std::set<QString> used;
  const int total = static_cast<int>(ids.size());
  for (int i = 0; i < total; ++i) {
    // Both callbacks are called without a test for an empty function, so a caller that replaces
    // the defaults has to supply real ones.
    if (request.isCancelled()) throw ExportCancelled();
    // Counts the documents already done: three of them report (0, 3), (1, 3) and (2, 3) here and
    // (3, 3) after the loop. A document skipped below still counts. A period without documents
    // reports just (0, 0).
    request.onProgress(i, total);
    const std::optional<BillDetail> detail = queries.billNow(ids[static_cast<std::size_t>(i)]);
    if (!detail) continue;  // gone since the list was read
    const BillFactsInput facts = billFactsInputOf(*detail);
    const QByteArray pdf = InvoicePdf::build(facts);
    // The view points into pdf without a copy, so pdf has to live until add() returns.
    zip.add(pdfEntry(InvoicePdf::fileName(facts), used),
            std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
  }
  request.onProgress(total, total);

  // Comes after the last progress call, so the count stays at its end while these sheets are
  // written.
  if (request.everything) addMasterData(db, zip, period, request.sight);
  // Reached only when every step before it went through; a cancel or an error leaves the function
  // without finishing the file.
  zip.finish();
}

}  // namespace morvane
