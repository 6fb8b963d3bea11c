// The GST report of a period: every line of the final sale bills and credit notes sorted
// into the GSTR-1 sections and the HSN summary as it is read, the document ranges, the
// input tax credit, and the upload checks. Every figure is a sum of stored line amounts;
// nothing is rounded here. Sections whose key was met first come first.
#include <algorithm>
#include <string>
#include <utility>

#include "core/money/int_math.h"
#include "data/local/database_errors.h"
#include "data/repositories/queries/place_scope.h"
#include "data/repositories/queries/query_errors.h"
#include "data/repositories/queries/sql_rows.h"
#include "data/repositories/reports/report_queries.h"
#include "domain/costing/ordered_map.h"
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
  std::string number;
  std::string date;
  std::int64_t documentTotal = 0;
  std::int64_t billTotal = 0;  // for a note: the returned bill's, 0 when none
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
};

// The positions of a line statement's columns, found at its first row.
struct TaxColumns {
  int number, date, documentTotal, billTotal, placeOfSupply, partyName, gstin, rate, hsnSac, unit,
      qty, total, supplyKind, taxable, igst, cgst, sgst;
  std::string_view documentTotalLabel;
  TaxColumns(const RowCursor& r, std::string_view documentTotalColumn, bool note)
      : number(r.column("number")),
        date(r.column("date")),
        documentTotal(r.column(documentTotalColumn)),
        billTotal(note ? r.column("bill_total") : -1),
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
  l.number = requiredTextOf(row, at.number, "number");
  l.date = requiredTextOf(row, at.date, "date");
  l.documentTotal = requiredIntOf(row, at.documentTotal, at.documentTotalLabel);
  l.billTotal = at.billTotal >= 0 ? row.integer(at.billTotal) : l.documentTotal;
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
void addHsn(OrderedMap<GstSum>& hsn, const TaxLine& l, bool returned) {
  const std::string code = l.hsnSac.value_or(std::string());
  GstSum& sum = hsn.at(code + "|" + l.unit + "|" + std::to_string(l.rateBp));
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
  return "SELECT i.id AS bill_id, " + sql::billNumber() + " AS number, i.invoice_date AS date, " +
         "i.total_paise AS " + std::string(documentTotal) + ", " + std::string(extraColumns) +
         "coalesce(i.place_of_supply, ?) AS place_of_supply, p.name AS party_name, "
         "p.gstin AS party_gstin, l.tax_rate_bp AS rate, l.hsn_sac AS hsn_sac, l.unit AS unit, "
         "l.qty_milli AS qty_milli, l.taxable_paise AS taxable_paise, l.igst_paise AS igst_paise, "
         "l.cgst_paise AS cgst_paise, l.sgst_paise AS sgst_paise, l.total_paise AS total_paise, "
         "json_extract(l.details, '$.supply_kind') AS supply_kind "
         "FROM invoice_lines l JOIN invoices i ON i.id = l.invoice_id "
         "JOIN invoice_series s ON s.id = i.series_id " +
         std::string(extraJoins) +
         "LEFT JOIN parties p ON p.id = i.party_id "
         "WHERE i.type = '" +
         std::string(type) + "' AND i.status = 'final' AND i.invoice_date BETWEEN ? AND ?";
}

}  // namespace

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
  GstReport report;

  // The firm's condition on the bills (alias i), bound last.
  std::string onBills;
  std::optional<std::string> firmId;
  if (firmScope) {
    if (!firmScope->starts_with("firm:") && !firmScope->starts_with("firm1:")) {
      throw QueryArgumentError("Not a firm: " + *firmScope);
    }
    const PlaceCondition aliased = placeSql(*firmScope, "i");
    onBills = " AND " + aliased.condition;
    firmId = aliased.value;
  }
  auto withFirm = [&](SqlArgs args) {
    if (firmId) args.emplace_back(*firmId);
    return args;
  };

  std::optional<std::string> shopGstin;
  const auto business = db_->query("SELECT gst_mode, gstin, state_code FROM business LIMIT 1");
  if (!business.empty()) {
    report.gstMode = sql::textOf(business.front(), "gst_mode");
    shopGstin = sql::optTextOf(business.front(), "gstin");
    report.state = sql::optTextOf(business.front(), "state_code");
  }
  if (firmId) {
    const auto firm = db_->query("SELECT state_code FROM firms WHERE id = ?", {*firmId});
    if (!firm.empty()) {
      if (auto code = sql::optTextOf(firm.front(), "state_code")) report.state = std::move(code);
    }
  }
  const std::string state = report.state.value_or(std::string());
  const std::optional<std::string_view> home =
      report.state ? std::optional<std::string_view>(state) : std::nullopt;

  OrderedMap<GstSum> b2b;
  OrderedMap<GstSum> b2cLarge;
  OrderedMap<GstSum> b2cSmall;
  OrderedMap<GstSum> hsn;
  OrderedMap<GstSum> cdnr;
  OrderedMap<GstSum> cdnur;
  std::vector<Gstr1Line> checked;

  const std::string order = " ORDER BY i.invoice_date, number, l.position, l.id";
  // The lines are sorted into their sections as they are stepped, never held.
  std::optional<TaxColumns> at;
  eachRow(
      lineSelect("bill_total", "", "", "sale") + onBills + order,
      withFirm({state, range.from, range.to}), [&](const RowCursor& row) {
        if (!at) at.emplace(row, "bill_total", false);
        const TaxLine l = readLine(row, *at);
        const bool interState = PlaceOfSupply::isInterState(l.placeOfSupply, home);
        countOutput(report, l, false);
        checked.push_back(Gstr1Line{l.number, l.date, l.gstin, l.placeOfSupply, l.rateBp, l.hsnSac,
                                    l.amounts.igstPaise, l.amounts.cgstPaise, l.amounts.sgstPaise});
        const std::string documentKey = l.number + "|" + std::to_string(l.rateBp);
        GstSum* sum = nullptr;
        if (hasGstin(l.gstin)) {
          sum = &b2b.at(documentKey);
          startDocumentSum(*sum, l, true);
        } else if (interState && l.billTotal > kB2cLargeLimitPaise) {
          sum = &b2cLarge.at(documentKey);
          startDocumentSum(*sum, l, false);
        } else {
          sum = &b2cSmall.at(l.placeOfSupply + "|" + std::to_string(l.rateBp));
          startPlaceSum(*sum, l);
        }
        sum->amounts = add(sum->amounts, l.amounts);
        addHsn(hsn, l, false);
      });

  at.reset();
  eachRow(lineSelect("note_total", "o.total_paise AS bill_total, ",
                     "LEFT JOIN invoices o ON o.id = i.source_document_id ", "credit_note") +
              onBills + order,
          withFirm({state, range.from, range.to}), [&](const RowCursor& row) {
            if (!at) at.emplace(row, "note_total", true);
            const TaxLine l = readLine(row, *at);
            const bool interState = PlaceOfSupply::isInterState(l.placeOfSupply, home);
            countOutput(report, l, true);
            const std::string documentKey = l.number + "|" + std::to_string(l.rateBp);
            if (hasGstin(l.gstin)) {
              GstSum& sum = cdnr.at(documentKey);
              startDocumentSum(sum, l, true);
              sum.amounts = add(sum.amounts, l.amounts);
            } else if (interState && l.billTotal > kB2cLargeLimitPaise) {
              GstSum& sum = cdnur.at(documentKey);
              startDocumentSum(sum, l, false);
              sum.amounts = add(sum.amounts, l.amounts);
            } else {
              GstSum& sum = b2cSmall.at(l.placeOfSupply + "|" + std::to_string(l.rateBp));
              startPlaceSum(sum, l);
              sum.amounts = sub(sum.amounts, l.amounts);
            }
            addHsn(hsn, l, true);
          });

  // Only bills that give credit count: a supplier without a GSTIN gives none, and neither
  // does tax that went into the cost.
  const std::string sign = "CASE WHEN i.type = 'purchase' THEN 1 ELSE -1 END * i.";
  const auto credit =
      rows("SELECT sum(" + sign + "subtotal_paise) AS t, sum(" + sign +
               "igst_paise) AS igst, sum(" + sign + "cgst_paise) AS cgst, sum(" + sign +
               "sgst_paise) AS sgst FROM invoices i JOIN parties p ON p.id = i.party_id "
               "WHERE i.type IN ('purchase', 'debit_note') AND i.status = 'final' AND " +
               sql::givesInputCredit() + " AND i.invoice_date BETWEEN ? AND ?" + onBills,
           withFirm({range.from, range.to}));
  if (credit.size() != 1) {
    throw RowReadError("Expected exactly one element, but got " + std::to_string(credit.size()));
  }
  report.inputTaxCredit = GstAmounts{intOf(credit[0], "t"), intOf(credit[0], "igst"),
                                     intOf(credit[0], "cgst"), intOf(credit[0], "sgst")};

  for (const auto& row :
       rows("SELECT s.prefix AS prefix, min(i.number) AS lo, max(i.number) AS hi, "
            "count(*) AS n, sum(CASE WHEN i.status IN ('cancelled', 'deleted') "
            "THEN 1 ELSE 0 END) AS c FROM invoices i "
            "JOIN invoice_series s ON s.id = i.series_id "
            "WHERE i.type IN ('sale', 'credit_note') "
            "AND i.invoice_date BETWEEN ? AND ?" +
                onBills + " GROUP BY s.id ORDER BY s.prefix, s.id",
            withFirm({range.from, range.to}))) {
    report.documents.push_back(GstDocumentSeries{
        sql::requiredTextOf(row, "prefix"), sql::requiredIntOf(row, "lo"),
        sql::requiredIntOf(row, "hi"), sql::requiredIntOf(row, "n"), sql::requiredIntOf(row, "c")});
  }

  report.b2b = linesOf(b2b);
  report.b2cLarge = linesOf(b2cLarge);
  report.b2cSmall = linesOf(b2cSmall);
  sortByTextAndRate(report.b2cSmall, [](const GstLine& l) { return l.placeOfSupply; });
  report.creditNotesRegistered = linesOf(cdnr);
  report.creditNotesUnregistered = linesOf(cdnur);
  report.hsn.reserve(hsn.size());
  for (const auto& [key, s] : hsn) {
    report.hsn.push_back(HsnLine{s.hsnSac, s.unit, s.rateBp, s.qtyMilli, s.totalPaise, s.amounts});
  }
  sortByTextAndRate(report.hsn, [](const HsnLine& l) { return l.hsnSac; });

  report.issues = Gstr1Checks::run(
      checked, shopGstin ? std::optional<std::string_view>(*shopGstin) : std::nullopt, home);
  return report;
}

}  // namespace morvane
