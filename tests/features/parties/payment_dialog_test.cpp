// The payment dialog and the link dialog on an open business, offscreen: the loads, the
// amount field and Enter, server numbering, the mode and its money account, the link dialog
// handing its links back, and the flow over the real dialogs recording what was typed.
#include "features/parties/payment_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <map>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/live/live_family.h"
#include "app/live/setup_providers.h"
#include "app/router/router_provider.h"
#include "core/money/money.h"
#include "core/ui/forms/date_picker.h"
#include "core/ui/l10n/text_scope.h"
#include "features/parties/link_payment_dialog.h"
#include "features/parties/party_routes.h"
#include "features/parties/payment_providers.h"

namespace morvane::business_test {
namespace {

// Drives the payment and link dialogs by key and mouse against a business built in a test
// database. The fixture signs in one person, and its setup writes the business row, a party and an
// invoice series before the page is shown. Bills go straight into the invoices table, then the
// dialog is opened and waited on until it has loaded them. Tests that open the dialog directly
// read its result from a shared answer field and record nothing, while those that start the
// record-payment flow wait for a payment row and check what was stored. Later fixtures swap the
// repository or put a router underneath.
class PaymentDialogTest : public ::testing::Test {
 protected:
  // The overrides reach the environment as it is built, which lets a derived fixture replace the
  // repository before SetUp first reads it.
  explicit PaymentDialogTest(std::vector<Override> more = {})
      : env(sessionWith({person("u1", {kShopA}, {"billing", "parties", "purchases", "settings"})},
                        "u1", shop(kShopA)),
            std::move(more)) {}

  // The order of these members matters: c refers into env and scope points at page, so each must
  // be declared after what it uses. Destruction then runs the other way round.
  BusinessEnv env;
  ProviderContainer& c = env.container();
  QWidget page;
  TextScope scope{&page, "en"};
  std::string party;
  // Empty on the outside until the dialog calls back; a callback without a result would leave only
  // the inner one empty. Tests therefore wait on the outer value and then assert the inner one.
  std::optional<std::optional<PaymentDialogResult>> answer;

