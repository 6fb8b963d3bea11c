// The receipt body is one column of full-width lines; every size steps down by one on the
// narrow roll. Texts marked bold are bold only when the thermal setup asks for it.
#include "features/sharing/receipt/receipt_pdf.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "domain/billing/transport.h"
#include "domain/medicines/prescription.h"
#include "domain/printing/amount_in_words.h"
#include "domain/units/quantity.h"
#include "features/sharing/bill/bill_facts.h"
#include "features/sharing/invoice/bill_print_parts.h"
#include "features/sharing/invoice/invoice_pdf.h"
#include "features/sharing/pdf/pdf_document.h"

namespace morvane {

namespace {

// Text, logo and QR sizes for one roll width. They are filled by position in the ReceiptBody
// constructor, so reordering the fields would silently swap sizes.
struct RollSizes {
  double small;
  double normal;
  double large;
  double logo;
  double qr;
};

using Labelled = std::vector<std::pair<std::string, std::string>>;

// Runs a reader for stored bill data and gives an empty list when it throws a std::exception;
// anything else thrown still reaches the caller. Parsing and printing must both happen inside the
// passed lambda to be covered.
template <typename Read>
Labelled readOrNone(Read read) {
  try {
    return read();
  } catch (const std::exception&) {
    return {};  // a stored value the bill cannot read prints nothing
  }
}

// Turns the facts of one bill into the blocks of a receipt. It keeps a reference to the facts, so
// they must outlive it. Its methods are const and add to a list passed in, which lets one body
// serve several copies that differ just in their label.
class ReceiptBody {
 public:
  ReceiptBody(const BillFacts& facts, bool narrow, std::optional<std::string> upiLink)
      : facts_(facts),
        sizes_(narrow ? RollSizes{7, 8, 11, 32, 90} : RollSizes{8, 9, 13, 40, 110}),
        bold_(facts.setup().thermal.bold),
        upiLink_(std::move(upiLink)),
        logo_(billLogo(facts)) {}

  std::vector<PdfBlock> blocks(const std::optional<std::string>& label) const;

 private:
  // Bold needs both the caller's request and the setup's switch, so with the switch off even the
  // shop name and TOTAL print in normal weight.
  PdfTextStyle t(double size, bool bold = false, PdfAlign align = PdfAlign::left) const {
    PdfTextStyle style;
    style.sizePt = size;
    style.bold = bold && bold_;
    style.align = align;
    return style;
  }

  void text(std::vector<PdfBlock>& out, const std::string& value, double size, bool bold = false,
            PdfAlign align = PdfAlign::left) const {
    out.push_back(pdfText(qs(value), t(size, bold, align)));
  }

  // One line with the label on the left and the amount aligned right. Both sides share the size
  // and weight.
  void row(std::vector<PdfBlock>& out, const std::string& left, const std::string& right,
           double size, bool bold = false) const {
    PdfRow line;
    line.spacingPt = 4;
    line.items.push_back(PdfRowItem{pdfText(qs(left), t(size, bold)), 0, 1});
    line.items.push_back(PdfRowItem{pdfText(qs(right), t(size, bold, PdfAlign::right)), 0, 0});
    out.push_back(line);
  }

  static void rule(std::vector<PdfBlock>& out) {
    out.push_back(pdfGap(3));
    out.push_back(PdfRule{PdfLineStyle{1, Qt::black, true}});
    out.push_back(pdfGap(3));
  }

  // Takes the sign off before formatting and puts it ahead of the currency symbol: -12345 gives
  // "-", the symbol, then plain(12345).
  std::string signedAmount(std::int64_t paise) const {
    return std::string(paise < 0 ? "-" : "") + facts_.money().symbol +
           facts_.money().plain(std::llabs(paise));
  }

  void goodLines(std::vector<PdfBlock>& out, const InvoiceLine& line, std::size_t index) const;

