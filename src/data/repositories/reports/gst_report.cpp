// The GST report of a period: every line of the final sale bills and credit notes sorted
// into the GSTR-1 sections (a line per document and rate) and the HSN summary as it is read,
// the months of the period with the reduction the months before it carried in, the document
// ranges, the input tax credit, and the upload checks. Every figure is a sum of stored line
// amounts; nothing is rounded here. Sections whose key was met first come first. Read a page
// at a time, the period's figures come from one pass and the sections that grow with the
// bills from the pass of each page's days; a document's lines all fall on its day, so a
// page's sums are the period's. A page of problems reads only the bills that the period's
// pass found to show one.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/money/int_math.h"
#include "data/local/database_errors.h"
#include "data/local/values/document_number.h"
#include "data/repositories/queries/place_scope.h"
#include "data/repositories/queries/query_errors.h"
#include "data/repositories/queries/sql_rows.h"
#include "data/repositories/reports/report_queries.h"
#include "domain/costing/ordered_map.h"
#include "domain/gst/gst_deadlines.h"
#include "domain/tax/place_of_supply.h"

namespace morvane {

namespace {

// Above this bill total (paise) an inter-state sale to an unregistered buyer is B2C large.
constexpr std::int64_t kB2cLargeLimitPaise = 10'000'000;

bool hasGstin(const std::optional<std::string>& gstin) { return gstin && !gstin->empty(); }

// The running sum of one section key; each section fills the fields it shows.
struct GstSum {
  std::optional<std::string> gstin;
  std::optional<std::string> partyName;
  std::optional<std::string> number;
  std::optional<std::string> date;
  std::int64_t valuePaise = 0;
  std::string placeOfSupply;
  std::int64_t rateBp = 0;
  std::string hsnSac;
  std::string unit;
  GstAmounts amounts;
  std::int64_t qtyMilli = 0;
  std::int64_t totalPaise = 0;
  bool started = false;
};

// One bill or note line as the sorting below needs it.
struct TaxLine {
  std::int64_t billRowid = 0;
  std::string number;
  std::string date;
  std::int64_t documentTotal = 0;
  std::int64_t billTotal = 0;           // for a note: the returned bill's, 0 when none
  std::optional<std::string> billDate;  // for a note: the returned bill's, none when none
  std::string placeOfSupply;
  std::optional<std::string> partyName;
  std::optional<std::string> gstin;
  std::int64_t rateBp = 0;
  std::optional<std::string> hsnSac;
  std::string unit;
  std::int64_t qtyMilli = 0;
  std::int64_t totalPaise = 0;
  std::optional<std::string> supplyKind;
  GstAmounts amounts;
  std::int64_t position = 0;  // on its document
  std::string lineId;
};

// The line as the upload checks see it.
Gstr1Line checkedLine(const TaxLine& l) {
  return Gstr1Line{l.number,
                   l.date,
                   l.gstin,
                   l.placeOfSupply,
                   l.rateBp,
                   l.hsnSac,
                   l.amounts.igstPaise,
                   l.amounts.cgstPaise,
                   l.amounts.sgstPaise};
}

// The positions of a line statement's columns, found at its first row.
struct TaxColumns {
  int billRowid, number, date, documentTotal, billTotal, billDate, placeOfSupply, partyName, gstin,
      rate, hsnSac, unit, qty, total, supplyKind, taxable, igst, cgst, sgst, position, lineId;
  std::string_view documentTotalLabel;
  TaxColumns(const RowCursor& r, std::string_view documentTotalColumn, bool note)
      : billRowid(r.column("bill_rowid")),
        number(r.column("number")),
        date(r.column("date")),
        documentTotal(r.column(documentTotalColumn)),
        billTotal(note ? r.column("bill_total") : -1),
        billDate(note ? r.column("bill_date") : -1),
        placeOfSupply(r.column("place_of_supply")),
        partyName(r.column("party_name")),
        gstin(r.column("party_gstin")),
        rate(r.column("rate")),
        hsnSac(r.column("hsn_sac")),
        unit(r.column("unit")),
        qty(r.column("qty_milli")),
        total(r.column("total_paise")),
        supplyKind(r.column("supply_kind")),
        taxable(r.column("taxable_paise")),
        igst(r.column("igst_paise")),
        cgst(r.column("cgst_paise")),
        sgst(r.column("sgst_paise")),
        position(r.column("position")),
        lineId(r.column("line_id")),
        documentTotalLabel(documentTotalColumn) {}
};

std::optional<std::string> optText(const RowCursor& row, int column) {
  const auto text = row.optText(column);
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

TaxLine readLine(const RowCursor& row, const TaxColumns& at) {
  using sql::requiredIntOf;
  using sql::requiredTextOf;
  TaxLine l;
  l.billRowid = requiredIntOf(row, at.billRowid, "bill_rowid");
  l.number = requiredTextOf(row, at.number, "number");
  l.date = requiredTextOf(row, at.date, "date");
  l.documentTotal = requiredIntOf(row, at.documentTotal, at.documentTotalLabel);
  l.billTotal = at.billTotal >= 0 ? row.integer(at.billTotal) : l.documentTotal;
  if (at.billDate >= 0) l.billDate = optText(row, at.billDate);
  l.placeOfSupply = requiredTextOf(row, at.placeOfSupply, "place_of_supply");
  l.partyName = optText(row, at.partyName);
  l.gstin = optText(row, at.gstin);
  l.rateBp = requiredIntOf(row, at.rate, "rate");
  l.hsnSac = optText(row, at.hsnSac);
  l.unit = requiredTextOf(row, at.unit, "unit");
  l.qtyMilli = requiredIntOf(row, at.qty, "qty_milli");
  l.totalPaise = requiredIntOf(row, at.total, "total_paise");
  l.supplyKind = optText(row, at.supplyKind);
  l.amounts = GstAmounts{
      requiredIntOf(row, at.taxable, "taxable_paise"), requiredIntOf(row, at.igst, "igst_paise"),
      requiredIntOf(row, at.cgst, "cgst_paise"), requiredIntOf(row, at.sgst, "sgst_paise")};
  l.position = requiredIntOf(row, at.position, "position");
  l.lineId = requiredTextOf(row, at.lineId, "line_id");
  return l;
}

// The party, document and place fields of a section sum, set when the key is first met.
void startDocumentSum(GstSum& sum, const TaxLine& l, bool withParty) {
  if (sum.started) return;
  sum.started = true;
  if (withParty) {
    sum.gstin = l.gstin;
    sum.partyName = l.partyName;
  }
  sum.number = l.number;
  sum.date = l.date;
  sum.valuePaise = l.documentTotal;
  sum.placeOfSupply = l.placeOfSupply;
  sum.rateBp = l.rateBp;
}

void startPlaceSum(GstSum& sum, const TaxLine& l) {
  if (sum.started) return;
  sum.started = true;
  sum.placeOfSupply = l.placeOfSupply;
  sum.rateBp = l.rateBp;
}

// A returned line (credit note) is taken off its HSN line.
// Whether a line is taxed with IGST rather than CGST and SGST: the two kinds of supply are
// summed apart, so that what a credit note takes off one never nets the other's taxable value.
bool taxedWithIgst(const TaxLine& l) { return l.amounts.igstPaise != 0; }

void addHsn(OrderedMap<GstSum>& hsn, const TaxLine& l, bool returned) {
  const std::string code = l.hsnSac.value_or(std::string());
  GstSum& sum = hsn.at(code + "|" + l.unit + "|" + std::to_string(l.rateBp) +
                       (taxedWithIgst(l) ? "|i" : "|c"));
  if (!sum.started) {
    sum.started = true;
    sum.hsnSac = code;
    sum.unit = l.unit;
    sum.rateBp = l.rateBp;
  }
  if (returned) {
    sum.amounts = ReportQueries::sub(sum.amounts, l.amounts);
    sum.qtyMilli = IntMath::sub(sum.qtyMilli, l.qtyMilli);
    sum.totalPaise = IntMath::sub(sum.totalPaise, l.totalPaise);
  } else {
    sum.amounts = ReportQueries::add(sum.amounts, l.amounts);
    sum.qtyMilli = IntMath::add(sum.qtyMilli, l.qtyMilli);
    sum.totalPaise = IntMath::add(sum.totalPaise, l.totalPaise);
  }
}

// Rate 0 lines count by their supply kind instead of in the output tax.
std::int64_t& zeroRatedBucket(GstReport& report, const std::optional<std::string>& kind) {
  if (kind == "exempt") return report.exemptPaise;
  if (kind == "non_gst") return report.nonGstPaise;
  return report.nilRatedPaise;
}

// The line's tax into the output tax, or a zero-rated line's value into its bucket; a
// returned line is taken off.
void countOutput(GstReport& report, const TaxLine& l, bool returned) {
  if (l.rateBp > 0) {
    report.output = returned ? ReportQueries::sub(report.output, l.amounts)
                             : ReportQueries::add(report.output, l.amounts);
    return;
  }
  std::int64_t& bucket = zeroRatedBucket(report, l.supplyKind);
  bucket = returned ? IntMath::sub(bucket, l.amounts.taxablePaise)
                    : IntMath::add(bucket, l.amounts.taxablePaise);
}

std::vector<GstLine> linesOf(const OrderedMap<GstSum>& sums) {
  std::vector<GstLine> out;
  out.reserve(sums.size());
  for (const auto& [key, s] : sums) {
    out.push_back(GstLine{s.gstin, s.partyName, s.number, s.date, s.valuePaise, s.placeOfSupply,
                          s.rateBp, s.amounts});
  }
  return out;
}

// Plain text order of the given text followed by the rate's digits ("1800" before "500").
template <class T, class Key>
void sortByTextAndRate(std::vector<T>& lines, Key text) {
  std::stable_sort(lines.begin(), lines.end(), [&](const T& a, const T& b) {
    return text(a) + std::to_string(a.rateBp) < text(b) + std::to_string(b.rateBp);
  });
}

std::string lineSelect(std::string_view documentTotal, std::string_view extraColumns,
                       std::string_view extraJoins, std::string_view type) {
  return "SELECT i.rowid AS bill_rowid, " + sql::billNumber() +
         " AS number, i.invoice_date AS date, " + "i.total_paise AS " + std::string(documentTotal) +
         ", " + std::string(extraColumns) + "coalesce(i.place_of_supply, ?) AS place_of_supply, " +
         sql::issuedPartyName() + " AS party_name, " + sql::issuedPartyGstin() +
         " AS party_gstin, l.tax_rate_bp AS rate, l.hsn_sac AS hsn_sac, l.unit AS unit, "
         "l.qty_milli AS qty_milli, l.taxable_paise AS taxable_paise, l.igst_paise AS igst_paise, "
         "l.cgst_paise AS cgst_paise, l.sgst_paise AS sgst_paise, l.total_paise AS total_paise, "
         "json_extract(l.details, '$.supply_kind') AS supply_kind, l.position AS position, "
         "l.id AS line_id "
         "FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id "
         "JOIN invoice_series s ON s.id = i.series_id " +
         std::string(extraJoins) +
         "LEFT JOIN parties p ON p.id = i.party_id "
         "WHERE i.type = '" +
         std::string(type) + "' AND i.status = 'final' AND i.invoice_date BETWEEN ? AND ?";
}

// The firm's condition on the bills (alias i), its value bound last.
struct FirmCondition {
  std::string onBills;
  std::optional<std::string> firmId;

  explicit FirmCondition(const std::optional<std::string>& firmScope) {
    if (!firmScope) return;
    if (!firmScope->starts_with("firm:") && !firmScope->starts_with("firm1:")) {
      throw QueryArgumentError("Not a firm: " + *firmScope);
    }
    const PlaceCondition aliased = placeSql(*firmScope, "i");
    onBills = " AND " + aliased.condition;
    firmId = aliased.value;
  }
  SqlArgs with(SqlArgs args) const {
    if (firmId) args.emplace_back(*firmId);
    return args;
  }
};

// The business's GST facts for the report: its mode, the home state (the firm's, when it
// has one) and its GSTIN.
struct GstFacts {
  std::string gstMode = "none";
  std::optional<std::string> state;
  std::optional<std::string> shopGstin;

  std::optional<std::string_view> home() const {
    return state ? std::optional<std::string_view>(*state) : std::nullopt;
  }
};

GstFacts factsOf(AppDatabase& db, const FirmCondition& firm) {
  GstFacts facts;
  const auto business = db.query("SELECT gst_mode, gstin, state_code FROM business LIMIT 1");
  if (!business.empty()) {
    facts.gstMode = sql::textOf(business.front(), "gst_mode");
    facts.shopGstin = sql::optTextOf(business.front(), "gstin");
    facts.state = sql::optTextOf(business.front(), "state_code");
  }
  if (firm.firmId) {
    const auto row = db.query("SELECT state_code FROM firms WHERE id = ?", {*firm.firmId});
    if (!row.empty()) {
      if (auto code = sql::optTextOf(row.front(), "state_code")) facts.state = std::move(code);
    }
  }
  return facts;
}

// A further condition on the lines (aliases l, i, p) with its arguments.
struct LineCondition {
  std::string text;
  SqlArgs args;
};

// Steps the lines of the final sales, or the credit notes, of the days in report order (by
// day, then document number, position and line id); `only` narrows them further. The
// statement gives the days in order from its index and each day's lines are put in order
// here, a day at a time, which costs far less than the statement sorting every line.
void eachTaxLine(const ReportQueries& q, const GstFacts& facts, const FirmCondition& firm,
                 const DateRange& days, bool notes, const LineCondition& only,
                 const std::function<void(const TaxLine&)>& use) {
  const std::string order = " ORDER BY i.invoice_date";
  const std::string documentTotal = notes ? "note_total" : "bill_total";
  const std::string select =
      notes
          ? lineSelect(documentTotal, "o.total_paise AS bill_total, o.invoice_date AS bill_date, ",
                       "LEFT JOIN invoices o ON o.id = i.source_document_id ", "credit_note")
          : lineSelect(documentTotal, "", "", "sale");
  std::optional<TaxColumns> at;
  SqlArgs args = firm.with({facts.state.value_or(std::string()), days.from, days.to});
  args.insert(args.end(), only.args.begin(), only.args.end());
  std::vector<TaxLine> day;
  const auto before = [](const TaxLine& a, const TaxLine& b) {
    return std::tie(a.number, a.position, a.lineId) < std::tie(b.number, b.position, b.lineId);
  };
  const auto useDay = [&] {
    // Bills are mostly made in the order of their numbers: a day seldom needs sorting.
    if (!std::is_sorted(day.begin(), day.end(), before)) std::sort(day.begin(), day.end(), before);
    for (const TaxLine& l : day) use(l);
    day.clear();
  };
  q.eachRow(select + firm.onBills + only.text + order, args, [&](const RowCursor& row) {
    if (!at) at.emplace(row, documentTotal, notes);
    TaxLine l = readLine(row, *at);
    if (!day.empty() && day.front().date != l.date) useDay();
    day.push_back(std::move(l));
  });
  useDay();
}

// A return line is one bill's (or note's) at one rate: two documents that carry one number
// stay two lines.
std::string documentKey(std::int64_t billRowid, std::int64_t rateBp) {
  return std::to_string(billRowid) + "|" + std::to_string(rateBp);
}

// Sorts the lines of the sales and credit notes into the report's parts as they are read,
// in two halves that a report read a page at a time takes apart: the totals (output tax,
// zero-rated buckets, B2C small, HSN) and the documents (B2B, B2C large, credit notes, the
// lines to check), the latter only for the bill numbers `documents` takes, their sums or
// their lines to check or both.
class GstSorter {
 public:
  GstSorter(GstReport& report, std::optional<std::string_view> home, bool totals,
            std::function<bool(const std::string& number)> documents, bool sums = true,
            bool checks = true)
      : report_(report),
        home_(home),
        totals_(totals),
        documents_(std::move(documents)),
        sums_(sums),
        checks_(checks) {}

  void sale(const TaxLine& l) {
    const bool interState = PlaceOfSupply::isInterState(l.placeOfSupply, home_);
    const bool taken = documents_(l.number);
    const bool documents = taken && sums_;
    if (totals_) {
      countOutput(report_, l, false);
      countMonth(l, false);
    }
    if (taken && checks_) checked.push_back(checkedLine(l));
    GstSum* sum = nullptr;
    if (hasGstin(l.gstin)) {
      if (documents) {
        sum = &b2b_.at(documentKey(l.billRowid, l.rateBp));
        startDocumentSum(*sum, l, true);
      }
    } else if (interState && l.billTotal > kB2cLargeLimitPaise) {
      if (documents) {
        sum = &b2cLarge_.at(documentKey(l.billRowid, l.rateBp));
        startDocumentSum(*sum, l, false);
      }
    } else if (totals_) {
      sum = &b2cSmall_.at(l.placeOfSupply + "|" + std::to_string(l.rateBp));
      startPlaceSum(*sum, l);
    }
    if (sum) sum->amounts = ReportQueries::add(sum->amounts, l.amounts);
    if (totals_) addHsn(hsn_, l, false);
  }

  void note(const TaxLine& l) {
    // A note issued after the last day for its sale lowers no tax: it is a problem instead,
    // told once a note.
    if (l.billDate && GstDeadlines::past(*l.billDate, l.date)) {
      if (totals_ && (lateNotes.empty() || lateNotes.back().number != l.number ||
                      lateNotes.back().date != l.date))
        lateNotes.push_back({Gstr1Problem::lateCreditNote, l.number, l.date});
      return;
    }
    const bool interState = PlaceOfSupply::isInterState(l.placeOfSupply, home_);
    const bool documents = sums_ && documents_(l.number);
    if (totals_) {
      countOutput(report_, l, true);
      countMonth(l, true);
    }
    if (hasGstin(l.gstin)) {
      if (documents) {
        GstSum& sum = cdnr_.at(documentKey(l.billRowid, l.rateBp));
        startDocumentSum(sum, l, true);
        sum.amounts = ReportQueries::add(sum.amounts, l.amounts);
      }
    } else if (interState && l.billTotal > kB2cLargeLimitPaise) {
      if (documents) {
        GstSum& sum = cdnur_.at(documentKey(l.billRowid, l.rateBp));
        startDocumentSum(sum, l, false);
        sum.amounts = ReportQueries::add(sum.amounts, l.amounts);
      }
    } else if (totals_) {
      GstSum& sum = b2cSmall_.at(l.placeOfSupply + "|" + std::to_string(l.rateBp));
      startPlaceSum(sum, l);
      sum.amounts = ReportQueries::sub(sum.amounts, l.amounts);
    }
    if (totals_) addHsn(hsn_, l, true);
  }

  // The sums into the report's lists, in the order their keys were first met (B2C small
  // and HSN then sorted).
  void finish() {
    report_.b2b = linesOf(b2b_);
    report_.b2cLarge = linesOf(b2cLarge_);
    report_.creditNotesRegistered = linesOf(cdnr_);
    report_.creditNotesUnregistered = linesOf(cdnur_);
    if (!totals_) return;
    report_.months.clear();
    for (auto& [month, figures] : months_) report_.months.push_back(std::move(figures));
    report_.b2cSmall = linesOf(b2cSmall_);
    sortByTextAndRate(report_.b2cSmall, [](const GstLine& l) { return l.placeOfSupply; });
    report_.hsn.reserve(hsn_.size());
    for (const auto& [key, s] : hsn_) {
      report_.hsn.push_back(
          HsnLine{s.hsnSac, s.unit, s.rateBp, s.qtyMilli, s.totalPaise, s.amounts});
    }
    sortByTextAndRate(report_.hsn, [](const HsnLine& l) { return l.hsnSac; });
  }

  // The sale lines of the documents taken, for the upload checks.
  std::vector<Gstr1Line> checked;
  // The credit notes issued too late to lower the tax, when the totals are kept.
  std::vector<Gstr1Issue> lateNotes;

 private:
  // A taxed line into its month, apart by the kind of supply.
  void countMonth(const TaxLine& l, bool returned) {
    if (l.rateBp <= 0) return;
    const std::string month = l.date.substr(0, 7);
    GstMonth& m = months_[month];
    m.month = month;
    GstAmounts& kind = taxedWithIgst(l) ? m.inter : m.intra;
    kind = returned ? ReportQueries::sub(kind, l.amounts) : ReportQueries::add(kind, l.amounts);
  }

  GstReport& report_;
  std::map<std::string, GstMonth> months_;
  std::optional<std::string_view> home_;
  bool totals_;
  std::function<bool(const std::string&)> documents_;
  bool sums_;    // the documents' sums are kept
  bool checks_;  // the documents' lines are kept for the checks
  OrderedMap<GstSum> b2b_, b2cLarge_, b2cSmall_, hsn_, cdnr_, cdnur_;
};

// Purchases less debit notes that give credit, month by month: a supplier without a GSTIN
// gives none, and neither does tax that went into the cost; into the report's credit and its
// months.
void countInputCredit(GstReport& report, const ReportQueries& q, const FirmCondition& firm,
                      const DateRange& range) {
  const std::string sign = "CASE WHEN i.type = 'purchase' THEN 1 ELSE -1 END * i.";
  report.inputTaxCredit = {};
  for (const auto& row : q.rows(
           "SELECT substr(i.invoice_date, 1, 7) AS m, sum(" + sign + "subtotal_paise) AS t, sum(" +
               sign + "igst_paise) AS igst, sum(" + sign + "cgst_paise) AS cgst, sum(" + sign +
               "sgst_paise) AS sgst FROM invoices i JOIN parties p ON p.id = i.party_id "
               "WHERE i.type IN ('purchase', 'debit_note') AND i.status = 'final' AND " +
               sql::givesInputCredit() + " AND i.invoice_date BETWEEN ? AND ?" + firm.onBills +
               " GROUP BY m",
           firm.with({range.from, range.to}))) {
    using R = ReportQueries;
    const GstAmounts credit{R::intOf(row, "t"), R::intOf(row, "igst"), R::intOf(row, "cgst"),
                            R::intOf(row, "sgst")};
    report.inputTaxCredit = ReportQueries::add(report.inputTaxCredit, credit);
    const std::string month = sql::textOf(row, "m");
    auto at = std::find_if(report.months.begin(), report.months.end(),
                           [&](const GstMonth& m) { return m.month >= month; });
    if (at == report.months.end() || at->month != month)
      at = report.months.insert(at, GstMonth{month, {}, {}, {}});
    at->credit = credit;
  }
}

SetOffInput setOffInputOf(const GstMonth& m) {
  return SetOffInput{.igstTax = IntMath::add(m.inter.igstPaise, m.intra.igstPaise),
                     .cgstTax = IntMath::add(m.inter.cgstPaise, m.intra.cgstPaise),
                     .sgstTax = IntMath::add(m.inter.sgstPaise, m.intra.sgstPaise),
                     .igstCredit = m.credit.igstPaise,
                     .cgstCredit = m.credit.cgstPaise,
                     .sgstCredit = m.credit.sgstPaise};
}

// A month's taxable value of one kind of supply less what the months before carried: what
// counts, and what is carried on.
std::int64_t takeTaxable(std::int64_t taxable, std::int64_t& carried) {
  const std::int64_t left = IntMath::sub(taxable, carried);
  carried = std::max<std::int64_t>(-left, 0);
  return std::max<std::int64_t>(left, 0);
}

// The months in order, as `carry` reaches them, with `carry` left as the last one leaves it;
// returns the taxable value of the sales that counts.
std::int64_t carryThrough(const std::vector<GstMonth>& months, GstCarried& carry) {
  std::int64_t taxable = 0;
  for (const GstMonth& m : months) {
    carry.tax = GstSetOff::carriedOn(setOffInputOf(m), carry.tax);
    taxable = IntMath::add(taxable, takeTaxable(m.inter.taxablePaise, carry.interTaxablePaise));
    taxable = IntMath::add(taxable, takeTaxable(m.intra.taxablePaise, carry.intraTaxablePaise));
  }
  return taxable;
}

// The reduction that the months before the range carried into its first month: the taxed
// sale and credit-note lines of every earlier month, summed by month and kind of supply in
// one grouped read, carried on month by month. Notes issued too late lower nothing.
GstCarried broughtForwardOf(const ReportQueries& q, const FirmCondition& firm,
                            const std::string& before) {
  std::vector<GstMonth> months;
  const std::string sign = "CASE WHEN i.type = 'sale' THEN 1 ELSE -1 END * l.";
  for (const auto& row :
       q.rows("SELECT substr(i.invoice_date, 1, 7) AS m, l.igst_paise <> 0 AS inter, sum(" + sign +
                  "taxable_paise) AS t, sum(" + sign + "igst_paise) AS igst, sum(" + sign +
                  "cgst_paise) AS cgst, sum(" + sign +
                  "sgst_paise) AS sgst FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id "
                  "LEFT JOIN invoices o ON o.id = i.source_document_id "
                  "WHERE i.type IN ('sale', 'credit_note') AND i.status = 'final' AND "
                  "l.tax_rate_bp > 0 AND i.invoice_date < ? AND NOT (i.type = 'credit_note' AND "
                  "o.invoice_date IS NOT NULL AND " +
                  sql::pastGstDeadline("o.invoice_date", "i.invoice_date") + ")" + firm.onBills +
                  " GROUP BY m, inter ORDER BY m",
              firm.with({before}))) {
    using R = ReportQueries;
    const std::string month = sql::textOf(row, "m");
    if (months.empty() || months.back().month != month)
      months.push_back(GstMonth{month, {}, {}, {}});
    const GstAmounts amounts{R::intOf(row, "t"), R::intOf(row, "igst"), R::intOf(row, "cgst"),
                             R::intOf(row, "sgst")};
    (R::intOf(row, "inter") != 0 ? months.back().inter : months.back().intra) = amounts;
  }
  GstCarried carry;
  carryThrough(months, carry);
  return carry;
}

// The financial year (April to March) a bill's date falls in, named by the year it starts
// in: what "CAST(substr(d, 1, 4) AS INTEGER) - (substr(d, 6, 2) < '04')" gives.
std::int64_t financialYearOf(std::string_view date) {
  std::int64_t year = 0;
  const std::string_view head = date.substr(0, 4);
  std::from_chars(head.data(), head.data() + head.size(), year);
  const std::string_view month = date.size() > 5 ? date.substr(5, 2) : std::string_view();
  return year - (month < "04" ? 1 : 0);
}

// The condition keeping the bills (alias i) of the financial years from the one `range`
// starts in to the one it ends in, with its values: a number repeats only within its year.
LineCondition financialYearsOf(const DateRange& range) {
  LineCondition years;
  const auto start = [](std::int64_t year) {
    char text[24];
    std::snprintf(text, sizeof text, "%04lld-04-01", static_cast<long long>(year));
    return std::string(text);
  };
  const std::int64_t first = financialYearOf(range.from);
  const std::int64_t last = financialYearOf(range.to);
  if (first >= 0 && first <= 9999) {
    years.text += " AND i.invoice_date >= ?";
    years.args.emplace_back(start(first));
  }
  if (last >= 0 && last < 9999) {
    years.text += " AND i.invoice_date < ?";
    years.args.emplace_back(start(last + 1));
  }
  return years;
}

// The bills (alias i) of the rowids given.
LineCondition billsOf(const std::vector<std::int64_t>& rowids) {
  std::string list;
  for (const std::int64_t rowid : rowids)
    list += (list.empty() ? "[" : ",") + std::to_string(rowid);
  return {" AND i.rowid IN (SELECT value FROM json_each(?))", {list + "]"}};
}

// The period's document series, and the problems found over its documents rather than line
// by line: a number that two sale bills, or two credit notes, of one financial year carry
// (each bill of the period named, by date), then the supplier bills of the period entered
// after the last day for their credit (named by the supplier's number and date).
struct PeriodDocuments {
  std::vector<GstDocumentSeries> series;  // by prefix
  std::vector<Gstr1Issue> issues;
};

// Supplier bills of the period entered after the last day for their credit, in date order,
// named by the supplier's number and date.
std::vector<Gstr1Issue> lateInputCreditsOf(const ReportQueries& q, const FirmCondition& firm,
                                           const DateRange& range) {
  std::vector<Gstr1Issue> out;
  for (const auto& row :
       q.rows("SELECT coalesce(i.supplier_bill_number, " + sql::billNumber() +
                  ") AS number, i.supplier_bill_date AS date FROM invoices i "
                  "JOIN invoice_series s ON s.id = i.series_id WHERE i.type = 'purchase' AND "
                  "i.status = 'final' AND i.invoice_date BETWEEN ? AND ? AND "
                  "i.igst_paise + i.cgst_paise + i.sgst_paise > 0 AND " +
                  sql::pastGstDeadline("i.supplier_bill_date", "i.invoice_date") + firm.onBills +
                  " ORDER BY i.invoice_date, i.rowid",
              firm.with({range.from, range.to})))
    out.push_back(
        {Gstr1Problem::lateInputCredit, sql::textOf(row, "number"), sql::textOf(row, "date")});
  return out;
}

// The sales and credit notes of the period's financial years, any status, as the documents'
// reading needs them, each with its printed number.
void eachDocument(const ReportQueries& q, const FirmCondition& firm, const LineCondition& which,
                  const std::function<void(const RowCursor&, const std::string& number)>& use) {
  q.eachRow(
      "SELECT i.rowid AS r, i.type = 'sale' AS sale, i.invoice_date AS d, s.prefix AS prefix, "
      "i.number AS n, i.status AS status FROM invoices i "
      "JOIN invoice_series s ON s.id = i.series_id WHERE i.type IN ('sale', 'credit_note')" +
          which.text + firm.onBills,
      firm.with(which.args), [&](const RowCursor& row) {
        use(row, documentNumberText(sql::requiredTextOf(row, 3, "prefix"),
                                    sql::requiredIntOf(row, 4, "n")));
      });
}

// A document's number as its kind, its financial year and its text hashed, beside its rowid.
struct HashedNumber {
  std::size_t hash = 0;
  std::int64_t rowid = 0;
};

std::size_t numberHash(const RowCursor& row, const std::string& number) {
  const std::size_t hash = std::hash<std::string>{}(number);
  const auto kind = static_cast<std::size_t>(financialYearOf(row.text(2)) * 2 + row.integer(1));
  return hash ^ (kind + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2));
}

// The repeated numbers of the period's bills among the hashed numbers of their financial
// years: only the documents whose hash another shares are read again, by rowid, and their
// numbers compared as text, so a hash met twice by chance names no bill.
std::vector<Gstr1Issue> repeatedNumbersOf(const ReportQueries& q, const FirmCondition& firm,
                                          const DateRange& range,
                                          std::vector<HashedNumber> numbers) {
  std::sort(numbers.begin(), numbers.end(),
            [](const HashedNumber& a, const HashedNumber& b) { return a.hash < b.hash; });
  std::vector<std::int64_t> shared;
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    if ((k > 0 && numbers[k - 1].hash == numbers[k].hash) ||
        (k + 1 < numbers.size() && numbers[k + 1].hash == numbers[k].hash))
      shared.push_back(numbers[k].rowid);
  }
  numbers = {};
  std::vector<Gstr1Issue> out;
  if (shared.empty()) return out;
  using Key = std::tuple<bool, std::int64_t, std::string>;  // kind, year, number
  struct Bill {
    Key key;
    std::string date;
    std::int64_t rowid = 0;
    bool final = false;
  };
  std::vector<Bill> bills;
  std::map<Key, int> counts;
  eachDocument(q, firm, billsOf(shared), [&](const RowCursor& row, const std::string& number) {
    Bill bill{{row.integer(1) != 0, financialYearOf(row.text(2)), number},
              std::string(row.text(2)),
              row.integer(0),
              row.text(5) == "final"};
    ++counts[bill.key];
    bills.push_back(std::move(bill));
  });
  std::sort(bills.begin(), bills.end(), [](const Bill& a, const Bill& b) {
    return std::tie(a.date, a.rowid) < std::tie(b.date, b.rowid);
  });
  for (const Bill& bill : bills) {
    if (bill.final && bill.date >= range.from && bill.date <= range.to && counts[bill.key] > 1)
      out.push_back({Gstr1Problem::repeatedNumber, std::get<2>(bill.key), bill.date});
  }
  return out;
}

// One read of the documents of the period's financial years: the series are counted as the
// period's documents go by, and each number is kept hashed (sixteen bytes a document) for
// finding the repeated ones.
PeriodDocuments documentsOf(const ReportQueries& q, const FirmCondition& firm,
                            const DateRange& range) {
  std::vector<HashedNumber> numbers;
  std::map<std::string, GstDocumentSeries, std::less<>> series;
  eachDocument(
      q, firm, financialYearsOf(range), [&](const RowCursor& row, const std::string& number) {
        numbers.push_back({numberHash(row, number), row.integer(0)});
        const std::string_view date = row.text(2);
        if (date < range.from || date > range.to) return;
        const std::string_view prefix = row.text(3);
        const std::int64_t n = row.integer(4);
        auto at = series.find(prefix);
        if (at == series.end())
          at = series
                   .emplace(std::string(prefix), GstDocumentSeries{std::string(prefix), n, n, 0, 0})
                   .first;
        GstDocumentSeries& s = at->second;
        s.from = std::min(s.from, n);
        s.to = std::max(s.to, n);
        ++s.total;
        const std::string_view status = row.text(5);
        if (status == "cancelled" || status == "deleted") ++s.cancelled;
      });
  PeriodDocuments out;
  for (auto& [prefix, s] : series) out.series.push_back(std::move(s));
  out.issues = repeatedNumbersOf(q, firm, range, std::move(numbers));
  const std::vector<Gstr1Issue> late = lateInputCreditsOf(q, firm, range);
  out.issues.insert(out.issues.end(), late.begin(), late.end());
  return out;
}

// Cuts the lines' days, in order, into pages of whole days of at least `pageBills`
// documents but the last, and finds the numbers that stand on more than one day: the lines
// of one day and number come together, so a number met again in a later group is on
// another day. Holds eight bytes a document.
class DayPages {
 public:
  explicit DayPages(std::size_t pageBills) : pageBills_(std::max<std::size_t>(pageBills, 1)) {}

