// The sales or purchases register of a period read the plain way, for the benchmarks that
// hold the registers' downloads against plain writers: one prepared statement for the bills
// (their money by mode joined in) and one for the products sheet's lines, each stepped in
// register order with every text the sheet shows made in the statement or from its
// integers, into one reused row of cells. No bill records, no column functions, no sheet
// pages. The large business's bills have no custom fields and its supplier bills no
// supplier's numbers, so this register has neither their columns nor the supplier's number
// in place of the bill's own.
#pragma once

#include <sqlite3.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/money/money.h"
#include "core/time/civil.h"
#include "data/repositories/queries/sale_filter.h"
#include "data/repositories/queries/sql_rows.h"
#include "domain/units/rounding.h"
#include "features/reports/sales_workbook.h"

namespace morvane::bench {

struct PlainCell {
  enum class Kind { none, text, money, day, number };
  Kind kind = Kind::none;
  std::string text;
  std::int64_t whole = 0;  // paise of money, the spreadsheet's day number of a day
  double real = 0;         // a number
  bool bold = false;

  void setText(const unsigned char* value, bool isBold = false) {
    kind = Kind::text;
    text.assign(value ? reinterpret_cast<const char*>(value) : "");
    bold = isBold;
  }
  void setText(const char* value, bool isBold = false) {
    setText(reinterpret_cast<const unsigned char*>(value), isBold);
  }
  void setMoney(std::int64_t paise, bool isBold = false) {
    kind = Kind::money;
    whole = paise;
    bold = isBold;
  }
};
using PlainRow = std::vector<PlainCell>;

// A cell's text: a day as dd/mm/yyyy; money in rupees with two decimals, plain in CSV and
// with Indian grouping otherwise; numbers whole when they are, else in their shortest form.
inline void plainText(const PlainCell& cell, bool csv, std::string& out) {
  out.clear();
  switch (cell.kind) {
    case PlainCell::Kind::none:
      return;
    case PlainCell::Kind::text:
      out = cell.text;
      return;
    case PlainCell::Kind::day: {
      // The spreadsheet counts 25,569 days to 1 January 1970.
      const civil::Ymd ymd = civil::civilFromDays(cell.whole - 25569);
      char text[24];
      std::snprintf(text, sizeof text, "%02d/%02d/%04d", ymd.day, ymd.month, ymd.year);
      out = text;
      return;
    }
    case PlainCell::Kind::money: {
      if (!csv) {
        out = Money(cell.whole).format();
        const std::string rupee = "\u20B9";
        if (const auto at = out.find(rupee); at != std::string::npos) out.erase(at, rupee.size());
        return;
      }
      const std::int64_t whole = cell.whole < 0 ? -cell.whole : cell.whole;
      char text[40];
      std::snprintf(text, sizeof text, "%s%lld.%02lld", cell.whole < 0 ? "-" : "",
                    static_cast<long long>(whole / 100), static_cast<long long>(whole % 100));
      out = text;
      return;
    }
    case PlainCell::Kind::number: {
      if (cell.real == std::trunc(cell.real)) {
        out = std::to_string(static_cast<std::int64_t>(cell.real));
        return;
      }
      std::array<char, 64> buffer;
      const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), cell.real);
      out.assign(buffer.data(), result.ptr);
      return;
    }
  }
}

// Which register: the sale bills and customer returns, or the supplier bills and returns
// to suppliers.
enum class RegisterSide { sales, purchases };

class PlainRegister {
 public:
  PlainRegister(sqlite3* db, const DateRange& range, std::string shop, std::int64_t nowMs,
                RegisterSide side = RegisterSide::sales)
      : db_(db),
        range_(range),
        shop_(std::move(shop)),
        nowMs_(nowMs),
        purchases_(side == RegisterSide::purchases) {
    sqlite3_stmt* modes = prepare(
        "SELECT DISTINCT p.mode FROM payment_allocations a JOIN payments p ON p.id = "
        "a.payment_id AND p.status = 'active' JOIN invoices i ON i.id = a.invoice_id WHERE " +
        conditions());
    bind(modes);
    std::array<bool, 3> present{};
    while (sqlite3_step(modes) == SQLITE_ROW) {
      const std::string mode(reinterpret_cast<const char*>(sqlite3_column_text(modes, 0)));
      for (std::size_t m = 0; m < kModes.size(); ++m) present[m] = present[m] || mode == kModes[m];
    }
    sqlite3_finalize(modes);
    // By-mode columns in the order cash, UPI, bank; "Paid by" names modes alphabetically.
    for (const std::size_t m : {1, 2, 0})
      if (present[m]) modeColumns_.push_back(m);
    bills_ = prepare(billsSql());
    lines_ = prepare(linesSql());
  }
  ~PlainRegister() {
    sqlite3_finalize(bills_);
    sqlite3_finalize(lines_);
  }
  PlainRegister(const PlainRegister&) = delete;
  PlainRegister& operator=(const PlainRegister&) = delete;

