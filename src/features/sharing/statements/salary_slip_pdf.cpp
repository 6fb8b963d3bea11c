// The attendance rows carry a little space above and below so the counts read as a list;
// the signature row is the section's foot so it stands at the bottom of the page.
#include "features/sharing/statements/salary_slip_pdf.h"

#include <QString>

#include "core/money/int_math.h"
#include "core/money/money.h"
#include "features/sharing/documents/document_pdfs.h"
#include "features/sharing/documents/shop_text.h"
#include "features/sharing/pdf/pdf_document.h"
#include "features/sharing/statements/statement_texts.h"

namespace morvane {

namespace {

// Lays out one staff member's month from figures that mostly arrive worked out in StaffMonth. The
// only arithmetic here turns half-day units into days and takes what is paid from the pay. The
// body reads downwards as a calculation: rate, attendance, days paid for, pay, payments and
// remainder, with a rule before the pay and another before the remainder.
QString q(const std::string& text) { return QString::fromStdString(text); }
QString money(std::int64_t paise) { return q(Money(paise).format()); }

// The box is there only for its padding; it sets no border or fill.
PdfBlock spaced(const QString& label, const QString& value, const PdfTextStyle& style) {
  PdfBox box;
  box.padding = PageMargins{3, 0, 3, 0};
  box.children.push_back(pdfLabelValue(label, value, style));
  return box;
}

}  // namespace

// Whole-number division and remainder avoid floating-point rounding, and an even count prints no
// ".0": 1 gives "0.5", 2 gives "1".
std::string SalarySlipPdf::daysPaid(std::int64_t units) {
  return std::to_string(units / 2) + (units % 2 != 0 ? ".5" : "");
}

// The comparison comes first so that an overpaid month gives 0 and the subtraction runs only when
// something is left. Pay of 1200000 with 1000000 paid leaves 200000; with 1500000 paid it leaves
// 0.
std::int64_t SalarySlipPdf::stillToPay(std::int64_t payPaise, std::int64_t paidPaise) {
  return paidPaise >= payPaise ? 0 : IntMath::sub(payPaise, paidPaise);
}

QByteArray SalarySlipPdf::build(const BusinessData& business, const StaffMonth& staffMonth,
                                const std::string& month, const std::string& monthLabel) {
  const DocumentTheme& theme = DocumentPdfs::theme();
  const StaffMember& staff = staffMonth.staff;
  const SalaryResult& salary = staffMonth.salary;

  PdfSection section;
  section.format = PageFormat::a4(PageMargins::all(32));
  auto& body = section.body;
  body.push_back(DocumentPdfs::header(business, "SALARY SLIP", {q(monthLabel)}));
  body.push_back(pdfGap(24));
  body.push_back(pdfText(q(staff.name), theme.bold.withSize(16)));
  if (ShopText::present(staff.phone)) body.push_back(pdfText(q(*staff.phone), theme.normal));
  // Any pay type other than "daily" is worded as a monthly salary.
  body.push_back(pdfText((staff.payType == "daily" ? QStringLiteral("Daily wage: ")
                                                   : QStringLiteral("Monthly salary: ")) +
                             money(staff.ratePaise),
                         theme.normal));
  body.push_back(pdfGap(16));
  body.push_back(pdfText("Attendance", theme.bold));
  const std::pair<const char*, int> counts[] = {
      {"Days in month", salary.daysInMonth}, {"Present", salary.present},
      {"Half days", salary.halfDays},        {"Paid leave", salary.leave},
      {"Weekly offs", salary.weeklyOffs},    {"Absent", salary.absent}};
  for (const auto& [label, count] : counts) {
    body.push_back(spaced(label, QString::number(count), theme.normal));
  }
  // Taken from salary.units, not added up from the counts above, so a change to those rows does
  // not alter it.
  body.push_back(spaced("Days paid for", q(daysPaid(salary.units)), theme.normal));
  body.push_back(PdfRule{});
  body.push_back(spaced("Salary for the month", money(salary.payPaise), theme.bold));
  for (const StaffPayment& paid : staffMonth.payments) {
    // month is compared as text and must have the same form as paid.month; monthLabel is only for
    // the header. The date printed is paidOn, which this filter does not look at, so a June salary
    // paid in July is listed on the June slip.
    if (paid.status != "active" || paid.kind != "salary" || paid.month != month) continue;
    body.push_back(spaced(q("Paid on " + StatementTexts::date(paid.paidOn) + " (" +
                            StatementTexts::mode(paid.mode) + ")"),
                          money(paid.amountPaise), theme.normal));
    // Printed straight under its own payment so that the reader can tell which one the deduction
    // belongs to.
    if (paid.advanceDeductedPaise > 0) {
      body.push_back(spaced("Taken off advance", money(paid.advanceDeductedPaise), theme.normal));
    }
  }
  body.push_back(PdfRule{});
  // Uses the paidPaise total that comes with staffMonth, not a sum of the rows listed above, so
  // changing the filter does not change this figure.
  body.push_back(
      spaced("Still to pay", money(stillToPay(salary.payPaise, staffMonth.paidPaise)), theme.bold));
  if (staffMonth.advanceLeftPaise > 0) {
    body.push_back(
        spaced("Advance still to be taken off", money(staffMonth.advanceLeftPaise), theme.normal));
  }
  section.foot = pdfLabelValue("Employee signature", q("For " + business.name), theme.normal);

  PdfDocument document;
  document.title = QStringLiteral("Salary slip");
  document.sections.push_back(std::move(section));
  return document.render();
}

}  // namespace morvane