  void line(const TaxLine& l) {
    if (!pages.empty() && l.date == day_ && l.number == number_) return;
    if (pages.empty() || l.date != day_) {
      if (pages.empty() || inPage_ >= pageBills_) {
        pages.push_back({l.date, l.date});
        inPage_ = 0;
      }
      pages.back().to = l.date;
      day_ = l.date;
    }
    number_ = l.number;
    ++inPage_;
    hashes_.push_back(std::hash<std::string>{}(l.number));
  }

  // The hashes of the numbers met in more than one group, sorted; another number with one
  // of them is taken for repeated too, which only costs its issues a check over the period.
  std::vector<std::size_t> repeated() {
    std::sort(hashes_.begin(), hashes_.end());
    std::vector<std::size_t> out;
    for (std::size_t k = 1; k < hashes_.size(); ++k)
      if (hashes_[k] == hashes_[k - 1] && (out.empty() || out.back() != hashes_[k]))
        out.push_back(hashes_[k]);
    hashes_ = {};
    return out;
  }

  std::vector<DateRange> pages;

 private:
  std::size_t pageBills_;
  std::size_t inPage_ = 0;
  std::string day_, number_;
  std::vector<std::size_t> hashes_;
};

// Finds, as the sale lines of the period are read, the bills that show a problem the
// upload checks find, by the page of their day: a page of the problems sheet then reads the
// lines of those bills alone. The checks judge each day's lines of a number together, as
// the report's problems are told once a number. Holds eight bytes a bill with a problem.
class ProblemBills {
 public:
  explicit ProblemBills(std::optional<std::string_view> home) : home_(home) {}

