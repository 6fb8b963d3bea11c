// Time and peak memory of the GST workbook's download of the year of a large business
// (support/large_business.h: 100,000 sale bills of two lines, 1,000 credit notes) with
// every sheet chosen, as the viewer's download does by default. A new process of this
// program opens the business file and writes the workbook, then tells its peak resident
// memory (VmHWM), the milliseconds the file took, its size and the digest of its parts'
// uncompressed bytes; the process is new so that making the business does not count. Two
// sides alternate in one run: the download as it is made (the period's figures in one pass,
// the sheets that grow with the bills read a page of days at a time as they are written)
// and a plain baseline: the same rows read by plain prepared statements on a raw SQLite
// connection, summed in one pass and written row by row by the same XLSX part writer
// straight into the parts, zipped in memory. Both must give the same parts. Goals: the
// download's whole-process peak under 200 MB and its time within 1.5 times the baseline's.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <zip.h>

#include <QCryptographicHash>
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "data/export/xlsx/xlsx_parts.h"
#include "data/local/open_database.h"
#include "data/repositories/queries/sql_rows.h"
#include "data/repositories/reports/report_queries.h"
#include "domain/gst/gst_set_off.h"
#include "domain/gst/gstr1_checks.h"
#include "domain/tax/gst_states.h"
#include "domain/tax/place_of_supply.h"
#include "features/reports/gst_excel.h"
#include "features/reports/gst_reports.h"
#include "support/child_run.h"
#include "support/large_business.h"
#include "support/peak_memory.h"
#include "support/plain_sqlite.h"

namespace {

using namespace morvane;

constexpr double kGoalMb = 200;
constexpr double kGoalRatio = 1.5;
// A round starts one process of each side, so three rounds make six processes. The two sides take
// turns within a round, which spreads any drift of the machine over both.
constexpr int kRounds = 3;
const char* const kBusinessId = "5c2e8a14-7b3d-4e91-a6f0-2d4c8b1e9a73";
const char* const kShop = "Bench Stores";
const char* const kPeriod = "April 2023 to March 2024";
// The equals sign is part of the flag, so whatever follows it in the first argument is the folder.
// The plain flag counts only as the second argument.
constexpr std::string_view kChildFlag = "--make-gst-workbook-in=";
constexpr std::string_view kPlainFlag = "--plain";

// The parts of a workbook by name with their uncompressed bytes, in the archive's order.
using Parts = std::vector<std::pair<std::string, std::string>>;

// One digest of every part's name and bytes in order.
std::string digestOf(const Parts& parts) {
  // Names and bytes go into one hash in the archive's order, so two workbooks with equal sheets in
  // a different order give different digests.
  QCryptographicHash hash(QCryptographicHash::Sha256);
  for (const auto& [name, bytes] : parts) {
    hash.addData(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())));
    hash.addData(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  }
  // The first 16 hex digits, 64 bits of the hash, are enough to compare two runs and keep the
  // printed line short.
  return hash.result().toHex().left(16).toStdString();
}

// Unzips a finished workbook so that its parts can be compared with those of the plain side. The
// archive reads straight from the caller's buffer, which must stay alive until the archive is
// closed. A file that cannot be opened gives no parts.
Parts partsOf(const std::vector<std::uint8_t>& file) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(file.data(), file.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  zip_error_fini(&error);
  Parts parts;
  if (archive == nullptr) {
    // An archive that opened owns its source and releases it; only after a failed open is the
    // source still ours to free.
    if (source) zip_source_free(source);
    return parts;
  }
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
    // The size in the entry's stat is the uncompressed one, so the string is made at its full
    // length before the read fills it.
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    if (entry) {
      zip_fread(entry, bytes.data(), bytes.size());
      zip_fclose(entry);
    }
    parts.emplace_back(stat.name, std::move(bytes));
  }
  // Nothing was changed, so the archive is dropped without writing anything back.
  zip_discard(archive);
  return parts;
}

// ---- the plain baseline

