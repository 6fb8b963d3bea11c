// The totals block, the payment block and the top of the bill page while the bill and the
// shop change under them: a half-typed box keeps its text, selection and focus, an open
// drop-down stays open on the same choice, the figures follow, nothing is stored, and a
// change of the bill makes next to no widgets.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <set>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/live/setup_providers.h"
#include "core/ui/l10n/text_scope.h"
#include "features/bill_page/bill_header.h"
#include "features/bill_page/bill_screen_test_base.h"
#include "features/bill_page/payment_block.h"
#include "features/bill_page/totals_block.h"
#include "features/money/account_picker.h"

namespace morvane::business_test {
namespace {

// The widgets below root that were not there in `before`.
int madeSince(const std::set<QWidget*>& before, const QWidget* root) {
  // Compares addresses with the earlier snapshot. Widgets removed since then do not lower the
  // count, so it measures what was made and not the net change.
  int made = 0;
  for (QWidget* w : root->findChildren<QWidget*>())
    if (!before.contains(w)) ++made;
  return made;
}

// The pointers serve only for comparison and are not followed, so an entry may outlive its widget.
std::set<QWidget*> widgetsOf(const QWidget* root) {
  const auto all = root->findChildren<QWidget*>();
  return {all.begin(), all.end()};
}

// Holds a business with two tax rates and a bank account. Each test opens a cash sale, puts the
// blocks into the page's layout, and then changes the bill and the shop under them.
class BillBlocksLiveTest : public BillScreenTestBase {
 protected:
  // Stores the rows and then waits until the providers have loaded them, so that the blocks are
  // built from full lists and later changes come only from the test. Rates are in hundredths of a
  // percent: 500 is 5%.
  void SetUp() override {
    auto db = c.read(databaseProvider);
    db->execute(
        "INSERT INTO business (id, name, state_code, gst_mode, gstin) VALUES "
        "(?, 'Shop A', '07', 'regular', '07AAAAA0000A1Z5')",
        {std::string(kShopA)});
    db->execute(
        "INSERT INTO tax_rates (id, label, rate_bp) VALUES ('g5', 'GST 5%', 500), "
        "('g18', 'GST 18%', 1800)");
    db->execute(
        "INSERT INTO money_accounts (id, name, kind, bank_last4) VALUES "
        "('b1', 'HDFC', 'bank', '1234')");
    ASSERT_TRUE(env.waitFor([&] {
      const auto places = c.read(moneyAccountsProvider);
      const auto rates = c.read(taxRatesProvider);
      return c.read(businessProvider).hasValue() && rates.hasValue() && rates.value().size() == 2 &&
             places.hasValue() && places.value().size() == 3;
    }));
    // Made with the page as its parent, the layout installs itself there, which is what lets the
    // tests call page.layout()->addWidget.
    new QVBoxLayout(&page);
    page.resize(900, 700);
  }
  // The model must be opened before its draft is taken. The row is then edited directly, and
  // touch() tells the followers of the model about it.
  void openCashSale(std::int64_t pricePaise) {
    model = std::make_unique<BillPageModel>(c, BillRoute{.kind = "sale", .cash = true});
    model->open();
    bill = model->draft();
    bill->rows.front()->text = "Rice";
    bill->rows.front()->pricePaise = pricePaise;
    model->touch();
  }
  // Keyboard focus needs an active window, so tests that check the focus widget call this before
  // setFocus.
  void showPage() {
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  }
  // Looks the label up on each try, so it may appear late or be replaced during the wait.
  bool waitForText(const QString& key, const QString& text) {
    return env.waitFor([&] {
      auto* label = find<QLabel>(key);
      return label && label->text() == text;
    });
  }
  // What typing into the first row's product box does to the bill: a new price on the row.
  void changeTheLine(std::int64_t pricePaise) {
    bill->rows.front()->text += "e";
    bill->rows.front()->pricePaise = pricePaise;
    model->touch();
  }
  // Another counter's settings and a payment into the bank account, arriving by sync.
  void changeTheShop(const std::string& name) {
    // Each call in a test needs a new name: the wait below ends as soon as that name is loaded,
    // and the name is also part of the ledger entry's id.
    auto db = c.read(databaseProvider);
    db->execute("UPDATE business SET name = ? WHERE id = ?", {name, std::string(kShopA)});
    db->execute(
        "INSERT INTO ledger_entries (id, journal_id, source_type, source_id, account, "
        "money_account_id, entry_date, debit_paise, credit_paise) VALUES "
        "(?, 'j1', 'payment', 'pay1', 'bank', 'b1', '2026-12-28', 5000, 0)",
        {"e-" + name});
    ASSERT_TRUE(env.waitFor([&] {
      const auto row = c.read(businessProvider);
      return row.hasValue() && row.value() && row.value()->name == name;
    }));
    // The wait above covers only the business row. Settling gives the ledger entry and any rebuild
    // it sets off time to reach the widgets before the test looks.
    env.settle(30);
  }
  std::int64_t storedBills() {
    return c.read(databaseProvider)->query("SELECT id FROM invoices").size();
  }
};

TEST_F(BillBlocksLiveTest, TheTotalsKeepAHalfTypedDiscountAndAnOpenRateList) {
  openCashSale(100000);
  auto* totals = new TotalsBlock(c, *model, &page);
  page.layout()->addWidget(totals);
  showPage();
  ASSERT_TRUE(waitForText("bill-total", QString::fromUtf8("\u20B91,000.00")));

  // A QPointer turns null when its widget is destroyed, so the later checks of it prove that this
  // very box survived.
  QPointer<QLineEdit> discount = find<QLineEdit>("bp-bill-discount");
  ASSERT_TRUE(discount);
  discount->setFocus();
  QTest::keyClicks(discount, "15");  // on the way to 150
  // Selects only the "5". Setting the text again, even to the same value, would clear this
  // selection, so it reveals a box that was rewritten.
  discount->setSelection(1, 1);
  // The half-typed discount counts at once: 1,000 less 15 is 985.
  ASSERT_TRUE(waitForText("bill-total", QString::fromUtf8("\u20B9985.00")));

  const auto before = widgetsOf(totals);
  changeTheLine(200000);
  ASSERT_TRUE(waitForText("bill-total", QString::fromUtf8("\u20B91,985.00")));
  // A rebuilt block would bring new boxes, labels and drop-downs and go well past two.
  EXPECT_LE(madeSince(before, totals), 2) << "a line change updates the block in place";
  changeTheShop("Shop B");
  ASSERT_TRUE(discount) << "the same box";
  EXPECT_EQ(find<QLineEdit>("bp-bill-discount"), discount.data());
  EXPECT_EQ(discount->text(), "15");
  EXPECT_EQ(discount->selectedText(), "5");
  EXPECT_EQ(QApplication::focusWidget(), discount.data());
  EXPECT_EQ(bill->discountText, "15");

  QPointer<QComboBox> rate = find<QComboBox>("bp-shipping-gst");
  ASSERT_TRUE(rate);
  // The two stored rates and one more entry, so index 2 below is the last one.
  ASSERT_EQ(rate->count(), 3);
  rate->setCurrentIndex(2);
  rate->showPopup();
  ASSERT_TRUE(env.waitFor([&] { return rate->view()->isVisible(); }));
  const QString choice = rate->currentText();
  // Moves the highlight to row 1 while the choice stays on row 2. The two differ on purpose:
  // refilling the list and restoring only the choice would move the highlight too.
  rate->view()->setCurrentIndex(rate->model()->index(1, 0));
  changeTheLine(300000);
  ASSERT_TRUE(waitForText("bill-total", QString::fromUtf8("\u20B92,985.00")));
  changeTheShop("Shop C");
  ASSERT_TRUE(rate) << "the same drop-down";
  EXPECT_TRUE(rate->view()->isVisible()) << "the open list stays open";
  EXPECT_EQ(rate->currentText(), choice);
  EXPECT_EQ(rate->view()->currentIndex().row(), 1) << "on the row it stood on";
  rate->hidePopup();
  // Everything so far happened in the draft, so no invoice row may exist.
  EXPECT_EQ(storedBills(), 0);
}

// A charge switched on or off by sync adds or takes away its own line only.
TEST_F(BillBlocksLiveTest, AChargeSwitchedOnBySyncAddsOnlyItsLine) {
  openCashSale(100000);
  auto* totals = new TotalsBlock(c, *model, &page);
  page.layout()->addWidget(totals);
  showPage();
  ASSERT_TRUE(waitForText("bill-total", QString::fromUtf8("\u20B91,000.00")));
  QPointer<QLineEdit> shipping = find<QLineEdit>("bp-shipping");
  ASSERT_TRUE(shipping);
  shipping->setFocus();
  QTest::keyClicks(shipping, "4");  // on the way to 40
  ASSERT_TRUE(waitForText("bill-total", QString::fromUtf8("\u20B91,004.00")));
  ASSERT_EQ(find("bp-charge-0"), nullptr);

  // Switches the charges as a whole. The Packing charge keeps its own "on":true both times, so
  // with settings(false) it is the outer flag alone that takes its line away.
  const auto settings = [&](bool on) {
    c.read(databaseProvider)
        ->execute("UPDATE business SET transaction_settings = ? WHERE id = ?",
                  {std::string(R"({"charges":{"on":)") + (on ? "true" : "false") +
                       R"(,"list":[{"name":"Packing","on":true,"kind":"amount"}]}})",
                   std::string(kShopA)});
  };
  const auto before = widgetsOf(totals);
  settings(true);
  ASSERT_TRUE(env.waitFor([&] { return find<QLineEdit>("bp-charge-0") != nullptr; }));
  // Lets late widgets appear before the count, so that a rebuild following the first update is
  // counted too.
  env.settle(20);
  EXPECT_LE(madeSince(before, totals), 3) << "the charge's label, its holder and its box";
  QTest::keyClicks(find<QLineEdit>("bp-charge-0"), "25");
  // The typed charge joins the total: 1,000 + 4 + 25 = 1,029.
  ASSERT_TRUE(waitForText("bill-total", QString::fromUtf8("\u20B91,029.00")));

  // Puts the focus on the shipping box before the charge's line goes, so the checks below show
  // that taking a line away disturbs neither focus nor cursor.
  shipping->setFocus();
  settings(false);
  ASSERT_TRUE(env.waitFor([&] { return find("bp-charge-0") == nullptr; }));
  // The 25 typed for the charge stops counting when its line goes, which brings the total back to
  // 1,004.
  ASSERT_TRUE(waitForText("bill-total", QString::fromUtf8("\u20B91,004.00")));
  ASSERT_TRUE(shipping) << "the same box";
  EXPECT_EQ(shipping->text(), "4");
  EXPECT_EQ(QApplication::focusWidget(), shipping.data());
  EXPECT_EQ(shipping->cursorPosition(), 1);
  EXPECT_EQ(storedBills(), 0);
}

TEST_F(BillBlocksLiveTest, ThePaymentRowsKeepAHalfTypedAmountAndAnOpenAccountList) {
  openCashSale(120000);
  auto* payment = new PaymentBlock(c, *model, &page);
  page.layout()->addWidget(payment);
  showPage();
  ASSERT_TRUE(env.waitFor([&] { return find<QPushButton>("bp-add-payment") != nullptr; }));
  // With a second row the first one gets an amount box of its own, and the last row takes the rest
  // of the bill.
  find<QPushButton>("bp-add-payment")->click();
  ASSERT_TRUE(env.waitFor([&] { return find<QLineEdit>("bp-pay-amount-0") != nullptr; }));

  QPointer<QLineEdit> amount = find<QLineEdit>("bp-pay-amount-0");
  amount->setFocus();
  QTest::keyClicks(amount, "20");  // on the way to 200
  amount->selectAll();
  // The rest is 1,200 less the typed 20.
  ASSERT_TRUE(waitForText("bp-pay-rest", QString::fromUtf8("\u20B91,180.00")));

  const auto before = widgetsOf(payment);
  changeTheLine(220000);
  ASSERT_TRUE(waitForText("bp-pay-rest", QString::fromUtf8("\u20B92,180.00")));
  EXPECT_LE(madeSince(before, payment), 0) << "a line change updates the rows in place";
  changeTheShop("Shop B");
  ASSERT_TRUE(amount) << "the same box";
  EXPECT_EQ(find<QLineEdit>("bp-pay-amount-0"), amount.data());
  EXPECT_EQ(amount->text(), "20");
  EXPECT_EQ(amount->selectedText(), "20");
  EXPECT_EQ(QApplication::focusWidget(), amount.data());
  // The draft holds the text as typed, not a parsed amount.
  EXPECT_EQ(bill->payments.front().amount, "20");

  // The UPI row pays into a bank place: the general one or HDFC.
  QPointer<QComboBox> account = find<QComboBox>("account-picker-bank");
  ASSERT_TRUE(account);
  // Two rows are needed for the step below, where 1 - currentIndex() picks the other row: 0 gives
  // 1, and 1 gives 0.
  ASSERT_EQ(account->count(), 2);
  account->showPopup();
  ASSERT_TRUE(env.waitFor([&] { return account->view()->isVisible(); }));
  const QString choice = account->currentText();
  const int highlighted = 1 - account->currentIndex();  // the person moves down or up the list
  account->view()->setCurrentIndex(account->model()->index(highlighted, 0));
  changeTheLine(320000);
  ASSERT_TRUE(waitForText("bp-pay-rest", QString::fromUtf8("\u20B93,180.00")));
  changeTheShop("Shop C");
  ASSERT_TRUE(account) << "the same drop-down";
  EXPECT_TRUE(account->view()->isVisible()) << "the open list stays open";
  EXPECT_EQ(account->currentText(), choice);
  EXPECT_EQ(account->view()->currentIndex().row(), highlighted) << "on the row it stood on";
  account->hidePopup();
  EXPECT_EQ(storedBills(), 0);

  // The last row's own remove button takes its row away; the first row stays as it is.
  QPointer<QComboBox> mode = find<QComboBox>("bp-mode");
  find<QToolButton>("bp-pay-remove-1")->click();
  ASSERT_TRUE(env.waitFor([&] { return find("bp-mode-1") == nullptr; }));
  EXPECT_EQ(bill->payments.size(), 1u);
  EXPECT_EQ(find("bp-pay-amount-0"), nullptr) << "one row has no amount of its own";
  EXPECT_EQ(find<QComboBox>("bp-mode"), mode.data());
}

TEST_F(BillBlocksLiveTest, TheTopOfThePageKeepsItsWrappedTabsAndFocus) {
  openCashSale(100000);
  // Nine more bills make ten tabs, bp-tab-0 to bp-tab-9. Opening a bill makes it the current one,
  // so select(0) returns to the first, which is the one that the fixture's bill points to.
  for (int i = 0; i < 9; ++i) model->bills().open(true, "sale");
  model->bills().select(0);
  model->touch();
  auto* tabs = new BillTabStrip(c, *model, nullptr, &page);
  auto* bar = new BillTopBar(c, *model, &page);
  page.layout()->addWidget(tabs);
  page.layout()->addWidget(bar);
  // Narrow enough that ten tabs cannot stand on one line.
  page.resize(500, 300);
  showPage();
  EXPECT_EQ(tabs->findChild<QScrollArea*>(), nullptr) << "many tabs wrap, none scrolls sideways";
  QPointer<QPushButton> last = find<QPushButton>("bp-tab-9");
  ASSERT_TRUE(last);
  // Positions are measured within the strip, and the wait gives the layout time to place the tabs.
  ASSERT_TRUE(env.waitFor([&] {
    return last->mapTo(tabs, QPoint(0, 0)).y() >
           find<QPushButton>("bp-tab-0")->mapTo(tabs, QPoint(0, 0)).y();
  })) << "the tenth tab is on a line below the first";
  // The right edge of the last tab must lie inside the strip, so wrapping leaves nothing cut off.
  EXPECT_LE(last->mapTo(tabs, QPoint(last->width(), 0)).x(), tabs->width());
  last->setFocus();
  const QPoint placed = last->mapTo(tabs, QPoint(0, 0));
  QPointer<QLabel> title = find<QLabel>("bp-title");
  ASSERT_TRUE(title);

  const auto beforeTabs = widgetsOf(tabs);
  const auto beforeBar = widgetsOf(bar);
  // Changes the text of the first tab, so the check of the last tab's place also covers a change
  // in the width of a tab before it.
  bill->partyName = "Meena";  // typed into the customer box
  changeTheLine(200000);
  ASSERT_TRUE(env.waitFor([&] { return find<QPushButton>("bp-tab-0")->text() == "Meena"; }));
  changeTheShop("Shop B");
  EXPECT_EQ(madeSince(beforeTabs, tabs), 0);
  EXPECT_EQ(madeSince(beforeBar, bar), 0);
  ASSERT_TRUE(last) << "the same tab";
  EXPECT_EQ(QApplication::focusWidget(), last.data());
  EXPECT_EQ(last->mapTo(tabs, QPoint(0, 0)), placed) << "the tab stays where it was";
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), "Sale");

  // Switching the bill to credit changes the switch in place.
  QPointer<QPushButton> credit = find<QPushButton>("bp-credit-cash-credit");
  credit->click();
  // The draft changes first. Settling then lets the page follow before the two buttons are
  // checked.
  ASSERT_TRUE(env.waitFor([&] { return !bill->cash; }));
  env.settle(20);
  ASSERT_TRUE(credit);
  EXPECT_TRUE(credit->isChecked());
  EXPECT_FALSE(find<QPushButton>("bp-credit-cash-cash")->isChecked());
}

}  // namespace
}  // namespace morvane::business_test