  void line(const TaxLine& l, std::size_t page) {
    if (!lines_.empty() && (l.date != lines_.front().date || l.number != lines_.front().number))
      flush();
    page_ = page;
    lines_.push_back(checkedLine(l));
    if (std::find(rowids_.begin(), rowids_.end(), l.billRowid) == rowids_.end())
      rowids_.push_back(l.billRowid);
  }

  // The bills of each of `pages` pages.
  std::vector<std::vector<std::int64_t>> byPage(std::size_t pages) {
    flush();
    byPage_.resize(std::max(pages, byPage_.size()));
    return std::move(byPage_);
  }

 private:
  void flush() {
    if (!lines_.empty() && !Gstr1Checks::ofLines(lines_, home_).empty()) {
      if (byPage_.size() <= page_) byPage_.resize(page_ + 1);
      byPage_[page_].insert(byPage_[page_].end(), rowids_.begin(), rowids_.end());
    }
    lines_.clear();
    rowids_.clear();
  }

  std::optional<std::string_view> home_;
  std::vector<Gstr1Line> lines_;  // of the day and number being read
  std::vector<std::int64_t> rowids_;
  std::size_t page_ = 0;
  std::vector<std::vector<std::int64_t>> byPage_;
};

std::string issueKey(const Gstr1Issue& issue) {
  return issue.number.value_or("") + "|" + std::to_string(static_cast<int>(issue.problem));
}

}  // namespace