  void SetUp() override {
    c.read(databaseProvider)
        ->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                  {std::string(kShopA)});
    PartyInput in;
    in.name = "Ram";
    party = c.read(repositoryProvider)->addParty(in);
    // The prefix S and the number of a bill make the label its row is found by: number 1 of this
    // series is looked up as settle-S-0001.
    c.read(databaseProvider)
        ->execute(
            "INSERT INTO invoice_series (id, prefix, owner_device_id) VALUES ('s1', 'S', 'd')");
    page.show();
  }
  // Writes a finalized sale past the repository, so a test picks its own id, number and date.
  // Amounts are in paise and the taxes are zero, so one figure serves as subtotal and total: 70000
  // is a bill of ₹700. It needs the series and the party from SetUp.
  void bill(const std::string& id, int number, const std::string& date, std::int64_t total) {
    c.read(databaseProvider)
        ->execute(
            "INSERT INTO invoices (id, series_id, number, invoice_date, subtotal_paise, "
            "cgst_paise, sgst_paise, igst_paise, round_off_paise, total_paise, party_id, type, "
            "status, finalized_at) VALUES (?, 's1', ?, ?, ?, 0, 0, 0, 0, ?, ?, 'sale', 'final', 0)",
            {id, std::int64_t{number}, date, total, total, party});
  }
  // Opens the dialog on its own, without the flow that records payments, so saving only fills
  // answer. The wait matters because the bills arrive after the dialog is shown, and their rows
  // and ticks can't be looked up earlier.
  PaymentDialog* open(bool isIn = true) {
    auto* dialog = showPaymentDialog(&page, c, party, isIn, std::nullopt,
                                     [this](auto result) { answer = result; });
    EXPECT_TRUE(env.waitFor([&] { return dialog->model().billsLoaded(); }));
    return dialog;
  }
  // Looks a widget up by object name and type. A miss fails the test with the key in the message
  // but doesn't stop it, and null is returned.
  template <class W>
  static W* child(QWidget* parent, const char* key) {
    auto* w = parent->findChild<W*>(QLatin1String(key));
    EXPECT_NE(w, nullptr) << key;
    return w;
  }
  // Picks UPI and the one bank account after the general place; the picker, or none.
  QComboBox* chooseUpiAccount(PaymentDialog* dialog) {
    QTest::mouseClick(child<QPushButton>(dialog, "payment-mode-upi"), Qt::LeftButton);
    QComboBox* accounts = nullptr;
    const bool shown = env.waitFor([&] {
      accounts = dialog->findChild<QComboBox*>("account-picker-bank");
      // Two entries mean that the added account has arrived beside the general place, which sits
      // at index 0. Choosing before that would find nothing at index 1.
      return accounts && accounts->isVisibleTo(dialog) && accounts->count() == 2;
    });
    EXPECT_TRUE(shown);
    if (!shown) return nullptr;
    accounts->setCurrentIndex(1);
    // QComboBox emits activated only for a choice made by the user, so setting the index from code
    // has to be followed by the signal.
    emit accounts->activated(1);
    return accounts;
  }
};

TEST_F(PaymentDialogTest, TheAmountHasTheFocusAndEnterSaves) {
  auto* dialog = open();
  auto* amount = child<QLineEdit>(dialog, "payment-amount");
  EXPECT_EQ(dialog->focusWidget(), amount);
  // The first Enter goes to an empty field: the error label fills and no answer comes, so the
  // dialog is still there for the second try.
  QTest::keyClick(amount, Qt::Key_Return);
  EXPECT_FALSE(answer.has_value()) << "an empty amount is refused";
  EXPECT_EQ(child<QLabel>(dialog, "payment-amount-error")->text(),
            "Enter an amount like 120 or 120.50");
  QTest::keyClicks(amount, "250");
  QTest::keyClick(amount, Qt::Key_Return);
  ASSERT_TRUE(env.waitFor([&] { return answer.has_value(); }));
  ASSERT_TRUE(answer->has_value());
  // The typed 250 is in rupees and the result in paise, hence 25000. No mode was clicked, so cash
  // is also shown to be the default.
  EXPECT_EQ((*answer)->amountPaise, 25000);
  EXPECT_EQ((*answer)->mode, "cash");
}

TEST_F(PaymentDialogTest, TheDatePickerRunsFrom2020ToAYearAheadAndSetsTheDate) {
  auto* dialog = open();
  auto* date = child<QPushButton>(dialog, "payment-date");
  // Today is taken from the business, not from the machine's clock, so the expected dates follow
  // the same source as the rest of the app.
  const QDate today = QDate::fromString(QString::fromStdString(businessToday(c)), Qt::ISODate);
  EXPECT_EQ(date->text(), today.toString("dd/MM/yyyy"));
  QTest::mouseClick(date, Qt::LeftButton);
  auto* picker = dialog->findChild<DatePicker*>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2020, 1, 1));
  // The limit is 365 days and not the same date next year: from 2024-01-01 it would be 2024-12-31,
  // because that year is a leap year.
  EXPECT_EQ(picker->calendar()->maximumDate(), today.addDays(365));
  picker->calendar()->setSelectedDate(QDate(2024, 5, 1));
  // Selecting a date from code doesn't count as activating it in QCalendarWidget, so the signal a
  // user's choice would send is emitted by hand.
  emit picker->calendar()->activated(QDate(2024, 5, 1));
  EXPECT_EQ(date->text(), "01/05/2024");
  // The button shows day first while the model keeps the ISO text, so both forms of the same date
  // are checked.
  EXPECT_EQ(dialog->model().date, "2024-05-01");
}

TEST_F(PaymentDialogTest, UpiWithABankAccountThenCashLeavesNoAccount) {
  c.read(repositoryProvider)->addMoneyAccount("HDFC", "bank", std::string("1234"), 0);
  auto* dialog = open();
  ASSERT_NE(chooseUpiAccount(dialog), nullptr);
  // Proves that an account really was chosen. Without this, the empty account after switching to
  // cash would show nothing.
  ASSERT_TRUE(dialog->model().accountId.has_value());
  QTest::mouseClick(child<QPushButton>(dialog, "payment-mode-cash"), Qt::LeftButton);
  EXPECT_EQ(dialog->model().accountId, std::nullopt);
  auto* amount = child<QLineEdit>(dialog, "payment-amount");
  QTest::keyClicks(amount, "100");
  QTest::keyClick(amount, Qt::Key_Return);
  ASSERT_TRUE(env.waitFor([&] { return answer.has_value(); }));
  ASSERT_TRUE(answer->has_value());
  EXPECT_EQ((*answer)->mode, "cash");
  EXPECT_EQ((*answer)->accountId, std::nullopt);
}

