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

  GstSetOff setOff() const {
    return GstSetOff::of(SetOffInput{.igstTax = output.igstPaise,
                                     .cgstTax = output.cgstPaise,
                                     .sgstTax = output.sgstPaise,
                                     .igstCredit = inputTaxCredit.igstPaise,
                                     .cgstCredit = inputTaxCredit.cgstPaise,
                                     .sgstCredit = inputTaxCredit.sgstPaise});
  }
  // The GSTR-3B figures of the sales: never below 0; what credit notes took off beyond the
  // period's sales is carried to later months, never made into credit.
  std::int64_t taxableSalesPaise() const { return std::max<std::int64_t>(output.taxablePaise, 0); }
  std::int64_t taxableReductionCarriedPaise() const {
    return std::max<std::int64_t>(-output.taxablePaise, 0);
  }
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
  std::vector<DateRange> notePages;  // of the credit notes
  // A number on documents of more than one day sums lines of all of them into one line,
  // and reports a problem once: those numbers, their lines summed over the period (keyed
  // by part, number and rate) and the first day of each of their issues (keyed by number
  // and problem). The page of that day gives them.
  std::set<std::string> repeatedSales;
  std::set<std::string> repeatedNotes;
  std::map<std::string, GstLine> repeatedLines;
  std::map<std::string, std::string> repeatedIssueDays;

  std::size_t pageCount(GstPart part) const {
    return part == GstPart::creditNotes ? notePages.size() : salePages.size();
  }
};

}  // namespace morvane
