// A staff member's month over a business database: which calendar days can be tapped,
// the salary dialog's offer and what its result records, cancelled payments, the payment
// tiles and the slip's file name; and the dialogs' checks.
#include "features/staff/staff_month_model.h"

#include <gtest/gtest.h>

#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/live/live_family.h"
#include "app/live/setup_providers.h"
#include "features/staff/staff_pay_forms.h"

namespace morvane::business_test {
namespace {

const AppLocalizations en = lookupAppLocalizations("en");

// Signs in a person who holds the right "attendance", so marks and payments can be written through
// the repository. The members build on each other in order: env first, then c, then the repository
// and today, which are both read from c.
class StaffMonthTest : public ::testing::Test {
 protected:
  BusinessEnv env{sessionWith({person("u1", {kShopA}, {"attendance"})}, "u1", shop(kShopA))};
  ProviderContainer& c = env.container();
  std::shared_ptr<BillingRepository> repository = c.read(repositoryProvider);
  // The scheduler's start: 15 November 2023, a Wednesday.
  std::string today = businessToday(c);

  // Fills in a name only when the caller gave none, and returns the id of the saved person.
  std::string addStaff(Payload fields) {
    if (!fields.contains("name")) fields["name"] = "A/B ..x";
    return repository->saveStaff(fields);
  }
  // Waits for the live month until it holds the condition.
  template <class F>
  StaffMonth monthOf(const std::string& id, const std::string& month, F holds) {
    // Each pair of person and month has its own provider, so the wait below watches exactly one
    // month.
    const auto provider = staffMonthProvider(StaffMonthKey{id, month});
    std::optional<StaffMonth> shown;
    // The value may not have arrived yet, or may hold no month, so both are ruled out before the
    // condition is asked. The first month that meets it is kept and returned.
    EXPECT_TRUE(env.waitFor([&] {
      const auto value = c.read(provider);
      if (const auto* v = value.valueOrNull(); v && *v && holds(**v)) shown = *v;
      return shown.has_value();
    }));
    return shown.value_or(StaffMonth{});
  }
};

TEST_F(StaffMonthTest, OnlyEmployedDaysUpToTodayCanBeTapped) {
  ASSERT_EQ(today, "2023-11-15");
  // Joining on the 10th and having Sundays off puts days before, within and after the tappable
  // range into one month.
  const std::string id = addStaff({{"joined_on", "2023-11-10"}, {"weekly_offs", {7}}});
  StaffMonthModel model(id, today);
  model.setMayEdit(true);
  model.setValue(monthOf(id, model.month(), [](const StaffMonth&) { return true; }));
  // Weeks start on Monday, so a first day that is a Wednesday leaves two empty cells before it.
  EXPECT_EQ(model.leadingBlanks(), 2);  // 1 November 2023 is a Wednesday

  const auto cells = model.cells();
  ASSERT_EQ(cells.size(), 30u);
  int before = 0;
  while (!cells[before].employed) ++before;
  // Cells count from 0, so the nine days before the 10th have the indexes 0 to 8.
  EXPECT_EQ(before, 9);
  for (const auto& cell : cells) {
    // Today itself can be tapped and is not in the future; both limits include their own day.
    EXPECT_EQ(cell.tappable, cell.number >= 10 && cell.number <= 15) << cell.day;
    EXPECT_EQ(cell.future, cell.number > 15) << cell.day;
  }
  // Index 14 is the 15th and index 11 is the 12th, one less than the day number.
  EXPECT_TRUE(cells[14].today);
  EXPECT_TRUE(cells[11].off) << "12 November is a Sunday";

  // Without the right to edit, even the employed days up to today can't be tapped.
  model.setMayEdit(false);
  for (const auto& cell : model.cells()) EXPECT_FALSE(cell.tappable) << cell.day;

  EXPECT_FALSE(model.canGoForward());
  model.previousMonth();
  EXPECT_EQ(model.month(), "2023-10");
  // The first step returns to November; the second would pass the current month and is ignored.
  model.nextMonth();
  model.nextMonth();
  EXPECT_EQ(model.month(), "2023-11");
}

TEST_F(StaffMonthTest, TheSalaryDialogTakesTheAdvanceOffAndPaySalaryEndsOncePaid) {
  // Ten days at a wage of 100 rupees in October: 1,000 rupees to pay.
  const std::string id = addStaff({{"pay_type", "daily"}, {"rate_paise", 10000}});
  // The day needs two digits, such as "2023-10-01". Ten present days at 10000 paise each make the
  // 100000 paise expected below.
  for (int d = 1; d <= 10; ++d)
    repository->markDay(id, "2023-10-" + std::string(d < 10 ? "0" : "") + std::to_string(d),
                        std::string("present"));
  // Two advances are given, 300 and 50 rupees, and the second is cancelled, so 300 rupees remain
  // to be taken off.
  repository->giveAdvance(30000, "cash", id);
  const std::string cancelled = repository->giveAdvance(5000, "upi", id);
  repository->cancelStaffPayment(cancelled);

  StaffMonthModel model(id, today);
  model.setMayEdit(true);
  model.previousMonth();
  // Both payments can show up before the cancellation does, so a count of two is not enough. The
  // later payment stands first in the list.
  model.setValue(monthOf(id, model.month(), [](const StaffMonth& m) {
    return m.payments.size() == 2 && m.payments[0].status == "cancelled";
  }));
  EXPECT_EQ(model.value()->salary.payPaise, 100000);
  EXPECT_EQ(model.value()->advanceLeftPaise, 30000) << "the cancelled advance still counts";
  EXPECT_EQ(model.toPayPaise(), 100000);
  EXPECT_TRUE(model.paySalaryEnabled());

  // The form starts from the month's figures: 100000 paise to pay less the 30000 of the advance
  // leaves 70000, shown as 700.00.
  SalaryForm form(*model.value());
  ASSERT_TRUE(form.offersDeduction());
  EXPECT_EQ(form.deduction, "300.00");
  EXPECT_EQ(form.handOver, "700.00");
  ASSERT_FALSE(form.check(en).any());
  const auto result = form.result();
  ASSERT_TRUE(result);
  // The deduction is passed before the amount handed over. Both are paise, so mixing them up would
  // still look plausible.
  repository->paySalary(result->accountId, result->advanceDeductedPaise, result->amountPaise,
                        result->mode, model.month(), id);

  // The salary becomes the third payment, next to the two advances, and is the first in the list
  // as the newest.
  model.setValue(
      monthOf(id, model.month(), [](const StaffMonth& m) { return m.payments.size() == 3; }));
  const StaffPayment& salary = model.value()->payments.front();
  EXPECT_EQ(salary.kind, "salary");
  EXPECT_EQ(salary.amountPaise, 70000);
  EXPECT_EQ(salary.advanceDeductedPaise, 30000);
  EXPECT_EQ(salary.paidOn, today) << "dated today whatever month is shown";
  // What was taken off the advance counts as paid too: 70000 + 30000 covers the 100000, so nothing
  // remains and the button is disabled.
  EXPECT_EQ(model.value()->paidPaise, 100000);
  EXPECT_EQ(model.value()->advanceLeftPaise, 0);
  EXPECT_EQ(model.toPayPaise(), 0);
  EXPECT_FALSE(model.paySalaryEnabled());

  const auto tiles = model.tiles(en, "en");
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_EQ(tiles[0].title, "Salary for October 2023");
  EXPECT_EQ(tiles[0].lines,
            (std::vector<std::string>{"15/11/2023 · Cash", "₹300.00 taken off advance"}));
  EXPECT_EQ(tiles[0].amountPaise, 70000);
  EXPECT_TRUE(tiles[0].cancellable);
  // Finds the cancelled advance by its id, so the test doesn't rely on the order of the two
  // advances.
  const auto& gone = tiles[1].id == cancelled ? tiles[1] : tiles[2];
  EXPECT_EQ(gone.title, "Advance");
  EXPECT_TRUE(gone.cancelled);
  EXPECT_FALSE(gone.cancellable);
  EXPECT_EQ(gone.lines.back(), "Cancelled");
  EXPECT_EQ(model.slipFileName(), "salary-A/B ..x-2023-10.pdf");
}

TEST(SalaryForm, TheChecksAndWhenSaveClosesTheDialog) {
  StaffMonth month;
  month.salary.payPaise = 100000;
  month.advanceLeftPaise = 30000;
  struct Case {
    const char* deduction;
    const char* handOver;
    bool deductionBad, handOverBad;
    std::optional<SalaryFormResult> result;
  };
  // With 1000 rupees to pay and 300 of advance left, 300.01 is refused for going over the advance.
  // Taking off 300 and handing over 0 is still a result, and it names no account, because no money
  // leaves one.
  const Case cases[] = {
      {"300.01", "700", true, false, SalaryFormResult{70000, 30001, "cash", std::nullopt}},
      {"0", "0", false, false, std::nullopt},  // nothing at all: the dialog stays open
      {"300", "0", false, false, SalaryFormResult{0, 30000, "cash", std::nullopt}},
      {"", "2000", true, false, SalaryFormResult{200000, 0, "cash", std::string("a1")}},
      {"0", "x", false, true, std::nullopt}};
  for (const auto& c : cases) {
    SalaryForm form(month);
    form.deduction = QString::fromUtf8(c.deduction);
    form.handOver = QString::fromUtf8(c.handOver);
    // An account belongs to one mode of payment, so choosing another mode clears it. It is set
    // again afterwards so that the results can show whether it is kept.
    form.pay.choose("upi");
    form.pay.accountId = "a1";
    form.pay.choose("cash");
    EXPECT_EQ(form.pay.accountId, std::nullopt) << "a new mode keeps no account";
    form.pay.accountId = "a1";
    const auto e = form.check(en);
    EXPECT_EQ(e.deduction.has_value(), c.deductionBad) << c.deduction;
    EXPECT_EQ(e.handOver.has_value(), c.handOverBad) << c.handOver;
    // The result is compared only for entries that pass the checks, as the dialog test above also
    // checks before it asks for the result.
    if (!e.any()) {
      EXPECT_EQ(form.result(), c.result) << c.deduction << " " << c.handOver;
    }
  }

  // With no advance left there is nothing to take off, so the whole 100000 paise is offered as
  // 1000.00.
  month.advanceLeftPaise = 0;
  SalaryForm noAdvance(month);
  EXPECT_FALSE(noAdvance.offersDeduction());
  EXPECT_EQ(noAdvance.handOver, "1000.00");
}

TEST(AdvanceForm, AnAdvanceMustBeAboveZero) {
  AdvanceForm form;
  // Empty, zero, negative and three-decimal entries all get the same message.
  for (const char* bad : {"", "0", "-5", "1.234"}) {
    form.amount = QString::fromUtf8(bad);
    EXPECT_EQ(form.check(en), QStringLiteral("Enter an amount like 120 or 120.50")) << bad;
  }
  // The rupee sign and the comma are dropped, and 1200.50 rupees become 120050 paise. The account
  // is set after the mode, since choosing a mode clears it.
  form.amount = QStringLiteral("₹1,200.50");
  form.pay.choose("bank");
  form.pay.accountId = "b1";
  EXPECT_EQ(form.check(en), std::nullopt);
  EXPECT_EQ(form.result(), (AdvanceFormResult{120050, "bank", std::string("b1")}));
}

}  // namespace
}  // namespace morvane::business_test