// Runs two dialogs in turn: first with the plain preview, then with linking switched on in the
// business settings. The newer bill is inserted first, so the order of insertion can't pass for
// the order by date.
TEST_F(PaymentDialogTest, TheOpenBillsShowWithThePreviewAndTheLinkDialogHandsItsLinksBack) {
  bill("b-new", 2, "2026-02-01", 70000);
  bill("b-old", 1, "2026-01-01", 60000);
  auto* dialog = open();
  QTest::keyClicks(child<QLineEdit>(dialog, "payment-amount"), "1000");
  auto shareOf = [&](const char* row) {
    return child<QWidget>(dialog, row)->findChild<QLabel*>("settle-share")->text();
  };
  // Of the 1000 typed, the January bill takes its full 600 and the remaining 400 goes to the
  // February bill of 700.
  EXPECT_EQ(shareOf("settle-S-0001"), "₹600.00");
  EXPECT_EQ(shareOf("settle-S-0002"), "₹400.00");

  dialog->close();
  // Drops anything the first dialog may have handed back, so that the wait at the end can only be
  // met by the second one.
  answer.reset();
  c.read(databaseProvider)
      ->execute("UPDATE business SET transaction_settings = '{\"link_payments\":true}'");
  // The setting was written by SQL, so the business provider has to catch up before the next
  // dialog opens; opened too early, it could still show the ticks.
  ASSERT_TRUE(env.waitFor([&] {
    const auto b = c.read(businessProvider);
    return b.hasValue() && b.value() && b.value()->transactionSettings;
  }));
  dialog = open();
  EXPECT_EQ(dialog->findChild<QWidget*>("settle-S-0001"), nullptr) << "linking replaces the ticks";
  EXPECT_EQ(child<QLabel>(dialog, "link-payment-summary")->text(),
            "Not linked yet: it settles the oldest bills first");
  QTest::keyClicks(child<QLineEdit>(dialog, "payment-amount"), "500");
  QTest::mouseClick(child<QPushButton>(dialog, "link-payment-open"), Qt::LeftButton);
  auto* links = dialog->findChild<LinkPaymentDialog*>("link-payment");
  ASSERT_NE(links, nullptr);
  auto* later = child<QLineEdit>(links, "lp-amount-S-0002");
  // 900 is more than the 700 billed on S-0002 and more than the 500 typed as received, so the
  // problem shows and Done is disabled.
  QTest::keyClicks(later, "900");
  EXPECT_TRUE(child<QLabel>(links, "lp-problem")->isVisibleTo(links));
  EXPECT_FALSE(child<QPushButton>(links, "lp-done")->isEnabled());
  auto* money = child<QLineEdit>(links, "lp-received");
  // Selecting everything first makes the typed digits replace the old amount instead of being
  // added to it.
  money->selectAll();
  QTest::keyClicks(money, "1200");
  later->selectAll();
  // Now the link equals the bill, 700, and fits in the 1200 received, which leaves 500 unused.
  // That is the split the summary shows after Done.
  QTest::keyClicks(later, "700");
  ASSERT_TRUE(child<QPushButton>(links, "lp-done")->isEnabled());
  QTest::mouseClick(child<QPushButton>(links, "lp-done"), Qt::LeftButton);
  // The amount received was changed in the link dialog, and it comes back along with the links to
  // replace the 500 typed earlier.
  EXPECT_EQ(child<QLineEdit>(dialog, "payment-amount")->text(), "1200");
  EXPECT_EQ(child<QLabel>(dialog, "link-payment-summary")->text(),
            "Linked ₹700.00 · Unused ₹500.00");
  QTest::mouseClick(child<QPushButton>(dialog, "save-payment"), Qt::LeftButton);
  ASSERT_TRUE(env.waitFor([&] { return answer.has_value(); }));
  ASSERT_TRUE(answer->has_value());
  EXPECT_EQ((*answer)->amountPaise, 120000);
  // Only the bill that was given an amount is in the links. The older bill is absent, although
  // without links it would have been settled first.
  EXPECT_EQ((*answer)->linked, (BillLinks{{"b-new", 70000}}));
}

