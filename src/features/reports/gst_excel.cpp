// Every text of the sheets is English, whatever the user's language; only the option labels
// follow it. The sheets are written as they are read, a page of the bills' days at a time. Money is
// written in rupees with the money format, rates as percent numbers, dates as DD/MM/YYYY text and
// places of supply as "27-Maharashtra".
#include "features/reports/gst_excel.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

#include "domain/tax/gst_states.h"
#include "features/reports/gst_reports.h"

namespace morvane {
namespace {

using Row = std::vector<std::optional<XlsxCell>>;

// Bold is used for the shop's name and the column headings; other cells leave it off.
XlsxCell text(std::string value, bool bold = false) { return XlsxText{std::move(value), bold}; }
XlsxCell money(std::int64_t paise) { return XlsxNumber::paise(paise); }
XlsxCell count(std::int64_t n) { return XlsxNumber{n}; }

// Basis points become a plain percent number: 1800 gives 18 and 25 gives 0.25. The cell stays a
// number, with no percent sign.
XlsxCell rateCell(std::int64_t rateBp) { return XlsxNumber{static_cast<double>(rateBp) / 100.0}; }

// Reorders a ten-character year-first date by position: "2024-04-05" becomes "05/04/2024". A
// missing date gives an empty text, and a text of another length is passed through as it is, which
// also keeps substr within its bounds.
std::string dateText(const std::optional<std::string>& date) {
  if (!date) return {};
  if (date->size() != 10) return *date;
  return date->substr(8, 2) + "/" + date->substr(5, 2) + "/" + date->substr(0, 4);
}

// A code that GstStates does not know is written alone, so the cell still shows what the line
// holds.
std::string stateText(const std::string& code) {
  const auto state = GstStates::of(code);
  return state ? code + "-" + std::string(state->name) : code;
}

// The order taxable, IGST, CGST, state tax must stay that of amountHeadings in stream(), and these
// four cells go last in a row because withAmounts puts their headings last.
void addAmounts(Row& row, const GstAmounts& a) {
  for (const std::int64_t paise : {a.taxablePaise, a.igstPaise, a.cgstPaise, a.sgstPaise})
    row.push_back(money(paise));
}

// Gives eleven cells with the party and nine without, in the order of partyHeadings and
// billHeadings in stream(). A missing value becomes an empty text and not a skipped cell, or the
// cells after it would shift under the wrong headings.
Row lineRow(const GstLine& line, bool withParty) {
  Row row;
  if (withParty) {
    row.push_back(text(line.gstin.value_or("")));
    row.push_back(text(line.partyName.value_or("")));
  }
  row.push_back(text(line.number.value_or("")));
  row.push_back(text(dateText(line.date)));
  row.push_back(money(line.valuePaise));
  row.push_back(text(stateText(line.placeOfSupply)));
  row.push_back(rateCell(line.rateBp));
  addAmounts(row, line.amounts);
  return row;
}

// The sheets of one download. The sheets that grow with the bills (the problems, B2B, B2C
// large and both credit-note sheets) read a page of days of the queries at a time as they
// are written, from `q`, which must outlive them; the others are made from the period's
// figures, read in one pass when the sheets are made.
std::vector<XlsxSheetStream> stream(const ReportQueries& q, const ReportParams& p,
                                    const std::vector<std::string>& keys, const std::string& shop,
                                    std::size_t pageBills) {
  const AppLocalizations en = lookupAppLocalizations("en");
  // Shared because the page functions made below run after this function has returned; each holds
  // a copy of the pointer, which keeps the paging and its totals alive.
  const auto paging =
      std::make_shared<const GstPaging>(q.gstPaging(p.range, p.reportFirm, pageBills));
  const GstReport& r = paging->totals;
  // The top of every sheet: the shop in bold, the period, then a blank row before the headings.
  const std::vector<Row> title = {{text(shop, true)}, {text(p.periodLabel)}, {}};
  // A shop outside the regular scheme gets this single sheet with a note, whatever keys were
  // chosen.
  if (r.gstMode != "regular") {
    XlsxSheet only{"GST", title, {}};
    only.rows.push_back({text(en.gstNotRegular())});
    return streamsOf({only});
  }

  // The name depends on the shop's state, which may be missing. It serves as a column heading on
  // the amount sheets and as a row and credit heading in the summary.
  const std::string stateTax(
      GstStates::stateTaxName(r.state ? std::optional<std::string_view>(*r.state) : std::nullopt));
  const std::vector<std::string> amountHeadings = {"Taxable value", "IGST", "CGST", stateTax};
  const auto withAmounts = [&](std::vector<std::string> headings) {
    headings.insert(headings.end(), amountHeadings.begin(), amountHeadings.end());
    return headings;
  };
  // Puts the bold headings under the shared title, then the rows, and gives each headed column the
  // same width. The number of headings therefore also decides how many columns are widened.
  const auto sheet = [&](std::string name, const std::vector<std::string>& headings,
                         std::vector<Row> rows) {
    XlsxSheet s{std::move(name), title, {}};
    Row header;
    for (const auto& heading : headings) header.push_back(text(heading, true));
    s.rows.push_back(std::move(header));
    for (auto& row : rows) s.rows.push_back(std::move(row));
    for (int column = 0; column < static_cast<int>(headings.size()); ++column)
      s.widths[column] = 18;
    return streamOf(std::move(s));
  };
  // A sheet whose rows after `first` are those rowsOf makes of each page of the part.
  const auto paged = [&](std::string name, const std::vector<std::string>& headings, GstPart part,
                         std::vector<Row> first,
                         std::function<std::vector<Row>(const GstReport&)> rowsOf) {
    // The sheet starts with its headings alone. Rows known already go into the head, so they stand
    // before those of the first page.
    XlsxSheetStream s = sheet(std::move(name), headings, {});
    for (auto& row : first) s.head.push_back(std::move(row));
    s.pageCount = paging->pageCount(part);
    // The function reads one page when asked and turns it into rows at once, so the page itself
    // need not be kept. It owns its copies of the paging pointer and of rowsOf; the queries alone
    // are held by reference.
    s.page = [&q, paging, part, rowsOf = std::move(rowsOf)](std::size_t i) {
      return rowsOf(q.gstPage(*paging, part, i));
    };
    return s;
  };
  const auto chosen = [&keys](const char* key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  };
  // The member pointer picks which list of a page becomes rows, so one function serves B2B, B2C
  // large and both credit-note sheets.
  const auto lines = [](std::vector<GstLine> GstReport::*list, bool withParty) {
    return [list, withParty](const GstReport& page) {
      std::vector<Row> rows;
      for (const auto& line : page.*list) rows.push_back(lineRow(line, withParty));
      return rows;
    };
  };
  // These headings must follow the cell order of lineRow, with the party for the first list and
  // without it for the second.
  const std::vector<std::string> partyHeadings =
      withAmounts({"GSTIN", "Name", "Number", "Date", "Value", "Place of supply", "Rate %"});
  const std::vector<std::string> billHeadings =
      withAmounts({"Number", "Date", "Value", "Place of supply", "Rate %"});

  std::vector<XlsxSheetStream> sheets;
  const GstSetOff setOff = r.setOff();
  std::vector<Row> summary;
  // Each entry ties a tax head to its reduction brought forward and the part carried on. The
  // pointers lead into setOff, which must stay in place until the loop below is done.
  const std::tuple<std::string, const SetOffHead*, std::int64_t, std::int64_t> heads[] = {
      {"IGST", &setOff.igst, r.broughtForward.tax.igstPaise, setOff.igstReductionCarriedPaise},
      {"CGST", &setOff.cgst, r.broughtForward.tax.cgstPaise, setOff.cgstReductionCarriedPaise},
      {stateTax, &setOff.sgst, r.broughtForward.tax.sgstPaise, setOff.sgstReductionCarriedPaise}};
  for (const auto& [name, head, brought, carried] : heads)
    summary.push_back({text(name), money(head->taxPaise), money(head->byIgstPaise),
                       money(head->byCgstPaise), money(head->bySgstPaise), money(head->cashPaise),
                       money(brought), money(carried)});
  // The credit left of each head stands under the column of that head's credit. Blank cells fill
  // the tax due, cash and reduction columns, for which this row has no figure.
  summary.push_back({text("Credit left"), text(""), money(setOff.igstCreditLeftPaise),
                     money(setOff.cgstCreditLeftPaise), money(setOff.sgstCreditLeftPaise), text(""),
                     text(""), text("")});
  summary.push_back({});
  summary.push_back({text("Taxable sales"), money(r.taxableSalesPaise())});
  // The two reduction rows appear only above zero, while the reduction columns of the table above
  // are there even when they hold zeros.
  if (r.broughtForward.taxablePaise() > 0)
    summary.push_back(
        {text(en.gstReductionBroughtForward()), money(r.broughtForward.taxablePaise())});
  if (r.taxableReductionCarriedPaise() > 0)
    summary.push_back({text(en.gstReductionCarried()), money(r.taxableReductionCarriedPaise())});
  // One figure for both kinds here; the "nil" sheet lists them apart.
  summary.push_back({text("Nil rated and exempt sales"), money(r.nilRatedPaise + r.exemptPaise)});
  summary.push_back({text("Non-GST sales"), money(r.nonGstPaise)});
  summary.push_back({text("GST on purchases (before any reversal)"),
                     money(r.inputTaxCredit.igstPaise + r.inputTaxCredit.cgstPaise +
                           r.inputTaxCredit.sgstPaise)});
  summary.push_back({});
  summary.push_back({text(en.gstSetOffNote())});
  summary.push_back({text(en.gstCheckNote())});
  // Added without asking chosen(), in keeping with its locked option, so a regular shop's workbook
  // has this sheet even when no key is given.
  sheets.push_back(sheet(
      "GSTR-3B summary",
      {"Tax", "GST due", "From IGST credit", "From CGST credit", "From " + stateTax + " credit",
       "Pay in cash", en.gstReductionBroughtForward(), en.gstReductionCarried()},
      std::move(summary)));

  if (chosen("issues")) {
    // Takes a copy of the English texts because the page function keeps this lambda and calls it
    // after the local `en` is gone; a reference would dangle.
    const auto issueRows = [en](const std::vector<Gstr1Issue>& issues) {
      std::vector<Row> rows;
      for (const auto& issue : issues)
        rows.push_back({text(issue.number.value_or("")), text(dateText(issue.date)),
                        text(gstr1ProblemText(en, issue.problem))});
      return rows;
    };
    // The shop's own problem comes before those of the bills.
    sheets.push_back(paged("Fix before filing", {"Number", "Date", "Problem"}, GstPart::issues,
                           issueRows(r.issues),
                           [issueRows](const GstReport& page) { return issueRows(page.issues); }));
  }
  if (chosen("b2b"))
    sheets.push_back(paged("B2B", partyHeadings, GstPart::b2b, {}, lines(&GstReport::b2b, true)));
  if (chosen("b2cl"))
    sheets.push_back(paged("B2C large", billHeadings, GstPart::b2cLarge, {},
                           lines(&GstReport::b2cLarge, false)));
  // Made from the totals and not paged, so its rows are ready when the sheet is created.
  if (chosen("b2cs")) {
    std::vector<Row> rows;
    for (const auto& line : r.b2cSmall) {
      Row row = {text(stateText(line.placeOfSupply)), rateCell(line.rateBp)};
      addAmounts(row, line.amounts);
      rows.push_back(std::move(row));
    }
    sheets.push_back(
        sheet("B2C others", withAmounts({"Place of supply", "Rate %"}), std::move(rows)));
  }
  // One choice gives two sheets. Both page through the same part, but each picks its own list, so
  // a page may add rows to one sheet and none to the other.
  if (chosen("cdn")) {
    sheets.push_back(paged("Credit notes registered", partyHeadings, GstPart::creditNotes, {},
                           lines(&GstReport::creditNotesRegistered, true)));
    sheets.push_back(paged("Credit notes others", billHeadings, GstPart::creditNotes, {},
                           lines(&GstReport::creditNotesUnregistered, false)));
  }
  if (chosen("hsn")) {
    std::vector<Row> rows;
    for (const auto& line : r.hsn) {
      // Quantities are held in thousandths, so 2500 is written as 2.5.
      Row row = {text(line.hsnSac), text(line.unit),
                 XlsxNumber{static_cast<double>(line.qtyMilli) / 1000.0}, rateCell(line.rateBp),
                 money(line.totalPaise)};
      addAmounts(row, line.amounts);
      rows.push_back(std::move(row));
    }
    sheets.push_back(sheet("HSN summary",
                           withAmounts({"HSN / SAC", "Unit", "Quantity", "Rate %", "Total"}),
                           std::move(rows)));
  }
  if (chosen("nil"))
    sheets.push_back(sheet("Nil exempt non-GST", {"Kind", "Value"},
                           {{text("Nil rated"), money(r.nilRatedPaise)},
                            {text("Exempt"), money(r.exemptPaise)},
                            {text("Non-GST"), money(r.nonGstPaise)}}));
  if (chosen("docs")) {
    std::vector<Row> rows;
    for (const auto& series : r.documents)
      rows.push_back({text(series.series), count(series.from), count(series.to),
                      count(series.total), count(series.cancelled)});
    sheets.push_back(
        sheet("Documents issued", {"Series", "From", "To", "Total", "Cancelled"}, std::move(rows)));
  }
  return sheets;
}

// Keeps the getter and not its text, so the label is looked up in whichever language is passed
// when it is shown.
ReportText label(std::string (AppLocalizations::*getter)() const) {
  return [getter](const AppLocalizations& t) { return (t.*getter)(); };
}

}  // namespace

ExcelExport gstExcel(std::size_t pageBills) {
  ExcelExport e;
  // Apart from the summary, the keys must match those that stream() asks chosen() for; a key
  // spelled differently there would leave its sheet out without an error.
  e.options = {
      {"summary", label(&AppLocalizations::secGstSetOff), true},
      {"issues", label(&AppLocalizations::secGstIssues)},
      {"b2b", label(&AppLocalizations::secB2b)},
      {"b2cl", label(&AppLocalizations::secB2cl)},
      {"b2cs", label(&AppLocalizations::secB2cs)},
      {"cdn", label(&AppLocalizations::secCdnr)},
      {"hsn", label(&AppLocalizations::secHsn)},
      {"nil", label(&AppLocalizations::secTable8)},
      {"docs", label(&AppLocalizations::secDocs)},
  };
  e.stream = [pageBills](const ReportQueries& q, const ReportParams& p,
                         const std::vector<std::string>& keys,
                         const std::string& shop) { return stream(q, p, keys, shop, pageBills); };
  // Goes through the same stream() as above, so both ways of making the workbook share one set of
  // sheets and rules.
  e.build = [pageBills](const ReportQueries& q, const ReportParams& p,
                        const std::vector<std::string>& keys, const std::string& shop) {
    return heldSheets(stream(q, p, keys, shop, pageBills));
  };
  return e;
}

}  // namespace morvane
