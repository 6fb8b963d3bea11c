// Each copy is one flow: the top band, the goods table with its heading repeated on every
// page, then the footer region; the foot of every page counts the pages of the whole
// document. Amounts are exact paise; the rate per each is rounded half away from zero.
#include "features/sharing/invoice/distributor_bill.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "core/money/int_math.h"
#include "domain/billing/document_names.h"
#include "domain/printing/amount_in_words.h"
#include "domain/printing/more_details.h"
#include "domain/printing/table_columns.h"
#include "domain/tax/gst_states.h"
#include "domain/units/quantity.h"
#include "features/sharing/documents/shop_text.h"
#include "features/sharing/documents/stored_settings.h"
#include "features/sharing/invoice/bill_print_parts.h"

namespace morvane {

namespace {

// Builds the landscape distributor bill as PDF blocks and adds one section per copy label to the
// document. addPages makes a Layout from the bill's facts, asks it once for the goods table and
// the footer, and reuses both in every copy, so that only the top band with its copy label is
// built anew. Layout takes its sizes, the working and the decoded pictures when it is constructed;
// its building methods are const and read that shared state. DistributorBill's line arithmetic
// feeds both the table cells and DistributorWorking, which is how the gross total under the table
// agrees with the one in the footer.
struct Sizes {
  // Filled by position from the two brace lists in Layout's constructor, A5 first and A4 second,
  // so a field added or moved here must be added or moved in both lists. body is the base text
  // size to which t() adds its delta.
  double body, margin, label, logo, signature, blank, amountBox;
};

// One goods-table column, filled by position in columns(). flex is its share of the width, and
// total is the text of the totals row, blank when there is none. name marks the column whose cells
// carry the extra lines and whose total text is set to the right although its cells are set to the
// left.
struct Column {
  QString head;
  double flex = 1;
  bool name = false;
  bool right = false;
  std::optional<QString> total;
  // Called with the index of a goods line, from 0, while goodsTable() builds the rows.
  std::function<QString(std::size_t)> cell;
};

// A code that GstStates does not know is printed as it stands, so the row still shows what the
// bill holds.
std::string stateNameOf(const std::string& code) {
  const auto state = GstStates::of(code);
  return state ? std::string(state->name) : code;
}

PdfBlock rule(double width = 0.7, QColor colour = Qt::black) {
  return PdfRule{PdfLineStyle{width, colour, false}};
}

// Keeps only a reference to the facts, so the BillFacts passed in must outlive the Layout.
// addPages meets this by holding the Layout as a local.
class Layout {
 public:
  Layout(const BillFacts& facts, bool a5)
      : facts_(facts),
        sizes_(a5 ? Sizes{6.6, 14, 50, 22, 20, 14, 60} : Sizes{8.2, 22, 66, 28, 28, 20, 80}),
        working_(DistributorWorking::of(facts)),
        logo_(billLogo(facts)),
        signature_(facts.show("signature") ? billSignature(facts) : std::nullopt) {}

  // delta is in points on top of the body size of the paper, so t(2) is 10.2 on A4 and 8.6 on A5,
  // and one call keeps its proportion on both.
  PdfTextStyle t(double delta = 0, bool bold = false, PdfAlign align = PdfAlign::left) const {
    PdfTextStyle style;
    style.sizePt = sizes_.body + delta;
    style.bold = bold;
    style.align = align;
    return style;
  }
  const Sizes& sizes() const { return sizes_; }

  // Label and value pairs set in three parts: a label of fixed width, the colon, and the value
  // over the rest, so the colons line up down the column. Only the value labelled exactly "Bill
  // No" is bold; detailRows() renames "Bill No." to that text, and the two must stay in step.
  PdfBlock rows(const std::vector<LabelText>& pairs) const {
    std::vector<PdfBlock> lines;
    for (const auto& [label, value] : pairs) {
      PdfRow row;
      row.items.push_back(fixedItem(pdfText(qs(label), t()), sizes_.label));
      row.items.push_back(naturalItem(pdfText(": ", t())));
      row.items.push_back(flexItem(pdfText(qs(value), t(0, label == "Bill No"))));
      lines.push_back(row);
    }
    return stack(std::move(lines));
  }

