// Small pieces shared by the page, typewriter, distributor and roll bill writers: the
// shop's logo and signature pictures decoded from their stored base64 text, rate texts in
// exact decimals, and the UPI payment link of a bill. None of them throws on stored data.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "features/sharing/bill/bill_facts.h"
#include "features/sharing/pdf/pdf_blocks.h"

namespace morvane {

// A decoded picture with its natural proportions.
struct BillPicture {
  QByteArray bytes;
  double aspect = 1;  // width over height

  // The picture fitted to a height, no wider than maxWidthPt.
  PdfImage atHeight(double heightPt, double maxWidthPt, PdfAlign align = PdfAlign::left) const;
};

// The picture stored as base64 text, or none when absent or empty. Text that does not
// decode to a readable picture is left out and noted once in the error log under what.
std::optional<BillPicture> decodeBillPicture(const std::optional<std::string>& base64,
                                             const std::string& what);

// The shop's logo when the "logo" switch is on, its signature with "signature_image".
std::optional<BillPicture> billLogo(const BillFacts& facts);
std::optional<BillPicture> billSignature(const BillFacts& facts);

// A number given in units of 10^-decimals, written with as many decimals as it needs and
// at least minDecimals: (1800, 2, 1) → "18.0", (125, 3, 1) → "0.125", (1800, 2, 0) → "18".
std::string exactDecimal(std::int64_t scaled, int decimals, int minDecimals);

// A rate in basis points as percent with at least one decimal: 1800 → "18.0".
std::string ratePercent(std::int64_t basisPoints);
// Each half of a rate split between the centre and the state: 1800 → "9.0", 25 → "0.125".
std::string halfRatePercent(std::int64_t basisPoints);

// The UPI payment link of a bill: its due amount, or the total for a bill without a party,
// for a final bill of a shop with a UPI id; else none.
std::optional<std::string> billUpiLink(const BillFactsInput& detail);

inline QString qs(const std::string& text) { return QString::fromStdString(text); }

// The tax summary table of a GST bill (one row per HSN code and rate, headings and
// columns for IGST or for the central and state halves), or none when the shop is not
// registered, the switch "tax_summary" is off or the bill has no rows. The caller gives
// it its fill and rules.
std::optional<PdfTable> taxSummaryTable(const BillFacts& facts, const PdfTextStyle& heading,
                                        const PdfTextStyle& body);

// Whether a goods-table column holds figures, printed right-aligned.
bool numericColumn(const std::string& key);

// One row of a goods table over grouped print columns: a pair of columns shares one cell
// split into equal halves of `cellOf(column, true)`; the product-name column holds
// `nameCell`; any other column `cellOf(column, false)`.
std::vector<PdfBlock> groupedRow(
    const std::vector<std::vector<TableColumn>>& groups, const PdfBlock& nameCell,
    const std::function<PdfBlock(const TableColumn& column, bool half)>& cellOf);

}  // namespace morvane
