// Sums are checked against overflow: a statement is the one place a whole ledger is added up.
#include "features/sharing/statements/statement_pdf.h"

#include <cstdlib>

#include "core/money/int_math.h"
#include "core/money/money.h"
#include "features/sharing/documents/document_pdfs.h"
#include "features/sharing/documents/shop_text.h"
#include "features/sharing/pdf/pdf_document.h"
#include "features/sharing/statements/statement_texts.h"

namespace morvane {

namespace {

// Adds up a party's ledger lines for a period and prints them as a table with a running balance.
// StatementFigures::of does all the adding first and build only formats the result, so the opening
// row, the lines and the closing text rest on the same figures.
QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Both ends of the period count. For June, rows of +50000 on 2025-05-20, +20000 on 2025-06-05 and
// -30000 on 2025-06-10 give an opening of 50000, running balances of 70000 and 40000, and a
// closing of 40000.
StatementFigures StatementFigures::of(const std::vector<StatementLine>& rows,
                                      const std::string& from, const std::string& to) {
  StatementFigures figures;
  // A separate pass, because the opening must be complete before the first running balance is
  // taken from it.
  for (const StatementLine& row : rows) {
    if (row.date < from) figures.openingPaise = IntMath::add(figures.openingPaise, row.amountPaise);
  }
  std::int64_t running = figures.openingPaise;
  for (const StatementLine& row : rows) {
    // Row dates must be bare year-month-day: with a time added, a row on the last day would
    // compare as later than `to` and drop out.
    if (row.date < from || row.date > to) continue;
    running = IntMath::add(running, row.amountPaise);
    // Lines keep the order of rows, as nothing is sorted here; each running balance depends on
    // that order.
    figures.lines.emplace_back(row, running);
  }
  // With no lines in the period this is the opening balance.
  figures.closingPaise = running;
  return figures;
}

std::string StatementPdf::closingLine(std::int64_t closingPaise) {
  if (closingPaise > 0) return "Amount due: " + Money(closingPaise).format();
  if (closingPaise < 0)
    return "Balance in your favour: " + Money(std::llabs(closingPaise)).format();
  return "No amount due";
}

QByteArray StatementPdf::build(const BusinessData& business, const std::string& from,
                               const Party& party, const std::vector<StatementLine>& rows,
                               const std::string& to) {
  const DocumentTheme& theme = DocumentPdfs::theme();
  // from and to are both plain strings, so the compiler does not notice them swapped; with from
  // later than to, no row falls in the period.
  const StatementFigures figures = StatementFigures::of(rows, from, to);

  PdfSection section;
  section.format = PageFormat::a4(PageMargins::all(32));
  auto& body = section.body;
  body.push_back(
      DocumentPdfs::header(business, "STATEMENT OF ACCOUNT",
                           {q(StatementTexts::date(from) + " to " + StatementTexts::date(to))}));
  body.push_back(pdfGap(16));
  body.push_back(pdfText(q(party.name), theme.bold.withSize(16)));
  if (ShopText::present(party.phone)) body.push_back(pdfText(q(*party.phone), theme.normal));
  if (ShopText::present(party.gstin)) {
    body.push_back(pdfText(q("GSTIN: " + *party.gstin), theme.normal));
  }
  body.push_back(pdfGap(12));

  std::vector<std::vector<QString>> table;
  // Pushed whether or not the period has lines, so the table has at least this row. Its amount
  // cell is empty but must stay, since each row fills the four columns named below.
  table.push_back({q(StatementTexts::date(from)), QStringLiteral("Balance at start"), QString(),
                   q(StatementTexts::balance(figures.openingPaise))});
  for (const auto& [line, running] : figures.lines) {
    table.push_back({q(StatementTexts::date(line.date)),
                     q(StatementTexts::label(line.sourceType, line.reference, line.refund)),
                     q(StatementTexts::amount(line.amountPaise)),
                     q(StatementTexts::balance(running))});
  }
  PdfTable lines = PdfTable::ofTexts(
      {"Date", "Details", "Amount", "Balance"}, table,
      {PdfAlign::left, PdfAlign::left, PdfAlign::right, PdfAlign::right}, theme.bold, theme.normal);
  lines.headerFill = theme.headingFill;
  body.push_back(std::move(lines));
  body.push_back(pdfGap(12));
  body.push_back(pdfText(q(closingLine(figures.closingPaise)),
                         theme.bold.withSize(14).withAlign(PdfAlign::right)));

  PdfDocument document;
  document.title = q("Statement " + party.name);
  document.sections.push_back(std::move(section));
  return document.render();
}

}  // namespace morvane