TEST_F(PaymentDialogTest, TheFlowOverTheRealDialogsRecordsWhatWasTyped) {
  bill("b1", 1, "2026-01-01", 60000);
  // Here the flow creates the dialog itself, so the test finds it among the page's children by
  // object name instead of getting a pointer back.
  c.read(recordPaymentProvider)(c, &page, true, party, std::string("b1"));
  PaymentDialog* dialog = nullptr;
  ASSERT_TRUE(env.waitFor([&] {
    dialog = page.findChild<PaymentDialog*>("payment-dialog");
    return dialog && dialog->model().billsLoaded();
  }));
  auto* amount = child<QLineEdit>(dialog, "payment-amount");
  EXPECT_EQ(amount->text(), "600") << "the bill it was opened for fills its due";
  QTest::keyClick(amount, Qt::Key_Return);
  auto db = c.read(databaseProvider);
  // Saving closes the loop through the flow to the database, so the test waits for the stored row;
  // there is no answer to wait for here.
  ASSERT_TRUE(env.waitFor(
      [&] { return !db->select(db->payments(), "WHERE party_id = ?", {party}).empty(); }));
  const auto payment = db->select(db->payments(), "WHERE party_id = ?", {party}).front();
  EXPECT_EQ(payment.amountPaise, 60000);
  EXPECT_EQ(payment.direction, "in");
}

// The chosen account disappears while the dialog is open. The payment must then be stored with no
// account id, matching what the picker has left to offer, and not with the id of a deleted
// account.
TEST_F(PaymentDialogTest, AnAccountDeletedBeforeSaveIsRecordedAsTheGeneralPlaceShown) {
  auto repository = c.read(repositoryProvider);
  const std::string hdfc = repository->addMoneyAccount("HDFC", "bank", std::string("1234"), 0);
  c.read(recordPaymentProvider)(c, &page, true, party, std::nullopt);
  PaymentDialog* dialog = nullptr;
  ASSERT_TRUE(env.waitFor([&] {
    dialog = page.findChild<PaymentDialog*>("payment-dialog");
    return dialog && dialog->model().billsLoaded();
  }));
  QComboBox* accounts = chooseUpiAccount(dialog);
  ASSERT_NE(accounts, nullptr);
  ASSERT_EQ(dialog->model().accountId, std::optional<std::string>(hdfc));

  repository->deleteMoneyAccount(hdfc);  // as another page or computer does
  // The open picker follows the stored accounts, so its count falls from 2 to 1 without reopening
  // the dialog. Saving before that would test a different moment.
  ASSERT_TRUE(env.waitFor([&] { return accounts->count() == 1; }));
  EXPECT_FALSE(accounts->isVisibleTo(dialog)) << "only the general place is left";
  auto* amount = child<QLineEdit>(dialog, "payment-amount");
  QTest::keyClicks(amount, "100");
  QTest::keyClick(amount, Qt::Key_Return);
  auto db = c.read(databaseProvider);
  ASSERT_TRUE(env.waitFor(
      [&] { return !db->select(db->payments(), "WHERE party_id = ?", {party}).empty(); }));
  const auto payment = db->select(db->payments(), "WHERE party_id = ?", {party}).front();
  EXPECT_EQ(payment.mode, "upi");
  EXPECT_EQ(payment.accountId, std::nullopt);
  const auto places = c.read(queriesProvider)->moneyAccounts().now();
  // The general bank place is the entry of kind bank without an id. Its balance of 10000 paise is
  // the whole payment of 100, so the money is counted there even though the row names no account.
  const auto general = std::find_if(places.begin(), places.end(),
                                    [](const auto& p) { return p.kind == "bank" && !p.id; });
  ASSERT_NE(general, places.end());
  EXPECT_EQ(general->balancePaise, 10000);
}

