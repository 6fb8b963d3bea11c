// A short bill is one page per copy whose frame is stretched to the foot of the page: the
// heights of the framed parts are measured first, and the form is kept only when they fit,
// with the column rules of the goods table running on through the empty stretch. A bill
// that is longer, or whose parts do not fit the frame, flows over pages under a running
// heading.
#include "features/sharing/invoice/typewriter_bill.h"

#include <QBuffer>
#include <QPdfWriter>

#include <algorithm>
#include <set>

#include "domain/printing/amount_in_words.h"
#include "domain/printing/table_columns.h"
#include "features/sharing/invoice/bill_print_parts.h"
#include "features/sharing/pdf/pdf_block_painter.h"

namespace morvane {

namespace {

// Draws a bill in one mono face inside ruled boxes and appends it to a document, one section per
// copy. Layout turns the facts into the lines above the frame, the party boxes, the goods table
// and the closing boxes. addPages() measures these and decides once for all copies between the
// one-page frame and the flowing form. Both forms share the same blocks; they differ in the
// borders, the running heading, and the side rules and stretch of the goods table.
struct Sizes {
  // Layout's constructor fills these by position from two lists of 11 values, so a field added or
  // moved here must change in both lists too.
  double body, margin;
  std::size_t columns;
  double logo, shop, title, label, amount, qr, strip, signature;
};

// Its width also enters the sums in addPages(): a frame of this rule takes 2 * 0.8 = 1.6 pt from
// the width and from the height inside.
const PdfLineStyle kRule{0.8, Qt::black, false};
PdfBlock rule() { return PdfRule{kRule}; }

// Share of the table width for a column key. With sno, name, qty, price and amount the shares add
// up to 6 + 34 + 14 + 11 + 15 = 80, so the name gets 34 / 80, or 42.5 %, of the width.
double flexOf(const std::string& key) {
  if (key == "sno") return 6;
  if (key == "name") return 34;
  if (key == "unit") return 9;
  if (key == "qty") return 14;
  if (key == "amount") return 15;
  return 11;
}

// Takes out every rupee sign, then the spaces at both ends: "₹ 1,250.00" becomes "1,250.00".
// Spaces inside the text stay.
std::string withoutRupee(std::string text) {
  // The sign is three bytes long in UTF-8; erasing fewer would leave a broken character behind.
  for (std::size_t at; (at = text.find("₹")) != std::string::npos;) text.erase(at, 3);
  const auto first = text.find_first_not_of(' ');
  // Text that is empty or only spaces ends here, as substr() throws when its start is npos.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Holds what is the same for all copies of a bill; of its methods only top() takes a copy label.
class Layout {
 public:
  // The facts are kept by reference and must outlive the layout. Members are set in the order
  // declared at the end of the class: layout_ needs the column limit in s_, and groups_ needs
  // layout_.
  Layout(const BillFacts& facts, bool a5, std::optional<std::string> upiLink)
      : facts_(facts),
        a5_(a5),
        s_(a5 ? Sizes{8, 18, 8, 32, 12, 10, 62, 70, 52, 46, 14}
              : Sizes{9, 28, 11, 40, 15, 12, 80, 100, 64, 60, 28}),
        upiLink_(std::move(upiLink)),
        layout_(facts.tableLayout(false, s_.columns)),
        groups_(TableColumns::grouped(layout_.main, [](const TableColumn& c) { return c.key; })),
        logo_(billLogo(facts)),
        signature_(facts.show("signature") ? billSignature(facts) : std::nullopt) {}

  const Sizes& sizes() const { return s_; }

  // The texts of the form get their style here, which keeps them in the one mono face. t(-1.5) is
  // 7.5 pt on A4 and 6.5 on A5.
  PdfTextStyle t(double delta = 0, bool bold = false, PdfAlign align = PdfAlign::left,
                 double spacing = 0) const {
    PdfTextStyle style;
    style.sizePt = s_.body + delta;
    style.bold = bold;
    style.align = align;
    style.face = FontFace::mono;
    style.letterSpacingPt = spacing;
    return style;
  }

  PdfBlock pad(std::vector<PdfBlock> children) const {
    PdfBox box;
    box.padding = PageMargins{4, 6, 4, 6};
    box.children = std::move(children);
    return box;
  }

  PdfBlock cell(const QString& text, bool right, bool bold = false,
                const std::vector<std::string>& extras = {}) const {
    PdfBox box;
    box.padding = PageMargins{2, 3, 2, 3};
    const PdfAlign align = right ? PdfAlign::right : PdfAlign::left;
    box.children.push_back(pdfText(text, t(0, bold, align)));
    for (const std::string& extra : extras)
      box.children.push_back(pdfText(qs(extra), t(-1.5, false, align)));
    return box;
  }

  // These blocks stand above the frame. A copy label adds a line, so addPages() measures the
  // height for each label.
  std::vector<PdfBlock> top(const std::optional<std::string>& label) const {
    std::vector<PdfBlock> out;
    if (label) out.push_back(pdfText(qs(*label), t(-1.5, false, PdfAlign::right)));
    if (logo_) out.push_back(logo_->atHeight(s_.logo, 400, PdfAlign::center));
    PdfTextStyle shop = t(0, true, PdfAlign::center, 1.5);
    shop.sizePt = s_.shop;
    out.push_back(pdfText(qs(facts_.shopName()).toUpper(), shop));
    for (const std::string& line : facts_.shopLines())
      out.push_back(pdfText(qs(line), t(0, false, PdfAlign::center)));
    out.push_back(pdfGap(6));
    PdfTextStyle title = t(0, true, PdfAlign::center, 2);
    title.sizePt = s_.title;
    out.push_back(pdfText(qs(facts_.title()), title));
    out.push_back(pdfGap(4));
    if (facts_.cancelled()) {
      std::string text = "CANCELLED";
      const auto& reason = facts_.inv().cancelReason;
      if (reason && !reason->empty()) text += ": " + *reason;
      out.push_back(pdfText(qs(text), t(2, true)));
    }
    return out;
  }

  std::vector<PdfBlock> partiesBoxes() const {
    const bool supplier = facts_.supplierSide();
    std::vector<PdfBlock> left{
        pdfText(qs((supplier ? "From " : "M/s. ") + facts_.partyName()), t(0, true))};
    for (const std::string& line : facts_.partyLines()) left.push_back(pdfText(qs(line), t()));
    const auto custom = facts_.customFields();
    std::vector<PdfBlock> right;
    for (const auto& pair : facts_.details()) {
      // Custom fields get a list of their own under the two boxes, so they are left out here.
      // Label and value are compared together: a detail that only shares its label with a custom
      // field stays.
      if (std::find(custom.begin(), custom.end(), pair) != custom.end()) continue;
      const bool number = pair.first == "Bill No.";
      PdfRow row;
      row.items.push_back(fixedItem(pdfText(qs(number ? "Inv.No." : pair.first), t()), s_.label));
      // The colon is an item of its own after a fixed label width, so the colons stand in one line
      // down the box.
      row.items.push_back(naturalItem(pdfText(": ", t())));
      row.items.push_back(flexItem(pdfText(qs(pair.second), t(0, number))));
      right.push_back(row);
      right.push_back(pdfGap(3));
    }
    PdfTable parties;
    parties.paddingPt = 0;
    parties.columns = {{0, 3}, {0, 2}};
    parties.grid = kRule;
    parties.rows.push_back({pad(std::move(left)), pad(std::move(right))});
    std::vector<PdfBlock> out{parties};
    if (!custom.empty()) {
      std::vector<PdfBlock> lines;
      for (const auto& [name, value] : custom)
        lines.push_back(pdfText(qs(name + " : " + value), t()));
      out.push_back(pad(std::move(lines)));
      out.push_back(rule());
    }
    return out;
  }

  // One share per column group, in the order of the heads and cells; gst_pct and gst_amt in one
  // group give 11 + 11 = 22.
  std::vector<double> groupFlex() const {
    std::vector<double> out;
    for (const auto& group : groups_) {
      double flex = 0;
      for (const TableColumn& column : group) flex += flexOf(column.key);
      out.push_back(flex);
    }
    return out;
  }

  // A label set on the column wins, then this form's own words, two of them shorter on A5; other
  // keys fall back on the common heading.
  QString heading(const TableColumn& column) const {
    if (column.label) return qs(*column.label);
    if (column.key == "sno") return a5_ ? "No" : "Sl.";
    if (column.key == "hsn") return a5_ ? "HSN" : "HSN.Code";
    if (column.key == "name") return "Description";
    if (column.key == "qty") return "Qty.";
    if (column.key == "price") return "Rate";
    return qs(facts_.heading(column));
  }

  // Numeric columns lose the rupee sign, except quantities and percentages, which are printed as
  // facts_ gives them.
  QString value(const std::string& key, const InvoiceLine& line, std::size_t index) const {
    std::string text = facts_.cell(key, line, index);
    if (numericColumn(key) && key != "qty" && key != "discount_pct" && key != "gst_pct")
      text = withoutRupee(text);
    return qs(text);
  }

  // Ruled between its column groups, under the heading and above the totals row only;
  // `sides`: with rules at the left and right, where no frame gives them.
  // `stretch`: the empty space under the rows, ruled like the columns.
  PdfBlock goodsTable(bool sides, double stretch = 0) const {
    PdfTable table;
    table.keepWordsWhole = true;
    // 0 for measuring and in the flowing form; the one-page form passes the height left over, so
    // the column rules run down to the closing boxes.
    table.trailingSpacePt = stretch;
    table.paddingPt = 0;
    table.grid = kRule;
    table.rules = PdfTable::Rules::columns;
    table.sideRules = sides;
    // Must follow the same switch as the TOTAL row added at the end; otherwise the last goods row
    // would be marked as the closing one.
    table.closingRow = facts_.show("total_qty");
    for (double flex : groupFlex()) table.columns.push_back(PdfTableColumn{0, flex});
    std::vector<PdfBlock> head;
    for (const auto& group : groups_) {
      if (group.size() == 1) {
        head.push_back(cell(heading(group[0]), numericColumn(group[0].key)));
        continue;
      }
      const bool tax = group[0].key.starts_with("gst");
      PdfRow halves;
      for (const TableColumn& column : group) {
        const QString label =
            column.label ? qs(*column.label) : (column.key.ends_with("pct") ? "%" : "Amt");
        halves.items.push_back(flexItem(cell(label, true)));
      }
      head.push_back(
          stack({cell(tax ? (facts_.gstShop() ? "GST" : "Tax") : "Discount", false), halves}));
    }
    table.header.push_back(std::move(head));
    const std::vector<InvoiceLine>& goods = facts_.goods();
    for (std::size_t i = 0; i < goods.size(); ++i) {
      table.rows.push_back(groupedRow(
          groups_,
          cell(qs(goods[i].name), false, false, facts_.extrasFor(goods[i], i, layout_.moved)),
          [&](const TableColumn& column, bool half) {
            return cell(value(column.key, goods[i], i), half || numericColumn(column.key));
          }));
    }
    if (facts_.show("total_qty")) {
      table.rows.push_back(
          groupedRow(groups_, cell("TOTAL", false, true), [&](const TableColumn& column, bool) {
            return cell(qs(withoutRupee(facts_.columnTotal(column.key).value_or(""))), true, true);
          }));
    }
    return table;
  }

  // Rewrites the common wording for this form: "Rupees One Hundred Only" becomes "Rupees: One
  // Hundred only". Text without that start or end is kept as it is, and " only" is added in any
  // case.
  static std::string words(std::int64_t paise) {
    std::string text = AmountInWords::rupees(paise);
    if (text.starts_with("Rupees ")) text.replace(0, 7, "Rupees: ");
    if (text.ends_with(" Only")) text.erase(text.size() - 5);
    return text + " only";
  }

  // Returns a flat list in which each padded box is followed by its rule. The one-page form sets
  // the whole list inside its frame, while the flowing form wraps each entry by itself.
  std::vector<PdfBlock> closingBoxes() const {
    const PrintMoney& money = facts_.money();
    std::vector<PdfBlock> out;
    std::vector<PdfBlock> amounts;
    const auto amount = [&](const std::string& label, std::int64_t paise, bool bold, double delta) {
      PdfRow row;
      row.items.push_back(flexItem(pdfText(qs(label), t(delta, bold, PdfAlign::right))));
      row.items.push_back(
          fixedItem(pdfText(qs(money.plain(paise)), t(delta, bold, PdfAlign::right)), s_.amount));
      amounts.push_back(row);
    };
    for (const auto& [label, paise] : facts_.totals()) amount(label, paise, false, 0);
    // Comes from the bill and not from adding up the rows; 3 pt above the body size makes 12 on A4
    // and 11 on A5.
    amount("Net Amount", facts_.inv().totalPaise, true, 3);
    for (const auto& [label, paise] : facts_.afterTotal()) amount(label, paise, false, 0);
    PdfRow totals;
    totals.crossAlign = PdfCrossAlign::bottom;
    totals.items = {naturalItem(pdfText("E.&.O.E", t())), PdfRowItem{PdfGap{0}, 12, 0},
                    flexItem(stack(std::move(amounts)))};
    out.push_back(rule());
    out.push_back(pad({totals}));
    out.push_back(rule());
    if (facts_.show("amount_in_words")) {
      out.push_back(pad({pdfText(qs(words(facts_.inv().totalPaise)), t())}));
      out.push_back(rule());
    }
    if (std::optional<PdfTable> table = taxSummaryTable(facts_, t(-1.5, true), t(-1.5))) {
      table->grid = PdfLineStyle{0.5, Qt::black, false};
      out.push_back(pad({std::move(*table)}));
      out.push_back(rule());
    }
    std::vector<PdfBlock> notes;
    if (const auto text = facts_.notes()) notes.push_back(pdfText(qs(*text), t()));
    if (const auto text = facts_.terms()) notes.push_back(pdfText(qs(*text), t()));
    for (const std::string& line : facts_.bankLines()) notes.push_back(pdfText(qs(line), t()));
    if (const auto text = facts_.paidBy()) notes.push_back(pdfText(qs(*text), t()));
    if (!notes.empty() || upiLink_) {
      PdfRow row;
      row.items.push_back(flexItem(stack(std::move(notes))));
      if (upiLink_) {
        // Low error correction can make do with fewer modules for the same link, and so with
        // larger ones at this small size. The item is 8 pt wider than the code: 72 on A4, 60 on
        // A5.
        row.items.push_back(
            fixedItem(stack({PdfBarcode{BarcodeKind::qr, *upiLink_, s_.qr, s_.qr, false,
                                        PdfAlign::center, QrCorrection::low},
                             pdfText("Scan to pay", t(-2, false, PdfAlign::center))}),
                      s_.qr + 8));
      }
      out.push_back(pad({row}));
      out.push_back(rule());
    }
    std::vector<PdfBlock> sign;
    if (facts_.show("signature")) {
      sign.push_back(pdfText(qs("for " + facts_.signatoryName()), t(0, true, PdfAlign::right)));
      if (signature_) {
        sign.push_back(signature_->atHeight(s_.signature, 300, PdfAlign::right));
      } else {
        // Takes the height asked for a picture, which leaves room for a signature by hand.
        sign.push_back(pdfGap(s_.signature));
      }
      sign.push_back(pdfText("Authorised Signatory", t(0, false, PdfAlign::right)));
    }
    PdfTable strip;
    strip.paddingPt = 0;
    strip.columns = {{0, 1}, {0, 1}};
    strip.grid = kRule;
    PdfBox left{{pdfText("Receiver Seal & Signature", t())},
                PageMargins{4, 6, 4, 6},
                std::nullopt,
                std::nullopt,
                std::nullopt,
                s_.strip,
                PdfAlign::left};
    PdfBox right{std::move(sign), PageMargins{4, 6, 4, 6}, std::nullopt, std::nullopt, std::nullopt,
                 s_.strip,        PdfAlign::left};
    strip.rows.push_back({left, right});
    out.push_back(strip);
    return out;
  }

  // The closing boxes of the flowing form, each between rules at the left and right, so
  // that each can move on to the next page by itself.
  static std::vector<PdfBlock> framedSides(const std::vector<PdfBlock>& blocks) {
    std::vector<PdfBlock> out;
    for (const PdfBlock& block : blocks) {
      PdfBox box;
      box.children = {block};
      box.border = kRule;
      // The blocks bring their own horizontal rules, so a full border would double them.
      box.borderSidesOnly = true;
      out.push_back(std::move(box));
    }
    return out;
  }

  PdfBlock runningHeading() const {
    const auto heading = facts_.pageHeading();
    PdfTextStyle numbers = t(-1.5);
    numbers.pageNumbers = true;
    PdfRow row;
    row.crossAlign = PdfCrossAlign::center;
    row.items = {flexItem(pdfText(qs(facts_.shopName()).toUpper(), t(0, true))),
                 naturalItem(pdfText(qs(heading.at(0)), t(0, true))),
                 PdfRowItem{PdfGap{0}, 10, 0},
                 naturalItem(pdfText(qs(heading.at(1)), t())),
                 PdfRowItem{PdfGap{0}, 10, 0},
                 naturalItem(pdfText("Page {page} of {pages}", numbers))};
    return stack({row, pdfGap(3), rule()});
  }

 private:
  const BillFacts& facts_;
  bool a5_;
  Sizes s_;
  std::optional<std::string> upiLink_;
  TableLayout layout_;
  std::vector<std::vector<TableColumn>> groups_;
  std::optional<BillPicture> logo_;
  std::optional<BillPicture> signature_;
};

}  // namespace

// The choice of form is made before the loop, so all copies of a bill look alike: one copy that
// does not fit sends all of them to the flowing form. An empty list of labels adds no section.
void TypewriterBill::addPages(PdfDocument& document, const BillFacts& facts, bool a5,
                              const std::vector<std::optional<std::string>>& copyLabels,
                              const std::optional<std::string>& upiLink) {
  const Layout layout(facts, a5, upiLink);
  PageMargins margins = PageMargins::all(layout.sizes().margin);
  margins.top += PageFormat::mm(static_cast<double>(facts.setup().regular.topSpaceMm));
  const PageFormat format = a5 ? PageFormat::a5(margins) : PageFormat::a4(margins);
  const double width = format.contentWidth();
  const std::vector<PdfBlock> parties = layout.partiesBoxes();
  const std::vector<PdfBlock> closing = layout.closingBoxes();

  // Heights are measured on a writer of the same resolution as the document's.
  QByteArray scratch;
  // The writer needs a device to write to; the bytes that land here are not used.
  QBuffer buffer(&scratch);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  // 720 dots per inch over 72 points per inch is 10 dots per point, the 10 given to the painter on
  // the next line, so the two must change together.
  writer.setResolution(720);
  const PdfBlockPainter measure(&writer, 10);
  const auto heightOf = [&](const std::vector<PdfBlock>& blocks) {
    double total = 0;
    // Measured at the width inside the frame; at the full page width, text that wraps in the frame
    // could come out too short.
    for (const PdfBlock& block : blocks) total += measure.height(block, width - 2 * kRule.widthPt);
    return total;
  };

  // The one-page form is kept only when everything it frames fits its frame on every copy
  // (the copy label adds a line above the frame); otherwise the bill flows over pages.
  const PdfBlock framedTable = layout.goodsTable(false);
  const double area = *format.heightPt - margins.top - margins.bottom;
  // The height left over in the frame for one copy; below 0 the parts do not fit. With an area of
  // 786, 120 above the frame, 300 framed and 250 closing, the frame is 786 - 120 - 1 = 665, and
  // 665 - 300 - 250 - 1.6 leaves 113.4.
  const auto stretchLeft = [&](const std::optional<std::string>& label) {
    std::vector<PdfBlock> framed = parties;
    framed.push_back(framedTable);
    const double frame = std::max(0.0, area - heightOf(layout.top(label)) - 1);
    return frame - heightOf(framed) - heightOf(closing) - 2 * kRule.widthPt;
  };
  // The number of goods is tested first, so a bill over the limit skips the measuring.
  bool onePageForm = facts.goods().size() <= onePage(a5);
  for (const auto& label : copyLabels) {
    if (onePageForm && stretchLeft(label) < 0) onePageForm = false;
  }
  const PdfBlock heading = layout.runningHeading();

  for (const auto& label : copyLabels) {
    PdfSection section;
    section.format = format;
    std::vector<PdfBlock> top = layout.top(label);
    if (onePageForm) {
      std::vector<PdfBlock> framed = parties;
      // Stretched anew for each copy, since a copy label shortens the frame.
      framed.push_back(layout.goodsTable(false, stretchLeft(label)));
      // Must stay the same sum as in stretchLeft(), or the stretched table would not match the
      // frame. It also has to come before top is moved into the body.
      const double frame = std::max(0.0, area - heightOf(top) - 1);
      framed.insert(framed.end(), closing.begin(), closing.end());
      section.body = std::move(top);
      section.body.push_back(
          PdfBox{std::move(framed), {}, kRule, std::nullopt, std::nullopt, frame, PdfAlign::left});
    } else {
      section.heading = heading;
      section.headingGapPt = 6;
      section.headingOnDocumentFirstPage = false;
      section.body = std::move(top);
      section.body.push_back(
          PdfBox{parties, {}, kRule, std::nullopt, std::nullopt, std::nullopt, PdfAlign::left});
      // No frame runs around the flowing form, so the table draws its own left and right rules.
      section.body.push_back(layout.goodsTable(true));
      // Each closing box goes whole onto a page of its own when the page is full, so a
      // long tax summary moves on instead of running off the foot of the page.
      for (const PdfBlock& block : layout.framedSides(closing)) section.body.push_back(block);
    }
    document.sections.push_back(std::move(section));
  }
}

}  // namespace morvane