using Row = XlsxRow;
XlsxCell text(std::string value, bool bold = false) { return XlsxText{std::move(value), bold}; }
XlsxCell money(std::int64_t paise) { return XlsxNumber::paise(paise); }
XlsxCell count(std::int64_t n) { return XlsxNumber{n}; }
// Basis points become a percentage: 1800 is written as 18 and 25 as 0.25.
XlsxCell rate(std::int64_t bp) { return XlsxNumber{static_cast<double>(bp) / 100.0}; }
// Turns 2024-04-01 into 01/04/2024. Text that is not ten characters long, such as the empty date
// of a problem without one, comes back unchanged.
std::string dateText(const std::string& date) {
  if (date.size() != 10) return date;
  return date.substr(8, 2) + "/" + date.substr(5, 2) + "/" + date.substr(0, 4);
}
// Gives the code, a hyphen and the state's name; a code that is not in the list is shown by
// itself.
std::string stateText(const std::string& code) {
  const auto state = GstStates::of(code);
  return state ? code + "-" + std::string(state->name) : code;
}

// SQL NULL becomes an empty string. The text is fetched before its byte count, because the fetch
// may convert the value and the count must be that of the converted text.
std::string columnText(sqlite3_stmt* s, int c) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
  return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(s, c))) : std::string();
}
// Keeps NULL apart from empty text, for columns where a missing value must stay missing.
std::optional<std::string> optColumnText(sqlite3_stmt* s, int c) {
  if (sqlite3_column_type(s, c) == SQLITE_NULL) return std::nullopt;
  return columnText(s, c);
}

struct Amounts {
  std::int64_t taxable = 0, igst = 0, cgst = 0, sgst = 0;
  // Adds with a sign of 1 and takes off with -1, so a credit note can reduce the same sums that
  // its sale raised.
  void add(const Amounts& a, int sign) {
    taxable += sign * a.taxable;
    igst += sign * a.igst;
    cgst += sign * a.cgst;
    sgst += sign * a.sgst;
  }
};

// A section line: a document at a rate, or a place at a rate, or an HSN line.
struct Sum {
  // Filled only for the sheets that show the party; the other kinds of line leave both unset.
  std::optional<std::string> gstin, name;
  std::string number, date, place, hsn, unit;
  std::int64_t value = 0, rateBp = 0, qty = 0, total = 0;
  Amounts amounts;
};

// Sums kept in the order their keys were first met.
struct Sums {
  // The lines hold the order and the map holds each key's index into them, so a key is found
  // quickly while the rows still come out in the order in which they were met.
  std::vector<Sum> lines;
  std::unordered_map<std::string, std::size_t> at;
  // Finds the line of a key or appends an empty one, and tells through added whether the caller
  // must still fill in its descriptive fields. The index stored is the size before the append,
  // which is the new line's position. The reference holds only until the next new key, since
  // growing the vector may move the lines.
  Sum& of(const std::string& key, bool& added) {
    const auto [it, fresh] = at.emplace(key, lines.size());
    added = fresh;
    if (fresh) lines.emplace_back();
    return lines[it->second];
  }
};

struct PlainGst {
  // The shop's state code. It stands in for a missing place of supply and decides which supplies
  // are interstate, so it must be set before any line is summed.
  std::string state;
  Amounts output, credit;
  std::int64_t nil = 0, exempt = 0, nonGst = 0;
  Sums b2b, b2cl, b2cs, hsn, cdnr, cdnur;
  std::vector<Gstr1Line> checked;
  std::optional<std::string> shopGstin;
  std::vector<GstDocumentSeries> docs;
  // By year-month: the taxed lines apart for IGST and for CGST and SGST, and the credit. The
  // large year has no month before it, so nothing is brought forward into it.
  std::map<std::string, GstMonth> months;
  // Finds or makes the month of a date, 2023-04-15 going to the key 2023-04. Keys of this form
  // sort as text in calendar order, so walking the map gives the months from first to last.
  GstMonth& month(const std::string& date) {
    const std::string key = date.substr(0, 7);
    GstMonth& m = months[key];
    m.month = key;
    return m;
  }
};

// Carries the plain sums over to the report's own amounts type, which the months need for the
// set-off.
void addInto(GstAmounts& to, const Amounts& a, int sign) {
  to.taxablePaise += sign * a.taxable;
  to.igstPaise += sign * a.igst;
  to.cgstPaise += sign * a.cgst;
  to.sgstPaise += sign * a.sgst;
}