std::vector<SetOffInput> GstReport::setOffMonths() const {
  if (months.empty()) {
    return {SetOffInput{.igstTax = output.igstPaise,
                        .cgstTax = output.cgstPaise,
                        .sgstTax = output.sgstPaise,
                        .igstCredit = inputTaxCredit.igstPaise,
                        .cgstCredit = inputTaxCredit.cgstPaise,
                        .sgstCredit = inputTaxCredit.sgstPaise}};
  }
  std::vector<SetOffInput> out;
  out.reserve(months.size());
  for (const GstMonth& m : months) out.push_back(setOffInputOf(m));
  return out;
}

namespace {

// The report's months, or, for a report made without them, one month of its output.
std::vector<GstMonth> monthsOrOne(const GstReport& r) {
  if (!r.months.empty()) return r.months;
  return {GstMonth{"", {}, r.output, r.inputTaxCredit}};
}

}  // namespace

std::int64_t GstReport::taxableSalesPaise() const {
  GstCarried carry = broughtForward;
  return carryThrough(monthsOrOne(*this), carry);
}

std::int64_t GstReport::taxableReductionCarriedPaise() const {
  GstCarried carry = broughtForward;
  carryThrough(monthsOrOne(*this), carry);
  return carry.taxablePaise();
}

GstAmounts ReportQueries::add(const GstAmounts& a, const GstAmounts& b) {
  return GstAmounts{IntMath::add(a.taxablePaise, b.taxablePaise),
                    IntMath::add(a.igstPaise, b.igstPaise), IntMath::add(a.cgstPaise, b.cgstPaise),
                    IntMath::add(a.sgstPaise, b.sgstPaise)};
}

