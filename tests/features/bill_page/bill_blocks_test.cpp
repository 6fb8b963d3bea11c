// The payment and totals blocks on screen over an open business: the cash received,
// pending and change of a cash bill, each tab's own discount box, the payment rows,
// the who-owes question, the points dialog and the balance text.
#include "features/bill_page/totals_block.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/business/rights_providers.h"
#include "features/bill_page/balance_text.h"
#include "features/bill_page/bill_blocks_page.h"
#include "features/bill_page/payment_block.h"

namespace morvane::business_test {
namespace {

// Gives the shared fixture a suite name of its own for this file.
class BillBlocksTest : public BillBlocksPage {};

TEST_F(BillBlocksTest, ACashBillShowsWhatIsPendingOrTheChange) {
  // The last value of the route marks a cash bill, and the price of 52000 paise is ₹520.00.
  open(BillRoute{"sale", std::nullopt, std::nullopt, std::nullopt, true}, 52000);
  auto* totals = new TotalsBlock(c, *model, &page);
  ASSERT_TRUE(waitForText("bill-total", QString::fromUtf8("\u20B9520.00")));
  EXPECT_TRUE(waitForText("bp-pending", QString::fromUtf8("\u20B9520.00")));
  EXPECT_EQ(find("bp-change"), nullptr);
  EXPECT_EQ(find("bp-received"), nullptr) << "a cash bill has no received box";
  auto* given = find<QLineEdit>("bp-cash-given");
  ASSERT_NE(given, nullptr);
  EXPECT_TRUE(given->text().isEmpty());
  // The page is shown only now, because the figures above can be read from a hidden page while
  // focus and cursor need an active window.
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  given->setFocus();
  // One key leaves 520 - 6 = 514 pending. Two more make it 600, which is 80 over the bill, so the
  // pending line gives way to the change.
  QTest::keyClicks(given, "6");
  ASSERT_TRUE(waitForText("bp-pending", QString::fromUtf8("\u20B9514.00")));
  EXPECT_EQ(find<QLineEdit>("bp-cash-given"), given) << "the same box, updated around it";
  EXPECT_EQ(QApplication::focusWidget(), given);
  // The cursor stays behind the typed 6, which the next keys depend on: writing the text anew with
  // the cursor elsewhere could turn 600 into another number.
  EXPECT_EQ(given->cursorPosition(), 1);
  QTest::keyClicks(given, "00");
  ASSERT_TRUE(waitForText("bp-change", QString::fromUtf8("\u20B980.00")));
  EXPECT_EQ(find("bp-pending"), nullptr);
  EXPECT_EQ(find<QLineEdit>("bp-cash-given")->text(), "600");
  EXPECT_EQ(model->draft()->receivedText, "600");
  (void)totals;
}

TEST_F(BillBlocksTest, EachTabShowsItsOwnDiscount) {
  // The draft is kept to check below that opening a second bill really makes another draft
  // current.
  auto first = open(BillRoute{"sale", std::nullopt, std::nullopt, std::nullopt, false}, 100000);
  new TotalsBlock(c, *model, &page);
  ASSERT_TRUE(env.waitFor([&] { return find<QLineEdit>("bp-bill-discount") != nullptr; }));
  QTest::keyClicks(find<QLineEdit>("bp-bill-discount"), "50");
  ASSERT_TRUE(waitForText("bill-total", QString::fromUtf8("\u20B9950.00")));

  // The new bill becomes the current one, and the same block must now follow it with empty
  // discount boxes.
  model->bills().open(false, "sale");
  auto second = model->draft();
  ASSERT_NE(second, first);
  second->rows.front()->text = "Tea";
  second->rows.front()->pricePaise = 30000;
  model->touch();
  ASSERT_TRUE(waitForText("bill-total", QString::fromUtf8("\u20B9300.00")));
  EXPECT_EQ(find<QLineEdit>("bp-bill-discount")->text(), "");
  // Ten percent of 300 is 30, which leaves 270.
  QTest::keyClicks(find<QLineEdit>("bp-bill-discount-percent"), "10");
  ASSERT_TRUE(waitForText("bill-total", QString::fromUtf8("\u20B9270.00")));

  // Waiting for the total of the chosen tab comes first, so the boxes are read only after the
  // block has switched. Each box shows what its own bill holds: 50 as an amount here, 10 as a
  // percent on the other.
  model->bills().select(0);
  ASSERT_TRUE(waitForText("bill-total", QString::fromUtf8("\u20B9950.00")));
  EXPECT_EQ(find<QLineEdit>("bp-bill-discount")->text(), "50");
  EXPECT_EQ(find<QLineEdit>("bp-bill-discount-percent")->text(), "");
  model->bills().select(1);
  ASSERT_TRUE(waitForText("bill-total", QString::fromUtf8("\u20B9270.00")));
  EXPECT_EQ(find<QLineEdit>("bp-bill-discount-percent")->text(), "10");
}

TEST_F(BillBlocksTest, PaymentRowsSplitACashSale) {
  open(BillRoute{"sale", std::nullopt, std::nullopt, std::nullopt, true}, 120000);
  new PaymentBlock(c, *model, &page);
  ASSERT_TRUE(env.waitFor([&] { return find<QPushButton>("bp-add-payment") != nullptr; }));
  EXPECT_EQ(find("bp-pay-amount-0"), nullptr) << "one row has no amount of its own";
  find<QPushButton>("bp-add-payment")->click();
  ASSERT_TRUE(env.waitFor([&] { return find<QLineEdit>("bp-pay-amount-0") != nullptr; }));
  // The added row starts on UPI and has no amount box: it takes what the first row leaves, here
  // 1,200 - 500 = 700.
  EXPECT_EQ(find<QComboBox>("bp-mode-1")->currentData().toString(), "upi");
  QTest::keyClicks(find<QLineEdit>("bp-pay-amount-0"), "500");
  ASSERT_TRUE(waitForText("bp-pay-rest", QString::fromUtf8("\u20B9700.00")));
  EXPECT_EQ(find("bp-split-hint"), nullptr);

  auto* amount = find<QLineEdit>("bp-pay-amount-0");
  // Typed keys are added to what the box holds, so without this the 500 would become 5001200.
  amount->setText(QString());
  QTest::keyClicks(amount, "1200");
  // The first row now takes the whole 1,200 and nothing is left for the last one, so a dash stands
  // in place of a figure and the hint appears.
  ASSERT_TRUE(waitForText("bp-pay-rest", QString::fromUtf8("\u2014")));
  EXPECT_EQ(find<QLabel>("bp-split-hint")->text().toStdString(),
            "Type an amount for each payment type but the last; the last one takes the rest of "
            "the bill");

  // Each new row is awaited before the next click, and the button is looked up again each time,
  // because the block changes between the clicks.
  find<QPushButton>("bp-add-payment")->click();
  ASSERT_TRUE(env.waitFor([&] { return find("bp-mode-2") != nullptr; }));
  find<QPushButton>("bp-add-payment")->click();
  ASSERT_TRUE(env.waitFor([&] { return find("bp-mode-3") != nullptr; }));
  EXPECT_EQ(find("bp-add-payment"), nullptr) << "four rows at most";
  // Going from four rows to three brings the add button back.
  find<QToolButton>("bp-pay-remove-0")->click();
  ASSERT_TRUE(env.waitFor([&] { return find("bp-add-payment") != nullptr; }));
  EXPECT_EQ(model->draft()->payments.size(), 3u);
}

TEST_F(BillBlocksTest, AChallanShowsOnlyTheNote) {
  // Only the kind is given, so the other values of the route keep their defaults. A challan takes
  // no payment, so the payment rows and their button are absent.
  open(BillRoute{"delivery_challan"}, 1000);
  new PaymentBlock(c, *model, &page);
  ASSERT_TRUE(env.waitFor([&] { return find("bp-note") != nullptr; }));
  EXPECT_EQ(find("bp-mode"), nullptr);
  EXPECT_EQ(find("bp-add-payment"), nullptr);
}

TEST_F(BillBlocksTest, PaidInFullFillsTheWholeAmount) {
  auto bill = open(BillRoute{"sale", std::nullopt, std::nullopt, std::nullopt, true}, 12345);
  // Without rounding the bill stays at ₹123.45, the amount that the button must write into the
  // received text to the paisa.
  bill->roundOff = false;
  // An empty optional means that no answer has come yet, which a plain bool could not tell from a
  // "no".
  std::optional<bool> answer;
  whoOwes(&page, *model, bill, 12345, nullptr, [&](bool yes) { answer = yes; });
  auto* full = find<QPushButton>("bp-who-owes-full");
  ASSERT_NE(full, nullptr);
  full->click();
  ASSERT_TRUE(env.waitFor([&] { return answer.has_value(); }));
  EXPECT_TRUE(*answer);
  EXPECT_EQ(bill->receivedText, "123.45");
}

TEST_F(BillBlocksTest, APartPaidWalkInMustBeNamed) {
  auto bill = open(BillRoute{"sale", std::nullopt, std::nullopt, std::nullopt, true}, 12345);
  // 50 of 123.45 is paid and nobody is named, so the rest would be owed by an unknown person.
  bill->receivedText = "50";
  std::optional<bool> answer;
  bool focused = false;
  whoOwes(
      &page, *model, bill, 12345, [&] { focused = true; }, [&](bool yes) { answer = yes; });
  ASSERT_NE(find("bp-who-owes"), nullptr);
  EXPECT_EQ(find("bp-who-owes-full"), nullptr) << "only the name with a part typed";
  // Choosing to name the customer answers false, so the caller does not go on, and runs the focus
  // callback. The 50 already typed stays.
  find<QPushButton>("bp-who-owes-name")->click();
  ASSERT_TRUE(env.waitFor([&] { return answer.has_value(); }));
  EXPECT_FALSE(*answer);
  EXPECT_TRUE(focused);
  EXPECT_EQ(bill->receivedText, "50");

  bill->partyName = "Meena";
  answer.reset();
  whoOwes(&page, *model, bill, 12345, nullptr, [&](bool yes) { answer = yes; });
  // Checked without a wait: with a name on the bill the answer comes within the call itself.
  ASSERT_TRUE(answer.has_value()) << "a named walk-in is not asked";
  EXPECT_TRUE(*answer);
}

TEST_F(BillBlocksTest, ANamedCustomersCashBillWithNothingReceivedIsAskedOnceAndMayStayPending) {
  auto bill = open(BillRoute{"sale", std::nullopt, std::nullopt, std::nullopt, true}, 12345);
  // This bill is tied to a customer by id, unlike the typed name in the test above. It is still
  // asked about, because nothing at all is typed as received.
  bill->partyId = "p1";
  std::optional<bool> answer;
  whoOwes(&page, *model, bill, 12345, nullptr, [&](bool yes) { answer = yes; });
  ASSERT_NE(find("bp-who-owes"), nullptr);
  EXPECT_EQ(find("bp-who-owes-name"), nullptr) << "the customer is named already";
  ASSERT_NE(find("bp-who-owes-full"), nullptr);
  bool told = false;
  // Searches all labels of the dialog, so the sentence may move from one label to another without
  // breaking the test.
  for (auto* label : find("bp-who-owes")->findChildren<QLabel*>())
    told |= label->text().contains(QStringLiteral("₹123.45 stays pending"));
  EXPECT_TRUE(told);
  find<QPushButton>("bp-who-owes-keep")->click();
  ASSERT_TRUE(env.waitFor([&] { return answer.has_value(); }));
  EXPECT_TRUE(*answer);
  EXPECT_EQ(bill->receivedText, "") << "kept pending: nothing received";

  // The same draft is passed a second time. The choice to keep it pending is remembered, so the
  // answer comes at once and no dialog is awaited.
  answer.reset();
  whoOwes(&page, *model, bill, 12345, nullptr, [&](bool yes) { answer = yes; });
  ASSERT_TRUE(answer.has_value()) << "asked once for the bill";
  EXPECT_TRUE(*answer);
}

TEST_F(BillBlocksTest, APointsEntryOutsideTheBoundsKeepsTheDialogOpen) {
  LoyaltySettings settings;
  // Sets the lower bound. The upper one is the smaller figure, the 7 points that the bill takes,
  // which the box also offers at the start.
  settings.minPoints = 5;
  std::optional<std::int64_t> used;
  // 8 points are there, the bill takes 7 of them.
  askPoints(&page, 7, 8, settings, [&](std::int64_t n) { used = n; });
  auto* box = find<QLineEdit>("points-input");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), "7");
  EXPECT_EQ(find<QLabel>("points-hint")->text().toStdString(),
            "8 points available, worth \u20B98.00");
  // 8 points are available but over the limit of 7, so the entry is refused: the hint turns into
  // the bounds, the dialog stays and the callback is not run. 6 lies between 5 and 7 and goes
  // through.
  box->setText("8");
  find<QPushButton>("points-done")->click();
  EXPECT_EQ(find<QLabel>("points-hint")->text(), "Between 5 and 7");
  EXPECT_TRUE(find("points-dialog")->isVisible());
  EXPECT_FALSE(used.has_value());
  box->setText("6");
  find<QPushButton>("points-done")->click();
  EXPECT_EQ(used, 6);
}

