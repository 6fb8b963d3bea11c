// Party statements, payment receipts and salary slips: the period's bounds and running
// balance, the line labels and amount texts, and the documents as pdftotext reads them.
#include "features/sharing/statements/statement_pdf.h"

#include <gtest/gtest.h>

#include "features/sharing/outside_tools.h"
#include "features/sharing/statements/payment_receipt_pdf.h"
#include "features/sharing/statements/salary_slip_pdf.h"
#include "features/sharing/statements/statement_texts.h"
#include "support/temporary_folder.h"

namespace morvane {
namespace {

using namespace testing_tools;

// Checks the figures and texts as plain values first, then builds each PDF, writes it to a
// temporary folder and searches the text read back from page 1. The small makers fill in only what
// a document needs, and each test then changes the fields it is about. Amounts go in as paise, 100
// to the rupee, and dates as year-month-day; the documents show rupees and day/month/year.
// Searches for absent text matter as much as the others, since they show that lines outside the
// period and payments that do not count were left out.
StatementLine line(const std::string& date, const std::string& type, const std::string& ref,
                   std::int64_t paise) {
  return StatementLine{date, type, "src-" + date, ref, paise};
}

// The empty braces give plain fields a zero value, so a test sees only what it sets itself.
BusinessData shop() {
  BusinessData business{};
  business.id = "b1";
  business.name = "Corner Shop";
  return business;
}

Party party(const std::string& name) {
  Party p{};
  p.id = "p1";
  p.name = name;
  return p;
}

TEST(StatementFigures, PeriodIncludesBothBoundsAndIgnoresLaterLines) {
  const std::vector<StatementLine> rows = {
      line("2025-03-31", "invoice", "A-1", 10'000), line("2025-04-01", "invoice", "A-2", 5'000),
      line("2025-04-30", "payment", "upi", -3'000), line("2025-05-01", "invoice", "A-3", 99'900)};
  // The rows lie on both bounds and one day outside each. The first, before the period, forms the
  // opening 10,000; the last, one day after it, must change nothing.
  const StatementFigures figures = StatementFigures::of(rows, "2025-04-01", "2025-04-30");
  EXPECT_EQ(figures.openingPaise, 10'000);
  ASSERT_EQ(figures.lines.size(), 2u);
  // second is the running balance with the opening included: 10,000 + 5,000 = 15,000, then 15,000
  // - 3,000 = 12,000, which is also the closing balance.
  EXPECT_EQ(figures.lines[0].second, 15'000);
  EXPECT_EQ(figures.lines[1].second, 12'000);
  EXPECT_EQ(figures.closingPaise, 12'000);
}

TEST(StatementTexts, LabelsAmountsAndBalances) {
  struct Case {
    const char* type;
    const char* ref;
    const char* label;
  };
  for (const Case& c :
       {Case{"invoice", "A-7", "Bill A-7"}, Case{"tds_cancel", "A-7", "Bill A-7 cancelled"},
        Case{"purchase_cancel", "P-2", "Purchase P-2 cancelled"},
        Case{"payment", "bank", "Payment (Bank transfer)"},
        Case{"payment", "cheque", "Payment (Cash)"}, Case{"tcs", "A-9", "TCS on bill A-9"},
        Case{"credit_note", "CRN-3", "Return CRN-3"},
        Case{"credit_note_cancel", "CRN-3", "Return CRN-3 cancelled"},
        Case{"debit_note", "DBN-1", "Return to supplier DBN-1"},
        Case{"opening", "", "Opening balance"}}) {
    EXPECT_EQ(StatementTexts::label(c.type, c.ref), c.label) << c.type;
  }
  // The third argument turns the same payment into money given back and keeps the mode in
  // brackets.
  EXPECT_EQ(StatementTexts::label("payment", "upi", true), "Money back (UPI)");
  EXPECT_EQ(StatementTexts::amount(100'000), "+ ₹1,000.00");
  // Only an amount above zero gets a plus, so zero is shown with a minus.
  EXPECT_EQ(StatementTexts::amount(0), "- ₹0.00");
  EXPECT_EQ(StatementTexts::amount(-50), "- ₹0.50");
  EXPECT_EQ(StatementTexts::balance(0), "Settled");
  EXPECT_EQ(StatementTexts::balance(2'500), "₹25.00 due");
  // The sign is told in words: a negative balance loses its minus and reads as an advance.
  EXPECT_EQ(StatementTexts::balance(-2'500), "₹25.00 advance");
  EXPECT_EQ(StatementPdf::closingLine(-100), "Balance in your favour: ₹1.00");
  EXPECT_EQ(StatementPdf::closingLine(0), "No amount due");
  EXPECT_EQ(StatementTexts::date("2025-04-01"), "01/04/2025");
}

TEST(StatementPdf, ReadsBackWithOpeningAdvanceRunningBalanceAndClosingLine) {
  TemporaryFolder folder;
  Party customer = party("Asha Traders");
  customer.phone = "9876543210";
  customer.gstin = "27AAAAA0000A1Z5";
  // The March payment lies before the period and makes the opening -20,000, shown as ₹200.00
  // advance. The April bill of 50,000 brings it to 30,000, shown as ₹300.00 due; counting the May
  // bill would have given ₹1,000.00.
  const auto pdf = writeFile(folder.path() / "statement.pdf",
                             StatementPdf::build(shop(), "2025-04-01", customer,
                                                 {line("2025-03-01", "payment", "cash", -20'000),
                                                  line("2025-04-10", "invoice", "A-2", 50'000),
                                                  line("2025-05-02", "invoice", "A-3", 70'000)},
                                                 "2025-04-30"));
  const std::string text = pdfText(pdf, 1);
  for (const char* expected :
       {"STATEMENT OF ACCOUNT", "01/04/2025 to 30/04/2025", "Asha Traders", "9876543210",
        "GSTIN: 27AAAAA0000A1Z5", "Balance at start", "₹200.00 advance", "Bill A-2", "+ ₹500.00",
        "₹300.00 due", "Amount due: ₹300.00"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
  // The bill dated after the period must not be listed either, not just be left out of the sum.
  EXPECT_EQ(text.find("A-3"), std::string::npos);
}

// The receipt's short reference is the end of this id in capitals: "ff12ab34" becomes FF12AB34. It
// appears because no receipt number is set here.
Payment payment(const std::string& direction) {
  Payment p{};
  p.id = "0190aaaa-bbbb-7ccc-8ddd-eeeeff12ab34";
  p.direction = direction;
  p.mode = "upi";
  p.amountPaise = 95'000;
  p.paidOn = "2025-04-05";
  p.status = "active";
  return p;
}

TEST(PaymentReceiptPdf, WalkInReceiptWithDiscountAndShortReference) {
  TemporaryFolder folder;
  PaymentDetail detail;
  detail.payment = payment("in");
  // The discount settles bills on top of the money received: 95,000 + 5,000 = 100,000 paise, hence
  // "settles ₹1,000.00".
  detail.payment.discountPaise = 5'000;
  detail.business = shop();
  const auto pdf = writeFile(folder.path() / "receipt.pdf", PaymentReceiptPdf::build(detail));
  const std::string text = pdfText(pdf, 1);
  for (const char* expected :
       {"PAYMENT RECEIPT", "Date: 05/04/2025", "Ref: FF12AB34", "Walk-in customer",
        "Discount: ₹50.00", "(settles ₹1,000.00)", "Paid by: UPI"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
  // No party is set, so there is no balance to state.
  EXPECT_EQ(text.find("Balance"), std::string::npos) << text;
  // The search is case-sensitive and "settles" in the discount line does not match it, so this
  // looks for a separate settled text.
  EXPECT_EQ(text.find("settled"), std::string::npos) << text;
}

TEST(PaymentReceiptPdf, UnreadableDocumentNamesReadAsUnset) {
  TemporaryFolder folder;
  PaymentDetail detail;
  detail.payment = payment("in");
  detail.business = shop();
  // Settings that do not parse must neither stop the receipt nor change its title; the default
  // name is used.
  detail.business.transactionSettings = "{not json";
  const std::string text =
      pdfText(writeFile(folder.path() / "receipt.pdf", PaymentReceiptPdf::build(detail)), 1);
  EXPECT_NE(text.find("PAYMENT RECEIPT"), std::string::npos) << text;
}

TEST(PaymentReceiptPdf, CancelledVoucherToAPartyWithBillsAndBalance) {
  TemporaryFolder folder;
  PaymentDetail detail;
  // The direction "out" changes the title to a voucher and the heading to "Paid to".
  detail.payment = payment("out");
  detail.payment.status = "cancelled";
  // A number of its own is printed as "Voucher no." where the receipt without one shows a short
  // reference.
  detail.payment.receiptNumber = "PV-12";
  detail.party = party("Supplier One");
  detail.business = shop();
  detail.bills = {{"P-1", 95'000}};
  // Negative means the balance is in the party's favour: -1,000 paise reads as ₹10.00 without a
  // minus.
  detail.partyBalancePaise = -1'000;
  const std::string text =
      pdfText(writeFile(folder.path() / "voucher.pdf", PaymentReceiptPdf::build(detail)), 1);
  for (const char* expected :
       {"PAYMENT VOUCHER", "Voucher no.: PV-12", "CANCELLED", "Paid to", "Supplier One",
        "Against bills", "P-1", "Balance in your favour: ₹10.00"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

TEST(SalarySlipPdf, DaysPaidAndStillToPay) {
  // Units are half days: 43 / 2 = 21.5, and 50 / 2 = 25 is printed without decimals.
  EXPECT_EQ(SalarySlipPdf::daysPaid(43), "21.5");
  EXPECT_EQ(SalarySlipPdf::daysPaid(50), "25");
  EXPECT_EQ(SalarySlipPdf::stillToPay(30'000, 0), 30'000);
  // Paying more than the salary leaves zero to pay, not -10,000.
  EXPECT_EQ(SalarySlipPdf::stillToPay(30'000, 40'000), 0);
}

TEST(SalarySlipPdf, ListsOnlyTheMonthsActiveSalaryPayments) {
  TemporaryFolder folder;
  StaffMonth month;
  month.staff.id = "s1";
  month.staff.name = "Ravi";
  month.staff.payType = "daily";
  month.staff.ratePaise = 50'000;
  month.salary.daysInMonth = 30;
  month.salary.units = 43;
  // 43 half days at 50,000 paise a day: 21.5 × 50,000 = 1,075,000.
  month.salary.payPaise = 1'075'000;
  // Set by hand and not summed from the payments below, so it has to match the one that counts,
  // "a". What is still to pay is 1,075,000 - 500,000 = 575,000, shown as ₹5,750.00.
  month.paidPaise = 500'000;
  const auto paid = [](const std::string& id, const std::string& kind, const std::string& m,
                       const std::string& status, std::int64_t paise) {
    StaffPayment p{};
    p.id = id;
    p.staffId = "s1";
    p.kind = kind;
    p.month = m;
    p.amountPaise = paise;
    p.mode = "bank";
    p.paidOn = "2025-06-30";
    p.status = status;
    return p;
  };
  // Each payment after the first misses on exactly one condition: another month, an advance, a
  // cancelled status. Their amounts differ so that a wrongly listed one can be told from the text.
  month.payments = {paid("a", "salary", "2025-06", "active", 500'000),
                    paid("b", "salary", "2025-05", "active", 111'100),
                    paid("c", "advance", "2025-06", "active", 222'200),
                    paid("d", "salary", "2025-06", "cancelled", 333'300)};
  const std::string text =
      pdfText(writeFile(folder.path() / "slip.pdf",
                        SalarySlipPdf::build(shop(), month, "2025-06", "June 2025")),
              1);
  for (const char* expected : {"SALARY SLIP", "June 2025", "Daily wage: ₹500.00", "21.5",
                               "Paid on 30/06/2025 (Bank transfer)", "₹5,000.00", "Still to pay",
                               "₹5,750.00", "Employee signature", "For Corner Shop"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
  for (const char* absent : {"₹1,111.00", "₹2,222.00", "₹3,333.00"}) {
    EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
  }
}

}  // namespace
}  // namespace morvane
