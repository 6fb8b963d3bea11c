// The customer and details blocks follow the open bill in place: a line typed into the
// bill, another counter's sale and a party renamed by sync leave the box being typed in,
// its text and cursor, an open drop-down and the focus alone, and a keystroke in the
// bill makes no widgets in them.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextCursor>
#include <QVBoxLayout>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/live/party_providers.h"
#include "core/ui/forms/suggestion_box.h"
#include "core/ui/l10n/text_scope.h"
#include "features/bill_page/bill_screen_test_base.h"
#include "features/bill_page/customer_block.h"
#include "features/bill_page/details_block.h"
#include "support/qt/widgets_made.h"

namespace morvane::business_test {
namespace {

// Puts the customer and details blocks on a page over a bill model and a database, and checks that
// outside changes reach their widgets without replacing them. A test opens a bill first, since
// that creates the model a block is built on, then shows the block and types or picks in it.
// Changes then come through the draft or the database, and the test waits for them to arrive. It
// looks widgets up again by object name and compares them with the pointers found before, so a box
// that was made again fails even if it shows the same text.
class BlocksFollowBillTest : public BillScreenTestBase {
 protected:
  // Numbers the sales written so far, so that changeEverything can run several times in one test:
  // the second call writes invoice other-2 with number 2 and the name "Ravi 2".
  int sales = 0;