// Both bills of a case share a date and an amount, so only the tie-break decides which is settled.
// The test doesn't name the winner; it demands that the preview and the stored allocations pick
// the same one.
TEST_F(PaymentDialogTest, TheBillsThePreviewSettlesAreTheBillsRecordedSettled) {
  struct Bill {
    const char* series;
    int number;
    const char* shown;
  };
  struct Case {
    const char* name;
    std::vector<Bill> bills;  // each of 500 on one day
  };
  // Each case makes two plausible orders disagree. By series A-0012 comes before B-0003, but by
  // number 3 comes before 12. As text C-10000 sorts before C-9999, but as a number it comes after.
  const std::vector<Case> cases = {
      {"two computers' series", {{"sa", 12, "A-0012"}, {"sb", 3, "B-0003"}}},
      {"one series past 9999", {{"sc", 9999, "C-9999"}, {"sc", 10000, "C-10000"}}},
  };
  auto db = c.read(databaseProvider);
  db->execute(
      "INSERT INTO invoice_series (id, prefix, owner_device_id) VALUES ('sa', 'A', 'd1'), "
      "('sb', 'B', 'd2'), ('sc', 'C', 'd1')");
  for (const auto& k : cases) {
    PartyInput in;
    in.name = k.name;
    // A new party for each case keeps the bills and payments of the previous one out of this
    // preview and out of the queries below.
    const std::string who = c.read(repositoryProvider)->addParty(in);
    for (const auto& b : k.bills) {
      // The shown number doubles as the invoice id, so the preview's rows and the allocation rows
      // can be compared under the same key.
      db->execute(
          "INSERT INTO invoices (id, series_id, number, invoice_date, subtotal_paise, "
          "cgst_paise, sgst_paise, igst_paise, round_off_paise, total_paise, party_id, type, "
          "status, finalized_at) VALUES (?, ?, ?, '2026-03-02', 50000, 0, 0, 0, 0, 50000, ?, "
          "'sale', 'final', 0)",
          {std::string(b.shown), std::string(b.series), std::int64_t{b.number}, who});
    }
    answer.reset();
    c.read(recordPaymentProvider)(c, &page, true, who, std::nullopt);
    PaymentDialog* dialog = nullptr;
    ASSERT_TRUE(env.waitFor([&] {
      // A dialog from the previous case may still be a child of the page, so only a visible one is
      // taken.
      for (auto* open : page.findChildren<PaymentDialog*>("payment-dialog"))
        if (open->isVisible()) dialog = open;
      return dialog && dialog->model().billsLoaded();
    })) << k.name;
    auto* amount = child<QLineEdit>(dialog, "payment-amount");
    // 300 is less than one bill of 500, so it runs out on the first bill in order and the other
    // gets nothing.
    QTest::keyClicks(amount, "300");
    std::map<std::string, QString> shown;
    for (const auto& b : k.bills) {
      auto* row = child<QWidget>(dialog, (std::string("settle-") + b.shown).c_str());
      ASSERT_NE(row, nullptr) << k.name;
      shown[b.shown] = row->findChild<QLabel*>("settle-share")->text();
    }
    QTest::keyClick(amount, Qt::Key_Return);
    ASSERT_TRUE(env.waitFor(
        [&] { return !db->select(db->payments(), "WHERE party_id = ?", {who}).empty(); }));
    std::map<std::string, QString> stored;
    // Every bill starts out blank, because one without an allocation has no row in the query. It
    // then compares equal to the empty share label in the preview.
    for (const auto& b : k.bills) stored[b.shown] = QString();
    for (const auto& row : db->query(
             "SELECT a.invoice_id AS bill, a.amount_paise AS paise FROM payment_allocations a "
             "JOIN payments p ON p.id = a.payment_id WHERE p.party_id = ?",
             {who})) {
      stored[std::get<std::string>(row.at("bill"))] =
          QString::fromStdString(Money(std::get<std::int64_t>(row.at("paise"))).format());
    }
    EXPECT_EQ(shown, stored) << k.name;
    // Exactly one blank rules out an empty agreement, where neither side settled anything and the
    // two maps still matched.
    EXPECT_EQ(std::count_if(stored.begin(), stored.end(),
                            [](const auto& e) { return e.second.isEmpty(); }),
              1)
        << k.name;
  }
}