  PdfBlock top(const std::optional<std::string>& label) const;
  PdfBlock shopColumn() const;
  PdfBlock partyColumn() const;
  std::vector<LabelText> detailRows() const;
  PdfBlock goodsTable() const;
  std::vector<PdfBlock> footer() const;

 private:
  // The padding sits inside the cell because the tables set their own to 0; that lets the rule()
  // blocks placed in neighbouring cells meet as one unbroken line. Extras go below the text, 1.2
  // points smaller.
  PdfBlock cell(const QString& text, bool right, bool bold = false,
                const std::vector<std::string>& extras = {}) const {
    const PdfAlign align = right ? PdfAlign::right : PdfAlign::left;
    PdfBox box;
    box.padding = PageMargins{1.6, 2, 1.6, 2};
    box.children.push_back(pdfText(text, t(0, bold, align)));
    for (const std::string& extra : extras) box.children.push_back(pdfText(qs(extra), t(-1.2)));
    return box;
  }
  std::vector<Column> columns() const;
  std::optional<PdfBlock> taxDetails() const;
  // Decided once for the whole bill, not per goods line. A GST bill with no IGST amount, even one
  // without any tax, therefore gets the central and state columns.
  bool igst() const { return facts_.inv().igstPaise > 0; }
  std::string stateTax() const { return facts_.stateTax(); }