  // The two strings are pasted into the SQL as they are, so each must start with a comma and they
  // must match, as ", bill_fields" does with its quoted JSON. Left empty, the row has only its id,
  // name and state code.
  BillDraftPtr openBill(BillRoute route, const std::string& columns = "",
                        const std::string& values = "") {
    auto db = c.read(databaseProvider);
    db->execute("INSERT INTO business (id, name, state_code" + columns +
                    ") VALUES (?, 'Shop A', '07'" + values + ")",
                {std::string(kShopA)});
    // Tests choose p1, which has a phone to show; p2 has none and is the one changeEverything
    // renames.
    db->execute(
        "INSERT INTO parties (id, name, type, phone) VALUES "
        "('p1', 'Asha', 'customer', '9800000001'), ('p2', 'Ravi', 'customer', NULL)");
    // The business and the party list must both have loaded before the model opens the bill, so
    // that no later check mistakes their first arrival for a change.
    EXPECT_TRUE(env.waitFor([&] {
      return c.read(businessProvider).hasValue() &&
             c.read(partiesProvider(std::string())).hasValue();
    }));
    model = std::make_unique<BillPageModel>(c, std::move(route));
    model->open();
    return model->draft();
  }
  // Sets the page's layout, so it is called once per test: Qt does not give a widget a second
  // layout while it has one.
  void show(QWidget* block) {
    auto* column = new QVBoxLayout(&page);
    column->addWidget(block);
    page.resize(1000, 700);
    page.show();
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // focus checks depend on this step.
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    env.settle(20);
  }
  // Gives null when no child has both the name and the type. The type matters for "bp-phone",
  // which is a QLineEdit with no party chosen and a QLabel with one.
  template <class W = QWidget>
  W* find(const QString& key) {
    return page.findChild<W*>(key);
  }
  // A line typed into the bill, then another counter's sale and a rename by sync.
  void changeEverything(const BillDraftPtr& bill) {
    bill->rows.front()->nameCell = bill->rows.front()->text = "Ric";
    // The row's fields are written directly above, so the model has to be told separately that the
    // bill changed.
    model->touch();
    auto db = c.read(databaseProvider);
    ++sales;
    db->execute(
        "INSERT INTO invoices (id, series_id, number, invoice_date, subtotal_paise, "
        "cgst_paise, sgst_paise, igst_paise, round_off_paise, total_paise, party_id, type, "
        "status, finalized_at) VALUES (?, 's9', ?, '2026-01-05', 5000, 0, 0, 0, 0, 5000, 'p2', "
        "'sale', 'final', 0)",
        {"other-" + std::to_string(sales), std::int64_t{sales}});
    // The counter makes the name new on each call; repeating a name would let the wait below end
    // before this update had arrived.
    const std::string renamed = "Ravi " + std::to_string(sales);
    db->execute("UPDATE parties SET name = ? WHERE id = 'p2'", {renamed});
    ASSERT_TRUE(env.waitFor([&] {
      const auto value = c.read(partiesProvider(std::string()));
      const auto* list = value.valueOrNull();
      // No value yet means the rename has not arrived, and waitFor asks again.
      if (!list) return false;
      for (const auto& entry : *list)
        if (entry.party.name == renamed) return true;
      return false;
    }));
    // The party list has the new name by now, but widgets may react later; the pause lets a late
    // rebuild happen before the caller looks.
    env.settle(50);
  }
};

TEST_F(BlocksFollowBillTest, TheAddressPhoneAndPartyBoxesKeepTextCursorAndFocus) {
  auto bill = openBill(BillRoute{.kind = "sale", .cash = false});
  auto* block = new CustomerBlock(c, *model, &page);
  show(block);
  auto* address = find<QPlainTextEdit>("bp-address");
  auto* phone = find<QLineEdit>("bp-phone");
  auto* party = find<SuggestionBox>("bp-customer");
  ASSERT_TRUE(address && phone && party);

  address->setFocus();
  QTest::keyClicks(address, "12 MG Road");
  // Position 3 of the ten characters is neither the end, where typing leaves the cursor, nor the
  // start, where setPlainText would put it, so a text written again shows up.
  QTextCursor cursor = address->textCursor();
  cursor.setPosition(3);
  // textCursor() gives a copy, so the moved cursor takes effect only once it is set back.
  address->setTextCursor(cursor);
  changeEverything(bill);
  // Asserted, not just expected, so that the test ends before it reads through a pointer to a box
  // that was replaced.
  ASSERT_EQ(find<QPlainTextEdit>("bp-address"), address);
  EXPECT_EQ(address->toPlainText(), "12 MG Road");
  EXPECT_EQ(address->textCursor().position(), 3);
  EXPECT_EQ(QApplication::focusWidget(), address);
  EXPECT_EQ(bill->billingAddress, "12 MG Road");

  phone->setFocus();
  QTest::keyClicks(phone, "98");
  // Between the two digits, as QLineEdit::setText would move the cursor to the end.
  phone->setCursorPosition(1);
  changeEverything(bill);
  ASSERT_EQ(find<QLineEdit>("bp-phone"), phone);
  EXPECT_EQ(phone->text(), "98");
  EXPECT_EQ(phone->cursorPosition(), 1);
  EXPECT_EQ(QApplication::focusWidget(), phone);

  party->setFocus();
  QTest::keyClicks(party, "Ra");
  // "Ra" matches Ravi, whom the third call of changeEverything renames to "Ravi 3", so an entry of
  // the open list itself changes.
  ASSERT_TRUE(party->listShown());
  changeEverything(bill);
  ASSERT_EQ(find<SuggestionBox>("bp-customer"), party);
  EXPECT_EQ(party->text(), "Ra");
  EXPECT_TRUE(party->listShown()) << "the suggestions stay open";
  EXPECT_EQ(QApplication::focusWidget(), party);
  EXPECT_EQ(bill->partyName, "Ra");
}

TEST_F(BlocksFollowBillTest, PickingAndClearingAPartyChangesOnlyThePhoneAndBalanceLines) {
  auto bill = openBill(BillRoute{.kind = "sale", .cash = false});
  auto* block = new CustomerBlock(c, *model, &page);
  show(block);
  auto* address = find<QPlainTextEdit>("bp-address");
  auto* party = find<SuggestionBox>("bp-customer");
  ASSERT_EQ(find("balance-amount"), nullptr);

  model->setParty(bill, std::string("p1"));
  // The phone turning into a label with p1's number shows that the block has taken up the chosen
  // party.
  ASSERT_TRUE(env.waitFor([&] {
    auto* phone = find<QLabel>("bp-phone");
    return phone && phone->text() == "9800000001";
  }));
  EXPECT_EQ(find<QPlainTextEdit>("bp-address"), address);
  EXPECT_EQ(find<SuggestionBox>("bp-customer"), party);
  EXPECT_NE(find("balance-caption"), nullptr);
  c.read(databaseProvider)->execute("UPDATE parties SET phone = '9800000002' WHERE id = 'p1'");
  EXPECT_TRUE(env.waitFor([&] { return find<QLabel>("bp-phone")->text() == "9800000002"; }))
      << "the chosen party's phone follows sync";

  find<QWidget>("bp-customer-remove")->setFocus();
  QTest::mouseClick(find<QWidget>("bp-customer-remove"), Qt::LeftButton);
  // A line edit under this name again means that the phone can be typed once more, now that no
  // party is chosen.
  ASSERT_TRUE(env.waitFor([&] { return find<QLineEdit>("bp-phone") != nullptr; }));
  EXPECT_EQ(find<QPlainTextEdit>("bp-address"), address);
  EXPECT_EQ(find<SuggestionBox>("bp-customer"), party);
  env.settle(20);
  EXPECT_EQ(find("balance-caption"), nullptr);
}

TEST_F(BlocksFollowBillTest, TheChosenPartysBalanceFollowsSyncInTheSameLabels) {
  auto bill = openBill(BillRoute{.kind = "sale", .cash = false});
  // The limit of 100000 paise is stored before the party is chosen, so the line on the used credit
  // is there from the start.
  c.read(databaseProvider)
      ->execute("UPDATE parties SET credit_limit_paise = 100000 WHERE id = 'p1'");
  auto* block = new CustomerBlock(c, *model, &page);
  show(block);
  model->setParty(bill, std::string("p1"));
  ASSERT_TRUE(env.waitFor([&] { return find("balance-caption") != nullptr; }));
  env.settle(20);
  // QPointer turns null when its label is deleted, so a new label that happens to get the old
  // address cannot pass for the same one.
  const QPointer<QLabel> caption(find<QLabel>("balance-caption"));
  const QPointer<QLabel> amount(find<QLabel>("balance-amount"));
  const QPointer<QLabel> limit(find<QLabel>("credit-limit-used"));
  ASSERT_TRUE(caption && amount && limit);
  EXPECT_EQ(caption->text(), "Settled");
  auto* party = find<SuggestionBox>("bp-customer");
  party->setFocus();

  // Another counter's sale to the party posts to its account, arriving by sync.
  c.read(databaseProvider)
      ->execute(
          "INSERT INTO ledger_entries (id, journal_id, source_type, source_id, account, "
          "party_id, entry_date, debit_paise, credit_paise) VALUES "
          "('e1', 'j1', 'invoice', 'other-1', 'party', 'p1', '2026-12-28', 25000, 0)");
  // Counting starts after the party's own lines were made, so only widgets made for the new
  // balance would count.
  WidgetsMade made(block);
  ASSERT_TRUE(env.waitFor([&] { return caption && caption->text() != "Settled"; }))
      << "the same label shows the new balance";
  env.settle(20);
  EXPECT_EQ(find<QLabel>("balance-amount"), amount.data());
  EXPECT_EQ(find<QLabel>("credit-limit-used"), limit.data());
  // The entry debits 25000 paise, which is 250.00 in rupees.
  EXPECT_TRUE(amount->text().contains("250.00")) << amount->text().toStdString();
  EXPECT_TRUE(limit->isVisibleTo(block));
  EXPECT_FALSE(limit->text().isEmpty());
  EXPECT_EQ(made.count, 0);
  EXPECT_EQ(QApplication::focusWidget(), party);
}

TEST_F(BlocksFollowBillTest, AnOpenDropDownStaysOpenAndALineGoesWithoutTheOthers) {
  auto bill = openBill(BillRoute{.kind = "sale", .cash = false});
  auto* block = new DetailsBlock(c, *model, &page);
  show(block);
  QPointer<QComboBox> terms = find<QComboBox>("bp-terms");
  auto* date = find("bp-date");
  ASSERT_TRUE(terms && date);
  terms->setCurrentIndex(2);
  // setCurrentIndex does not send activated, which Qt keeps for a choice by the user, so the test
  // sends it itself.
  emit terms->activated(2);
  ASSERT_TRUE(env.waitFor([&] { return find("bp-due") != nullptr; }));
  ASSERT_EQ(find<QComboBox>("bp-terms"), terms.data()) << "a choice keeps its own drop-down";
  const int entries = terms->count();
  terms->showPopup();
  ASSERT_TRUE(terms->view()->isVisible());
  // The highlighted row 4 differs from the chosen row 2, so a list filled again or set back to its
  // current choice would lose the highlight.
  terms->view()->setCurrentIndex(terms->model()->index(4, 0));

  // Starts once the list is open, because opening a drop-down can make widgets of its own.
  WidgetsMade made(block);
  changeEverything(bill);
  ASSERT_EQ(find<QComboBox>("bp-terms"), terms.data());
  EXPECT_TRUE(terms->view()->isVisible()) << "the open list stays open";
  EXPECT_EQ(terms->count(), entries);
  EXPECT_EQ(terms->view()->currentIndex().row(), 4) << "the highlighted entry stays";
  EXPECT_EQ(terms->currentIndex(), 2);
  EXPECT_EQ(made.count, 0);
  terms->hidePopup();

  // "No due date" takes the due date's line away and leaves the rest.
  const int none = terms->count() - 1;
  terms->setCurrentIndex(none);
  emit terms->activated(none);
  ASSERT_TRUE(env.waitFor([&] { return find("bp-due") == nullptr; }));
  EXPECT_EQ(find<QComboBox>("bp-terms"), terms.data());
  EXPECT_EQ(find("bp-date"), date);
  EXPECT_EQ(terms->currentIndex(), none);
  EXPECT_TRUE(bill->noDueDate);
}

TEST_F(BlocksFollowBillTest, TheSupplierNumberAndACustomFieldKeepWhatIsTyped) {
  // Adds one custom field with key 1 for purchases. The key returns in the box's name, bp-field-1,
  // and in the bill's fields map.
  auto bill = openBill(BillRoute{.kind = "purchase"}, ", bill_fields",
                       R"(, '{"1": {"name": "Lorry no.", "kinds": ["purchase"]}}')");
  auto* block = new DetailsBlock(c, *model, &page);
  show(block);
  QPointer<QLineEdit> number = find<QLineEdit>("supplier-bill-number");
  QPointer<QLineEdit> field = find<QLineEdit>("bp-field-1");
  ASSERT_TRUE(number && field);

  // The loop holds copies of the two QPointers, and each copy still turns null if its box is
  // deleted.
  for (const auto& box : {number, field}) {
    ASSERT_TRUE(box);
    box->setFocus();
    QTest::keyClicks(box, "SB-12");
    box->setCursorPosition(2);
    // The name is taken before the change, so the failure message can be written even when the box
    // is gone.
    const QString key = box->objectName();
    changeEverything(bill);
    ASSERT_TRUE(box) << key.toStdString() << " was made again";
    ASSERT_EQ(find<QLineEdit>(key), box.data());
    EXPECT_EQ(box->text(), "SB-12");
    EXPECT_EQ(box->cursorPosition(), 2);
    EXPECT_EQ(QApplication::focusWidget(), box.data());
  }
  EXPECT_EQ(bill->supplierBillNumber, "SB-12");
  EXPECT_EQ(bill->fields["1"], "SB-12");

  // What the bill gets from elsewhere shows in the boxes nobody is in.
  bill->supplierBillNumber = "SB-77";
  // The focus is still in the custom field, the last box of the loop, so the supplier number is
  // the box nobody is in and takes SB-77.
  model->touch();
  ASSERT_TRUE(env.waitFor([&] { return number->text() == "SB-77"; }));
  EXPECT_EQ(field->text(), "SB-12");
}

TEST_F(BlocksFollowBillTest, ACustomFieldRenamedElsewhereKeepsItsBoxTextAndFocus) {
  auto bill = openBill(
      BillRoute{.kind = "purchase"}, ", bill_fields",
      R"(, '{"1": {"name": "Lorry no.", "kinds": ["purchase"]},)"
      R"( "2": {"name": "Size", "kinds": ["purchase"], "type": "choice", "options": ["S"]}}')");
  auto* block = new DetailsBlock(c, *model, &page);
  show(block);
  QPointer<QLineEdit> lorry = find<QLineEdit>("bp-field-1");
  QPointer<QComboBox> size = find<QComboBox>("bp-field-2");
  ASSERT_TRUE(lorry && size);
  // Counted from the box and not from the options, as the drop-down may hold entries besides them;
  // the wait below looks for exactly one more.
  const int sizes = size->count();
  lorry->setFocus();
  QTest::keyClicks(lorry, "MH 12");

  // Another counter renames the first field and gives the second another option.
  c.read(databaseProvider)
      ->execute(
          R"(UPDATE business SET bill_fields = '{"1": {"name": "Truck no.", "kinds": ["purchase"],)"
          R"( "print": false}, "2": {"name": "Size", "kinds": ["purchase"], "type": "choice",)"
          R"( "options": ["S", "M"]}}')");
  // Both fields change in one update of the same column, so the extra option also shows that the
  // new field definitions have reached the block.
  ASSERT_TRUE(env.waitFor([&] {
    auto* shown = find<QComboBox>("bp-field-2");
    return shown && shown->count() == sizes + 1;
  }));
  ASSERT_TRUE(lorry) << "the box was made again";
  EXPECT_EQ(find<QLineEdit>("bp-field-1"), lorry.data());
  EXPECT_EQ(find<QComboBox>("bp-field-2"), size.data());
  EXPECT_EQ(lorry->text(), "MH 12");
  EXPECT_EQ(QApplication::focusWidget(), lorry.data());
  // The label is found by position, as the first one under the box's grandparent, so this line
  // depends on how the field's row is nested.
  EXPECT_EQ(lorry->parentWidget()->parentWidget()->findChild<QLabel*>()->text(), "Truck no.");
  EXPECT_EQ(bill->fields["1"], "MH 12");
}

}  // namespace
}  // namespace morvane::business_test
