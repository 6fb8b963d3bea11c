// The reminder's words and its chat link, without widgets.
#include "features/parties/reminder_message.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// Checks the chat link and the reminder text as plain functions from values to strings. Today's
// date is passed in as a string, so the overdue marks do not depend on the day the tests run. Most
// message tests start from a row whose balance equals its bills and then change the one thing they
// are about, such as the balance or the due dates.
const AppLocalizations en = lookupAppLocalizations("en");

// Passing no UPI id leaves the payment line out of the message, so the other tests can compare or
// end their texts at the bills.
BusinessData shopNamed(std::optional<std::string> upi) {
  BusinessData b;
  b.name = "Shop A";
  b.upiId = std::move(upi);
  return b;
}

// Bill i of n is dated i days into March and numbered A-000i; newest first, as the ageing
// gives them.
AgeingRow owingWithBills(int n, std::int64_t paise = 10000) {
  AgeingRow row;
  row.partyId = "p1";
  row.name = "Ram";
  // The balance is exactly what the bills hold, so no old balance is left over: 12 bills of 10000
  // paise give 120000, shown as ₹1,200.00. With n = 0 it is zero, and the caller sets its own.
  row.balancePaise = paise * n;
  for (int i = n; i >= 1; --i) {
    const std::string day = (i < 10 ? "0" : "") + std::to_string(i);
    const std::string number = std::string("A-") + (i < 10 ? "000" : "00") + std::to_string(i);
    row.dueBills.push_back(DueBill{number, "2026-03-" + day, paise, std::nullopt});
  }
  return row;
}

// A leading 0, a +91 and spaces are all accepted around the ten digits. Twelve digits that begin
// with 81 are refused, and so is a valid number with other digits on both sides, so the ten digits
// may not simply be searched for inside the text.
TEST(WhatsAppLink, TakesTheTenMobileDigitsAfter91) {
  struct Case {
    std::optional<std::string> phone;
    bool linked;
  } cases[] = {{"9876543210", true},      {"09876543210", true}, {"+91 98765 43210", true},
               {"919876543210", true},    {"98765432", false},   {"819876543210", false},
               {"1 9876543210 2", false}, {std::nullopt, false}, {"", false}};
  for (const auto& c : cases) {
    const auto link = whatsAppLink(c.phone, "Hi");
    ASSERT_EQ(link.has_value(), c.linked) << c.phone.value_or("(none)");
    if (link) {
      EXPECT_EQ(*link, "https://wa.me/919876543210?text=Hi");
    }
  }
}

// Spaces become %20 and not a plus sign, the rupee sign becomes its three UTF-8 bytes E2 82 B9,
// and the newline becomes %0A. The marks at the end of the text stay as they are.
TEST(WhatsAppLink, EncodesTheTextAsAUriComponent) {
  const auto link = whatsAppLink("9876543210", "Pay ₹5 & thanks\nok-_.!~*'()");
  ASSERT_TRUE(link);
  EXPECT_EQ(*link, "https://wa.me/919876543210?text=Pay%20%E2%82%B95%20%26%20thanks%0Aok-_.!~*'()");
}

// The row holds its bills from 12 down to 1, so the message has to turn the order round before it
// cuts. It lists bills 1 to 10 and counts 12 - 10 = 2 more.
TEST(ReminderMessage, ListsTheTenOldestBillsThenCountsTheRest) {
  const std::string text =
      reminderMessage(en, shopNamed(std::nullopt), owingWithBills(12), "2026-04-01");
  EXPECT_EQ(text,
            "Hello Ram, ₹1,200.00 is pending at Shop A. Please pay when convenient. Thank you!\n"
            "\n"
            "Bills:\n"
            "• A-0001 · 01/03/2026 · ₹100.00\n"
            "• A-0002 · 02/03/2026 · ₹100.00\n"
            "• A-0003 · 03/03/2026 · ₹100.00\n"
            "• A-0004 · 04/03/2026 · ₹100.00\n"
            "• A-0005 · 05/03/2026 · ₹100.00\n"
            "• A-0006 · 06/03/2026 · ₹100.00\n"
            "• A-0007 · 07/03/2026 · ₹100.00\n"
            "• A-0008 · 08/03/2026 · ₹100.00\n"
            "• A-0009 · 09/03/2026 · ₹100.00\n"
            "• A-0010 · 10/03/2026 · ₹100.00\n"
            "…and 2 more");
}

// The amount asked is the whole balance: what of it lies in no open bill is named as the old
// balance, so the lines add up to it.
TEST(ReminderMessage, NamesTheOldBalanceTheBillsDoNotHold) {
  AgeingRow row = owingWithBills(2);
  // The balance becomes 20000 + 150000 = 170000 paise. The two bills explain 20000 of it, and the
  // remaining 150000 is the old balance line.
  row.balancePaise += 150000;
  const std::string text = reminderMessage(en, shopNamed(std::nullopt), row, "2026-04-01");
  EXPECT_EQ(text,
            "Hello Ram, ₹1,700.00 is pending at Shop A. Please pay when convenient. Thank you!\n"
            "\n"
            "Bills:\n"
            "• A-0001 · 01/03/2026 · ₹100.00\n"
            "• A-0002 · 02/03/2026 · ₹100.00\n"
            "• Old balance · ₹1,500.00");
}

TEST(ReminderMessage, MarksOnlyBillsDueBeforeTodayAsOverdue) {
  AgeingRow row = owingWithBills(3);
  row.dueBills[0].dueDate = "2026-04-02";  // A-0003, due tomorrow
  row.dueBills[1].dueDate = "2026-04-01";  // A-0002, due today
  row.dueBills[2].dueDate = "2026-03-31";  // A-0001, due yesterday
  const std::string text = reminderMessage(en, shopNamed(std::nullopt), row, "2026-04-01");
  // The newline right after the amount matters in the search for A-0002: it would not match if a
  // mark stood there. A-0003 is the last line, so the end of the text serves the same purpose.
  EXPECT_NE(text.find("• A-0001 · 01/03/2026 · ₹100.00 (Overdue)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("• A-0002 · 02/03/2026 · ₹100.00\n"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("• A-0003 · 03/03/2026 · ₹100.00")) << text;
}

TEST(ReminderMessage, PlacesTheUpiLineAfterTheBillsOrRightAfterTheGreeting) {
  const std::string withBills =
      reminderMessage(en, shopNamed("shop@upi"), owingWithBills(1), "2026-04-01");
  const auto upi = withBills.find("\n\nPay by UPI: upi://pay?");
  ASSERT_NE(upi, std::string::npos) << withBills;
  // Searching backwards from the UPI line finds the bill only if it stands before that line.
  EXPECT_NE(withBills.rfind("• A-0001 · 01/03/2026 · ₹100.00", upi), std::string::npos);
  EXPECT_FALSE(withBills.ends_with("\n"));

  AgeingRow noBills = owingWithBills(0);
  // The helper gives a balance of zero for no bills, so it is set by hand. Although no bill holds
  // these 5000 paise, no old balance line comes between the greeting and the UPI line.
  noBills.balancePaise = 5000;
  const std::string greetingOnly =
      reminderMessage(en, shopNamed("shop@upi"), noBills, "2026-04-01");
  EXPECT_TRUE(
      greetingOnly.starts_with("Hello Ram, ₹50.00 is pending at Shop A. Please pay when "
                               "convenient. Thank you!\nPay by UPI: "))
      << greetingOnly;
}

}  // namespace
}  // namespace morvane