  // The title block's lines: the title, then the quiet lines.
  std::vector<std::string> titleLines() const {
    const auto dateForm = [](const std::string& d) {
      return d.substr(8, 2) + "/" + d.substr(5, 2) + "/" + d.substr(0, 4);
    };
    return {shop_ + (purchases_ ? " · Purchase report · " : " · Sales report · ") +
                dateForm(range_.from) + " to " + dateForm(range_.to),
            madeOnLine(nowMs_)};
  }

  const char* sheetName() const { return purchases_ ? "Purchases" : "Sales"; }
  const char* partyHeading() const { return purchases_ ? "Supplier" : "Customer"; }

  std::vector<std::string> billHeadings() const {
    std::vector<std::string> out = {"Date",
                                    "Made from",
                                    "Bill no.",
                                    partyHeading(),
                                    "GSTIN",
                                    "Phone",
                                    "Billing address",
                                    "Shipping address",
                                    "GST address",
                                    "Type",
                                    "Total",
                                    "Paid by",
                                    purchases_ ? "Paid / got back" : "Received / paid back",
                                    "Balance due",
                                    "Payment status",
                                    "Notes"};
    for (const std::size_t m : modeColumns_) out.push_back(kModeWords[m]);
    return out;
  }
  // The columns of the bills' sheet that hold numbers.
  std::vector<bool> billNumbers() const {
    std::vector<bool> out(billHeadings().size(), false);
    for (const std::size_t c : {0, 10, 12, 13}) out[c] = true;
    for (std::size_t m = 0; m < modeColumns_.size(); ++m) out[16 + m] = true;
    return out;
  }

  std::vector<std::string> lineHeadings() const {
    return {"Date",     "Bill no.",      partyHeading(), "Product", "Code",  "HSN/SAC",
            "Category", "Made from",     "Quantity",     "Unit",    "Price", "Discount %",
            "Discount", "Taxable value", "GST %",        "GST",     "Type",  "Amount"};
  }
  static std::vector<bool> lineNumbers() {
    std::vector<bool> out(18, false);
    for (const std::size_t c : {0, 8, 10, 11, 12, 13, 14, 15, 17}) out[c] = true;
    return out;
  }

  // Calls use(row) for every bill in register order; totals() sums what was read.
  template <class Use>
  void eachBill(Use&& use) {
    sums_ = {};
    PlainRow row(billHeadings().size());
    bind(bills_);
    while (sqlite3_step(bills_) == SQLITE_ROW) {
      sqlite3_stmt* s = bills_;
      const bool isReturn = sqlite3_column_int(s, 9) != 0;
      const std::int64_t sign = isReturn ? -1 : 1;
      const std::int64_t total = sqlite3_column_int64(s, 10);
      const std::int64_t owed = sqlite3_column_int64(s, 11);
      const std::int64_t paid = sqlite3_column_int64(s, 12);
      row[0].kind = PlainCell::Kind::day;
      row[0].whole = sqlite3_column_int64(s, 0);
      for (int c = 1; c <= 8; ++c) row[c].setText(sqlite3_column_text(s, c));
      row[9].setText(typeWord(isReturn));
      row[10].setMoney(sign * total);
      std::string& paidBy = row[11].text;
      row[11].kind = PlainCell::Kind::text;
      paidBy.clear();
      for (std::size_t m = 0; m < kModes.size(); ++m) {
        if (sqlite3_column_type(s, 13 + static_cast<int>(m)) == SQLITE_NULL) continue;
        if (!paidBy.empty()) paidBy += ", ";
        paidBy += kModeWords[m];
      }
      row[12].setMoney(sign * paid);
      row[13].setMoney(sign * (owed - paid));
      row[14].setText(status(isReturn, total, paid));
      row[15].setText(sqlite3_column_text(s, 16));
      for (std::size_t k = 0; k < modeColumns_.size(); ++k) {
        const std::int64_t amount = sqlite3_column_int64(s, 13 + static_cast<int>(modeColumns_[k]));
        row[16 + k].setMoney(sign * amount);
        sums_.byMode[modeColumns_[k]] += sign * amount;
      }
      sums_.total += sign * total;
      sums_.paid += sign * paid;
      sums_.due += sign * (owed - paid);
      use(const_cast<const PlainRow&>(row));
    }
  }