  const BillFacts& facts_;
  RollSizes sizes_;
  bool bold_;
  std::optional<std::string> upiLink_;
  std::optional<BillPicture> logo_;
};

// Prints one goods line in the design chosen by the thermal setup. The numbered name, the price
// text and the tax sum are prepared first, and each design takes what it needs. The switch has no
// default, so a new design without its own case here would print no goods at all.
void ReceiptBody::goodLines(std::vector<PdfBlock>& out, const InvoiceLine& line,
                            std::size_t index) const {
  const PrintMoney& money = facts_.money();
  const double s = sizes_.small;
  const double n = sizes_.normal;
  std::string name = line.name;
  // The index counts from 0, so the first line is printed as "1. " and its name.
  if (facts_.show("sno")) name = std::to_string(index + 1) + ". " + name;
  std::string price = "  " + facts_.qty(line) + " x " + money.plain(line.unitPricePaise);
  if (facts_.shownPer(line)) price += "/" + line.unit;
  const std::string total = money.plain(line.totalPaise);
  // The three tax parts are added into one amount: 900 + 900 + 0 paise is shown as a single GST
  // figure of 1800 paise.
  const std::int64_t tax = line.cgstPaise + line.sgstPaise + line.igstPaise;
  switch (facts_.setup().thermal.design) {
    // Compact keeps to one row per line: name, quantity and total. Unit price, extras, discount
    // and tax are left out, whatever the show settings say.
    case ThermalDesign::compact:
      row(out, name + "  " + facts_.qty(line), total, s);
      return;
    case ThermalDesign::detailed:
      text(out, name, n, true);
      for (const std::string& extra : facts_.lineExtras(line, true)) text(out, "  " + extra, s);
      row(out, price, total, s);
      if (facts_.show("mrp")) {
        // The MRP row appears only when the line has a value for it, even with the setting on.
        if (const auto mrp = facts_.lineMrp(line)) row(out, "  MRP", money.plain(*mrp), s);
      }
      if (facts_.show("discount") && line.discountPaise > 0) {
        row(out, "  Discount", "-" + money.plain(line.discountPaise), s);
      }
      if (facts_.gstColumn() && tax > 0) {
        row(out, "  GST " + ratePercent(line.taxRateBp) + "%", money.plain(tax), s);
      }
      return;
    // Standard folds the discount and the GST rate into the price text, where detailed gives each
    // its own row. The additions must therefore come before the row is pushed.
    case ThermalDesign::standard:
      text(out, name, n);
      for (const std::string& extra : facts_.lineExtras(line, false)) text(out, "  " + extra, s);
      if (facts_.show("discount") && line.discountPaise > 0) {
        price += " - " + money.plain(line.discountPaise);
      }
      if (facts_.gstShop() && facts_.show("gst")) price += "  " + ratePercent(line.taxRateBp) + "%";
      row(out, price, total, s);
      return;
  }
}

// Builds the whole receipt from top to bottom; the order of the pushes is the order on paper. It
// starts from an empty list on each call, so every copy gets its own full set of blocks.
std::vector<PdfBlock> ReceiptBody::blocks(const std::optional<std::string>& label) const {
  const Invoice& bill = facts_.inv();
  const PrintMoney& money = facts_.money();
  const double s = sizes_.small;
  const double n = sizes_.normal;
  const PdfAlign centre = PdfAlign::center;
  std::vector<PdfBlock> out;
  if (logo_) out.push_back(logo_->atHeight(sizes_.logo, 1000, centre));
  text(out, facts_.shopName(), sizes_.large, true, centre);
  for (const std::string& line : facts_.shopLines()) text(out, line, s, false, centre);
  out.push_back(pdfGap(3));
  text(out, facts_.title(), n, true, centre);
  if (label) text(out, *label, s, false, centre);
  rule(out);
  row(out, "No: " + facts_.detail().numberText,
      BillFacts::date(bill.invoiceDate) + " " + bill.finalizedAt.localTime(), s);
  // A bill with neither a party nor a non-empty cash customer name gets no name line. The party
  // lines below do not depend on this.
  const bool named = bill.partyId || (bill.cashCustomerName && !bill.cashCustomerName->empty());
  if (named) text(out, facts_.partyName(), n, true);
  for (const std::string& line : facts_.partyLines()) text(out, line, s);
  if (facts_.show("place_of_supply") && facts_.gstShop() && bill.placeOfSupply) {
    for (const auto& [name, value] : facts_.details()) {
      // The value is picked out of the details by its label, so this text must match the label
      // that details() uses, or the line disappears without an error.
      if (name == "Place of supply") text(out, "Place of supply: " + value, s);
    }
  }
  Labelled extra = facts_.customFields();
  // Transport and prescription are read separately, so an unreadable one does not take the other
  // off the receipt.
  const Labelled transport = readOrNone([&] { return Transport::parse(bill.transport).printed(); });
  const Labelled prescription =
      readOrNone([&] { return Prescription::parse(bill.prescription).printed(); });
  // Custom fields come first, then transport, then prescription; all of them print in the same
  // "name: value" form.
  extra.insert(extra.end(), transport.begin(), transport.end());
  extra.insert(extra.end(), prescription.begin(), prescription.end());
  for (const auto& [name, value] : extra) text(out, name + ": " + value, s);
  if (facts_.cancelled()) text(out, "CANCELLED", n, true, centre);
  rule(out);
  const std::vector<InvoiceLine>& goods = facts_.goods();
  for (std::size_t i = 0; i < goods.size(); ++i) goodLines(out, goods[i], i);
  rule(out);
  if (facts_.show("total_qty")) {
    // Items counts the goods lines, not the pieces: two lines of 5 and 3 print "Items: 2".
    row(out, "Items: " + std::to_string(goods.size()),
        "Qty: " + Quantity::format(facts_.totalQtyMilli()), s);
  }
  // A GST shop gets either the summary per tax rate or, with that setting off, the plain totals.
  // Any other shop gets neither and goes straight on to the round off and TOTAL.
  if (facts_.gstShop() && facts_.show("tax_summary")) {
    for (const TaxRow& tax : facts_.taxSummary()) {
      std::string left = "GST " + ratePercent(tax.rateBp) + "%";
      if (!tax.hsnSac.empty()) left += " (" + tax.hsnSac + ")";
      row(out, left + " on " + money.plain(tax.taxablePaise), money.plain(tax.tax()), s);
    }
  } else if (facts_.gstShop()) {
    for (const auto& [name, paise] : facts_.totals()) {
      // Round off is skipped here because it has its own row below, which serves both branches and
      // shops without GST; letting it through would print it twice.
      if (name != "Taxable value" && name != "Round off") row(out, name, signedAmount(paise), s);
    }
  }
  if (bill.roundOffPaise != 0) row(out, "Round off", money.call(bill.roundOffPaise), s);
  out.push_back(pdfGap(2));
  row(out, "TOTAL", money.call(bill.totalPaise), sizes_.large, true);
  if (facts_.show("amount_in_words")) text(out, AmountInWords::rupees(bill.totalPaise), s);
  for (const auto& [name, paise] : facts_.afterTotal()) {
    // The balance stands out from the other rows after the total: normal size instead of small,
    // and bold where the setup allows it.
    const bool balance = name == "Balance";
    row(out, name, signedAmount(paise), balance ? n : s, balance);
  }
  // A due date is printed only while something is still owed, so a fully paid bill does not ask
  // for payment.
  if (facts_.show("due_date") && bill.dueDate && facts_.detail().duePaise() > 0) {
    text(out, "Due by " + BillFacts::date(*bill.dueDate), s);
  }
  if (const auto paid = facts_.paidBy()) text(out, *paid, s);
  // The link was already decided in ReceiptPdf::document; without one, both the code and its
  // caption are left out.
  if (upiLink_) {
    out.push_back(pdfGap(4));
    out.push_back(PdfBarcode{BarcodeKind::qr, *upiLink_, sizes_.qr, sizes_.qr, false, centre});
    text(out, "Scan to pay: " + facts_.detail().shop.upiId.value_or(""), s, false, centre);
  }
  const std::vector<std::string> bank = facts_.bankLines();
  if (!bank.empty()) {
    rule(out);
    for (const std::string& line : bank) text(out, line, s, false, centre);
  }
  if (const auto notes = facts_.notes()) {
    rule(out);
    text(out, *notes, s);
  }
  if (const auto terms = facts_.terms()) {
    rule(out);
    text(out, *terms, s, false, centre);
  }
  if (facts_.show("signature")) {
    out.push_back(pdfGap(18));
    text(out, "Authorised signatory", s, false, PdfAlign::right);
  }
  if (const auto by = facts_.billedBy()) text(out, *by, s, false, centre);
  out.push_back(pdfGap(3));
  text(out, "Thank you! Visit again", n, false, centre);
  // Blank paper fed after the last line, at 1.4 times the normal text size per extra line: 3 lines
  // give 3 x 9 x 1.4 = 37.8 on the wide roll and 33.6 on the narrow one. Zero lines add no box.
  const double feed = static_cast<double>(facts_.setup().thermal.extraLines) * n * 1.4;
  // A gap at the end of a page is kept only when something follows it.
  if (feed > 0)
    out.push_back(PdfBox{{}, {}, std::nullopt, std::nullopt, std::nullopt, feed, PdfAlign::left});
  return out;
}

}  // namespace

QByteArray ReceiptPdf::build(const BillFactsInput& bill, BillFormat roll, bool allCopies,
                             std::optional<PrintSetup> setup, bool upiQr) {
  return document(bill, roll, allCopies, std::move(setup), upiQr).render();
}

// Gathers the facts once and lays out one section per copy label. The facts are a local that the
// body refers to, so the sections must be built before this returns.
PdfDocument ReceiptPdf::document(const BillFactsInput& bill, BillFormat roll, bool allCopies,
                                 std::optional<PrintSetup> setup, bool upiQr) {
  const BillFacts facts(bill, true, std::move(setup));
  const bool narrow = roll == BillFormat::roll58;
  std::optional<std::string> link;
  // The payment code needs the caller's consent, the setup's setting and a bill of type "sale"; if
  // one is missing, link stays empty.
  if (upiQr && facts.show("upi_qr") && facts.inv().type == "sale") link = InvoicePdf::upiLink(bill);
  const ReceiptBody body(facts, narrow, link);

  PdfDocument document;
  document.title = qs(bill.numberText);
  document.author = qs(facts.shopName());
  for (const auto& label : facts.setup().copyLabels(allCopies, facts.show("copy_label"))) {
    PdfSection section;
    // The 2 mm margins come off the page width, leaving 44 mm for text on the narrow roll and 68
    // mm on the wide one.
    section.format = PageFormat::rollMm(narrow ? 48 : 72, PageMargins::all(PageFormat::mm(2)));
    section.body = body.blocks(label);
    document.sections.push_back(std::move(section));
  }
  return document;
}

}  // namespace morvane
