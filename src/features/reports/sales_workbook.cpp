// The sales and purchases workbooks: a register sheet with the chosen columns and a totals
// row, and on request a "Products" sheet of the bills' lines. Every text of the sheets is
// fixed English; only the option labels follow the user's language. Amounts stay in paise
// until a cell is written.
#include "features/reports/sales_workbook.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

#include "core/money/money.h"
#include "core/ui/format/medium_date.h"
#include "domain/billing/bill_fields.h"
#include "domain/units/rounding.h"

namespace morvane {
namespace {

using Row = std::vector<std::optional<XlsxCell>>;

XlsxCell text(std::string value, bool bold = false) { return XlsxText{std::move(value), bold}; }
XlsxCell money(std::int64_t paise, bool bold = false) { return XlsxNumber::paise(paise, bold); }
// For numbers that are not money, such as quantities, percentages and number fields; a money
// amount goes through money() instead, which takes paise.
XlsxCell plain(double value) { return XlsxNumber{value}; }
// A bill's date as a date the spreadsheet can sort and filter by.
XlsxCell day(const std::string& date) {
  // A date that cannot be made into a date cell is written as plain text, so its value is not lost
  // from the sheet.
  if (const auto cell = XlsxNumber::day(date)) return *cell;
  return text(date);
}

// Used for the period in the title, which is part of a sentence; the dates in the rows go through
// day() so that they stay real dates.
std::string dateForm(const std::string& date) {
  if (date.size() != 10) return date;
  return date.substr(8, 2) + "/" + date.substr(5, 2) + "/" + date.substr(0, 4);
}

// Any mode other than the two named here is written as "Cash".
std::string modeWord(const std::string& mode) {
  if (mode == "upi") return "UPI";
  if (mode == "bank") return "Bank";
  return "Cash";
}

// "Sale" is the answer for "sale" and for any type not listed above it.
std::string typeWord(const std::string& type) {
  if (type == "credit_note") return "Customer return";
  if (type == "purchase") return "Supplier bill";
  if (type == "debit_note") return "Return to supplier";
  return "Sale";
}

// Goes by the bill's type, so a supplier's name is written as it stands, even when empty. On the
// sales side an empty name becomes "Walk-in customer", and a walk-in with a name keeps it with
// "(walk-in)" added.
std::string partyCell(const SaleTransaction& bill) {
  if (bill.type == "purchase" || bill.type == "debit_note") return bill.party;
  if (bill.party.empty()) return "Walk-in customer";
  if (bill.walkIn) return bill.party + " (walk-in)";
  return bill.party;
}

std::string madeFrom(const SaleTransaction& bill) {
  // Without the number of the source document the cell is blank, even when its type is known.
  if (!bill.fromNumber) return {};
  static const std::map<std::string, std::string> words = {{"sale_order", "Sale order"},
                                                           {"quotation", "Quote"},
                                                           {"delivery_challan", "Delivery slip"},
                                                           {"proforma", "Advance bill"},
                                                           {"sale", "Bill"},
                                                           {"purchase", "Bill"},
                                                           {"purchase_order", "Supplier order"}};
  const auto it = words.find(bill.fromType.value_or(""));
  const std::string word = it == words.end() ? std::string() : it->second;
  // A type that is missing or not in the list leaves the word empty, and trimming then removes the
  // space before the number: " 12" becomes "12".
  return QString::fromStdString(word + " " + *bill.fromNumber).trimmed().toStdString();
}

std::string status(const SaleTransaction& bill) {
  const std::string back = bill.type == "debit_note" ? "Got back" : "Paid back";
  // A bill of zero has nothing to pay, so it skips these cases and counts as settled, as does one
  // paid in full or over.
  if (bill.totalPaise != 0 && bill.paidPaise < bill.totalPaise) {
    if (bill.paidPaise == 0) return bill.isReturn() ? "Taken off the balance" : "Unpaid";
    // With 200 of 500 settled, a customer return says "Part paid back", a return to a supplier
    // "Part got back" and an ordinary bill "Part paid".
    if (bill.isReturn()) return "Part " + QString::fromStdString(back).toLower().toStdString();
    return "Part paid";
  }
  return bill.isReturn() ? back : "Paid";
}

XlsxCell fieldCell(const BillField& field, const std::optional<std::string>& value) {
  if (!value || value->empty()) return text("");
  if (field.type == BillFieldType::number) {
    bool ok = false;
    const double number = QString::fromStdString(*value).trimmed().toDouble(&ok);
    if (ok) return plain(number);
  } else if (field.type == BillFieldType::amount) {
    if (const auto paise = Money::parsePaise(*value)) return money(*paise);
  }
  // Reached by text fields and also by number and amount fields whose value could not be read, so
  // what was typed still shows.
  return text(BillFields::display(&field, *value));
}

std::int64_t amountIn(const SaleTransaction& bill, const std::string& mode) {
  const auto it = bill.paidByMode.find(mode);
  return it == bill.paidByMode.end() ? 0 : it->second;
}

// Heading, cell and total are kept together, so leaving out or adding a column cannot shift the
// headings or the totals row against the bills.
struct Column {
  std::string heading;
  std::function<XlsxCell(const SaleTransaction&)> cell;
  // Empty for a column that does not add up; its place in the totals row is then left blank.
  std::optional<XlsxCell> total;
};

ReportText label(std::string (AppLocalizations::*getter)() const) {
  // Keeps the getter and calls it only when the label is asked for, with the language given at
  // that moment.
  return [getter](const AppLocalizations& t) { return (t.*getter)(); };
}

// The sheets of one download, made a page of bills at a time as the writer reads them. The
// pages read `q`, which must outlive the sheets.
std::vector<XlsxSheetStream> stream(const ReportQueries& q, const ReportParams& p,
                                    const std::vector<std::string>& keys, const std::string& shop,
                                    bool purchases, std::size_t pageBills) {
  // Only the keys asked for through this are optional; the date, number, party, type, total,
  // payment and balance columns are written whatever `keys` holds.
  const auto chosen = [&keys](const char* key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  };
  // Gives the totals, the modes and the split into pages before any page of bills is read. It is
  // shared because the page callbacks of both sheets use it after this function has returned.
  const auto index = std::make_shared<const SaleTransactionIndex>(
      q.saleTransactionIndex(p.range, p.saleFilter, purchases, pageBills));
  const std::string partyHeading = purchases ? "Supplier" : "Customer";

  std::vector<Row> title;
  const std::string period = p.range.from == p.range.to
                                 ? dateForm(p.range.from)
                                 : dateForm(p.range.from) + " to " + dateForm(p.range.to);
  title.push_back(
      {text(shop + " · " + (purchases ? "Purchase" : "Sales") + " report · " + period, true)});
  if (!p.filterLabel.empty()) title.push_back({text("Only: " + p.filterLabel)});
  title.push_back({text(madeOnLine(p.nowMs))});
  title.push_back({});

  // Modes found in the index, in this fixed order. Since each one was checked here, the at() for
  // its total further down finds it.
  std::vector<std::string> modes;
  for (const char* mode : {"cash", "upi", "bank"})
    if (index->byModePaise.count(mode)) modes.push_back(mode);

  std::vector<std::pair<std::string, BillField>> fields;
  for (const auto& [slot, field] : p.fields) {
    const auto& kinds = field.kinds;
    const auto has = [&kinds](const char* k) {
      return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
    };
    // A field belongs to this workbook if it is kept for the bills or for the returns of this
    // side; one used on both still gets a single column.
    if (purchases ? (has("purchase") || has("debit_note")) : (has("sale") || has("credit_note")))
      fields.emplace_back(slot, field);
  }

  const auto none = std::optional<XlsxCell>();
  const auto sum = [](std::int64_t paise) { return std::optional<XlsxCell>(money(paise, true)); };
  // Makes the cell function for any optional text of a bill from a pointer to that member; a
  // missing value gives an empty cell.
  const auto textOf = [](std::optional<std::string> SaleTransaction::*member) {
    return [member](const SaleTransaction& b) { return text((b.*member).value_or("")); };
  };

  // The order of these calls is the order of the columns in the sheet, for the headings, the bills
  // and the totals alike.
  std::vector<Column> columns;
  columns.push_back({"Date", [](const SaleTransaction& b) { return day(b.date); }, none});
  if (chosen("made_from"))
    columns.push_back(
        {"Made from", [](const SaleTransaction& b) { return text(madeFrom(b)); }, none});
  columns.push_back({"Bill no.", [](const SaleTransaction& b) { return text(b.number); }, none});
  // The supplier's own number gets a column only when the index reports that the numbers differ,
  // as it would otherwise repeat the one before it.
  if (purchases && index->supplierNumbersDiffer)
    columns.push_back({"Supplier's bill no.", textOf(&SaleTransaction::supplierBillNumber), none});
  columns.push_back(
      {partyHeading, [](const SaleTransaction& b) { return text(partyCell(b)); }, none});
  if (chosen("gstin")) columns.push_back({"GSTIN", textOf(&SaleTransaction::gstin), none});
  if (chosen("phone")) columns.push_back({"Phone", textOf(&SaleTransaction::phone), none});
  if (chosen("billing_address"))
    columns.push_back({"Billing address", textOf(&SaleTransaction::billingAddress), none});
  if (chosen("shipping_address"))
    columns.push_back({"Shipping address", textOf(&SaleTransaction::shippingAddress), none});
  if (chosen("gst_address"))
    columns.push_back({"GST address", textOf(&SaleTransaction::gstAddress), none});
  // The word "Total" of the totals row stands here because this column is always present and comes
  // just before the first one that is summed.
  columns.push_back({"Type", [](const SaleTransaction& b) { return text(typeWord(b.type)); },
                     text("Total", true)});
  // A return's amounts stand with a minus, so each column adds up to its total.
  columns.push_back({"Total",
                     [](const SaleTransaction& b) { return money(b.sign() * b.totalPaise); },
                     sum(index->totalPaise)});
  columns.push_back({"Paid by",
                     [](const SaleTransaction& b) {
                       std::string words;
                       for (const auto& [mode, amount] : b.paidByMode)
                         words += (words.empty() ? "" : ", ") + modeWord(mode);
                       return text(words);
                     },
                     none});
  columns.push_back({purchases ? "Paid / got back" : "Received / paid back",
                     [](const SaleTransaction& b) { return money(b.sign() * b.paidPaise); },
                     sum(index->paidPaise)});
  // A sale owing 1,000 with 400 paid shows 600; a return of 300 with nothing paid back shows -300,
  // and together they add 300 to the balance.
  columns.push_back(
      {"Balance due",
       [](const SaleTransaction& b) { return money(b.sign() * (b.owedPaise - b.paidPaise)); },
       sum(index->duePaise)});
  if (chosen("status"))
    columns.push_back(
        {"Payment status", [](const SaleTransaction& b) { return text(status(b)); }, none});
  if (chosen("notes")) columns.push_back({"Notes", textOf(&SaleTransaction::notes), none});
  // Slot and field are copied into each cell function, since the list they come from ends with
  // this function while the cells are made later, page by page.
  for (const auto& [slot, field] : fields)
    columns.push_back({field.name,
                       [slot = slot, field = field](const SaleTransaction& b) {
                         const BillFieldValues values = BillFields::values(b.customFields);
                         const auto it = values.find(slot);
                         // A bill without a value for this slot gives an empty cell, not a zero.
                         return fieldCell(field, it == values.end()
                                                     ? std::nullopt
                                                     : std::optional<std::string>(it->second));
                       },
                       none});
  // One column a mode, with the bill's sign; a bill that did not use the mode shows zero there.
  if (chosen("by_mode"))
    for (const auto& mode : modes)
      columns.push_back(
          {modeWord(mode),
           [mode](const SaleTransaction& b) { return money(b.sign() * amountIn(b, mode)); },
           sum(index->byModePaise.at(mode))});

  const std::size_t pages = index->pages.size();
  XlsxSheetStream sheet;
  sheet.name = purchases ? "Purchases" : "Sales";
  sheet.head = title;
  Row heading;
  for (const auto& c : columns) heading.push_back(text(c.heading, true));
  sheet.head.push_back(std::move(heading));
  sheet.pageCount = pages;
  Row totals;
  for (const auto& c : columns) totals.push_back(c.total);
  // The empty row sets the totals apart from the last bill.
  sheet.tail = {{}, std::move(totals)};
  // Has to come before `columns` is moved into the page callback, as do the headings and totals
  // above. The party and the notes are given 28, all others 16.
  for (std::size_t i = 0; i < columns.size(); ++i)
    sheet.widths[static_cast<int>(i)] =
        columns[i].heading == partyHeading || columns[i].heading == "Notes" ? 28 : 16;
  // The bills of page i of the register, read when the page is.
  sheet.page = [&q, range = p.range, filter = p.saleFilter, purchases, index,
                columns = std::make_shared<const std::vector<Column>>(std::move(columns))](
                   std::size_t page) {
    // The range and the filter were copied into the callback, so it does not need `p` any more;
    // only `q` is still a reference. A page number past the index makes at() throw.
    const std::vector<SaleTransaction> bills =
        q.saleTransactionPage(range, filter, purchases, index->pages.at(page));
    std::vector<Row> rows;
    rows.reserve(bills.size());
    for (const auto& bill : bills) {
      Row row;
      row.reserve(columns->size());
      for (const auto& c : *columns) row.push_back(c.cell(bill));
      rows.push_back(std::move(row));
    }
    return rows;
  };
  // The lines of the bills are read only when "items" was chosen; otherwise the register is the
  // only sheet.
  if (!chosen("items")) return {sheet};

  XlsxSheetStream products;
  products.name = "Products";
  products.head = title;
  Row productHeading;
  // These 18 headings match the 18 cells of each line below by position only, so both lists must
  // be changed together.
  for (const char* h : {"Date", "Bill no.", partyHeading.c_str(), "Product", "Code", "HSN/SAC",
                        "Category", "Made from", "Quantity", "Unit", "Price", "Discount %",
                        "Discount", "Taxable value", "GST %", "GST", "Type", "Amount"})
    productHeading.push_back(text(h, true));
  products.head.push_back(std::move(productHeading));
  products.pageCount = pages;
  products.page = [&q, range = p.range, filter = p.saleFilter, purchases, index](std::size_t page) {
    std::vector<Row> rows;
    // Covers the same bills as the register's page of that number, but gives a row for each line,
    // so a page here can hold more rows than it has bills.
    q.eachSaleTransactionLine(
        range, filter, purchases, index->pages.at(page),
        [&rows](const SaleTransaction& bill, const SaleTransactionLine& line) {
          // Quantity, taxable value, GST and amount carry the bill's sign; price, discount and the
          // two rates do not. A returned quantity of 1,500 thousandths is written as -1.5, and a
          // rate of 1,800 basis points as 18.
          rows.push_back({day(bill.date), text(bill.number), text(partyCell(bill)), text(line.name),
                          text(line.barcode.value_or("")), text(line.hsnSac.value_or("")),
                          text(line.category.value_or("")), text(madeFrom(bill)),
                          plain(static_cast<double>(bill.sign() * line.qtyMilli) / 1000.0),
                          text(line.unit), money(line.unitPricePaise),
                          plain(static_cast<double>(discountBasisPoints(line)) / 100.0),
                          money(line.discountPaise), money(bill.sign() * line.taxablePaise),
                          plain(static_cast<double>(line.taxRateBp) / 100.0),
                          money(bill.sign() * line.taxPaise), text(typeWord(bill.type)),
                          money(bill.sign() * line.totalPaise)});
        });
    return rows;
  };
  // Columns are counted from 0, so these are the party and the product.
  products.widths = {{2, 28}, {3, 28}};
  return {sheet, products};
}

ExcelExport exportFor(bool purchases, std::size_t pageBills) {
  ExcelExport excel;
  // The keys are what stream() looks for, so an optional column's key must be spelled the same in
  // both places. Sales and purchases share the keys and differ only in some labels.
  excel.options = {
      {"date", label(&AppLocalizations::date), true},
      {"number", label(&AppLocalizations::colNumber), true},
      {"party", label(&AppLocalizations::colParty), true},
      {"total", label(&AppLocalizations::total), true},
      {"mode", label(&AppLocalizations::colPaidBy), true},
      {"received", label(purchases ? &AppLocalizations::paid : &AppLocalizations::received), true},
      {"balance", label(&AppLocalizations::colBalanceDue), true},
      {"items", label(&AppLocalizations::xItems), false},
      {"notes", label(&AppLocalizations::xNotes), false},
      {"status", label(&AppLocalizations::xStatus), false},
      {"made_from", label(&AppLocalizations::xMadeFrom), false},
      {"phone", label(purchases ? &AppLocalizations::xSupplierPhone : &AppLocalizations::xPhone),
       false},
      {"by_mode", label(&AppLocalizations::xByMode), false},
      {"gstin", label(purchases ? &AppLocalizations::xSupplierGstin : &AppLocalizations::xGstin),
       false},
      {"billing_address", label(&AppLocalizations::billingAddress), false},
      {"shipping_address", label(&AppLocalizations::partyShippingAddress), false},
      {"gst_address", label(&AppLocalizations::gstAddress), false},
  };
  excel.stream = [purchases, pageBills](const ReportQueries& q, const ReportParams& p,
                                        const std::vector<std::string>& keys,
                                        const std::string& shop) {
    return stream(q, p, keys, shop, purchases, pageBills);
  };
  // Takes its own copy of the function set just above, so it must come after it and does not
  // depend on this local `excel`. It makes the same sheets, handed over through heldSheets.
  excel.build = [stream = excel.stream](const ReportQueries& q, const ReportParams& p,
                                        const std::vector<std::string>& keys,
                                        const std::string& shop) {
    return heldSheets(stream(q, p, keys, shop));
  };
  return excel;
}

}  // namespace

std::int64_t discountBasisPoints(const SaleTransactionLine& line) {
  // Thousandths of a unit times paise, brought back to paise: 2,500 at 40,000 paise is 100,000. A
  // discount of 10,000 on that gives 1,000 basis points, or 10%.
  const std::int64_t gross = mulDivRoundAway(line.qtyMilli, line.unitPricePaise, 1000);
  // A line with no quantity or no price has nothing to take a share of, and would divide by zero
  // below.
  if (gross == 0) return 0;
  return mulDivRoundAway(line.discountPaise, 10000, gross);
}

std::string madeOnLine(std::int64_t nowMs) {
  const QDateTime at = businessClock(nowMs);
  const int hour = at.time().hour();
  // Hours 0 and 12 are both written as 12 and told apart by am and pm: 0:05 is "12:05 am", 12:05
  // is "12:05 pm" and 14:05 is "2:05 pm".
  const int twelve = hour % 12 == 0 ? 12 : hour % 12;
  return "Made on " + at.date().toString(QStringLiteral("dd/MM/yyyy")).toStdString() + " at " +
         std::to_string(twelve) + ":" + at.time().toString(QStringLiteral("mm")).toStdString() +
         (hour >= 12 ? " pm" : " am");
}

// The page size sets how many bills are asked for at a time in each sheet, not how many the
// workbook holds.
ExcelExport salesExcel(std::size_t pageBills) { return exportFor(false, pageBills); }
ExcelExport purchasesExcel(std::size_t pageBills) { return exportFor(true, pageBills); }

}  // namespace morvane
