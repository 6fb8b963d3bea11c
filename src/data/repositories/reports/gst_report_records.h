// The records of the GST report: what the GST returns of a period need from the books (the
// GSTR-1 sections, the HSN summary, the document ranges, the input tax credit and its
// set-off against the output tax, the upload problems). ReportQueries::gst makes them; the
// GST report screen and the GST workbook read them. Every figure is a sum of stored
// amounts in paise; the set-off is worked out again on every call.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/repositories/queries/sale_filter.h"
#include "domain/gst/gst_set_off.h"
#include "domain/gst/gstr1_checks.h"

namespace morvane {

struct GstAmounts {
  std::int64_t taxablePaise = 0;
  std::int64_t igstPaise = 0;
  std::int64_t cgstPaise = 0;
  std::int64_t sgstPaise = 0;  // SGST or UTGST
  bool operator==(const GstAmounts&) const = default;
};

// One line of a GSTR-1 section (B2B, B2C large or small, a credit-note section).
struct GstLine {
  std::optional<std::string> gstin;
  std::optional<std::string> partyName;
  std::optional<std::string> number;
  std::optional<std::string> date;
  std::int64_t valuePaise = 0;  // the bill's or note's total with GST; 0 for B2C small
  std::string placeOfSupply;    // state code
  std::int64_t rateBp = 0;
  GstAmounts amounts;
  bool operator==(const GstLine&) const = default;
};

struct HsnLine {
  std::string hsnSac;  // empty when the lines had none
  std::string unit;
  std::int64_t rateBp = 0;
  std::int64_t qtyMilli = 0;  // thousandths of the unit
  std::int64_t totalPaise = 0;
  GstAmounts amounts;
  bool operator==(const HsnLine&) const = default;
};

// The numbers of one bill series used in the period.
struct GstDocumentSeries {
  std::string series;  // the series prefix
  std::int64_t from = 0;
  std::int64_t to = 0;
  std::int64_t total = 0;
  std::int64_t cancelled = 0;  // cancelled or in the recycle bin
  bool operator==(const GstDocumentSeries&) const = default;
};

// One month of the report's period: its sales less credit notes of the lines with a rate above
// 0, apart for the supplies taxed with IGST and those taxed with CGST and SGST (so taxable
// value is never netted across them), and the credit its purchases less debit notes give.
struct GstMonth {
  std::string month;  // year-month
  GstAmounts inter;   // lines taxed with IGST
  GstAmounts intra;   // lines taxed with CGST and SGST
  GstAmounts credit;
  bool operator==(const GstMonth&) const = default;
};

// What credit notes took off beyond a month's tax, carried into the months after it: per tax
// head, and the taxable value that goes with it, per kind of supply.
struct GstCarried {
  ReductionHeads tax;
  std::int64_t interTaxablePaise = 0;
  std::int64_t intraTaxablePaise = 0;
  std::int64_t taxablePaise() const { return interTaxablePaise + intraTaxablePaise; }
  bool any() const { return tax.any() || interTaxablePaise > 0 || intraTaxablePaise > 0; }
  bool operator==(const GstCarried&) const = default;
};

struct GstReport {
  std::string gstMode = "none";
  std::optional<std::string> state;
  std::vector<GstLine> b2b;
  std::vector<GstLine> b2cLarge;
  std::vector<GstLine> b2cSmall;
  std::vector<HsnLine> hsn;
  std::vector<GstDocumentSeries> documents;
  GstAmounts output;  // sales less credit notes, lines with a rate above 0
  std::int64_t nilRatedPaise = 0;
  std::int64_t exemptPaise = 0;
  std::int64_t nonGstPaise = 0;
  // Purchases less debit notes from suppliers with a GSTIN whose tax is not in the cost:
  // exactly what the GST-purchases report counts.
  GstAmounts inputTaxCredit;
  std::vector<GstLine> creditNotesRegistered;
  std::vector<GstLine> creditNotesUnregistered;
  std::vector<Gstr1Issue> issues;
  // The period's months in order, and the reduction the months before it carried into it.
  // A report without months is one month of its output and credit.
  std::vector<GstMonth> months;
  GstCarried broughtForward;

  // Month by month, each month's tax lowered by the reduction the month before carried.
  GstSetOff setOff() const { return GstSetOff::overMonths(setOffMonths(), broughtForward.tax); }
  std::vector<SetOffInput> setOffMonths() const;
  // The GSTR-3B taxable value of the sales, month by month and apart for IGST and CGST/SGST
  // supplies: never below 0; what credit notes took off beyond a month's sales of a kind is
  // carried to later months with its tax, never made into credit.
  std::int64_t taxableSalesPaise() const;
  std::int64_t taxableReductionCarriedPaise() const;
  // The output tax of the heads that owe any.
  std::int64_t outputTaxPaise() const {
    std::int64_t sum = 0;
    for (const std::int64_t head : {output.igstPaise, output.cgstPaise, output.sgstPaise})
      sum += std::max<std::int64_t>(head, 0);
    return sum;
  }
  std::int64_t igstToPayPaise() const { return setOff().igst.cashPaise; }
  std::int64_t cgstToPayPaise() const { return setOff().cgst.cashPaise; }
  std::int64_t sgstToPayPaise() const { return setOff().sgst.cashPaise; }

  bool operator==(const GstReport&) const = default;
};

// The parts of the GST report that grow with the bills, read a page of days at a time.
enum class GstPart { issues, b2b, b2cLarge, creditNotes };

// The GST report of a period made ready to be read a page at a time, as the GST workbook
// writes it: what needs every line of the period, summed in one pass without holding the
// lines, and the days of the pages of the parts that grow with the bills. A page holds
// whole days, about `pageBills` bills. The pages' parts, read in order and put together,
// are the report's.
struct GstPaging {
  DateRange range;
  std::optional<std::string> firmScope;
  // Everything but the parts read by pages: their lists are empty, but for the shop's own
  // issue (no GSTIN) in issues.
  GstReport totals;
  std::vector<DateRange> salePages;  // of the sales: issues, B2B and B2C large
  // The rowids of the sale bills with a problem, by page: a page's issues are theirs.
  std::vector<std::vector<std::int64_t>> problemBills;
  // The rowids of the sale bills to registered buyers, by page: a page's B2B lines are theirs.
  std::vector<std::vector<std::int64_t>> registeredBills;
  std::vector<DateRange> notePages;  // of the credit notes
  // A number on bills of more than one day reports a problem once: those numbers and the
  // first day of each of their issues (keyed by number and problem). The page of that day
  // gives them. Their bills' lines stay apart, a line per bill and rate.
  std::set<std::string> repeatedSales;
  std::map<std::string, std::string> repeatedIssueDays;

  std::size_t pageCount(GstPart part) const {
    return part == GstPart::creditNotes ? notePages.size() : salePages.size();
  }
};

}  // namespace morvane