TEST_F(PaymentDialogTest, TickingByKeyboardAndOutsideChangesKeepTheFocusTheScrollAndTheTicks) {
  // Fourteen bills of ₹100 on successive days give a fixed order and, in the small window set
  // below, a list long enough to scroll.
  for (int n = 1; n <= 14; ++n)
    bill("b" + std::to_string(n), n, QDate(2026, 1, n).toString("yyyy-MM-dd").toStdString(), 10000);
  auto* dialog = open();
  dialog->resize(460, 420);
  env.settle();
  auto* amount = child<QLineEdit>(dialog, "payment-amount");
  QTest::keyClicks(amount, "50");
  auto tickOf = [&](const char* row) {
    return child<QWidget>(dialog, row)->findChild<QCheckBox*>("settle-tick");
  };
  // A QPointer turns null when its widget is destroyed, so the later checks also notice if a row
  // was rebuilt instead of updated.
  const QPointer<QCheckBox> tick8(tickOf("settle-S-0008"));
  tick8->setFocus();

  QTest::keyClick(tick8, Qt::Key_Space);
  // The keys go to whatever holds the focus at that moment, not to a known box. If the first tick
  // had lost the focus, Tab and Space would miss the ninth box and the checks below would fail.
  if (QWidget* focused = QApplication::focusWidget()) QTest::keyClick(focused, Qt::Key_Tab);
  if (QWidget* focused = QApplication::focusWidget()) QTest::keyClick(focused, Qt::Key_Space);
  env.settle();
  const QPointer<QCheckBox> tick9(tickOf("settle-S-0009"));
  ASSERT_TRUE(tick9->hasFocus()) << "the tick keeps the focus";
  EXPECT_FALSE(dialog->model().ticked("b8"));
  EXPECT_FALSE(dialog->model().ticked("b9"));

  // More typed, and the business changed through another connection, as sync would.
  auto* bar = dialog->findChild<QScrollArea*>()->verticalScrollBar();
  // The range must exceed 100, or the scroll bar would clamp the value set next and the later
  // comparison would fail for the wrong reason.
  ASSERT_GT(bar->maximum(), 100);
  bar->setValue(100);
  amount->setText("1300");
  // QLineEdit sends textEdited only for a user's edits, not for setText, so the signal is emitted
  // to make the dialog take the new amount.
  emit amount->textEdited(amount->text());
  c.read(databaseProvider)->execute("UPDATE business SET name = 'Shop A2'");
  ASSERT_TRUE(env.waitFor([&] {
    const auto b = c.read(businessProvider);
    return b.hasValue() && b.value() && b.value()->name == "Shop A2";
  }));
  env.settle();
  // The same pointer means that the row survived both the new amount and the business update.
  // Rebuilding the rows would lose the focus, and could lose the ticks and scroll position too.
  ASSERT_EQ(tickOf("settle-S-0009"), tick9);
  EXPECT_TRUE(tick9->hasFocus());
  EXPECT_FALSE(tick9->isChecked());
  EXPECT_FALSE(tick8->isChecked());
  EXPECT_EQ(bar->value(), 100);
  // Twelve bills are still ticked and need 1200, so 1300 covers them all, down to the fourteenth.
  // The eighth was unticked and stays blank even though money is left over.
  EXPECT_EQ(tickOf("settle-S-0010")->parentWidget()->findChild<QLabel*>("settle-share")->text(),
            "₹100.00");
  EXPECT_EQ(tickOf("settle-S-0014")->parentWidget()->findChild<QLabel*>("settle-share")->text(),
            "₹100.00");
  EXPECT_EQ(tickOf("settle-S-0008")->parentWidget()->findChild<QLabel*>("settle-share")->text(),
            "");
}

