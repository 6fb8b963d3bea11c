// Sizes are in points; a text size is given relative to the base size of the look, which
// is one point smaller on A5. Tables get no padding of their own: every cell is a box with
// 4 pt left and right and the look's inset above and below.
#include "features/sharing/invoice/invoice_page.h"

#include <algorithm>
#include <set>

#include "domain/printing/table_columns.h"

namespace morvane {

namespace {

// Turns the facts of one bill into the stack of blocks for a page design. The constructor works
// out the look, base size, tints and pictures once, and the const methods only read them, so
// body() and runningHeader() can be called in any order. body() joins the parts from top to
// bottom, and the parts branch on the switches in look_ instead of on the design itself. Margins
// and orientation come from format(), from which the header takes its width.
const QColor kLabelGrey(0x61, 0x61, 0x61);
const QColor kShopGrey(0x42, 0x42, 0x42);
const QColor kHeaderRuleGrey(0x75, 0x75, 0x75);
const QColor kSummaryGrey(0x9E, 0x9E, 0x9E);
const QColor kRowRuleGrey(0xE0, 0xE0, 0xE0);
const QColor kCancelText(0xC6, 0x28, 0x28);
const QColor kCancelFill(0xFF, 0xCD, 0xD2);

// Share of the table width for a column key. itemTable() adds up the shares of a group, so gst_pct
// and gst_amt in one group get 1.1 + 1.4 = 2.5 against 3.6 for the name. A key not listed gets
// 1.2.
double weight(const std::string& key) {
  if (key == "sno") return 0.5;
  if (key == "name") return 3.6;
  if (key == "unit") return 0.9;
  if (key == "discount_pct" || key == "gst_pct") return 1.1;
  if (key == "gst_amt" || key == "taxable" || key == "source_no") return 1.4;
  if (key == "amount") return 1.6;
  return 1.2;
}

PdfRowItem space(double width) { return PdfRowItem{PdfGap{0}, width, 0}; }

PdfBlock rule(double width, QColor colour) { return PdfRule{PdfLineStyle{width, colour, false}}; }

// A rule with space around it so the whole takes the given height.
PdfBlock ruleIn(double height, double width, QColor colour) {
  // With height 6 and width 0.6 this leaves 2.7 above and below; a rule thicker than the height
  // gets no space instead of a negative one.
  const double around = std::max(0.0, (height - width) / 2);
  return stack({pdfGap(around), rule(width, colour), pdfGap(around)});
}

// The top byte is dropped, so the accent comes out opaque whatever alpha the stored value carries.
QColor colourOf(std::uint32_t argb) {
  return QColor((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

}  // namespace

// Keeps a reference to the facts, which must outlive the page. Members are set in the order the
// class declares them: base_ reads look_ and both tints read accent_, so they must stay declared
// after what they read. The base size of compact is 8, or 7 on A5. The signature picture is
// fetched only when the setup shows it.
InvoicePage::InvoicePage(const BillFacts& facts, bool a5, std::optional<std::string> upiLink)
    : facts_(facts),
      a5_(a5),
      upiLink_(std::move(upiLink)),
      look_(InvoiceLook::of(facts.setup().regular.design)),
      base_(look_.baseSize - (a5 ? 1 : 0)),
      accent_(colourOf(facts.setup().regular.color)),
      lightTint_(mixWithWhite(accent_, 0.9)),
      rowTint_(mixWithWhite(accent_, 0.95)),
      logo_(billLogo(facts)),
      signature_(facts.show("signature") ? billSignature(facts) : std::nullopt) {}

// The same margin goes on all four sides, then the top one grows by the setup's blank space: 10 mm
// is about 28.3 pt, which makes 56.3 on A4. The wide design turns only the A4 sheet, as A5 returns
// first.
PageFormat InvoicePage::format() const {
  const double margin = a5_ ? 18 : 28;
  PageMargins margins = PageMargins::all(margin);
  margins.top += PageFormat::mm(static_cast<double>(facts_.setup().regular.topSpaceMm));
  if (a5_) return PageFormat::a5(margins);
  PageFormat page = PageFormat::a4(margins);
  return look_.landscape ? page.landscape() : page;
}

double InvoicePage::contentWidth() const { return format().contentWidth(); }

// For a look of size 10, t(-1.5) gives 8.5, and 7.5 on A5. Callers that need a fixed size
// overwrite sizePt afterwards, and such text does not shrink on A5.
PdfTextStyle InvoicePage::t(double sizeDelta, bool bold, QColor colour, PdfAlign align) const {
  PdfTextStyle style;
  style.sizePt = base_ + sizeDelta;
  style.bold = bold;
  style.color = colour;
  style.align = align;
  return style;
}

// With the full grid the content is bordered and inset on all sides, by 4 + 2 = 6 pt for classic.
// Without it only the space above and below is kept, so the text lines up with the page margins.
PdfBlock InvoicePage::boxed(std::vector<PdfBlock> children) const {
  PdfBox box;
  box.children = std::move(children);
  if (look_.fullGrid) {
    box.padding = PageMargins::all(look_.cellPad + 2);
    box.border = PdfLineStyle{0.6, kLabelGrey, false};
  } else {
    box.padding = PageMargins{look_.cellPad, 0, look_.cellPad, 0};
  }
  return box;
}

// The extras go under the text as smaller grey lines with the same alignment. The inset sits here
// because itemTable() sets the table's own padding to 0.
PdfBlock InvoicePage::cell(const QString& text, bool right, bool bold,
                           const std::vector<std::string>& extras, QColor colour) const {
  const PdfAlign align = right ? PdfAlign::right : PdfAlign::left;
  PdfBox box;
  box.padding = PageMargins{look_.cellPad, 4, look_.cellPad, 4};
  box.children.push_back(pdfText(text, t(0, bold, colour, align)));
  for (const std::string& extra : extras) {
    box.children.push_back(pdfText(qs(extra), t(-1.5, false, kLabelGrey, align)));
  }
  return box;
}

// With a band the text is white, because header() lays it on the accent colour; the band is tested
// before the centred form.
PdfBlock InvoicePage::shopBlock() const {
  const bool band = look_.headerBand;
  const bool centred = look_.centredHeader;
  const PdfAlign align = centred ? PdfAlign::center : PdfAlign::left;
  PdfTextStyle name = t(0, true, band ? Qt::white : (centred ? accent_ : Qt::black), align);
  name.sizePt = centred ? 24 : (band ? 18 : 16);
  std::vector<PdfBlock> children{pdfText(qs(facts_.shopName()), name)};
  for (const std::string& line : facts_.shopLines()) {
    children.push_back(pdfText(qs(line), t(-0.5, false, band ? Qt::white : kShopGrey, align)));
  }
  return stack(std::move(children));
}

PdfBlock InvoicePage::titleBlock(const std::optional<std::string>& copyLabel) const {
  const bool band = look_.headerBand;
  PdfTextStyle title = t(0, true, band ? Qt::white : accent_, PdfAlign::right);
  title.sizePt = 14;
  std::vector<PdfBlock> children{pdfText(qs(facts_.title()), title)};
  if (copyLabel) {
    children.push_back(
        pdfText(qs(*copyLabel), t(-2, false, band ? Qt::white : kLabelGrey, PdfAlign::right)));
  }
  return stack(std::move(children));
}

// Three forms: centred, with everything stacked and the title between two accent rules; a row on
// an accent band; or a plain row in boxed(). The centred form writes its own title and does not
// use titleBlock().
PdfBlock InvoicePage::header(const std::optional<std::string>& copyLabel) const {
  const double width = contentWidth();
  if (look_.centredHeader) {
    std::vector<PdfBlock> children;
    if (logo_) children.push_back(logo_->atHeight(56, width, PdfAlign::center));
    children.push_back(shopBlock());
    children.push_back(pdfGap(6));
    PdfTextStyle title = t(0, true, accent_, PdfAlign::center);
    title.sizePt = 13;
    PdfBox strip;
    strip.padding = PageMargins{4, 0, 4, 0};
    strip.children.push_back(pdfText(qs(facts_.title()), title));
    if (copyLabel) {
      strip.children.push_back(pdfText(qs(*copyLabel), t(-2, false, kLabelGrey, PdfAlign::center)));
    }
    children.push_back(rule(1.5, accent_));
    children.push_back(strip);
    children.push_back(rule(1.5, accent_));
    return stack(std::move(children));
  }
  const double logoHeight = look_.headerBand ? 48 : 52;
  PdfRow row;
  row.crossAlign = look_.headerBand ? PdfCrossAlign::center : PdfCrossAlign::top;
  if (logo_) {
    // The image is made before its row item so that the item can take the image's own width.
    const PdfImage image = logo_->atHeight(logoHeight, width / 3);
    row.items.push_back(fixedItem(image, image.widthPt));
    row.items.push_back(space(10));
  }
  row.items.push_back(flexItem(shopBlock()));
  row.items.push_back(naturalItem(titleBlock(copyLabel)));
  if (look_.headerBand) {
    PdfBox band;
    band.fill = accent_;
    band.padding = PageMargins::all(12);
    band.children.push_back(row);
    return band;
  }
  return boxed({row});
}

// The party goes on the left and the bill details on the right. The full grid makes them two equal
// table cells; otherwise the details get a fixed 210 pt and the party the rest.
PdfBlock InvoicePage::partyBlock() const {
  std::vector<PdfBlock> party{pdfText(qs(facts_.partyHeading()), t(-1, true, kLabelGrey)),
                              pdfText(qs(facts_.partyName()), t(0, true))};
  for (const std::string& line : facts_.partyLines()) party.push_back(pdfText(qs(line), t()));
  std::vector<PdfBlock> details;
  for (const auto& [label, text] : facts_.details()) {
    PdfRow row;
    row.items.push_back(fixedItem(pdfText(qs(label), t(0, false, kLabelGrey)), 80));
    // Bold hangs on the exact label that details() returns, so a change of that wording must be
    // made here too.
    row.items.push_back(flexItem(pdfText(qs(text), t(0, label == "Bill No."))));
    details.push_back(row);
  }
  // Both lists are moved into the form that is built, so this branch has to return before the row
  // below reads them.
  if (look_.fullGrid) {
    PdfTable table;
    table.columns = {PdfTableColumn{0, 1}, PdfTableColumn{0, 1}};
    table.rows.push_back({stack(std::move(party)), stack(std::move(details))});
    table.grid = PdfLineStyle{0.6, kLabelGrey, false};
    table.paddingPt = look_.cellPad + 2;
    return table;
  }
  PdfRow row;
  row.items.push_back(flexItem(stack(std::move(party))));
  row.items.push_back(space(16));
  row.items.push_back(fixedItem(stack(std::move(details)), 210));
  PdfBox box;
  box.padding = PageMargins{8, 0, 8, 0};
  box.children.push_back(row);
  return box;
}

// Columns, header cells and row cells are all built from the same groups, so their counts agree.
// Columns that the layout moves out of the table come back as extra lines under the item name,
// through extrasFor().
PdfBlock InvoicePage::itemTable() const {
  // The paper is tested first, so the wide design on A5 gets 10 columns and not 18.
  const std::size_t maxColumns = a5_ ? 10 : (look_.landscape ? 18 : 14);
  const TableLayout layout = facts_.tableLayout(!look_.hsnColumn, maxColumns);
  const auto groups =
      TableColumns::grouped(layout.main, [](const TableColumn& c) { return c.key; });
  const bool headFilled = look_.colouredTableHead;
  const QColor headColour = headFilled ? Qt::white : Qt::black;

  PdfTable table;
  // Without table padding the rule cells of neighbouring columns meet and form one line across.
  table.paddingPt = 0;
  table.keepWordsWhole = true;
  std::vector<PdfBlock> head;
  for (const auto& group : groups) {
    double flex = 0;
    for (const TableColumn& column : group) flex += weight(column.key);
    table.columns.push_back(PdfTableColumn{0, flex});
    if (group.size() == 1) {
      head.push_back(
          cell(qs(facts_.heading(group[0])), numericColumn(group[0].key), true, {}, headColour));
      continue;
    }
    // A group of several columns is the tax one when its first key starts with gst, and the
    // discount one otherwise.
    const bool tax = group[0].key.starts_with("gst");
    const QString name = tax ? (facts_.gstShop() ? "GST" : "Tax") : "Discount";
    PdfRow halves;
    for (const TableColumn& column : group) {
      const QString label =
          column.label ? qs(*column.label) : (column.key.ends_with("pct") ? "%" : "₹");
      halves.items.push_back(flexItem(cell(label, true, true, {}, headColour)));
    }
    // No inset below the name, since the cells of the halves bring their own above.
    PdfBox top;
    top.padding = PageMargins{look_.cellPad, 4, 0, 4};
    top.children.push_back(pdfText(name, t(0, true, headColour, PdfAlign::center)));
    head.push_back(stack({top, halves}));
  }
  table.header.push_back(std::move(head));
  if (headFilled) {
    table.headerFill = accent_;
  } else if (look_.fullGrid) {
    table.headerFill = lightTint_;
  } else {
    std::vector<PdfBlock> rules(groups.size(), rule(1, Qt::black));
    table.header.push_back(std::move(rules));
  }
  if (look_.fullGrid) table.grid = PdfLineStyle{0.6, kLabelGrey, false};

  // Without the full grid, the rules between rows are rows of their own.
  const auto ruleRow = [&](double width, QColor colour) {
    table.rows.push_back(std::vector<PdfBlock>(groups.size(), rule(width, colour)));
    // Rows and fills go together by position, so each row added needs one fill, even an empty one;
    // without it the tints further down would slide to other rows.
    table.rowFills.push_back(std::nullopt);
  };
  const std::vector<InvoiceLine>& goods = facts_.goods();
  for (std::size_t i = 0; i < goods.size(); ++i) {
    if (i > 0 && !look_.fullGrid) ruleRow(0.5, kRowRuleGrey);
    table.rows.push_back(groupedRow(
        groups, cell(qs(goods[i].name), false, false, facts_.extrasFor(goods[i], i, layout.moved)),
        [&](const TableColumn& column, bool half) {
          return cell(qs(facts_.cell(column.key, goods[i], i)), half || numericColumn(column.key));
        }));
    // Counts items and not table rows, as rule rows may lie between them: i = 1, 3 and 5 are
    // tinted, the second, fourth and sixth item.
    table.rowFills.push_back(look_.zebra && i % 2 == 1 ? std::optional<QColor>(rowTint_)
                                                       : std::nullopt);
  }
  if (facts_.show("total_qty")) {
    if (!look_.fullGrid) ruleRow(0.8, kLabelGrey);
    table.rows.push_back(
        groupedRow(groups, cell("TOTAL", false, true), [&](const TableColumn& column, bool) {
          // A column without a total gets an empty text, so the row keeps its full number of
          // cells.
          return cell(qs(facts_.columnTotal(column.key).value_or("")), true, true);
        }));
    table.rowFills.push_back(lightTint_);
  }
  return table;
}

std::optional<PdfBlock> InvoicePage::taxSummary() const {
  std::optional<PdfTable> table = taxSummaryTable(facts_, t(-1.5, true), t(-1.5));
  if (!table) return std::nullopt;
  table->headerFill = lightTint_;
  table->grid = PdfLineStyle{0.5, kSummaryGrey, false};
  return PdfBlock(std::move(*table));
}

// The words, tax summary, bank details and payment go on the left, the amounts on the right in a
// fixed width. The A5 form differs in where the tax summary goes.
PdfBlock InvoicePage::totalsBlock() const {
  const PrintMoney& money = facts_.money();
  const auto amountRow = [&](const std::string& label, std::int64_t paise, bool bold, double size,
                             QColor colour) {
    PdfTextStyle style = t(0, bold, colour);
    style.sizePt = size;
    PdfBox box;
    box.padding = PageMargins{1.5, 0, 1.5, 0};
    box.children.push_back(pdfLabelValue(qs(label), qs(money(paise)), style));
    return PdfBlock(box);
  };
  std::vector<PdfBlock> amounts;
  for (const auto& [label, paise] : facts_.totals()) {
    amounts.push_back(amountRow(label, paise, false, base_, Qt::black));
  }
  // Taken from the bill and not added up from the rows above.
  const std::int64_t total = facts_.inv().totalPaise;
  if (look_.totalBar || look_.headerBand) {
    PdfBox bar;
    bar.fill = accent_;
    bar.padding = PageMargins{5, 6, 5, 6};
    PdfTextStyle style = t(0, true, Qt::white);
    style.sizePt = look_.totalBar ? 15 : 12;
    bar.children.push_back(pdfLabelValue("Total", qs(money(total)), style));
    amounts.push_back(pdfGap(3));
    amounts.push_back(bar);
    amounts.push_back(pdfGap(3));
  } else {
    amounts.push_back(ruleIn(6, 0.6, Qt::black));
    amounts.push_back(amountRow("Total", total, true, 12, Qt::black));
  }
  for (const auto& [label, paise] : facts_.afterTotal()) {
    amounts.push_back(amountRow(label, paise, label == "Balance", base_, Qt::black));
  }

  std::vector<PdfBlock> left;
  if (facts_.show("amount_in_words")) {
    left.push_back(pdfText("Amount in words", t(-1, false, kLabelGrey)));
    left.push_back(pdfText(qs(facts_.words()), t(0, true)));
    left.push_back(pdfGap(6));
  }
  const std::optional<PdfBlock> summary = taxSummary();
  // On A5 the left column is at most about 197 pt wide (419.5 less 36 for margins, 170 and 16), so
  // there the summary goes below both columns at full width.
  if (summary && !a5_) {
    left.push_back(*summary);
    left.push_back(pdfGap(6));
  }
  const std::vector<std::string> bank = facts_.bankLines();
  // A payment link alone is enough for this part; the bank heading then stands over the UPI line
  // only.
  if (!bank.empty() || upiLink_) {
    PdfRow row;
    if (upiLink_) {
      const double side = a5_ ? 70 : 90;
      PdfBarcode qr{BarcodeKind::qr, *upiLink_, side, side, false, PdfAlign::center};
      row.items.push_back(fixedItem(
          stack({qr, pdfText("Scan to pay", t(-2, false, Qt::black, PdfAlign::center))}), side));
      row.items.push_back(space(10));
    }
    std::vector<PdfBlock> column{pdfText("Bank details", t(0, true))};
    for (const std::string& line : bank) column.push_back(pdfText(qs(line), t()));
    if (upiLink_) {
      column.push_back(pdfText(qs("UPI: " + facts_.detail().shop.upiId.value_or("")), t()));
    }
    row.items.push_back(flexItem(stack(std::move(column))));
    left.push_back(row);
  }
  if (const auto paid = facts_.paidBy()) left.push_back(pdfText(qs(*paid), t()));

  PdfRow row;
  // Added even when the left list is empty, as this item fills the width that keeps the amounts at
  // the right edge.
  row.items.push_back(flexItem(stack(std::move(left))));
  row.items.push_back(space(16));
  row.items.push_back(fixedItem(stack(std::move(amounts)), a5_ ? 170 : 220));
  std::vector<PdfBlock> children{row};
  if (summary && a5_) {
    children.push_back(pdfGap(6));
    children.push_back(*summary);
  }
  return boxed(std::move(children));
}

PdfBlock InvoicePage::footerBlock() const {
  std::vector<PdfBlock> left;
  if (const auto notes = facts_.notes()) {
    left.push_back(pdfText(qs(*notes), t()));
    left.push_back(pdfGap(4));
  }
  if (const auto terms = facts_.terms()) {
    left.push_back(pdfText("Terms & conditions", t(0, true)));
    left.push_back(pdfText(qs(*terms), t(-1.5)));
  }
  PdfRow row;
  row.crossAlign = PdfCrossAlign::bottom;
  row.items.push_back(flexItem(stack(std::move(left))));
  if (facts_.show("signature")) {
    std::vector<PdfBlock> column{
        pdfText(qs("For " + facts_.signatoryName()), t(0, true, Qt::black, PdfAlign::center))};
    if (signature_) {
      column.push_back(signature_->atHeight(36, 170, PdfAlign::center));
    } else {
      // An empty box of the size asked for the picture, so a bill without one has room for a
      // signature by hand.
      column.push_back(PdfBox{{}, {}, std::nullopt, std::nullopt, 170.0, 36.0, PdfAlign::left});
    }
    column.push_back(pdfText("Authorised signatory", t(-1, false, Qt::black, PdfAlign::center)));
    row.items.push_back(fixedItem(stack(std::move(column)), 170));
  }
  return boxed({row});
}

// Only the header takes the label, so the copies of one bill differ in nothing else. A cancelled
// bill gets its banner between header and party block.
std::vector<PdfBlock> InvoicePage::body(const std::optional<std::string>& copyLabel) const {
  std::vector<PdfBlock> blocks{header(copyLabel)};
  if (facts_.cancelled()) {
    std::string text = "CANCELLED";
    const auto& reason = facts_.inv().cancelReason;
    if (reason && !reason->empty()) text += ": " + *reason;
    PdfBox banner;
    banner.fill = kCancelFill;
    banner.padding = PageMargins::all(6);
    banner.children.push_back(pdfText(qs(text), t(0, true, kCancelText)));
    blocks.push_back(pdfGap(6));
    blocks.push_back(banner);
  }
  blocks.push_back(partyBlock());
  blocks.push_back(itemTable());
  blocks.push_back(totalsBlock());
  blocks.push_back(footerBlock());
  const QString blank = QString(20, QChar('_'));
  PdfRow signOff;
  if (facts_.show("received_by"))
    signOff.items.push_back(flexItem(pdfText("Received by: " + blank, t())));
  if (facts_.show("delivered_by")) {
    signOff.items.push_back(flexItem(pdfText("Delivered by: " + blank, t())));
  }
  // The gap goes with the row, so both are left out when neither line is shown.
  if (!signOff.items.empty()) {
    blocks.push_back(pdfGap(14));
    blocks.push_back(signOff);
  }
  if (const auto by = facts_.billedBy()) {
    blocks.push_back(pdfGap(6));
    blocks.push_back(pdfText(qs(*by), t(-1.5, false, kLabelGrey)));
  }
  blocks.push_back(pdfGap(10));
  const bool accented = look_.headerBand || look_.centredHeader;
  blocks.push_back(pdfText("Thank you for your business!",
                           t(0, false, accented ? accent_ : kLabelGrey, PdfAlign::center)));
  return blocks;
}

// pageHeading() must give at least two texts, as at() throws std::out_of_range otherwise. That
// would stop a bill of one page too, because InvoicePdf makes this heading in any case.
PdfBlock InvoicePage::runningHeader() const {
  const std::vector<std::string> heading = facts_.pageHeading();
  PdfTextStyle numbers = t(-1.5, false, kLabelGrey);
  // Marks the text as one whose {page} and {pages} are filled in later; the page count is not
  // known when the block is made.
  numbers.pageNumbers = true;
  PdfRow row;
  row.crossAlign = PdfCrossAlign::center;
  row.items.push_back(flexItem(pdfText(qs(facts_.shopName()), t(0, true))));
  row.items.push_back(naturalItem(pdfText(qs(heading.at(0)), t(0, true))));
  row.items.push_back(space(12));
  row.items.push_back(naturalItem(pdfText(qs(heading.at(1)), t())));
  row.items.push_back(space(12));
  row.items.push_back(naturalItem(pdfText("Page {page} of {pages}", numbers)));
  return stack({row, pdfGap(4), rule(0.6, kHeaderRuleGrey)});
}

}  // namespace morvane