// Every line of the sales (or the credit notes) of the year summed into the sections.
void sumLines(sqlite3* db, PlainGst& g, bool notes) {
  // The columns are read by position below, so the select list and the reads must change together.
  // Sales and notes share one shape: the fourth column is the total of the bill that decides the
  // section, which for a note is its source bill. Ordering by date, bill number and line position
  // fixes the order in which section keys are first met, and with it the row order of the document
  // sheets.
  const std::string sql =
      "SELECT " + sql::billNumber() + ", i.invoice_date, i.total_paise, " +
      (notes ? "o.total_paise" : "i.total_paise") +
      ", coalesce(i.place_of_supply, ?), p.name, p.gstin, l.tax_rate_bp, l.hsn_sac, l.unit, "
      "l.qty_milli, l.total_paise, json_extract(l.details, '$.supply_kind'), l.taxable_paise, "
      "l.igst_paise, l.cgst_paise, l.sgst_paise FROM invoice_lines l JOIN invoices i ON i.id = "
      "l.invoice_id JOIN invoice_series s ON s.id = i.series_id " +
      (notes ? "LEFT JOIN invoices o ON o.id = i.source_document_id " : "") +
      "LEFT JOIN parties p ON p.id = i.party_id WHERE i.type = '" +
      (notes ? "credit_note" : "sale") +
      "' AND i.status = 'final' AND i.invoice_date BETWEEN ? AND ? ORDER BY i.invoice_date, 1, "
      "l.position, l.id";
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
  // The place of supply falls back to the shop's state. That placeholder comes first in the text
  // of the statement, ahead of the two dates.
  sqlite3_bind_text(s, 1, g.state.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 2, bench::kLargeYear.from.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(s, 3, bench::kLargeYear.to.c_str(), -1, SQLITE_TRANSIENT);
  const int sign = notes ? -1 : 1;
  while (sqlite3_step(s) == SQLITE_ROW) {
    const std::string number = columnText(s, 0);
    const std::string date = columnText(s, 1);
    const std::int64_t documentTotal = sqlite3_column_int64(s, 2);
    // A note without a source bill has NULL here, which reads as 0 and so never passes the limit
    // for large bills.
    const std::int64_t billTotal = sqlite3_column_int64(s, 3);
    const std::string place = columnText(s, 4);
    const std::optional<std::string> name = optColumnText(s, 5);
    const std::optional<std::string> gstin = optColumnText(s, 6);
    const std::int64_t rateBp = sqlite3_column_int64(s, 7);
    const std::optional<std::string> hsn = optColumnText(s, 8);
    const std::string unit = columnText(s, 9);
    const std::int64_t qty = sqlite3_column_int64(s, 10);
    const std::int64_t total = sqlite3_column_int64(s, 11);
    const std::optional<std::string> kind = optColumnText(s, 12);
    const Amounts a{sqlite3_column_int64(s, 13), sqlite3_column_int64(s, 14),
                    sqlite3_column_int64(s, 15), sqlite3_column_int64(s, 16)};
    // Only lines with a rate above zero count towards output tax and the months; the others go to
    // one of the three untaxed totals.
    if (rateBp > 0) {
      g.output.add(a, sign);
      GstMonth& m = g.month(date);
      // The IGST amount itself picks the side: a taxed line with no IGST is counted with the CGST
      // and SGST supplies.
      addInto(a.igst != 0 ? m.inter : m.intra, a, sign);
    } else {
      // A line without a supply kind, or with an unknown one, is counted as nil rated.
      std::int64_t& bucket = kind == "exempt" ? g.exempt : kind == "non_gst" ? g.nonGst : g.nil;
      bucket += sign * a.taxable;
    }
    // Only the lines of sales are kept for the filing checks, one entry for each line and not for
    // each bill.
    if (!notes)
      g.checked.push_back(
          Gstr1Line{number, date, gstin, place, rateBp, hsn, a.igst, a.cgst, a.sgst});
    const bool interState = PlaceOfSupply::isInterState(place, std::string_view(g.state));
    bool added = false;
    // Adds the line to the row of its document and rate. A bill with lines at 5% and at 18% makes
    // two rows, and each shows the value of the whole document beside the amounts of its own rate.
    const auto document = [&](Sums& sums, bool withParty) {
      Sum& sum = sums.of(number + "|" + std::to_string(rateBp), added);
      if (added) {
        if (withParty) {
          sum.gstin = gstin;
          sum.name = name;
        }
        sum.number = number;
        sum.date = date;
        sum.value = documentTotal;
        sum.place = place;
        sum.rateBp = rateBp;
      }
      // Always added, for notes too: the credit note sheets show positive amounts, while the B2C
      // others and HSN sums take notes off.
      sum.amounts.add(a, 1);
    };
    // An empty GSTIN counts as none, so such a party's bills are sorted as those of an
    // unregistered buyer.
    if (gstin && !gstin->empty()) {
      document(notes ? g.cdnr : g.b2b, true);
    } else if (interState && billTotal > 10'000'000) {
      // The limit of 10,000,000 paise is 100,000 rupees, and a bill of exactly that much stays
      // with the others. For a note the source bill decides: a note of 59,000 paise against an
      // interstate bill of 12,000,000 paise belongs here.
      document(notes ? g.cdnur : g.b2cl, false);
    } else {
      // Sales and notes meet in the same line for a place and rate, so sales of 100,000 paise and
      // a note of 50,000 leave 50,000.
      Sum& sum = g.b2cs.of(place + "|" + std::to_string(rateBp), added);
      if (added) {
        sum.place = place;
        sum.rateBp = rateBp;
      }
      sum.amounts.add(a, sign);
    }
    // A line without a code is summed under an empty one. Unit, rate and kind of tax are all in
    // the key, so kilograms and pieces of one code never add up into one quantity.
    const std::string code = hsn.value_or("");
    // Supplies taxed with IGST are summed apart from those taxed with CGST and SGST.
    Sum& line = g.hsn.of(
        code + "|" + unit + "|" + std::to_string(rateBp) + (a.igst != 0 ? "|i" : "|c"), added);
    if (added) {
      line.hsn = code;
      line.unit = unit;
      line.rateBp = rateBp;
    }
    line.amounts.add(a, sign);
    line.qty += sign * qty;
    line.total += sign * total;
  }
  sqlite3_finalize(s);
}

// Reads the shop, the sales, the notes, the credit and the documents, in that order. The shop
// comes first because the line sums bind its state. The one statement pointer is finalized before
// each reuse.
PlainGst readPlain(sqlite3* db) {
  PlainGst g;
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT gstin, state_code FROM business LIMIT 1", -1, &s, nullptr);
  if (sqlite3_step(s) == SQLITE_ROW) {
    g.shopGstin = optColumnText(s, 0);
    g.state = columnText(s, 1);
  }
  sqlite3_finalize(s);
  sumLines(db, g, false);
  sumLines(db, g, true);
  // Ends in the table alias and a dot so that a column name can follow directly. Purchases add to
  // the credit and debit notes take off from it.
  const std::string sign = "CASE WHEN i.type = 'purchase' THEN 1 ELSE -1 END * i.";
  // The inner join leaves out purchases without a party. Grouping by the first seven characters of
  // the date gives one row for each month, which serves both the year's credit and the set-off.
  const std::string credit =
      "SELECT substr(i.invoice_date, 1, 7), sum(" + sign + "subtotal_paise), sum(" + sign +
      "igst_paise), sum(" + sign + "cgst_paise), sum(" + sign +
      "sgst_paise) FROM invoices i JOIN parties p ON p.id = i.party_id WHERE i.type IN "
      "('purchase', 'debit_note') AND i.status = 'final' AND " +
      sql::givesInputCredit() + " AND i.invoice_date BETWEEN '" + bench::kLargeYear.from +
      "' AND '" + bench::kLargeYear.to + "' GROUP BY 1";
  sqlite3_prepare_v2(db, credit.c_str(), -1, &s, nullptr);
  while (sqlite3_step(s) == SQLITE_ROW) {
    const Amounts month{sqlite3_column_int64(s, 1), sqlite3_column_int64(s, 2),
                        sqlite3_column_int64(s, 3), sqlite3_column_int64(s, 4)};
    g.credit.add(month, 1);
    addInto(g.month(columnText(s, 0)).credit, month, 1);
  }
  sqlite3_finalize(s);
  // No status is filtered out, so cancelled and deleted documents are part of the count and are
  // also counted apart. The period's lowest and highest numbers give each series its range.
  const std::string docs =
      "SELECT s.prefix, min(i.number), max(i.number), count(*), sum(CASE WHEN i.status IN "
      "('cancelled', 'deleted') THEN 1 ELSE 0 END) FROM invoices i JOIN invoice_series s ON "
      "s.id = i.series_id WHERE i.type IN ('sale', 'credit_note') AND i.invoice_date BETWEEN '" +
      bench::kLargeYear.from + "' AND '" + bench::kLargeYear.to +
      "' GROUP BY s.id ORDER BY s.prefix, s.id";
  sqlite3_prepare_v2(db, docs.c_str(), -1, &s, nullptr);
  while (sqlite3_step(s) == SQLITE_ROW)
    g.docs.push_back({columnText(s, 0), sqlite3_column_int64(s, 1), sqlite3_column_int64(s, 2),
                      sqlite3_column_int64(s, 3), sqlite3_column_int64(s, 4)});
  sqlite3_finalize(s);
  return g;
}

// Writes one sheet's part: the title block, the header row, then the rows as they come.
class PlainSheet {
 public:
  // Lays out the top of the sheet: shop, period, an empty row and the bold headings. Data
  // therefore starts on the fifth row, and each heading gets a column of the same width.
  PlainSheet(std::string name, const std::vector<std::string>& headings) : name_(std::move(name)) {
    std::map<int, double> widths;
    for (int c = 0; c < static_cast<int>(headings.size()); ++c) widths[c] = 18;
    part_ = xlsx::worksheetStart(widths);
    add({text(kShop, true)});
    add({text(kPeriod)});
    add({});
    Row header;
    for (const auto& h : headings) header.push_back(text(h, true));
    add(header);
  }
  // Each call takes the next row index, an empty row included, so rows must be added in the order
  // they appear on the sheet.
  void add(const Row& row) { xlsx::worksheetRow(part_, rows_++, row); }
  // Closes the sheet and moves its bytes out, so it is called once, after the last row.
  std::pair<std::string, std::string> done() {
    part_ += xlsx::worksheetEnd();
    return {name_, std::move(part_)};
  }

 private:
  std::string name_;
  std::string part_;
  std::size_t rows_ = 0;
};

// Appends the four amounts in the order in which withAmounts appends their headings below; the two
// must stay in step.
Row amountsRow(Row row, const Amounts& a) {
  for (const std::int64_t paise : {a.taxable, a.igst, a.cgst, a.sgst}) row.push_back(money(paise));
  return row;
}

// The cells follow the headings in the documents lambda below, with GSTIN and name in front only
// where the sheet shows the party.
Row documentRow(const Sum& s, bool withParty) {
  Row row;
  if (withParty) {
    row.push_back(text(s.gstin.value_or("")));
    row.push_back(text(s.name.value_or("")));
  }
  for (XlsxCell cell : {text(s.number), text(dateText(s.date)), money(s.value),
                        text(stateText(s.place)), rate(s.rateBp)})
    row.push_back(std::move(cell));
  return amountsRow(std::move(row), s.amounts);
}

// Sorted as the report sorts them: by the text and the rate's digits, ties kept in order.
std::vector<Sum> sortedBy(std::vector<Sum> lines, std::string Sum::*field) {
  // The rate is compared as digits and not as a number, so for place 27 the text 271800 comes
  // before 27500 and the 18% row stands above the 5% row. HSN lines that differ only in unit or
  // kind of tax compare equal and keep the order in which they were met.
  std::stable_sort(lines.begin(), lines.end(), [field](const Sum& a, const Sum& b) {
    return a.*field + std::to_string(a.rateBp) < b.*field + std::to_string(b.rateBp);
  });
  return lines;
}

// Builds the archive in a memory buffer and reads it back as bytes. The parts are not copied into
// the archive, so they must stay alive and unchanged until it is closed.
std::vector<std::uint8_t> zipped(const Parts& parts) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  // Closing the archive gives up its hold on the source; this extra reference keeps the buffer
  // alive so that it can be read afterwards.
  zip_source_keep(target);
  zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  zip_error_fini(&error);
  for (const auto& [name, bytes] : parts) {
    const zip_int64_t at =
        zip_file_add(archive, name.c_str(),
                     zip_source_buffer(archive, bytes.data(), bytes.size(), 0), ZIP_FL_ENC_UTF_8);
    // A fixed time for each entry keeps the clock out of the archive.
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(at), 315532800, 0);
  }
  // The entries are compressed and written here, so the buffer can be read only after this call.
  zip_close(archive);
  zip_source_open(target);
  zip_source_seek(target, 0, SEEK_END);
  const zip_int64_t size = zip_source_tell(target);
  zip_source_seek(target, 0, SEEK_SET);
  // A failed size query returns a negative number, which is clamped so that the result is an empty
  // file.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(std::max<zip_int64_t>(size, 0)));
  zip_source_read(target, out.data(), out.size());
  zip_source_close(target);
  zip_source_free(target);
  return out;
}