  const BillFacts& facts_;
  Sizes sizes_;
  DistributorWorking working_;
  std::optional<BillPicture> logo_;
  std::optional<BillPicture> signature_;
};

// Built once per copy, since the label is the only part of a bill that differs between copies. The
// cancelled text comes above the parties, with its reason only when one is given.
PdfBlock Layout::top(const std::optional<std::string>& label) const {
  std::string title = facts_.title();
  const auto ownNames = readStoredOr(
      [&] { return DocumentNames::parse(facts_.detail().shop.transactionSettings); }, TitleMap{});
  // The capital title is softened only when the shop has not set its own name for "sale"; a shop
  // that chose "TAX INVOICE" itself keeps its capitals. Settings that cannot be read count as no
  // own names.
  if (title == "TAX INVOICE" && ownNames.count("sale") == 0) title = "Tax Invoice";
  std::vector<PdfBlock> out;
  PdfRow band;
  band.crossAlign = PdfCrossAlign::bottom;
  const auto& note = facts_.setup().regular.topNote;
  // An absent note still adds an empty flexible item, as does an absent copy label on the other
  // side; the two sides share the free width and so keep the title in the middle.
  band.items.push_back(flexItem(pdfText(note ? "\"" + qs(*note) + "\"" : QString(), t(0, true))));
  band.items.push_back(naturalItem(pdfText(qs(title), t(2, true, PdfAlign::center))));
  band.items.push_back(
      flexItem(pdfText(label ? qs(*label) : QString(), t(0, true, PdfAlign::right))));
  out.push_back(band);
  if (facts_.cancelled()) {
    std::string text = "CANCELLED";
    const auto& reason = facts_.inv().cancelReason;
    if (reason && !reason->empty()) text += ": " + *reason;
    out.push_back(pdfText(qs(text), t(2, true, PdfAlign::center)));
  }
  out.push_back(pdfGap(3));

  PdfRow parties;
  parties.spacingPt = 8;
  parties.items = {flexItem(shopColumn(), 10), flexItem(partyColumn(), 9),
                   flexItem(rows(detailRows()), 8)};
  PdfBox box;
  box.padding = PageMargins{4, 0, 4, 0};
  box.children.push_back(parties);
  out.push_back(rule());
  out.push_back(box);
  out.push_back(rule());
  return stack(std::move(out));
}

// The logo, when there is one, takes a fixed width of its own plus 4 points of space, and the shop
// name wraps in what is left. Its width is capped at 120 points so that a very wide logo cannot
// crowd the name out.
PdfBlock Layout::shopColumn() const {
  const BusinessData& shop = facts_.detail().shop;
  std::vector<PdfBlock> out;
  PdfRow name;
  if (logo_) {
    const PdfImage image = logo_->atHeight(sizes_.logo, 120);
    name.items.push_back(fixedItem(image, image.widthPt + 4));
  }
  name.items.push_back(flexItem(pdfText(qs(facts_.shopName()).toUpper(), t(2.5, true))));
  out.push_back(name);
  if (facts_.show("tagline") && ShopText::present(shop.tagline)) {
    out.push_back(pdfText(qs(*shop.tagline), t()));
  }
  if (facts_.show("address")) {
    if (const auto line = ShopText::addressLine(shop.address, shop.pincode)) {
      out.push_back(pdfText(qs(*line), t()));
    }
  }
  out.push_back(pdfGap(3));
  std::vector<LabelText> labels;
  // The value is dereferenced only after present() has passed it, so a switched-on field that the
  // shop never filled in leaves no bare label.
  const auto add = [&](const char* label, const std::optional<std::string>& value, bool on) {
    if (on && ShopText::present(value)) labels.emplace_back(label, *value);
  };
  add("Contact No", shop.phone, facts_.show("phone"));
  add("Email", shop.email, facts_.show("email"));
  add("GSTIN No", shop.gstin, facts_.show("gstin"));
  if (facts_.show("more_details")) {
    for (const MoreDetail& detail : MoreDetails::parse(shop.moreDetails)) {
      if (detail.print) labels.emplace_back(detail.name, detail.value);
    }
  }
  out.push_back(rows(labels));
  return stack(std::move(out));
}

// What is written on the bill comes before the party's record for the address, while the phone
// goes the other way: the party's own first, then the cash customer's. A bill may have no party,
// so each read of party is guarded.
PdfBlock Layout::partyColumn() const {
  const Invoice& bill = facts_.inv();
  const std::optional<Party>& party = facts_.detail().party;
  std::vector<PdfBlock> out{pdfText(facts_.supplierSide() ? "Supplier" : "Bill to", t(-1)),
                            pdfText(qs(facts_.partyName()), t(1.5, true))};
  if (facts_.show("party_address")) {
    std::optional<std::string> address = bill.billingAddress;
    // The party's stored address is a fallback only; a bill that carries its own billing address
    // keeps it even if the party's record holds another.
    if (!ShopText::present(address) && party) {
      address = ShopText::addressLine(party->address, party->pincode);
    }
    if (ShopText::present(address)) out.push_back(pdfText(qs(*address), t()));
  }
  if (ShopText::present(bill.shippingAddress)) {
    out.push_back(pdfText(qs("Ship to: " + *bill.shippingAddress), t()));
  }
  out.push_back(pdfGap(3));
  std::vector<LabelText> labels;
  if (facts_.show("party_gstin") && party && ShopText::present(party->gstin)) {
    labels.emplace_back("GSTIN No", *party->gstin);
  }
  if (facts_.show("party_phone")) {
    const std::optional<std::string> phone =
        party && ShopText::present(party->phone) ? party->phone : bill.cashCustomerPhone;
    if (ShopText::present(phone)) labels.emplace_back("Phone", *phone);
  }
  if (party && ShopText::present(party->pan)) labels.emplace_back("PAN No", *party->pan);
  if (ShopText::present(bill.supplierBillNumber)) {
    std::string text = *bill.supplierBillNumber;
    if (ShopText::present(bill.supplierBillDate)) {
      text += " dt " + BillFacts::date(*bill.supplierBillDate);
    }
    labels.emplace_back("Supplier bill", text);
  }
  out.push_back(rows(labels));
  return stack(std::move(out));
}

// Takes the rows from facts_.details() in their order, then adds the salesman and, for a GST shop,
// the states.
std::vector<LabelText> Layout::detailRows() const {
  std::vector<LabelText> details;
  bool placeGiven = false;
  for (auto [label, value] : facts_.details()) {
    // Remembered so that the place of supply is not printed a second time as "Buyer State" below.
    if (label == "Place of supply") placeGiven = true;
    details.emplace_back(label == "Bill No." ? "Bill No" : label, value);
  }
  if (const auto salesman = facts_.salesman()) details.emplace_back("Salesman", *salesman);
  if (facts_.gstShop()) {
    const auto& code = facts_.detail().shop.stateCode;
    if (code) details.emplace_back("Seller State", stateNameOf(*code));
    const auto& place = facts_.inv().placeOfSupply;
    if (place && !placeGiven) details.emplace_back("Buyer State", stateNameOf(*place));
  }
  return details;
}

// Decides which columns the bill has, in print order from left to right. Product name, CS, EA,
// rate, gross and net amount are added without a condition; serial number, HSN, barcode, MRP and
// discount only if they are among the print columns; the tax columns only for a GST shop. The cell
// makers run after this method has returned, so whatever they capture by reference must belong to
// the facts and not to this call.
std::vector<Column> Layout::columns() const {
  const PrintMoney& money = facts_.money();
  const std::vector<InvoiceLine>& goods = facts_.goods();
  std::set<std::string> present;
  std::vector<TableColumn> extraColumns;
  std::map<std::string, std::optional<std::string>> labels;
  for (const TableColumn& column : facts_.printColumns()) {
    present.insert(column.key);
    labels[column.key] = column.label;
    const auto& details = TableColumns::details();
    if (std::find(details.begin(), details.end(), column.key) != details.end() &&
        column.key != "hsn" && column.key != "code") {
      extraColumns.push_back(column);
    }
  }
  // The column's own label wins; the fallback serves both a column without a label and a key that
  // is not among the print columns, as can happen with "price" or "amount", whose columns are
  // added regardless.
  const auto head = [&](const std::string& key, const char* fallback) {
    const auto found = labels.find(key);
    return found != labels.end() && found->second ? qs(*found->second) : QString(fallback);
  };
  // Sums one paise field over the goods before formatting, so the total comes from exact amounts
  // and not from printed texts.
  const auto amountTotal = [&](auto pick) {
    std::int64_t sum = 0;
    for (const InvoiceLine& line : goods) sum += pick(line);
    return qs(money.plain(sum));
  };
  std::vector<std::pair<std::int64_t, std::int64_t>> cases;
  std::int64_t allCases = 0;
  std::int64_t allEach = 0;
  for (const InvoiceLine& line : goods) {
    // Worked out once per goods line, in goods order, so cases[i] belongs to goods[i]. The CS and
    // EA makers capture this vector by value because it is local and would be gone when they run.
    cases.push_back(facts_.casesAndEach(line));
    allCases += cases.back().first;
    allEach += cases.back().second;
  }
  std::vector<Column> out;
  if (present.count("sno")) {
    out.push_back({head("sno", "S."), 2.6, false, false, std::nullopt,
                   [](std::size_t i) { return QString::number(i + 1); }});
  }
  out.push_back({head("name", "Product Name"), 22, true, false, QString("Total:"),
                 [&goods](std::size_t i) { return qs(goods[i].name); }});
  if (present.count("hsn")) {
    out.push_back({head("hsn", "HSN Code"), 6.5, false, false, std::nullopt,
                   [&goods](std::size_t i) { return qs(goods[i].hsnSac.value_or("")); }});
  }
  if (present.count("code")) {
    out.push_back({head("code", "Barcode"), 8, false, false, std::nullopt,
                   [this, &goods](std::size_t i) { return qs(facts_.cell("code", goods[i], i)); }});
  }
  if (present.count("mrp")) {
    out.push_back({head("mrp", "MRP"), 4.6, false, true, std::nullopt,
                   [this, &goods](std::size_t i) { return qs(facts_.cell("mrp", goods[i], i)); }});
  }
  out.push_back({"CS", 2.8, false, true, QString::number(allCases),
                 [cases](std::size_t i) { return QString::number(cases[i].first); }});
  out.push_back({"EA", 3.4, false, true, qs(Quantity::format(allEach)),
                 [cases](std::size_t i) { return qs(Quantity::format(cases[i].second)); }});
  out.push_back(
      {head("price", "Rate"), 5.4, false, true, std::nullopt,
       [&goods, &money](std::size_t i) { return qs(DistributorBill::rate(goods[i], money)); }});
  // The total comes from working_, the same figure the footer prints as "Gross Amount".
  out.push_back({"Gross Amt", 6.2, false, true, qs(money.plain(working_.grossPaise)),
                 [&goods, &money](std::size_t i) {
                   return qs(money.plain(DistributorBill::lineGross(goods[i])));
                 }});
  if (present.count("discount")) {
    // The total is facts_.totalDiscount(), which the working also uses as its deduction, so this
    // column and "Total Deduction(-)" show one figure.
    out.push_back(
        {head("discount", "Disc"), 4.6, false, true, qs(money.plain(facts_.totalDiscount())),
         [&goods, &money](std::size_t i) { return qs(money.plain(goods[i].discountPaise)); }});
  }
  if (facts_.gstShop() && igst()) {
    out.push_back({"IGST%", 3.6, false, true, std::nullopt, [&goods](std::size_t i) {
                     return qs(DistributorBill::pct(goods[i].taxRateBp));
                   }});
    out.push_back(
        {"IGST", 5.0, false, true, amountTotal([](const InvoiceLine& l) { return l.igstPaise; }),
         [&goods, &money](std::size_t i) { return qs(money.plain(goods[i].igstPaise)); }});
  } else if (facts_.gstShop()) {
    const QString state = qs(stateTax());
    out.push_back({"CGST%", 3.6, false, true, std::nullopt, [&goods](std::size_t i) {
                     // Half the rate in whole basis points, rounded down; the state column takes
                     // the remainder, so the two add up to the full rate. For 1800 both are 900
                     // and print "9"; for 25 this one is 12, printed "0.12", and the state's is
                     // 13, printed "0.13".
                     return qs(DistributorBill::pct(goods[i].taxRateBp / 2));
                   }});
    out.push_back(
        {"CGST", 4.8, false, true, amountTotal([](const InvoiceLine& l) { return l.cgstPaise; }),
         [&goods, &money](std::size_t i) { return qs(money.plain(goods[i].cgstPaise)); }});
    out.push_back({state + "%", 3.6, false, true, std::nullopt, [&goods](std::size_t i) {
                     return qs(DistributorBill::pct(goods[i].taxRateBp - goods[i].taxRateBp / 2));
                   }});
    out.push_back(
        {state, 4.8, false, true, amountTotal([](const InvoiceLine& l) { return l.sgstPaise; }),
         [&goods, &money](std::size_t i) { return qs(money.plain(goods[i].sgstPaise)); }});
  }
  out.push_back({head("amount", "Net Amt"), 6.4, false, true,
                 amountTotal([](const InvoiceLine& l) { return l.totalPaise; }),
                 [&goods, &money](std::size_t i) { return qs(money.plain(goods[i].totalPaise)); }});
  // The extra lines under a product name ride on the name column's cell maker.
  (void)extraColumns;
  return out;
}

// Each row, rules and totals included, has one cell per entry of columns(), so a column added
// there needs no change here. The totals are the last body rows, not part of the repeated header,
// and so print once, after the last goods line.
PdfBlock Layout::goodsTable() const {
  const std::vector<Column> cols = columns();
  std::vector<TableColumn> extraColumns;
  for (const TableColumn& column : facts_.printColumns()) {
    const auto& details = TableColumns::details();
    // Detail columns other than HSN and barcode have no column of their own in this design; their
    // texts are printed as extra lines under the product name.
    if (std::find(details.begin(), details.end(), column.key) != details.end() &&
        column.key != "hsn" && column.key != "code") {
      extraColumns.push_back(column);
    }
  }
  PdfTable table;
  table.paddingPt = 0;
  table.keepWordsWhole = true;
  std::vector<PdfBlock> head;
  std::vector<PdfBlock> totals;
  for (const Column& column : cols) {
    table.columns.push_back(PdfTableColumn{0, column.flex});
    head.push_back(cell(column.head, column.right, true));
    // The name column's total text is "Total:", set to the right so that it stands next to the
    // figures it introduces.
    totals.push_back(cell(column.total.value_or(""), column.right || column.name, true));
  }
  table.header.push_back(std::move(head));
  // The rule belongs to the header, so it is repeated below the headings along with them.
  table.header.push_back(std::vector<PdfBlock>(cols.size(), rule()));
  const std::vector<InvoiceLine>& goods = facts_.goods();
  for (std::size_t i = 0; i < goods.size(); ++i) {
    std::vector<PdfBlock> row;
    for (const Column& column : cols) {
      row.push_back(column.name ? cell(column.cell(i), false, false,
                                       facts_.extrasFor(goods[i], i, extraColumns))
                                : cell(column.cell(i), column.right));
    }
    table.rows.push_back(std::move(row));
  }
  table.rows.push_back(std::vector<PdfBlock>(cols.size(), rule()));
  table.rows.push_back(std::move(totals));
  table.rows.push_back(std::vector<PdfBlock>(cols.size(), rule()));
  return table;
}

// Merges the summary to one row per rate, in the order the rates first appear, leaving out the HSN
// code. Two codes at 1800 with taxable 10000 and 5000 and tax 1800 and 900 become one row of 15000
// and 2700. Returns none for a shop without GST, with the switch off, or when there is nothing to
// summarise.
std::optional<PdfBlock> Layout::taxDetails() const {
  if (!facts_.gstShop() || !facts_.show("tax_summary")) return std::nullopt;
  std::vector<TaxRow> merged;
  for (const TaxRow& row : facts_.taxSummary()) {
    auto same = std::find_if(merged.begin(), merged.end(),
                             [&](const TaxRow& m) { return m.rateBp == row.rateBp; });
    if (same == merged.end()) {
      // In a merged row igstPaise holds the whole tax of the rate, whichever kind it is, and the
      // other two tax fields stay 0. The printing below reads that field as "Tax Amt".
      merged.push_back(TaxRow{"", row.rateBp, row.taxablePaise, 0, 0, row.tax()});
    } else {
      same->taxablePaise += row.taxablePaise;
      same->igstPaise += row.tax();
    }
  }
  if (merged.empty()) return std::nullopt;
  const PrintMoney& money = facts_.money();
  const QString desc = igst() ? QString("IGST") : "CGST " + qs(stateTax());
  const QColor grey(117, 117, 117);
  PdfTable table;
  table.paddingPt = 0;
  table.keepWordsWhole = true;
  table.columns = {{0, 3}, {0, 2}, {0, 3}, {0, 3}};
  table.header.push_back(std::vector<PdfBlock>(4, rule(0.4, grey)));
  table.header.push_back({cell("Tax Desc", false, true), cell("Tax%", true, true),
                          cell("Taxable Amt", true, true), cell("Tax Amt", true, true)});
  for (const TaxRow& row : merged) {
    table.rows.push_back(std::vector<PdfBlock>(4, rule(0.4, grey)));
    table.rows.push_back({cell(desc, false), cell(qs(DistributorBill::pct(row.rateBp)), true),
                          cell(qs(money.plain(row.taxablePaise)), true),
                          cell(qs(money.plain(row.igstPaise)), true)});
  }
  table.rows.push_back(std::vector<PdfBlock>(4, rule(0.4, grey)));
  return stack({pdfText("Tax Details:", t(0, true)), pdfGap(2), table});
}

// Returns separate blocks rather than one stack, so addPages can append them to the section body
// one after another. They run from the remarks and due amount to a two-column region, tax details
// and texts on the left and the working on the right, and end with the closing row.
std::vector<PdfBlock> Layout::footer() const {
  const PrintMoney& money = facts_.money();
  const Invoice& bill = facts_.inv();
  std::vector<PdfBlock> out;
  // Only a final bill that carries money shows what is still due; a draft or a document that
  // carries none shows its total instead.
  const std::int64_t due = facts_.carriesMoney() && bill.status == "final"
                               ? facts_.detail().duePaise()
                               : bill.totalPaise;
  PdfRow remarks;
  remarks.crossAlign = PdfCrossAlign::center;
  // The bill's own notes, without the "Note: " that the other designs put before them.
  const std::string notes = facts_.notes() ? facts_.inv().notes.value_or("") : "";
  remarks.items.push_back(flexItem(pdfText("Remarks : " + qs(notes), t())));
  remarks.items.push_back(naturalItem(
      pdfText(facts_.supplierSide() ? "Payable Amt: " : "Receivable Amt: ", t(0, true))));
  remarks.items.push_back(
      fixedItem(pdfText(qs(money.plain(due)), t(1, true, PdfAlign::right)), sizes_.amountBox));
  PdfBox band;
  band.padding = PageMargins{2, 0, 2, 0};
  band.children.push_back(remarks);
  out.push_back(band);
  out.push_back(rule());
  out.push_back(pdfGap(4));

  std::vector<PdfBlock> left;
  if (auto details = taxDetails()) left.push_back(*details);
  if (facts_.show("amount_in_words")) {
    left.push_back(pdfGap(4));
    left.push_back(
        pdfText("In Words : " + qs(AmountInWords::rupees(bill.totalPaise)).toUpper(), t()));
  }
  if (const auto terms = facts_.terms())
    left.push_back(pdfText("Declaration : " + qs(*terms), t()));
  const std::vector<std::string> bank = facts_.bankLines();
  if (!bank.empty()) {
    QString joined;
    // The separator goes in front of a line only once something has been joined, so a single bank
    // line prints without one.
    for (const std::string& line : bank) joined += (joined.isEmpty() ? "" : "  ·  ") + qs(line);
    left.push_back(pdfText(joined, t()));
  }
  if (const auto paid = facts_.paidBy()) left.push_back(pdfText(qs(*paid), t()));

  std::vector<PdfBlock> right;
  // Appends to right, so the order of the calls below is the printed order. A bold row also has
  // its figure one point larger.
  const auto amount = [&](const std::string& label, std::int64_t paise, bool bold = false) {
    PdfRow row;
    row.items.push_back(flexItem(pdfText(qs(label), t(0, bold))));
    row.items.push_back(
        naturalItem(pdfText(qs(money.plain(paise)), t(bold ? 1 : 0, bold, PdfAlign::right))));
    right.push_back(row);
  };
  amount("Gross Amount", working_.grossPaise);
  amount("Total Deduction(-)", working_.deductionPaise);
  amount("Total Addition(+)", working_.additionPaise);
  // Round off may go either way, so it is tested against 0 and not for being positive. It needs
  // its own row because the working leaves it out of the additions; without it the figures above
  // would not add up to the bill amount.
  if (bill.roundOffPaise != 0) amount("Round Off", bill.roundOffPaise);
  amount("Bill Amount", bill.totalPaise, true);
  if (bill.tcsPaise > 0) amount("TCS", bill.tcsPaise);
  if (bill.tdsPaise > 0) amount("TDS cut by customer", bill.tdsPaise);
  for (const auto& [label, paise] : facts_.afterTotal()) amount(label, paise);
  if (facts_.show("signature")) {
    right.push_back(pdfGap(4));
    right.push_back(
        pdfText("For : " + qs(facts_.signatoryName()).toUpper(), t(0, true, PdfAlign::right)));
    if (signature_) {
      right.push_back(signature_->atHeight(sizes_.signature, 200, PdfAlign::right));
    } else {
      // Without a picture, a gap of 20 points on A4 or 14 on A5 is kept between the shop's name
      // and "Authorised Signatory".
      right.push_back(pdfGap(sizes_.blank));
    }
    right.push_back(pdfText("Authorised Signatory", t(-1, false, PdfAlign::right)));
  }
  PdfRow columns;
  columns.spacingPt = 16;
  columns.items = {flexItem(stack(std::move(left)), 9), flexItem(stack(std::move(right)), 4)};
  out.push_back(columns);
  out.push_back(pdfGap(2));
  PdfRow last;
  last.items.push_back(naturalItem(pdfText("(E. & O.E.)", t(0, true))));
  if (facts_.show("received_by")) {
    last.items.push_back(PdfRowItem{PdfGap{0}, 20, 0});
    last.items.push_back(naturalItem(pdfText("Customer signature", t())));
  }
  out.push_back(last);
  return out;
}

}  // namespace

// Works back from the line total: the discount is put back and the taxes are taken out. A total of
// 11800 with a discount of 1000 and 900 each of CGST and SGST gives 11000, from which 1000 off and
// 1800 of tax lead to 11800 again.
std::int64_t DistributorBill::lineGross(const InvoiceLine& line) {
  return line.totalPaise + line.discountPaise - line.cgstPaise - line.sgstPaise - line.igstPaise;
}

// Two cases of 12 have qtyMilli 2000 and unitSizeMilli 12000, so each is 24000000. With a gross of
// 10000 paise the numerator is 10000000000 and the quotient 416.67, which rounds to 417 paise.
std::string DistributorBill::rate(const InvoiceLine& line, const PrintMoney& plain) {
  // x = qty x unit size / 1000 thousandths of the base unit; rate = gross x 1000 / x.
  const ExactInt each = IntMath::product(line.qtyMilli, line.unitSizeMilli);
  // Leaves the cell blank and keeps the division below from dividing by zero.
  if (each == 0) return "";
  const ExactInt numerator = IntMath::product(lineGross(line), 1000000);
  // The sign is set aside and put back at the end because integer division cuts towards zero:
  // adding half the divisor rounds correctly only for values that are not negative. A quotient of
  // -2.5 thus becomes -3, as 2.5 becomes 3.
  const bool negative = (numerator < 0) != (each < 0);
  const ExactInt n = numerator < 0 ? -numerator : numerator;
  const ExactInt d = each < 0 ? -each : each;
  const ExactInt q = (2 * n + d) / (2 * d);  // half away from zero
  return plain.plain(IntMath::checked(negative ? -q : q));
}

// Zero gives an empty text, so an untaxed line has a blank rate cell. With no minimum of decimals
// a whole rate prints without a point.
std::string DistributorBill::pct(std::int64_t basisPoints) {
  if (basisPoints == 0) return "";
  return exactDecimal(basisPoints, 2, 0);
}

// The addition is not summed from taxes and charges but is whatever remains, so gross less
// deduction plus addition plus round off equals the bill total exactly. With gross 11000,
// deduction 1000, round off 20 and total 11820 it is 11820 + 1000 - 20 - 11000 = 1800. Anything
// else in the total falls into it too.
DistributorWorking DistributorWorking::of(const BillFacts& facts) {
  DistributorWorking working;
  for (const InvoiceLine& line : facts.goods())
    working.grossPaise += DistributorBill::lineGross(line);
  working.deductionPaise = facts.totalDiscount();
  working.additionPaise = facts.inv().totalPaise + working.deductionPaise -
                          facts.inv().roundOffPaise - working.grossPaise;
  return working;
}

// Adds one section per entry of copyLabels, in order; an entry without a label still gives a copy,
// and an empty list adds nothing.
void DistributorBill::addPages(PdfDocument& document, const BillFacts& facts, bool a5,
                               const std::vector<std::optional<std::string>>& copyLabels) {
  const Layout layout(facts, a5);
  PageMargins margins = PageMargins::all(layout.sizes().margin);
  // The shop's top space is added to the design's own margin, not put in its place: 10 mm on A4
  // makes about 22 + 28.3 points.
  margins.top += PageFormat::mm(static_cast<double>(facts.setup().regular.topSpaceMm));
  const PageFormat format = (a5 ? PageFormat::a5(margins) : PageFormat::a4(margins)).landscape();
  const PdfBlock table = layout.goodsTable();
  const std::vector<PdfBlock> footer = layout.footer();
  const std::vector<std::string> heading = facts.pageHeading();
  PdfRow headingRow;
  headingRow.crossAlign = PdfCrossAlign::center;
  // pageHeading() must give at least two texts, as at() throws std::out_of_range otherwise.
  headingRow.items = {flexItem(pdfText(qs(facts.shopName()).toUpper(), layout.t(0, true))),
                      naturalItem(pdfText(qs(heading.at(0)), layout.t(0, true))),
                      PdfRowItem{PdfGap{0}, 10, 0},
                      naturalItem(pdfText(qs(heading.at(1)), layout.t()))};
  PdfTextStyle numbers = layout.t(-1, false, PdfAlign::right);
  numbers.pageNumbers = true;
  for (const auto& label : copyLabels) {
    PdfSection section;
    section.format = format;
    section.heading = stack({headingRow, pdfGap(2), rule()});
    // The first page opens with the top band, which already names the shop and the bill, so the
    // short running heading would repeat it there.
    section.headingOnDocumentFirstPage = false;
    section.headingGapPt = 4;
    section.foot = pdfText("Page {page} of {pages}", numbers);
    section.footGapPt = 4;
    section.body.push_back(layout.top(label));
    section.body.push_back(table);
    // The footer is copied, not moved, because the next copy needs the same blocks again.
    section.body.insert(section.body.end(), footer.begin(), footer.end());
    document.sections.push_back(std::move(section));
  }
}

}  // namespace morvane
