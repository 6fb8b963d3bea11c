// Pictures are checked by decoding them once here, so a bad stored picture is left out
// with one note in the error log instead of failing the whole bill.
#include "features/sharing/invoice/bill_print_parts.h"

#include <QImage>

#include <algorithm>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>

#include "core/error_log/error_log.h"
#include "core/upi/upi_pay_link.h"

namespace morvane {

// Prepares parts of a printed bill: sized pictures, exact decimal texts, the UPI payment link, the
// tax summary table and table rows with paired columns. The logo and signature go through one
// decoder, which also measures the aspect that atHeight() uses for the width. Percentages are made
// from integers by exactDecimal(), so no binary fraction reaches the print. Apart from the
// decoder's record of pictures already noted, nothing is kept between calls.
PdfImage BillPicture::atHeight(double heightPt, double maxWidthPt, PdfAlign align) const {
  const double width = std::min(maxWidthPt, heightPt * aspect);
  return PdfImage{bytes, width, heightPt, align};
}

std::optional<BillPicture> decodeBillPicture(const std::optional<std::string>& base64,
                                             const std::string& what) {
  // An unset picture is not an error and leaves no note in the log.
  if (!base64 || base64->empty()) return std::nullopt;
  // Decoding stops at the first invalid character instead of skipping it, so damaged text gives a
  // null image and takes the error path below.
  const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(*base64),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  const QImage image = decoded ? QImage::fromData(*decoded) : QImage();
  if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
    // Noted once per stored picture for the run, not at every bill that leaves it off.
    static std::mutex mutex;
    static std::set<std::size_t> noted;
    const std::lock_guard lock(mutex);
    // The set keeps a hash of the kind and the text, not the picture itself. insert() reports
    // whether the hash is new, and the lock covers both the test and the note, so two threads
    // cannot both log the same picture.
    if (noted.insert(std::hash<std::string>{}(what + '\n' + *base64)).second) {
      ErrorLog::instance().recordDescription(
          "The " + what + " picture could not be read and was left off the bill.");
    }
    return std::nullopt;
  }
  return BillPicture{*decoded, static_cast<double>(image.width()) / image.height()};
}

std::optional<BillPicture> billLogo(const BillFacts& facts) {
  // The switch is asked first, so a picture that is turned off is neither decoded nor logged.
  if (!facts.show("logo")) return std::nullopt;
  return decodeBillPicture(facts.detail().shop.logo, "logo");
}

std::optional<BillPicture> billSignature(const BillFacts& facts) {
  if (!facts.show("signature_image")) return std::nullopt;
  return decodeBillPicture(facts.detail().shop.signature, "signature");
}

std::string exactDecimal(std::int64_t scaled, int decimals, int minDecimals) {
  const bool negative = scaled < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
  std::uint64_t unit = 1;
  for (int i = 0; i < decimals; ++i) unit *= 10;
  std::string fraction = std::to_string(magnitude % unit);
  // Restores the leading zeros that to_string drops: 1805 with 2 decimals leaves 5, which must
  // become 05 to print 18.05 and not 18.5.
  fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
  // Trailing zeros go, but only down to minDecimals: 1800 with 2 decimals and a minimum of 1
  // prints 18.0.
  while (static_cast<int>(fraction.size()) > minDecimals && !fraction.empty() &&
         fraction.back() == '0') {
    fraction.pop_back();
  }
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / unit);
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

std::string ratePercent(std::int64_t basisPoints) { return exactDecimal(basisPoints, 2, 1); }

std::string halfRatePercent(std::int64_t basisPoints) {
  // Half of a rate in hundredths is the rate times 5 in thousandths, which avoids dividing an odd
  // rate: 25 gives 125 and prints 0.125, while 1800 gives 9000 and prints 9.0.
  return exactDecimal(basisPoints * 5, 3, 1);
}

std::optional<std::string> billUpiLink(const BillFactsInput& detail) {
  const Invoice& bill = detail.invoice;
  std::int64_t amount = detail.duePaise();
  // With nothing due, a bill that names a party gets no link, while one without a party asks for
  // its full total. Bills that are not final never get a link.
  if (amount < 1) amount = bill.partyId ? 0 : bill.totalPaise;
  if (amount <= 0 || bill.status != "final") return std::nullopt;
  return upiPayLink(amount, detail.shop.name, detail.shop.upiId, detail.numberText);
}

std::optional<PdfTable> taxSummaryTable(const BillFacts& facts, const PdfTextStyle& heading,
                                        const PdfTextStyle& body) {
  const std::vector<TaxRow> summary = facts.taxSummary();
  if (!facts.gstShop() || !facts.show("tax_summary") || summary.empty()) return std::nullopt;
  const PrintMoney& money = facts.money();
  // The bill's IGST total picks one layout for the whole table, 5 columns with IGST or 7 with the
  // split tax. The cells added to each row below must keep the same number and order as these
  // headings.
  const bool igst = facts.inv().igstPaise > 0;
  const QString state = qs(facts.stateTax());
  const std::vector<QString> headings =
      igst ? std::vector<QString>{"HSN/SAC", "Taxable", "IGST %", "IGST", "Total tax"}
           : std::vector<QString>{"HSN/SAC",    "Taxable", "CGST %",   "CGST",
                                  state + " %", state,     "Total tax"};
  std::vector<std::vector<QString>> rows;
  for (const TaxRow& row : summary) {
    std::vector<QString> cells{qs(row.hsnSac), qs(money.plain(row.taxablePaise))};
    if (igst) {
      cells.insert(cells.end(),
                   {qs(ratePercent(row.rateBp) + "%"), qs(money.plain(row.igstPaise))});
    } else {
      const QString half = qs(halfRatePercent(row.rateBp) + "%");
      cells.insert(cells.end(),
                   {half, qs(money.plain(row.cgstPaise)), half, qs(money.plain(row.sgstPaise))});
    }
    cells.push_back(qs(money.plain(row.tax())));
    rows.push_back(std::move(cells));
  }
  std::vector<PdfAlign> aligns(headings.size(), PdfAlign::right);
  aligns[0] = PdfAlign::left;
  PdfTable table = PdfTable::ofTexts(headings, rows, aligns, heading, body);
  table.keepWordsWhole = true;
  return table;
}

bool numericColumn(const std::string& key) {
  static const std::set<std::string> keys = {
      "qty",     "mrp",     "price",   "discount",    "discount_pct", "price_before_tax",
      "gst_pct", "gst_amt", "taxable", "final_price", "amount"};
  return keys.count(key) > 0;
}

// Builds one table row with one block for each group. A pair of columns shares a cell as two
// flexible halves, and cellOf is told so by its second argument. The ready nameCell is used only
// when name stands alone; groups must not be empty, as the first column is read unchecked.
std::vector<PdfBlock> groupedRow(
    const std::vector<std::vector<TableColumn>>& groups, const PdfBlock& nameCell,
    const std::function<PdfBlock(const TableColumn& column, bool half)>& cellOf) {
  std::vector<PdfBlock> row;
  for (const auto& group : groups) {
    if (group.size() == 2) {
      PdfRow halves;
      for (const TableColumn& column : group)
        halves.items.push_back(flexItem(cellOf(column, true)));
      row.push_back(halves);
    } else if (group[0].key == "name") {
      row.push_back(nameCell);
    } else {
      row.push_back(cellOf(group[0], false));
    }
  }
  return row;
}

}  // namespace morvane