// A repository that numbers on the server: the receipt box cannot be typed into.
class ServerNumberedPaymentDialogTest : public PaymentDialogTest {
 protected:
  // Replaces the repository for the whole fixture, including the addParty call in SetUp.
  ServerNumberedPaymentDialogTest()
      : PaymentDialogTest({overrideWith(
            repositoryProvider,
            Provider<std::shared_ptr<BillingRepository>>(
                "repositoryProvider", [](Ref& ref) -> std::shared_ptr<BillingRepository> {
                  auto db = ref.watch(databaseProvider);
                  RepositoryOptions options;
                  // Setting this function is what hands numbering to the server. It throws on each
                  // call, so no receipt number can come from it; the test opens the dialog without
                  // saving.
                  options.sharedNumbers = [](const std::string&, const std::string&,
                                             std::optional<std::int64_t>) -> SharedNumber {
                    throw std::runtime_error("offline");
                  };
                  auto repository = std::make_shared<BillingRepository>(
                      kShopA, true, *db, "device-1", "A", "Person u1", options);
                  // The repository keeps the database it was given alive with it.
                  return std::shared_ptr<BillingRepository>(
                      repository.get(), [repository, db](BillingRepository*) {});
                }))}) {}
};

TEST_F(ServerNumberedPaymentDialogTest, TheReceiptIsGivenWhenSaved) {
  auto* dialog = open();
  EXPECT_TRUE(child<QLineEdit>(dialog, "payment-receipt")->isReadOnly());
  EXPECT_EQ(child<QLabel>(dialog, "payment-receipt-hint")->text(), "given when saved");
}

}  // namespace
}  // namespace morvane::business_test

namespace morvane::business_test {
namespace {

// The new-party step over a router: the party form is pushed with the typed name, and the
// id it gives back once saved is where the flow goes on.
TEST(PaymentFlowDialogs, TheNewPartyFormIsPushedAndItsSavedIdComesBack) {
  // The form's route is installed over the container once the container exists.
  auto partyForm = std::make_shared<std::function<QWidget*(const RouteState&)>>();
  // The router needs its routes before the container exists, while the real form needs the
  // container. The second route therefore calls through a shared function that is filled in later.
  std::vector<Route> routes(2);
  routes[0].pattern = "/";
  routes[0].build = [](const RouteState&) -> QWidget* { return new QWidget; };
  routes[1].pattern = "/party/new";
  routes[1].build = [partyForm](const RouteState& s) { return (*partyForm)(s); };
  auto router = std::make_shared<Router>(
      routes, [](std::string_view) { return std::optional<std::string>(); });
  BusinessEnv env{sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)),
                  {overrideWithValue(routerProvider, router)}};
  ProviderContainer& c = env.container();
  c.read(databaseProvider)
      ->execute("INSERT INTO business (id, name) VALUES (?, 'Shop A')", {std::string(kShopA)});
  // Must run before anything is pushed: until the real builder is copied into partyForm below, the
  // function is empty and calling it would throw.
  installPartyScreens(routes, c);
  *partyForm = routes[1].build;
  QWidget page;
  TextScope scope{&page, "en"};
  router->view()->setParent(&page);
  page.show();

  std::optional<std::optional<std::string>> answer;
  // The plus sign in the query stands for a space, so the form opens with Ram Lal already in its
  // name field.
  paymentFlowDialogs(c).newParty(&page, "/party/new?name=Ram+Lal",
                                 [&](std::optional<std::string> id) { answer = id; });
  ASSERT_EQ(router->currentPath(), "/party/new");
  QPushButton* save = nullptr;
  // The button is looked up again on each pass, since the form's content may not be there as soon
  // as the path has changed.
  ASSERT_TRUE(env.waitFor([&] {
    return (save = router->currentPage()->findChild<QPushButton*>("party-save")) != nullptr;
  }));
  EXPECT_EQ(router->currentPage()->findChild<QLineEdit*>("party-name")->text(), "Ram Lal");
  QTest::mouseClick(save, Qt::LeftButton);
  ASSERT_TRUE(env.waitFor([&] { return answer.has_value(); }));
  ASSERT_TRUE(answer->has_value());
  auto db = c.read(databaseProvider);
  // The id handed back is used to read the party, which shows that it belongs to a stored row and
  // not just that some value came back.
  const auto saved = db->select(db->parties(), "WHERE id = ?", {**answer});
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].name, "Ram Lal");
  EXPECT_EQ(router->currentPath(), "/") << "the form has closed";
}

}  // namespace
}  // namespace morvane::business_test