GstAmounts ReportQueries::sub(const GstAmounts& a, const GstAmounts& b) {
  return GstAmounts{IntMath::sub(a.taxablePaise, b.taxablePaise),
                    IntMath::sub(a.igstPaise, b.igstPaise), IntMath::sub(a.cgstPaise, b.cgstPaise),
                    IntMath::sub(a.sgstPaise, b.sgstPaise)};
}

GstReport ReportQueries::gst(const DateRange& range,
                             const std::optional<std::string>& firmScope) const {
  const FirmCondition firm(firmScope);
  const GstFacts facts = factsOf(*db_, firm);
  GstReport report;
  report.gstMode = facts.gstMode;
  report.state = facts.state;
  // The lines are sorted into their sections and checked as they are stepped, never held.
  GstSorter sorter(
      report, facts.home(), true, [](const std::string&) { return true; }, true, false);
  Gstr1LineChecks checks(facts.home());
  eachTaxLine(*this, facts, firm, range, false, {}, [&](const TaxLine& l) {
    sorter.sale(l);
    checks.check(checkedLine(l));
  });
  eachTaxLine(*this, facts, firm, range, true, {}, [&](const TaxLine& l) { sorter.note(l); });
  sorter.finish();
  countInputCredit(report, *this, firm, range);
  report.broughtForward = broughtForwardOf(*this, firm, range.from);
  PeriodDocuments documents = documentsOf(*this, firm, range);
  report.documents = std::move(documents.series);
  // The shop's own problem, then those of the period's documents, then the bills' lines'.
  if (!facts.shopGstin || facts.shopGstin->empty())
    report.issues.push_back({Gstr1Problem::noShopGstin, std::nullopt, std::nullopt});
  report.issues.insert(report.issues.end(), sorter.lateNotes.begin(), sorter.lateNotes.end());
  report.issues.insert(report.issues.end(), documents.issues.begin(), documents.issues.end());
  for (Gstr1Issue& issue : checks.take()) report.issues.push_back(std::move(issue));
  return report;
}