// The workbook of the plain side and its parts.
std::pair<std::vector<std::uint8_t>, Parts> plainWorkbook(sqlite3* db) {
  const AppLocalizations en = lookupAppLocalizations("en");
  const PlainGst g = readPlain(db);
  const std::string stateTax(GstStates::stateTaxName(std::string_view(g.state)));
  const auto withAmounts = [&](std::vector<std::string> h) {
    for (const std::string& a :
         {std::string("Taxable value"), std::string("IGST"), std::string("CGST"), stateTax})
      h.push_back(a);
    return h;
  };
  Parts sheets;
  // The set-off month by month, by the report record's own rules.
  GstReport months;
  // Only the months are filled in this report. They go in by calendar order, and the set-off and
  // the taxable totals below are taken from them.
  for (const auto& [key, month] : g.months) months.months.push_back(month);
  const GstSetOff setOff = months.setOff();
  PlainSheet summary(
      "GSTR-3B summary",
      {"Tax", "GST due", "From IGST credit", "From CGST credit", "From " + stateTax + " credit",
       "Pay in cash", "Reduction brought forward", "Reduction carried to later months"});
  const std::tuple<std::string, const SetOffHead*, std::int64_t> heads[] = {
      {"IGST", &setOff.igst, setOff.igstReductionCarriedPaise},
      {"CGST", &setOff.cgst, setOff.cgstReductionCarriedPaise},
      {stateTax, &setOff.sgst, setOff.sgstReductionCarriedPaise}};
  for (const auto& [name, head, carried] : heads)
    summary.add({text(name), money(head->taxPaise), money(head->byIgstPaise),
                 money(head->byCgstPaise), money(head->bySgstPaise), money(head->cashPaise),
                 money(0), money(carried)});
  // The blank second cell puts the credit left of each tax under the column that shows what was
  // used from that credit.
  summary.add({text("Credit left"), text(""), money(setOff.igstCreditLeftPaise),
               money(setOff.cgstCreditLeftPaise), money(setOff.sgstCreditLeftPaise), text(""),
               text(""), text("")});
  summary.add({});
  summary.add({text("Taxable sales"), money(months.taxableSalesPaise())});
  // The row appears only when a reduction is carried, so its presence in a workbook depends on the
  // figures.
  if (months.taxableReductionCarriedPaise() > 0)
    summary.add({text(en.gstReductionCarried()), money(months.taxableReductionCarriedPaise())});
  // Nil rated and exempt sales are one figure here and two rows on their own sheet further down.
  summary.add({text("Nil rated and exempt sales"), money(g.nil + g.exempt)});
  summary.add({text("Non-GST sales"), money(g.nonGst)});
  summary.add({text("GST on purchases (before any reversal)"),
               money(g.credit.igst + g.credit.cgst + g.credit.sgst)});
  summary.add({});
  summary.add({text(en.gstSetOffNote())});
  summary.add({text(en.gstCheckNote())});
  sheets.push_back(summary.done());

  PlainSheet issues("Fix before filing", {"Number", "Date", "Problem"});
  for (const auto& issue : Gstr1Checks::run(
           g.checked, g.shopGstin ? std::optional<std::string_view>(*g.shopGstin) : std::nullopt,
           std::string_view(g.state)))
    issues.add({text(issue.number.value_or("")), text(dateText(issue.date.value_or(""))),
                text(gstr1ProblemText(en, issue.problem))});
  sheets.push_back(issues.done());
  // Builds and stores one of the four document sheets. The order of these calls and of the other
  // stored sheets is the order of the workbook's tabs and part numbers, so moving one changes the
  // digest.
  const auto documents = [&](const char* name, const Sums& sums, bool withParty) {
    PlainSheet sheet(
        name, withAmounts(withParty ? std::vector<std::string>{"GSTIN", "Name", "Number", "Date",
                                                               "Value", "Place of supply", "Rate %"}
                                    : std::vector<std::string>{"Number", "Date", "Value",
                                                               "Place of supply", "Rate %"}));
    for (const Sum& s : sums.lines) sheet.add(documentRow(s, withParty));
    sheets.push_back(sheet.done());
  };
  documents("B2B", g.b2b, true);
  documents("B2C large", g.b2cl, false);
  PlainSheet small("B2C others", withAmounts({"Place of supply", "Rate %"}));
  for (const Sum& s : sortedBy(g.b2cs.lines, &Sum::place))
    small.add(amountsRow({text(stateText(s.place)), rate(s.rateBp)}, s.amounts));
  sheets.push_back(small.done());
  documents("Credit notes registered", g.cdnr, true);
  documents("Credit notes others", g.cdnur, false);
  PlainSheet hsn("HSN summary", withAmounts({"HSN / SAC", "Unit", "Quantity", "Rate %", "Total"}));
  for (const Sum& s : sortedBy(g.hsn.lines, &Sum::hsn))
    hsn.add(amountsRow({text(s.hsn), text(s.unit), XlsxNumber{static_cast<double>(s.qty) / 1000.0},
                        rate(s.rateBp), money(s.total)},
                       s.amounts));
  sheets.push_back(hsn.done());
  PlainSheet nil("Nil exempt non-GST", {"Kind", "Value"});
  nil.add({text("Nil rated"), money(g.nil)});
  nil.add({text("Exempt"), money(g.exempt)});
  nil.add({text("Non-GST"), money(g.nonGst)});
  sheets.push_back(nil.done());
  PlainSheet docs("Documents issued", {"Series", "From", "To", "Total", "Cancelled"});
  for (const auto& d : g.docs)
    docs.add({text(d.series), count(d.from), count(d.to), count(d.total), count(d.cancelled)});
  sheets.push_back(docs.done());

  // Taken while the sheets are whole; the loop below moves their bytes away. Names are made into
  // sheet names first and then escaped for XML.
  std::vector<std::string> names;
  for (const auto& [name, part] : sheets) names.push_back(xlsx::escapeText(xlsx::sheetName(name)));
  Parts parts = {{"[Content_Types].xml", xlsx::contentTypes(sheets.size())},
                 {"_rels/.rels", xlsx::packageRelationships()},
                 {"xl/workbook.xml", xlsx::workbook(names)},
                 {"xl/_rels/workbook.xml.rels", xlsx::workbookRelationships(sheets.size())},
                 {"xl/styles.xml", xlsx::styles()}};
  // Part numbers start at 1 and follow the sheet order, matching the list of names given to the
  // workbook part.
  for (std::size_t i = 0; i < sheets.size(); ++i)
    parts.emplace_back("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml",
                       std::move(sheets[i].second));
  // The archive is finished before the parts are moved into the result, which matters because it
  // reads their bytes in place.
  return {zipped(parts), std::move(parts)};
}

