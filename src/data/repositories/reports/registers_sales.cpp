// The sales and purchase registers of the report object: the bills of a period with their
// money by mode, their lines, the totals per product and the purchase bills the GSTR-2B
// check compares. Every statement goes through
// the report's scope; the business row and product names are read directly.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string>
#include <unordered_map>

#include "core/money/int_math.h"
#include "data/local/database_errors.h"
#include "data/repositories/queries/sql_rows.h"
#include "data/repositories/reports/key_groups.h"
#include "data/repositories/reports/purchase_invoices_of_gstin.h"
#include "data/repositories/reports/register_bills.h"
#include "data/repositories/reports/registers_rows.h"
#include "data/repositories/reports/report_queries.h"
#include "data/repositories/reports/sales_summing.h"
#include "domain/billing/transaction_prefixes.h"
#include "domain/ids/deterministic_id.h"

namespace morvane {
namespace {

// The conditions every register statement puts on its bills `i`, and their values.
SqlPart billConditions(const DateRange& range, const SaleFilter& filter, bool purchases) {
  const SqlPart extra = filter.sql();
  SqlPart out{"i.type IN (" + filter.types(purchases) +
                  ") AND i.status = 'final' AND i.invoice_date BETWEEN ? AND ?" + extra.text,
              {range.from, range.to}};
  out.args.insert(out.args.end(), extra.args.begin(), extra.args.end());
  return out;
}

bool ownPurchaseNumbering(AppDatabase& db) {
  const auto business = db.select(db.business(), "LIMIT 2");
  if (business.size() > 1) throw DatabaseError("Too many elements");
  if (business.empty() || !business.front().transactionSettings) {
    return TransactionPrefixes::ownPurchaseNumber(std::nullopt);
  }
  return TransactionPrefixes::ownPurchaseNumber(
      std::string_view(*business.front().transactionSettings));
}

constexpr const char* kRegisterOrder = " ORDER BY i.invoice_date, i.finalized_at, i.rowid";

// The joins of a register bill `i`: its series, party and the document it was made from.
constexpr const char* kBillJoins =
    " JOIN invoice_series s ON s.id = i.series_id LEFT JOIN parties p ON p.id = i.party_id "
    "LEFT JOIN invoices o ON o.id = i.source_document_id "
    "LEFT JOIN invoice_series os ON os.id = o.series_id ";

// The money the active payments brought to bill `i`: each allocation as its mode's length
// in bytes, ":", the mode, "=" and its paise, the allocations joined by ","; null when none
// did. The length keeps any text a mode may hold from being read as the separators.
constexpr const char* kPaymentsOfBill =
    "(SELECT group_concat(length(CAST(p.mode AS BLOB)) || ':' || p.mode || '=' || "
    "a.amount_paise, ',') FROM payment_allocations a JOIN payments p ON p.id = a.payment_id "
    "AND p.status = 'active' WHERE a.invoice_id = i.id)";

// Reads the whole number at the start of `text` and what follows it.
std::int64_t leadingNumber(std::string_view& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc()) throw DatabaseError("A bill's payments could not be read.");
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

// The allocations of a kPaymentsOfBill text added to the money by mode, each times `weight`;
// their sum as they stand.
std::int64_t addPayments(std::string_view payments, std::map<std::string, std::int64_t>& byMode,
                         std::int64_t weight = 1) {
  std::int64_t sum = 0;
  while (!payments.empty()) {
    const auto length = static_cast<std::size_t>(leadingNumber(payments));
    if (payments.size() < length + 2 || payments[0] != ':' || payments[length + 1] != '=')
      throw DatabaseError("A bill's payments could not be read.");
    const std::string_view mode = payments.substr(1, length);
    payments.remove_prefix(length + 2);
    const std::int64_t paise = leadingNumber(payments);
    byMode[std::string(mode)] += weight * paise;
    sum += paise;
    if (!payments.empty()) payments.remove_prefix(1);  // the ","
  }
  return sum;
}

// What every register row shows of its bill `i`, read by readBillHead: its id, date, type,
// number and party.
std::string billHead() {
  return "i.id, i.invoice_date, i.type, " + sql::billNumber() +
         " AS number, i.supplier_bill_number, i.party_id, " + sql::issuedPartyName() +
         " AS party, i.cash_customer_name";
}

// What bill `i` was made from, read by readMadeFrom.
std::string billMadeFrom() {
  return "o.type AS from_type, " + sql::billNumber("o", "os") + " AS from_number";
}

// A register bill's columns over `i` and its joins; the caller adds the conditions.
std::string billSelect() {
  return "SELECT i.rowid AS rowid_, " + billHead() +
         ", coalesce(p.phone, i.cash_customer_phone) AS phone, nullif(" + sql::issuedPartyGstin() +
         ", '') AS gstin, "
         "coalesce(i.billing_address, i.issued_party_address, p.address) AS billing_address, "
         "coalesce(i.shipping_address, p.shipping_address) AS shipping_address, p.gst_address, "
         "i.notes, i.custom_fields, i.total_paise, "
         "(i.total_paise - i.tds_paise + i.tcs_paise) AS owed, " +
         billMadeFrom() + ", " + kPaymentsOfBill + " AS payments FROM invoices i" + kBillJoins +
         "WHERE ";
}

// The bills of one page of the register: its range of the register's order. The dates bound
// it too, so that the statement reads the page's days and no more.
SqlPart pageConditions(const DateRange& range, const SaleFilter& filter, bool purchases,
                       const RegisterPage& page) {
  SqlPart out = billConditions(range, filter, purchases);
  out.text +=
      " AND i.invoice_date BETWEEN ? AND ? AND (i.invoice_date, i.finalized_at, i.rowid) "
      "BETWEEN (?, ?, ?) AND (?, ?, ?)";
  out.args.insert(out.args.end(),
                  {page.first.date, page.last.date, page.first.date, page.first.finalizedAt,
                   page.first.rowid, page.last.date, page.last.finalizedAt, page.last.rowid});
  return out;
}

int signOf(std::string_view type) { return type == "credit_note" || type == "debit_note" ? -1 : 1; }

// A purchase is listed by the supplier's number unless the business numbers its own.
std::string registerNumber(const std::string& type, std::string number,
                           const std::optional<std::string>& supplierNumber, bool ownNumbers) {
  if (type == "purchase" && !ownNumbers) return supplierNumber.value_or("");
  return number;
}

std::optional<std::string> optText(const RowCursor& row, int column) {
  const auto text = row.optText(column);
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

// The billHead() columns from column `at` on.
void readBillHead(const RowCursor& row, int at, bool ownNumbers, SaleTransaction& t) {
  t.id = row.text(at);
  t.date = row.text(at + 1);
  t.type = row.text(at + 2);
  t.supplierBillNumber = optText(row, at + 4);
  t.number =
      registerNumber(t.type, std::string(row.text(at + 3)), t.supplierBillNumber, ownNumbers);
  t.walkIn = row.isNull(at + 5);
  if (const auto party = row.optText(at + 6)) {
    t.party = *party;
  } else {
    t.party = sql::trimmed(row.text(at + 7));
  }
}

// The billMadeFrom() columns from column `at` on.
void readMadeFrom(const RowCursor& row, int at, SaleTransaction& t) {
  t.fromType = optText(row, at);
  t.fromNumber = optText(row, at + 1);
}

// A row of billSelect() read by position, its columns counted from 1 (0 is the rowid). What
// was paid is what its active payments brought by every mode, at most what it owes, as
// sql::paidPart reckons it.
SaleTransaction billOf(const RowCursor& row, bool ownNumbers) {
  SaleTransaction t;
  readBillHead(row, 1, ownNumbers, t);
  t.phone = optText(row, 9);
  t.gstin = optText(row, 10);
  t.billingAddress = optText(row, 11);
  t.shippingAddress = optText(row, 12);
  t.gstAddress = optText(row, 13);
  t.notes = optText(row, 14);
  t.customFields = optText(row, 15);
  t.totalPaise = row.integer(16);
  t.owedPaise = row.integer(17);
  readMadeFrom(row, 18, t);
  t.paidPaise = std::min(t.owedPaise, addPayments(row.text(20), t.paidByMode));
  return t;
}

// The columns of a line `l` and its product `it`, read by lineOf.
constexpr const char* kLineColumns =
    "l.name, it.barcode, l.hsn_sac, it.category, l.unit, l.qty_milli, l.unit_price_paise, "
    "l.discount_paise, l.tax_rate_bp, l.taxable_paise, "
    "l.cgst_paise + l.sgst_paise + l.igst_paise AS tax, l.total_paise";

// The line of kLineColumns read from column `at` on.
SaleTransactionLine lineOf(const RowCursor& row, int at) {
  return SaleTransactionLine{
      std::string(row.text(at)), optText(row, at + 1),          optText(row, at + 2),
      optText(row, at + 3),      std::string(row.text(at + 4)), row.integer(at + 5),
      row.integer(at + 6),       row.integer(at + 7),           row.integer(at + 8),
      row.integer(at + 9),       row.integer(at + 10),          row.integer(at + 11)};
}

// Adds the lines of the bills `where` picks to their bills' lists, by position.
void addLines(const ReportQueries& reports, const SqlPart& where,
              std::map<std::string, std::vector<SaleTransactionLine>>& out) {
  std::string bill;
  std::vector<SaleTransactionLine>* lines = nullptr;
  registers::eachRow(reports,
                     std::string("SELECT l.invoice_id, ") + kLineColumns +
                         " FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id "
                         "LEFT JOIN items it ON it.id = l.item_id WHERE " +
                         where.text + " ORDER BY l.invoice_id, l.position, l.id",
                     where.args, [&](const RowCursor& row) {
                       // The lines come bill by bill.
                       if (lines == nullptr || row.text(0) != bill) {
                         bill = row.text(0);
                         lines = &out[bill];
                       }
                       lines->push_back(lineOf(row, 1));
                     });
}

// The bills `where` picks, in register order.
std::vector<SaleTransaction> billsWhere(const ReportQueries& reports, const SqlPart& where,
                                        std::size_t expected = 0) {
  const bool ownNumbers = ownPurchaseNumbering(reports.database());
  std::vector<SaleTransaction> out;
  out.reserve(expected);
  registers::eachRow(reports, billSelect() + where.text + kRegisterOrder, where.args,
                     [&](const RowCursor& row) { out.push_back(billOf(row, ownNumbers)); });
  return out;
}

}  // namespace

std::vector<SaleTransaction> ReportQueries::saleTransactions(const DateRange& range,
                                                             const SaleFilter& filter,
                                                             bool purchases) const {
  return billsWhere(*this, billConditions(range, filter, purchases));
}

SaleTransactionIndex ReportQueries::saleTransactionIndex(const DateRange& range,
                                                         const SaleFilter& filter, bool purchases,
                                                         std::size_t pageBills) const {
  const bool ownNumbers = ownPurchaseNumbering(database());
  const SqlPart where = billConditions(range, filter, purchases);
  const std::size_t perPage = std::max<std::size_t>(1, pageBills);
  SaleTransactionIndex index;
  registers::eachRow(
      *this,
      // The number is made only where a supplier's number stands to compare it with.
      "SELECT i.invoice_date, i.finalized_at, i.rowid, i.type, CASE WHEN "
      "i.supplier_bill_number <> '' THEN " +
          sql::billNumber() +
          " END AS number, i.supplier_bill_number, i.total_paise, "
          "(i.total_paise - i.tds_paise + i.tcs_paise) AS owed, " +
          kPaymentsOfBill + " AS payments FROM invoices i JOIN invoice_series s ON " +
          "s.id = i.series_id WHERE " + where.text + kRegisterOrder,
      where.args, [&](const RowCursor& row) {
        const RegisterKey key{std::string(row.text(0)), row.integer(1), row.integer(2)};
        if (index.billCount % perPage == 0) index.pages.push_back({key, key, 0});
        RegisterPage& page = index.pages.back();
        page.last = key;
        ++page.bills;
        ++index.billCount;
        const std::string_view type = row.text(3);
        const std::int64_t sign = signOf(type);
        // Only a bill with a supplier's number can differ from it.
        if (!row.isNull(5) && !row.text(5).empty()) {
          const std::string supplierNumber(row.text(5));
          const std::string number = registerNumber(std::string(type), std::string(row.text(4)),
                                                    supplierNumber, ownNumbers);
          if (supplierNumber != number) index.supplierNumbersDiffer = true;
        }
        // Money by mode is summed uncapped; what was paid is at most what is owed.
        const std::int64_t owed = row.integer(7);
        const std::int64_t paid = std::min(owed, addPayments(row.text(8), index.byModePaise, sign));
        index.totalPaise += sign * row.integer(6);
        index.paidPaise += sign * paid;
        index.duePaise += sign * (owed - paid);
      });
  return index;
}

SalesReport readRegister(const ReportQueries& reports, const DateRange& range,
                         const SaleFilter& filter, bool purchases,
                         const std::function<void(const SaleTransaction&)>& use) {
  const bool ownNumbers = ownPurchaseNumbering(reports.database());
  const std::string type = purchases ? "purchase" : "sale";
  const std::string returnType = SalesSumming::returnType(type);
  // The register's bills of every status: the summary counts the cancelled ones.
  const SqlPart extra = filter.sql();
  SqlPart where{
      "i.type IN (" + filter.types(purchases) + ") AND i.invoice_date BETWEEN ? AND ?" + extra.text,
      {range.from, range.to}};
  where.args.insert(where.args.end(), extra.args.begin(), extra.args.end());
  SalesSumming summing;
  std::string current;  // the id of the bill whose rows are being read
  bool listed = false;  // whether the register lists it: a final bill with its series
  SaleTransaction bill;
  std::int64_t paid = 0;
  const auto done = [&] {
    if (!listed) return;
    bill.paidPaise = std::min(bill.owedPaise, paid);
    use(bill);
  };
  constexpr int kSummaryAt = 11;
  constexpr int kPaymentAt = kSummaryAt + 13;
  // A bill comes as one row per allocation of an active payment to it (one row when none):
  // its rows are together, as the order ends in its rowid.
  registers::eachRow(
      reports,
      "SELECT " + billHead() + ", i.total_paise, (i.total_paise - i.tds_paise + i.tcs_paise), " +
          "s.id IS NOT NULL, " + SalesSumming::columns() +
          ", m.mode, a.amount_paise FROM invoices i LEFT JOIN invoice_series s ON s.id = "
          "i.series_id LEFT JOIN parties p ON p.id = i.party_id LEFT JOIN payment_allocations a "
          "ON a.invoice_id = i.id AND i.status = 'final' LEFT JOIN payments m ON m.id = "
          "a.payment_id AND m.status = 'active' WHERE " +
          where.text + kRegisterOrder,
      where.args, [&](const RowCursor& row) {
        if (row.text(0) != current) {
          done();
          current = row.text(0);
          if (row.text(2) == returnType) {
            summing.addReturn(row, kSummaryAt);
          } else {
            summing.addBill(row, kSummaryAt);
          }
          listed = row.text(kSummaryAt) == "final" && row.integer(10) != 0;
          if (!listed) return;
          readBillHead(row, 0, ownNumbers, bill);
          bill.totalPaise = row.integer(8);
          bill.owedPaise = row.integer(9);
          bill.paidByMode.clear();
          paid = 0;
        }
        // As kPaymentsOfBill, an allocation without a mode or an amount brings nothing.
        const auto mode = row.optText(kPaymentAt);
        if (!listed || !mode || row.isNull(kPaymentAt + 1)) return;
        const std::int64_t paise = row.integer(kPaymentAt + 1);
        bill.paidByMode[std::string(*mode)] += paise;
        paid += paise;
      });
  done();
  return std::move(summing).finish(
      SalesSumming::products(reports, SalesSumming::billsOf(range, filter, type, false)));
}

std::vector<SaleTransaction> ReportQueries::saleTransactionPage(const DateRange& range,
                                                                const SaleFilter& filter,
                                                                bool purchases,
                                                                const RegisterPage& page) const {
  return billsWhere(*this, pageConditions(range, filter, purchases, page), page.bills);
}

void ReportQueries::eachSaleTransactionLine(
    const DateRange& range, const SaleFilter& filter, bool purchases, const RegisterPage& page,
    const std::function<void(const SaleTransaction&, const SaleTransactionLine&)>& use) const {
  const bool ownNumbers = ownPurchaseNumbering(database());
  const SqlPart where = pageConditions(range, filter, purchases, page);
  SaleTransaction bill;
  registers::eachRow(*this,
                     "SELECT " + billHead() + ", " + billMadeFrom() + ", " + kLineColumns +
                         " FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id" +
                         kBillJoins + "LEFT JOIN items it ON it.id = l.item_id WHERE " +
                         where.text + kRegisterOrder + ", l.position, l.id",
                     where.args, [&](const RowCursor& row) {
                       // The lines come bill by bill: a bill is read once, at its first line.
                       if (bill.id != row.text(0)) {
                         bill = SaleTransaction{};
                         readBillHead(row, 0, ownNumbers, bill);
                         readMadeFrom(row, 8, bill);
                       }
                       use(bill, lineOf(row, 10));
                     });
}

std::map<std::string, std::vector<SaleTransactionLine>> ReportQueries::saleTransactionLines(
    const DateRange& range, const SaleFilter& filter, bool purchases) const {
  const SqlPart where = billConditions(range, filter, purchases);
  std::map<std::string, std::vector<SaleTransactionLine>> out;
  addLines(*this, where, out);
  return out;
}

namespace {

// One item's lines (or one typed name's), summed as read; the greatest line name and unit
// label it where the item's own row does not.
struct ItemGroup {
  std::optional<std::string> key;
  std::optional<std::string> itemId;
  std::optional<std::string> lineName;
  std::optional<std::string> lineUnit;
  std::int64_t qtyMilli = 0;
  std::int64_t taxablePaise = 0;
  std::int64_t taxPaise = 0;
  bool seen = false;
};

// Steps `SELECT columns FROM items` over the products among `ids`, deleted products
// included; read unscoped. The ids are bound in slices well under SQLite's limit on
// parameters per statement.
void eachItemAmong(AppDatabase& db, const std::vector<std::string>& ids, const char* columns,
                   const std::function<void(const RowCursor&)>& onRow) {
  constexpr std::size_t kSlice = 500;
  for (std::size_t start = 0; start < ids.size(); start += kSlice) {
    const std::size_t end = std::min(ids.size(), start + kSlice);
    std::string marks;
    SqlArgs args;
    for (std::size_t k = start; k < end; ++k) {
      marks += k == start ? "?" : ", ?";
      args.emplace_back(ids[k]);
    }
    db.forEachRow(std::string("SELECT ") + columns + " FROM items WHERE id IN (" + marks + ")",
                  args, onRow);
  }
}

using ItemLabels =
    std::unordered_map<std::string,
                       std::pair<std::optional<std::string>, std::optional<std::string>>>;

// The name and unit of each product among `ids`.
ItemLabels itemLabels(AppDatabase& db, const std::vector<std::string>& ids) {
  ItemLabels out;
  eachItemAmong(db, ids, "id, name, unit", [&](const RowCursor& row) {
    out[std::string(row.text(0))] = {optText(row, 1), optText(row, 2)};
  });
  return out;
}

}  // namespace

std::vector<ItemTotal> ReportQueries::itemTotals(const DateRange& range,
                                                 const std::optional<std::string>& brand,
                                                 const std::optional<std::string>& category,
                                                 const SaleFilter& filter, bool purchases) const {
  if (filter.types(purchases).empty()) return {};
  const std::string returnType = purchases ? "debit_note" : "credit_note";
  SqlPart where = billConditions(range, filter, purchases);
  where.text +=
      " AND (l.item_id IS NOT NULL OR json_extract(coalesce(l.details, '{}'), '$.charge') IS "
      "NULL)";
  // The product's row is read with the lines only where its category or brand picks them.
  const bool byProduct = category || brand;
  if (category) {
    where.text += " AND it.category = ?";
    where.args.emplace_back(*category);
  }
  if (brand) {
    where.text += " AND it.brand = ?";
    where.args.emplace_back(*brand);
  }
  // Grouped as GROUP BY coalesce(l.item_id, 'line:' || lower(l.name)) groups them, in the
  // order of that key.
  KeyGroups<ItemGroup> groups;
  registers::eachRow(*this,
                     "SELECT coalesce(l.item_id, 'line:' || lower(l.name)), l.item_id, l.name, "
                     "l.unit, i.type, " +
                         sql::baseQty() +
                         ", l.taxable_paise, l.cgst_paise + l.sgst_paise + l.igst_paise FROM "
                         "invoice_lines l JOIN invoices i ON i.id = l.invoice_id " +
                         (byProduct ? "LEFT JOIN items it ON it.id = l.item_id " : "") + "WHERE " +
                         where.text,
                     where.args, [&](const RowCursor& row) {
                       ItemGroup& g = groups.at(row.optText(0));
                       if (!g.seen) {
                         g.itemId = optText(row, 1);
                         g.seen = true;
                       }
                       keepGreatest(g.lineName, row.optText(2));
                       keepGreatest(g.lineUnit, row.optText(3));
                       const std::int64_t sign = row.text(4) == returnType ? -1 : 1;
                       g.qtyMilli = IntMath::add(g.qtyMilli, sign * row.integer(5));
                       g.taxablePaise = IntMath::add(g.taxablePaise, sign * row.integer(6));
                       g.taxPaise = IntMath::add(g.taxPaise, sign * row.integer(7));
                     });
  std::vector<ItemGroup> found = std::move(groups).byKey();
  std::vector<std::string> ids;
  for (const ItemGroup& g : found)
    if (g.itemId) ids.push_back(*g.itemId);
  const auto labels = itemLabels(database(), ids);
  std::vector<ItemTotal> out;
  out.reserve(found.size());
  for (ItemGroup& g : found) {
    // max(coalesce(it.name, l.name)) over the lines: the product's own where it has one.
    std::optional<std::string> name = g.lineName;
    std::optional<std::string> unit = g.lineUnit;
    if (g.itemId) {
      if (const auto it = labels.find(*g.itemId); it != labels.end()) {
        if (it->second.first) name = it->second.first;
        if (it->second.second) unit = it->second.second;
      }
    }
    out.push_back(ItemTotal{std::move(g.itemId), name.value_or(std::string()),
                            unit.value_or(std::string()), g.qtyMilli, g.taxablePaise, g.taxPaise});
  }
  return out;
}

std::map<std::string, std::string> ReportQueries::itemNames(
    const std::vector<std::string>& ids) const {
  std::map<std::string, std::string> out;
  eachItemAmong(database(), ids, "id, name", [&](const RowCursor& row) {
    out[std::string(row.text(0))] = std::string(row.text(1));
  });
  return out;
}

namespace {

// The purchase bills of the range from suppliers with a GSTIN; with `creditOnly`, only those
// that give input tax credit; with `firms`, only those whose firm (the first firm for a bill
// without one) is among them. A bill without a party has no supplier's GSTIN: said before the
// credit test, that spares such bills its date arithmetic.
std::vector<PurchaseInvoice> purchaseRows(const ReportQueries& reports, const DateRange& range,
                                          bool debitNotes, bool creditOnly,
                                          const std::optional<std::vector<std::string>>& firms,
                                          const std::string& firstFirm) {
  if (firms && firms->empty()) return {};
  SqlArgs args{std::string(debitNotes ? "debit_note" : "purchase"), range.from, range.to};
  std::string byFirm;
  if (firms) {
    byFirm = " AND coalesce(i.firm_id, ?) IN (";
    args.emplace_back(firstFirm);
    for (std::size_t k = 0; k < firms->size(); ++k) {
      byFirm += k == 0 ? "?" : ", ?";
      args.emplace_back((*firms)[k]);
    }
    byFirm += ")";
  }
  const auto found = registers::rows(
      reports,
      "SELECT " + sql::issuedPartyGstin() + " AS gstin, " + sql::issuedPartyName() +
          " AS name, coalesce(i.supplier_bill_number, " + sql::billNumber() +
          ") AS number, coalesce(i.supplier_bill_date, i.invoice_date) AS d, i.subtotal_paise, "
          "i.igst_paise, i.cgst_paise, i.sgst_paise FROM invoices i "
          "JOIN invoice_series s ON s.id = i.series_id JOIN parties p ON p.id = i.party_id "
          "WHERE i.type = ? AND i.status = 'final' AND i.invoice_date BETWEEN ? AND ? "
          "AND i.party_id IS NOT NULL AND nullif(" +
          sql::issuedPartyGstin() + ", '') IS NOT NULL" +
          (creditOnly ? " AND " + sql::givesInputCredit() : std::string()) + byFirm +
          " ORDER BY d, number, i.id",
      args);
  std::vector<PurchaseInvoice> out;
  out.reserve(found.size());
  for (const auto& row : found) {
    out.push_back(PurchaseInvoice{
        sql::textOf(row, "gstin"), sql::textOf(row, "number"), sql::textOf(row, "d"),
        ReportQueries::intOf(row, "subtotal_paise"), ReportQueries::intOf(row, "igst_paise"),
        ReportQueries::intOf(row, "cgst_paise"), ReportQueries::intOf(row, "sgst_paise"),
        sql::optTextOf(row, "name")});
  }
  return out;
}

}  // namespace

std::vector<PurchaseInvoice> ReportQueries::purchaseInvoices(const DateRange& range,
                                                             bool debitNotes) const {
  return purchaseRows(*this, range, debitNotes, true, std::nullopt, std::string());
}

std::vector<PurchaseInvoice> purchaseInvoicesOfGstin(const ReportQueries& reports,
                                                     const DateRange& range,
                                                     const std::optional<std::string>& gstin) {
  // The supplier's filing lists a bill whether or not the books took credit for it.
  const auto all = [&] { return purchaseRows(reports, range, false, false, std::nullopt, {}); };
  if (!gstin) return all();
  const auto firms = registers::rows(reports, "SELECT id, upper(trim(gstin)) AS g FROM firms");
  if (firms.empty()) return all();
  std::vector<std::string> holding;
  for (const auto& row : firms)
    if (sql::optTextOf(row, "g") == *gstin) holding.push_back(sql::textOf(row, "id"));
  const auto business = registers::rows(reports, "SELECT id FROM business LIMIT 1");
  const std::string firstFirm =
      business.empty() ? std::string() : DeterministicId::firm(sql::textOf(business[0], "id"));
  return purchaseRows(reports, range, false, false, holding, firstFirm);
}

}  // namespace morvane