GstPaging ReportQueries::gstPaging(const DateRange& range,
                                   const std::optional<std::string>& firmScope,
                                   std::size_t pageBills) const {
  const FirmCondition firm(firmScope);
  const GstFacts facts = factsOf(*db_, firm);
  GstPaging paging;
  paging.range = range;
  paging.firmScope = firmScope;
  GstReport& totals = paging.totals;
  totals.gstMode = facts.gstMode;
  totals.state = facts.state;
  if (facts.gstMode != "regular") return paging;

  // One pass for the totals, which also finds the pages' days and the repeated numbers.
  GstSorter sorter(totals, facts.home(), true, [](const std::string&) { return false; });
  DayPages sales(pageBills);
  DayPages notes(pageBills);
  ProblemBills problems(facts.home());
  std::vector<std::vector<std::int64_t>> registered;
  eachTaxLine(*this, facts, firm, range, false, {}, [&](const TaxLine& l) {
    sorter.sale(l);
    sales.line(l);
    problems.line(l, sales.pages.size() - 1);
    if (!hasGstin(l.gstin)) return;
    registered.resize(sales.pages.size());
    std::vector<std::int64_t>& bills = registered.back();
    if (bills.empty() || bills.back() != l.billRowid) bills.push_back(l.billRowid);
  });
  eachTaxLine(*this, facts, firm, range, true, {}, [&](const TaxLine& l) {
    sorter.note(l);
    notes.line(l);
  });
  sorter.finish();
  paging.problemBills = problems.byPage(sales.pages.size());
  registered.resize(sales.pages.size());
  paging.registeredBills = std::move(registered);
  paging.salePages = std::move(sales.pages);
  paging.notePages = std::move(notes.pages);

  // A problem of a number on several days is told once, at its first day: the checks of the
  // sale lines of those numbers over the whole period say which day that is.
  const std::vector<std::size_t> hashes = sales.repeated();
  if (!hashes.empty()) {
    GstReport repeated;
    GstSorter whole(
        repeated, facts.home(), false,
        [&](const std::string& number) {
          if (!std::binary_search(hashes.begin(), hashes.end(), std::hash<std::string>{}(number)))
            return false;
          paging.repeatedSales.insert(number);
          return true;
        },
        false, true);
    eachTaxLine(*this, facts, firm, range, false, {}, [&](const TaxLine& l) { whole.sale(l); });
    for (const Gstr1Issue& issue : Gstr1Checks::ofLines(whole.checked, facts.home()))
      paging.repeatedIssueDays.emplace(issueKey(issue), issue.date.value_or(""));
  }

  // The shop's own problem and those of the period's documents come before the bills'.
  if (!facts.shopGstin || facts.shopGstin->empty())
    totals.issues.push_back({Gstr1Problem::noShopGstin, std::nullopt, std::nullopt});
  totals.issues.insert(totals.issues.end(), sorter.lateNotes.begin(), sorter.lateNotes.end());
  PeriodDocuments documents = documentsOf(*this, firm, range);
  totals.issues.insert(totals.issues.end(), documents.issues.begin(), documents.issues.end());
  countInputCredit(totals, *this, firm, range);
  totals.broughtForward = broughtForwardOf(*this, firm, range.from);
  totals.documents = std::move(documents.series);
  return paging;
}