  // The totals row of the bills read by the last eachBill.
  PlainRow totals() const {
    PlainRow row(billHeadings().size());
    row[9].setText("Total", true);
    row[10].setMoney(sums_.total, true);
    row[12].setMoney(sums_.paid, true);
    row[13].setMoney(sums_.due, true);
    for (std::size_t k = 0; k < modeColumns_.size(); ++k)
      row[16 + k].setMoney(sums_.byMode[modeColumns_[k]], true);
    return row;
  }

  // Calls use(row) for every line of the bills, bill by bill in register order.
  template <class Use>
  void eachLine(Use&& use) {
    PlainRow row(18);
    bind(lines_);
    while (sqlite3_step(lines_) == SQLITE_ROW) {
      sqlite3_stmt* s = lines_;
      const bool isReturn = sqlite3_column_int(s, 8) != 0;
      const std::int64_t sign = isReturn ? -1 : 1;
      row[0].kind = PlainCell::Kind::day;
      row[0].whole = sqlite3_column_int64(s, 0);
      // The statement gives what the bill was made from before its number.
      for (int c = 2; c <= 7; ++c) row[c - 1].setText(sqlite3_column_text(s, c));
      row[7].setText(sqlite3_column_text(s, 1));
      const std::int64_t qty = sqlite3_column_int64(s, 9);
      const std::int64_t price = sqlite3_column_int64(s, 11);
      const std::int64_t discount = sqlite3_column_int64(s, 12);
      row[8].kind = PlainCell::Kind::number;
      row[8].real = static_cast<double>(sign * qty) / 1000.0;
      row[9].setText(sqlite3_column_text(s, 10));
      row[10].setMoney(price);
      const std::int64_t gross = mulDivRoundAway(qty, price, 1000);
      row[11].kind = PlainCell::Kind::number;
      row[11].real =
          static_cast<double>(gross == 0 ? 0 : mulDivRoundAway(discount, 10000, gross)) / 100.0;
      row[12].setMoney(discount);
      row[13].setMoney(sign * sqlite3_column_int64(s, 14));
      row[14].kind = PlainCell::Kind::number;
      row[14].real = static_cast<double>(sqlite3_column_int64(s, 13)) / 100.0;
      row[15].setMoney(sign * sqlite3_column_int64(s, 15));
      row[16].setText(typeWord(isReturn));
      row[17].setMoney(sign * sqlite3_column_int64(s, 16));
      use(const_cast<const PlainRow&>(row));
    }
  }

 private:
  static constexpr std::array<const char*, 3> kModes = {"bank", "cash", "upi"};
  static constexpr std::array<const char*, 3> kModeWords = {"Bank", "Cash", "UPI"};

  const char* typeWord(bool isReturn) const {
    if (purchases_) return isReturn ? "Return to supplier" : "Supplier bill";
    return isReturn ? "Customer return" : "Sale";
  }

  const char* status(bool isReturn, std::int64_t total, std::int64_t paid) const {
    if (total != 0 && paid < total) {
      if (paid == 0) return isReturn ? "Taken off the balance" : "Unpaid";
      if (!isReturn) return "Part paid";
      return purchases_ ? "Part got back" : "Part paid back";
    }
    if (!isReturn) return "Paid";
    return purchases_ ? "Got back" : "Paid back";
  }

  std::string conditions() const {
    return "i.type IN (" + SaleFilter{}.types(purchases_) +
           ") AND i.status = 'final' AND i.invoice_date BETWEEN ?1 AND ?2";
  }

