// Figures come from the queries unchanged: set-off, B2B/B2C split and the GSTR-1 checks are
// worked out there; the builders choose lines, columns and words. Money stays in paise.
#include "features/reports/gst_reports.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "domain/tax/gst_states.h"
#include "domain/tax/tax_groups.h"
#include "domain/tax/tds_tcs.h"

namespace morvane {
namespace {

// Fills a column that has no value, so that the cells after it stay under their own headings.
Cell emptyCell() { return TextCell{""}; }

Cell dateOrEmpty(const std::optional<std::string>& date) {
  return date ? Cell(DateCell{*date}) : emptyCell();
}

// The tax alone; the taxable value is left out of the sum.
std::int64_t taxOf(const GstAmounts& a) { return a.igstPaise + a.cgstPaise + a.sgstPaise; }

// Appends in the order in which withAmounts adds its headers. The two must change together, or
// amounts would stand under the wrong tax.
void addAmounts(std::vector<Cell>& row, const GstAmounts& a) {
  for (const std::int64_t paise : {a.taxablePaise, a.igstPaise, a.cgstPaise, a.sgstPaise})
    row.push_back(MoneyCell{paise});
}

// The heading of the state tax comes from the caller, since it depends on the shop's state and not
// on the language alone.
std::vector<std::string> withAmounts(std::vector<std::string> headers, const AppLocalizations& t,
                                     const std::string& stateHead) {
  for (const std::string& h : {t.taxableValue(), t.igst(), t.cgst(), stateHead})
    headers.push_back(h);
  return headers;
}

// A GSTR-1 line with or without the customer's GSTIN and name.
std::vector<Cell> lineRow(const GstLine& line, bool withParty) {
  // Eleven cells with the party, nine without, in the order of partyHeaders and billHeaders in
  // buildGstReport. Missing texts and dates become blank cells, so a row keeps its length.
  std::vector<Cell> row;
  if (withParty) {
    row.push_back(TextCell{line.gstin.value_or("")});
    row.push_back(TextCell{line.partyName.value_or("")});
  }
  row.push_back(TextCell{line.number.value_or("")});
  row.push_back(dateOrEmpty(line.date));
  row.push_back(MoneyCell{line.valuePaise});
  // The place of supply is shown just as the line holds it, without the state's name that the
  // workbook adds.
  row.push_back(TextCell{line.placeOfSupply});
  row.push_back(TextCell{gstRatePercent(line.rateBp)});
  addAmounts(row, line.amounts);
  return row;
}

ReportSection linesSection(std::string title, std::vector<std::string> headers,
                           const std::vector<GstLine>& lines, bool withParty) {
  ReportSection s{std::move(title), std::move(headers)};
  for (const auto& line : lines) s.rows.push_back(lineRow(line, withParty));
  return s;
}

// The eight cells follow the headers made in buildGstPurchasesReport. Amounts are shown with the
// sign they come with, for returns too; only that builder's totals take returns off.
ReportSection invoicesSection(std::string title, std::vector<std::string> headers,
                              const std::vector<PurchaseInvoice>& bills) {
  ReportSection s{std::move(title), std::move(headers)};
  for (const auto& bill : bills)
    s.rows.push_back({TextCell{bill.name.value_or("")}, TextCell{bill.gstin}, TextCell{bill.number},
                      DateCell{bill.date}, MoneyCell{bill.taxablePaise}, MoneyCell{bill.igstPaise},
                      MoneyCell{bill.cgstPaise}, MoneyCell{bill.sgstPaise}});
  return s;
}

// A row on a bill shows its number, then the supplier's bill number and the number it was made
// against, each in brackets when present: "12" with supplier bill "A-7" gives "12 (A-7)". Other
// rows are named as a payment received for "tds" or paid out for the rest, with the number added
// if there is one.
std::string documentText(const AppLocalizations& t, const TdsTcsRow& row) {
  if (row.onBill) {
    std::string text = row.number.value_or("");
    if (row.supplierBillNumber) text += " (" + *row.supplierBillNumber + ")";
    if (row.againstNumber) text += " (" + *row.againstNumber + ")";
    return text;
  }
  std::string text = row.kind == "tds" ? t.receivePayment() : t.payOut();
  if (row.number && !row.number->empty()) text += " · " + *row.number;
  return text;
}

ReportSection tdsTcsSection(const AppLocalizations& t, std::string title,
                            const std::vector<const TdsTcsRow*>& rows) {
  ReportSection s{std::move(title),
                  {t.date(), t.ttDocument(), t.ttParty(), t.ttPan(), t.ttWorkedOn(), t.ttColRate(),
                   t.amount()}};
  // The map sorts by name, so this list is what keeps the total rows in the order of the entries.
  std::vector<std::string> parties;  // in the order they first appear
  std::map<std::string, std::pair<std::string, std::int64_t>> totals;  // name to PAN, sum
  for (const TdsTcsRow* row : rows) {
    // A missing base amount and a rate of zero leave their cells blank, so no "0%" is shown.
    s.rows.push_back({DateCell{row->date}, TextCell{documentText(t, *row)}, TextCell{row->party},
                      TextCell{row->pan.value_or("")},
                      row->basePaise ? Cell(MoneyCell{*row->basePaise}) : emptyCell(),
                      TextCell{row->milliPct == 0 ? "" : TdsTcs::percentLabel(row->milliPct) + "%"},
                      MoneyCell{row->paise}});
    // The first row of a party creates its entry with an empty PAN and a zero sum; later rows find
    // that entry and add to it.
    auto [it, added] = totals.try_emplace(row->party);
    if (added) parties.push_back(row->party);
    // The latest row that has a PAN decides the one shown, and a row without a PAN leaves the
    // earlier one in place.
    if (row->pan) it->second.first = *row->pan;
    it->second.second += row->paise;
  }
  // With a single party its total would only repeat the figure in the report's summary. Rows of A
  // 100, B 50 and A 25 end with two totals, A 125 and then B 50.
  if (parties.size() > 1)
    for (const auto& name : parties) {
      const auto& [pan, sum] = totals.at(name);
      s.rows.push_back({emptyCell(), TextCell{t.total()}, TextCell{name}, TextCell{pan},
                        emptyCell(), emptyCell(), MoneyCell{sum}});
    }
  return s;
}

}  // namespace

// The factor of ten turns hundredths of a percent into thousandths: 1800, which is 18 percent, is
// passed on as 18000.
std::string gstRatePercent(std::int64_t rateBp) { return TaxGroups::percent(rateBp * 10) + "%"; }

// UTGST is kept as it is in every language; any other name gives the translated SGST heading. A
// missing state is passed on as missing, and GstStates settles the name.
std::string stateTaxHeading(const AppLocalizations& t, const std::optional<std::string>& state) {
  const std::string_view name =
      GstStates::stateTaxName(state ? std::optional<std::string_view>(*state) : std::nullopt);
  return name == "UTGST" ? std::string(name) : t.sgst();
}

// The workbook calls this too, with the English texts. The switch has no default, so compilers
// that check enum switches can point out a new problem left without words; until it has a case, it
// would give an empty text.
std::string gstr1ProblemText(const AppLocalizations& t, Gstr1Problem problem) {
  switch (problem) {
    case Gstr1Problem::noShopGstin:
      return t.gstIssueNoShopGstin();
    case Gstr1Problem::badGstin:
      return t.gstIssueBadGstin();
    case Gstr1Problem::noHsn:
      return t.gstIssueNoHsn();
    case Gstr1Problem::badPlace:
      return t.gstIssueBadPlace();
    case Gstr1Problem::wrongTaxHead:
      return t.gstIssueWrongTax();
    case Gstr1Problem::longNumber:
      return t.gstIssueLongNumber();
    case Gstr1Problem::repeatedNumber:
      return t.gstIssueRepeatedNumber();
    case Gstr1Problem::lateCreditNote:
      return t.gstIssueLateCreditNote();
    case Gstr1Problem::lateInputCredit:
      return t.gstIssueLateInputCredit();
  }
  return {};
}

ReportDoc buildGstReport(const ReportQueries& q, const ReportParams& p, const AppLocalizations& t) {
  const GstReport r = q.gst(p.range, p.reportFirm);
  // A shop outside the regular scheme gets the title, the period and a note, with no figures or
  // sections.
  if (r.gstMode != "regular")
    return ReportDoc(reportTitle("gst", t), p.periodLabel, {}, {}, {t.gstNotRegular()});
  const std::string stateHead = stateTaxHeading(t, r.state);
  const GstSetOff setOff = r.setOff();

  std::vector<SummaryLine> lines;
  lines.push_back({t.taxableSales(), MoneyCell{r.taxableSalesPaise()}});
  // Both reduction lines appear only when there is something to show; the columns in the set-off
  // section are there regardless.
  if (r.broughtForward.taxablePaise() > 0)
    lines.push_back({t.gstReductionBroughtForward(), MoneyCell{r.broughtForward.taxablePaise()},
                     false, Tone::normal, "gst-reduction-brought-forward"});
  if (r.taxableReductionCarriedPaise() > 0)
    lines.push_back({t.gstReductionCarried(), MoneyCell{r.taxableReductionCarriedPaise()}, false,
                     Tone::normal, "gst-reduction-carried"});
  // Nil rated and exempt sales share one line here and are split in the table 8 section.
  lines.push_back({t.nilRatedSales(), MoneyCell{r.nilRatedPaise + r.exemptPaise}});
  // Hidden only at exactly zero, so a negative figure would still be shown. Table 8 lists the
  // value even when it is zero.
  if (r.nonGstPaise != 0) lines.push_back({t.nonGstSales(), MoneyCell{r.nonGstPaise}});
  lines.push_back(
      {t.gstCollected(), MoneyCell{r.outputTaxPaise()}, false, Tone::normal, "gst-collected"});
  lines.push_back({t.gstCredit(), MoneyCell{taxOf(r.inputTaxCredit)}});
  lines.push_back({t.gstToPay() + ": " + t.igst(), MoneyCell{setOff.igst.cashPaise}});
  lines.push_back({t.gstToPay() + ": " + t.cgst(), MoneyCell{setOff.cgst.cashPaise}});
  lines.push_back({t.gstToPay() + ": " + stateHead, MoneyCell{setOff.sgst.cashPaise}});
  // The sum of what each head still pays in cash after the set-off: 10000, 2500 and 2500 paise
  // give 15000. Credit that is left over does not lower it; that credit has its own row in the
  // set-off section.
  const std::int64_t toPay = setOff.igst.cashPaise + setOff.cgst.cashPaise + setOff.sgst.cashPaise;
  lines.push_back({t.gstToPay(), MoneyCell{toPay}, true, Tone::normal, "gst-to-pay"});
  // The line counts the listed problems and is left out when there are none, while the section of
  // problems below is added either way.
  if (!r.issues.empty())
    lines.push_back({t.gstIssuesCount(), NumberCell{static_cast<std::int64_t>(r.issues.size())},
                     false, Tone::bad, "gst-issues"});

  std::vector<ReportSection> sections;
  ReportSection issues{t.secGstIssues(), {t.colNumber(), t.date(), t.colProblem()}};
  for (const auto& issue : r.issues)
    issues.rows.push_back({TextCell{issue.number.value_or("")}, dateOrEmpty(issue.date),
                           TextCell{gstr1ProblemText(t, issue.problem)}});
  sections.push_back(std::move(issues));

  // A head's reduction brought forward lowered its tax due; what is left of it is carried on.
  // Both stand in columns of their own, apart from the credit.
  ReportSection paid{t.secGstSetOff(),
                     {t.colTaxHead(), t.colGstDue(), t.gstFromCredit(t.igst()),
                      t.gstFromCredit(t.cgst()), t.gstFromCredit(stateHead), t.colCashToPay(),
                      t.gstReductionBroughtForward(), t.gstReductionCarried()}};
  // Pairs each head with its reductions, in the order of the credit columns. The pointers lead
  // into setOff, which outlives the loop.
  const std::tuple<std::string, const SetOffHead*, std::int64_t, std::int64_t> heads[] = {
      {t.igst(), &setOff.igst, r.broughtForward.tax.igstPaise, setOff.igstReductionCarriedPaise},
      {t.cgst(), &setOff.cgst, r.broughtForward.tax.cgstPaise, setOff.cgstReductionCarriedPaise},
      {stateHead, &setOff.sgst, r.broughtForward.tax.sgstPaise, setOff.sgstReductionCarriedPaise}};
  for (const auto& [name, head, brought, carried] : heads)
    paid.rows.push_back({TextCell{name}, MoneyCell{head->taxPaise}, MoneyCell{head->byIgstPaise},
                         MoneyCell{head->byCgstPaise}, MoneyCell{head->bySgstPaise},
                         MoneyCell{head->cashPaise}, MoneyCell{brought}, MoneyCell{carried}});
  // Credit left stands under the column of the head it belongs to. The blanks bring the row to the
  // eight cells of the section's headers.
  paid.rows.push_back({TextCell{t.colCreditLeft()}, emptyCell(),
                       MoneyCell{setOff.igstCreditLeftPaise}, MoneyCell{setOff.cgstCreditLeftPaise},
                       MoneyCell{setOff.sgstCreditLeftPaise}, emptyCell(), emptyCell(),
                       emptyCell()});
  sections.push_back(std::move(paid));

  // The order must be that of the cells in lineRow: the longer list goes with rows that have the
  // party, the shorter one with rows that do not.
  const auto partyHeaders = withAmounts(
      {t.gstin(), t.colParty(), t.colNumber(), t.date(), t.colValue(), t.colPos(), t.colRate()}, t,
      stateHead);
  const auto billHeaders =
      withAmounts({t.colNumber(), t.date(), t.colValue(), t.colPos(), t.colRate()}, t, stateHead);
  // The last argument must agree with the headers passed, since it decides whether the rows begin
  // with the GSTIN and name.
  sections.push_back(linesSection(t.secB2b(), partyHeaders, r.b2b, true));
  sections.push_back(linesSection(t.secB2cl(), billHeaders, r.b2cLarge, false));
  sections.push_back(linesSection(t.secCdnr(), partyHeaders, r.creditNotesRegistered, true));
  sections.push_back(linesSection(t.secCdnur(), billHeaders, r.creditNotesUnregistered, false));

  ReportSection small{t.secB2cs(), withAmounts({t.colPos(), t.colRate()}, t, stateHead)};
  // Two cells and then the four amounts, matching the headers just built.
  for (const auto& line : r.b2cSmall) {
    std::vector<Cell> row = {TextCell{line.placeOfSupply}, TextCell{gstRatePercent(line.rateBp)}};
    addAmounts(row, line.amounts);
    small.rows.push_back(std::move(row));
  }
  sections.push_back(std::move(small));

  ReportSection hsn{t.secHsn(), withAmounts({t.hsn(), t.unit(), t.colQty(), t.colRate(), t.total()},
                                            t, stateHead)};
  // The quantity stays in thousandths in its cell, unlike in the workbook, which divides it first.
  // The line's total comes before the amounts because withAmounts puts their headings last.
  for (const auto& line : r.hsn) {
    std::vector<Cell> row = {TextCell{line.hsnSac}, TextCell{line.unit}, QtyCell{line.qtyMilli},
                             TextCell{gstRatePercent(line.rateBp)}, MoneyCell{line.totalPaise}};
    addAmounts(row, line.amounts);
    hsn.rows.push_back(std::move(row));
  }
  sections.push_back(std::move(hsn));

  ReportSection table8{t.secTable8(), {t.tgSupplyKind(), t.colValue()}};
  // The three rows are fixed and stay even at zero.
  table8.rows = {{TextCell{t.tgNil()}, MoneyCell{r.nilRatedPaise}},
                 {TextCell{t.tgExempt()}, MoneyCell{r.exemptPaise}},
                 {TextCell{t.tgNonGst()}, MoneyCell{r.nonGstPaise}}};
  sections.push_back(std::move(table8));

  ReportSection docs{t.secDocs(),
                     {t.colSeries(), t.colFrom(), t.colTo(), t.colTotal(), t.cancelled()}};
  for (const auto& series : r.documents)
    docs.rows.push_back({TextCell{series.series}, NumberCell{series.from}, NumberCell{series.to},
                         NumberCell{series.total}, NumberCell{series.cancelled}});
  sections.push_back(std::move(docs));

  return ReportDoc(reportTitle("gst", t), p.periodLabel, std::move(lines), std::move(sections),
                   {t.gstCheckNote(), t.gstSetOffNote()});
}

ReportDoc buildGstPurchasesReport(const ReportQueries& q, const ReportParams& p,
                                  const AppLocalizations& t) {
  // The same query is read twice; the rows asked for with `true` are shown as returns to the
  // supplier and taken off the totals.
  const std::vector<PurchaseInvoice> bills = q.purchaseInvoices(p.range);
  const std::vector<PurchaseInvoice> notes = q.purchaseInvoices(p.range, true);
  std::int64_t taxable = 0;
  std::int64_t credit = 0;
  for (const auto* list : {&bills, &notes})
    for (const auto& bill : *list) {
      // The list a bill comes from gives its sign, as the amounts are not marked themselves.
      // Purchases of 100000 with tax 18000 and returns of 20000 with tax 3600 give a taxable value
      // of 80000 and a credit of 14400.
      const int sign = list == &bills ? 1 : -1;
      taxable += sign * bill.taxablePaise;
      credit += sign * (bill.igstPaise + bill.cgstPaise + bill.sgstPaise);
    }
  // One list of headers serves both sections, in the cell order of invoicesSection.
  const std::vector<std::string> headers = {t.colParty(),     t.gstin(), t.colNumber(), t.date(),
                                            t.taxableValue(), t.igst(),  t.cgst(),      t.sgst()};
  std::vector<SummaryLine> lines = {
      {t.taxableValue(), MoneyCell{taxable}},
      {t.inputTaxCredit(), MoneyCell{credit}, true, Tone::normal, "itc"}};
  return ReportDoc(reportTitle("gst-purchases", t), p.periodLabel, std::move(lines),
                   {invoicesSection(t.purchases(), headers, bills),
                    invoicesSection(t.returnsToSupplier(), headers, notes)},
                   {t.rGstPurchasesNote()});
}

ReportDoc buildTdsTcsReport(const ReportQueries& q, const ReportParams& p,
                            const AppLocalizations& t) {
  // The two lists below point into this vector, so it must stay alive and unchanged until the
  // sections are built.
  const std::vector<TdsTcsRow> rows = q.tdsTcs(p.range);
  std::vector<const TdsTcsRow*> tds;
  std::vector<const TdsTcsRow*> tcs;
  std::int64_t tdsTotal = 0;
  std::int64_t tcsTotal = 0;
  for (const auto& row : rows) {
    // Any kind other than "tds" is counted as TCS. documentText tests the same word to name a
    // payment, so the two must stay in step.
    if (row.kind == "tds") {
      tds.push_back(&row);
      tdsTotal += row.paise;
    } else {
      tcs.push_back(&row);
      tcsTotal += row.paise;
    }
  }
  // Both totals and their sum are shown even at zero, whereas a section without rows is left out
  // below.
  std::vector<SummaryLine> lines = {
      {t.ttTdsByCustomers(), MoneyCell{tdsTotal}, false, Tone::normal, "tt-tds-total"},
      {t.ttTcsToSuppliers(), MoneyCell{tcsTotal}, false, Tone::normal, "tt-tcs-total"},
      {t.ttToClaim(), MoneyCell{tdsTotal + tcsTotal}, true}};
  std::vector<ReportSection> sections;
  if (!tds.empty()) sections.push_back(tdsTcsSection(t, t.ttTdsByCustomers(), tds));
  if (!tcs.empty()) sections.push_back(tdsTcsSection(t, t.ttTcsToSuppliers(), tcs));
  return ReportDoc(reportTitle("tds-tcs", t), p.periodLabel, std::move(lines), std::move(sections),
                   {t.ttReportNote()});
}

}  // namespace morvane