GstReport ReportQueries::gstPage(const GstPaging& paging, GstPart part, std::size_t page) const {
  const FirmCondition firm(paging.firmScope);
  GstFacts facts;
  facts.gstMode = paging.totals.gstMode;
  facts.state = paging.totals.state;
  const bool notes = part == GstPart::creditNotes;
  const DateRange& days = (notes ? paging.notePages : paging.salePages).at(page);
  GstReport out;
  out.gstMode = facts.gstMode;
  out.state = facts.state;
  // Only the lines that can reach the part are read: for the problems and B2B, those of the
  // bills the period's pass found to show one or to have a registered buyer.
  LineCondition only;
  if (part == GstPart::issues || part == GstPart::b2b) {
    const std::vector<std::int64_t>& bills =
        (part == GstPart::issues ? paging.problemBills : paging.registeredBills).at(page);
    if (bills.empty()) return out;
    only = billsOf(bills);
  }
  const std::string gstin = sql::issuedPartyGstin();
  if (part == GstPart::b2cLarge)
    only.text = " AND (" + gstin + " IS NULL OR " + gstin + " = '') AND i.total_paise > " +
                std::to_string(kB2cLargeLimitPaise);
  const bool issues = part == GstPart::issues;
  GstSorter sorter(
      out, facts.home(), false, [](const std::string&) { return true; }, !issues, issues);
  eachTaxLine(*this, facts, firm, days, notes, only, [&](const TaxLine& l) {
    if (notes) {
      sorter.note(l);
    } else {
      sorter.sale(l);
    }
  });
  sorter.finish();
  if (notes || !issues) return out;
  for (Gstr1Issue& issue : Gstr1Checks::ofLines(sorter.checked, facts.home())) {
    if (paging.repeatedSales.count(issue.number.value_or(""))) {
      const auto first = paging.repeatedIssueDays.find(issueKey(issue));
      if (first == paging.repeatedIssueDays.end() || first->second != issue.date.value_or(""))
        continue;
    }
    out.issues.push_back(std::move(issue));
  }
  return out;
}

}  // namespace morvane