TEST_F(BillBlocksTest, TheAmountDialogGivesTheTypedPaiseOrNothing) {
  std::optional<std::int64_t> typed;
  // The amount goes in as paise and is shown in rupees: 150050 becomes 1500.50.
  askAmount(&page, "Commission to ", 150050, [&](std::int64_t p) { typed = p; });
  auto* box = find<QLineEdit>("amount-input");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), "1500.50");
  // Text that is no amount must not reach the callback, not even as zero.
  box->setText("abc");
  find<QPushButton>("amount-done")->click();
  EXPECT_FALSE(typed.has_value());
  askAmount(&page, "TDS by customer", 0, [&](std::int64_t p) { typed = p; });
  // A single decimal counts as tens of paise, so 120.5 gives 12050. The Return key finishes the
  // dialog like its button.
  find<QLineEdit>("amount-input")->setText("120.5");
  QTest::keyClick(find<QLineEdit>("amount-input"), Qt::Key_Return);
  EXPECT_EQ(typed, 12050);
}

TEST_F(BillBlocksTest, TheBalanceTextShowsTheSideAndTheAmount) {
  // The sign picks the side and is not shown: -150 paise reads ₹1.50 under "You'll give", while a
  // positive balance below reads "You'll get".
  BalanceText owing(c, -150, false, &page);
  EXPECT_EQ(owing.findChild<QLabel*>("balance-amount")->text(), QString::fromUtf8("\u20B91.50"));
  EXPECT_EQ(owing.findChild<QLabel*>("balance-caption")->text(), QString::fromUtf8("You'll give"));
  EXPECT_EQ(owing.findChild<QLabel*>("balance-amount")->property("money"), "loss");
  BalanceText settled(c, 0, true, &page);
  EXPECT_EQ(settled.findChild<QLabel*>("balance-caption")->text(), "Settled");
  // A zero balance has no side, so only the caption remains and the amount is hidden.
  EXPECT_TRUE(settled.findChild<QLabel*>("balance-amount")->isHidden());
  EXPECT_EQ(balanceTextView(lookupAppLocalizations("en"), 2500).caption, "You'll get");
  // The counterpart of the next test: with this fixture's rights the same balance is not hidden.
  EXPECT_FALSE(owing.isHidden());
}

TEST(BalanceTextGrid, AGridThatDeniesPartyBalancesShowsNothing) {
  // The grid names party_balance with create alone, which is not enough to see a balance.
  const UserGrid denying(GridPermissions{{"party_balance", {"create"}}}, "all", std::nullopt, {});
  // The override puts this grid straight into the container, so the result depends on it and not
  // on the rights of the person in the session.
  BusinessEnv env{sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)),
                  {overrideWithValue(gridProvider, denying)}};
  QWidget page;
  TextScope scope{&page, "en"};
  BalanceText text(env.container(), -150, false, &page);
  // The whole widget is hidden, caption included, so not even the side of the balance shows.
  EXPECT_TRUE(text.isHidden());
}

}  // namespace
}  // namespace morvane::business_test