// ---- the child and the runs

// The child: the workbook of the year, as downloaded or plain; prints the peak, the file's
// milliseconds, its bytes and its parts' digest.
int makeWorkbook(const std::string& folder, bool plain) {
  // Fixes the time zone before Qt or the report code runs, so both sides work in the same one
  // whatever the machine's setting.
  setenv("TZ", "Asia/Kolkata", 1);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  char name[] = "gst_workbook_bench";
  char* qtArgv[] = {name, nullptr};
  // Qt keeps referring to the argument count and array, so both are locals that outlive the
  // application object. Both sides create it, so its memory counts in both peaks.
  const QGuiApplication app(qtArgc, qtArgv);
  std::vector<std::uint8_t> file;
  Parts parts;
  double ms = 0;
  if (plain) {
    const std::string path =
        (std::filesystem::path(folder) / (businessDatabaseBaseName(kBusinessId) + ".sqlite"))
            .string();
    sqlite3* db = bench::openPlainConnection(path.c_str());
    const auto start = std::chrono::steady_clock::now();
    // One transaction around all the reads gives them a single view of the file and saves taking a
    // lock for each statement. Opening the connection lies outside the measured time.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    std::tie(file, parts) = plainWorkbook(db);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    sqlite3_close(db);
  } else {
    auto db = openBusinessDatabase(std::filesystem::path(folder), kBusinessId);
    const ReportQueries queries(*db);
    ReportParams params;
    params.range = bench::kLargeYear;
    params.today = bench::kLargeYear.to;
    params.periodLabel = kPeriod;
    const ExcelExport excel = gstExcel();
    std::vector<std::string> keys;
    // Every option's key is passed on, which is what selects all the sheets.
    for (const auto& option : excel.options) keys.push_back(option.key);
    const auto start = std::chrono::steady_clock::now();
    file = db->read([&] { return XlsxWriter::build(excel.sheets(queries, params, keys, kShop)); });
    ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    db->close();
    // Unzipping is for the digest only and stays outside the measured time. The peak is read after
    // it, so that figure includes the unpacked parts.
    parts = partsOf(file);
  }
  const double peak = bench::peakResidentMb();
  // Four fields in a fixed order. The digest covers the uncompressed parts, so a difference in
  // compression alone shows in the size and not in the digest.
  std::printf("%.1f %.1f %lld %s\n", peak, ms, static_cast<long long>(file.size()),
              digestOf(parts).c_str());
  return 0;
}