  // The columns every row shows of its bill `i`: its day, what it was made from, its
  // number and its party (a customer without one is a walk-in; a supplier bill names none).
  std::string billCells() const {
    return "CAST(julianday(i.invoice_date) - 2415018.5 AS INTEGER), "
           "CASE WHEN o.id IS NULL THEN '' ELSE trim(CASE o.type WHEN 'sale_order' THEN "
           "'Sale order' WHEN 'quotation' THEN 'Quote' WHEN 'delivery_challan' THEN "
           "'Delivery slip' WHEN 'proforma' THEN 'Advance bill' WHEN 'sale' THEN 'Bill' WHEN "
           "'purchase' THEN 'Bill' WHEN 'purchase_order' THEN 'Supplier order' ELSE '' END || "
           "' ' || " +
           sql::billNumber("o", "os") + ") END, " + sql::billNumber() + ", " +
           (purchases_ ? "coalesce(p.name, trim(coalesce(i.cash_customer_name, '')))"
                       : "CASE WHEN coalesce(p.name, trim(coalesce(i.cash_customer_name, ''))) = "
                         "'' THEN 'Walk-in customer' WHEN i.party_id IS NULL THEN "
                         "trim(i.cash_customer_name) || ' (walk-in)' ELSE coalesce(p.name, "
                         "trim(coalesce(i.cash_customer_name, ''))) END");
  }

  static std::string joins() {
    return " JOIN invoice_series s ON s.id = i.series_id LEFT JOIN parties p ON p.id = "
           "i.party_id LEFT JOIN invoices o ON o.id = i.source_document_id LEFT JOIN "
           "invoice_series os ON os.id = o.series_id ";
  }

  std::string billsSql() const {
    return "SELECT " + billCells() +
           ", coalesce(p.gstin, ''), coalesce(p.phone, i.cash_customer_phone, ''), "
           "coalesce(i.billing_address, p.address, ''), coalesce(i.shipping_address, "
           "p.shipping_address, ''), coalesce(p.gst_address, ''), i.type IN ('credit_note', "
           "'debit_note'), "
           "i.total_paise, i.total_paise - i.tds_paise + i.tcs_paise, min(i.total_paise - "
           "i.tds_paise + i.tcs_paise, coalesce(m.paid, 0)), m.bank, m.cash, m.upi, "
           "coalesce(i.notes, '') FROM invoices i" +
           joins() +
           "LEFT JOIN (SELECT a.invoice_id AS id, sum(a.amount_paise) AS paid, sum(CASE "
           "p.mode WHEN 'bank' THEN a.amount_paise END) AS bank, sum(CASE p.mode WHEN 'cash' "
           "THEN a.amount_paise END) AS cash, sum(CASE p.mode WHEN 'upi' THEN a.amount_paise "
           "END) AS upi FROM payment_allocations a JOIN payments p ON p.id = a.payment_id AND "
           "p.status = 'active' GROUP BY a.invoice_id) m ON m.id = i.id WHERE " +
           conditions() + " ORDER BY i.invoice_date, i.finalized_at, i.rowid";
  }

  std::string linesSql() const {
    return "SELECT " + billCells() +
           ", l.name, coalesce(it.barcode, ''), coalesce(l.hsn_sac, ''), coalesce(it.category, "
           "''), i.type IN ('credit_note', 'debit_note'), l.qty_milli, l.unit, l.unit_price_paise, "
           "l.discount_paise, l.tax_rate_bp, l.taxable_paise, l.cgst_paise + l.sgst_paise + "
           "l.igst_paise, l.total_paise FROM invoice_lines l JOIN invoices i ON i.id = "
           "l.invoice_id" +
           joins() + "LEFT JOIN items it ON it.id = l.item_id WHERE " + conditions() +
           " ORDER BY i.invoice_date, i.finalized_at, i.rowid, l.position, l.id";
  }

  sqlite3_stmt* prepare(const std::string& sql) const {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) !=
        SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db_));
    return stmt;
  }

  void bind(sqlite3_stmt* stmt) const {
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, range_.from.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, range_.to.c_str(), -1, SQLITE_TRANSIENT);
  }

  struct Sums {
    std::int64_t total = 0;
    std::int64_t paid = 0;
    std::int64_t due = 0;
    std::array<std::int64_t, 3> byMode{};
  };

  sqlite3* db_;
  DateRange range_;
  std::string shop_;
  std::int64_t nowMs_;
  bool purchases_ = false;
  std::vector<std::size_t> modeColumns_;
  sqlite3_stmt* bills_ = nullptr;
  sqlite3_stmt* lines_ = nullptr;
  Sums sums_;
};

}  // namespace morvane::bench