using bench::ChildRun;

// The folder name (a temporary folder and the process id) is ours, safe in a command.
ChildRun runChild(const std::filesystem::path& folder, bool plain) {
  // The plain flag is spelled out here as a second argument and must match the constant that main
  // compares with.
  return bench::runChild(std::string(kChildFlag) + folder.string() + (plain ? " --plain" : ""));
}

void BM_GstWorkbookOfTheYear(benchmark::State& state) {
  // Static, so the large business is made once, before the timing loop starts.
  static bench::PlainComparison f("gst_workbook_bench", kBusinessId, bench::fillLargeBusiness);
  std::vector<ChildRun> streamed;
  std::vector<ChildRun> plain;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      streamed.push_back(runChild(f.file().parent_path(), false));
      plain.push_back(runChild(f.file().parent_path(), true));
    }
  }
  // Checked before anything is computed, since the ratio and the file size below need runs that
  // finished.
  if (bench::anyFailed(streamed) || bench::anyFailed(plain)) {
    state.SkipWithError("a workbook's process failed");
    return;
  }
  const bool same = bench::allAgree(streamed, plain);
  // The fastest round of each side, and the highest peak.
  const auto fastest = bench::fastestMs;
  const auto highest = bench::highestPeakMb;
  // The fastest round of each side is compared, so one slow round does not decide the result: 6 s
  // against 4 s gives 1.5, which still meets the goal.
  const double ratio = fastest(streamed) / fastest(plain);
  state.SetLabel(same ? "same parts" : "PARTS DIFFER");
  state.counters["streamed_s"] = fastest(streamed) / 1000.0;
  state.counters["plain_s"] = fastest(plain) / 1000.0;
  state.counters["ratio"] = ratio;
  state.counters["streamed_peak_mb"] = highest(streamed);
  state.counters["plain_peak_mb"] = highest(plain);
  state.counters["file_mb"] = static_cast<double>(streamed[0].bytes) / (1024.0 * 1024.0);
  state.counters["goal_mb"] = kGoalMb;
  state.counters["goal_ratio"] = kGoalRatio;
  // All three must hold: a peak strictly below the limit, a ratio at or below its goal, and equal
  // parts. A fast run with different parts does not count as met.
  state.counters["met"] = highest(streamed) < kGoalMb && ratio <= kGoalRatio && same ? 1 : 0;
}
// One iteration is enough because the rounds are repeated inside it. The time the library reports
// covers all the child processes together; the counters hold the figures for each side.
BENCHMARK(BM_GstWorkbookOfTheYear)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  // Handled before the benchmark library sees the arguments, as it would report the child's flag
  // as unrecognized and the program would end with 1.
  if (argc >= 2 && std::string_view(argv[1]).starts_with(kChildFlag)) {
    return makeWorkbook(std::string(std::string_view(argv[1]).substr(kChildFlag.size())),
                        argc >= 3 && std::string_view(argv[2]) == kPlainFlag);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
