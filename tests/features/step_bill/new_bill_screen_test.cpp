// The step bill screen's widgets: which step it opens on, a long party list that a sale
// leaves where it was, what the bottom bar offers by kind and party, the items step kept
// through changes from outside, the due-date chooser and the question before leaving with
// lines.
#include "features/step_bill/new_bill_screen.h"
#include "core/ui/feedback/message_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include "app/router/route_table.h"
#include "core/ui/l10n/text_scope.h"
#include "features/step_bill/repeat_bills_screen.h"
#include "features/step_bill/step_bill_fixture.h"
#include "features/step_bill/step_bill_routes.h"
#include "support/qt/face_list_taps.h"
#include "support/qt/widgets_made.h"

namespace morvane::business_test {
namespace {

// Each screen is a child of the page but is owned by the test through a unique_ptr. Screens are
// destroyed before the page, and a destroyed child takes itself off its parent, so nothing is
// deleted twice.
class NewBillScreenTest : public StepBillTest {
 protected:
  QWidget page;
  // Built from the page's address, so it has to be declared after the page.
  TextScope scope{&page, "en"};

  std::unique_ptr<NewBillScreen> screen(StepBillArgs args) {
    auto made = std::make_unique<NewBillScreen>(c, std::move(args), &page);
    // Products load in the background. Waiting here lets the tests tap an item at once.
    EXPECT_TRUE(env.waitFor([&] { return !made->model().products().empty(); }));
    return made;
  }
  template <class W = QWidget>
  W* find(const QString& key) {
    // Looks through everything under the page by object name and gives null when there is none. A
    // hidden widget is still found, so a null means that the widget does not exist at all.
    return page.findChild<W*>(key);
  }
  // Puts one tea on the bill and waits for the bar to show it.
  void addTea(NewBillScreen& s) {
    // The tap puts one unit on the bill, 1000 in thousandths.
    for (const auto& p : s.model().products())
      if (p.item.id == "tea") s.model().tapItem(p);
    // A failed ASSERT leaves only the function it stands in, which also must return void. The
    // calling test goes on after it.
    ASSERT_TRUE(env.waitFor([&] { return find(QStringLiteral("bill-total")) != nullptr; }));
  }
  // A dialog is a window of its own, so it is looked for among the application's windows and
  // recognised by one of its buttons. Closed dialogs may still exist for a while, and the
  // visibility check passes over them.
  QWidget* openDialog(const QString& button) {
    for (auto* widget : QApplication::topLevelWidgets())
      if (widget->isVisible() && widget->findChild<QPushButton*>(button)) return widget;
    return nullptr;
  }
};

// The party step shows the walk-in choice and the items step the scan field, so these two tell
// which step is open.
TEST_F(NewBillScreenTest, AReturnOpensOnTheItemsStepOnlyWithAParty) {
  auto withParty = screen({"credit_note", std::string("c1")});
  EXPECT_TRUE(find(QStringLiteral("bill-scan")));
  EXPECT_FALSE(find(QStringLiteral("walk-in")));
  EXPECT_EQ(find<QLabel>(QStringLiteral("step-bill-title"))->text(), "Return without bill");
  // The first screen must go before the next one is made, or the search under the page could find
  // its widgets instead.
  withParty.reset();

  auto without = screen({"credit_note"});
  EXPECT_TRUE(find(QStringLiteral("walk-in")));
  without.reset();

  // Without a party a repeat bill also starts by choosing one, but it offers no walk-in.
  auto repeat = screen({"repeat"});
  EXPECT_FALSE(find(QStringLiteral("walk-in"))) << "templates are for regular customers";
}

// A message left from the page the user came from goes once the screen shows; the screen's
// own messages show as usual afterwards.
TEST_F(NewBillScreenTest, AMessageStillShowingFromThePageBeforeGoesOnFirstShow) {
  page.resize(900, 800);
  page.show();
  showMessage(&page, "Bill saved");
  MessageBar* bar = MessageBar::of(&page);
  ASSERT_EQ(bar->currentText(), "Bill saved");
  // The screen is made while the old message still shows. It is the first show that clears it.
  auto s = screen({"credit_note", std::string("c1")});
  s->show();
  // Well before the bar would empty by itself (seconds): the show hides it.
  EXPECT_TRUE(env.waitFor([&] { return bar->currentText().isEmpty(); }, 1000));

  // Sent from the screen, the message lands in the same bar as the page's own. Hiding and showing
  // again must leave it alone.
  showMessage(s.get(), "Copied");
  s->hide();
  s->show();
  env.settle();  // room for a second hiding, which must not come
  EXPECT_EQ(bar->currentText(), "Copied") << "only the first show hides";
}

// Adds 5000 products to the fixture's own 7, hence the 5007 below. The limits on the number of
// widgets fail as soon as each row gets a widget of its own.
TEST_F(NewBillScreenTest, AThousandsStrongCatalogueCostsOnlyTheRowsOnTheBill) {
  c.read(databaseProvider)
      ->execute(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
          "INSERT INTO items (id, name, unit, sale_price_paise, price_includes_tax) "
          "SELECT 'p' || i, 'Pen ' || i, 'pcs', 1000, 1 FROM n");
  page.resize(900, 800);
  page.show();
  auto s = screen({"credit_note", std::string("c1")});
  ASSERT_TRUE(env.waitFor([&] { return s->model().products().size() == 5007; }));
  auto* list = find<QListView>(QStringLiteral("step-items"));
  ASSERT_NE(list, nullptr);
  // The model holds a row for each product, while the page stays under 2000 widgets: rows off the
  // bill have to be painted, not built.
  ASSERT_TRUE(env.waitFor([&] { return list->model()->rowCount() == 5007; }));
  env.settle(50);
  EXPECT_LT(page.findChildren<QWidget*>().size(), 2000);

  std::optional<ItemStock> pen;
  for (const auto& p : s->model().products())
    if (p.item.id == "p42") pen = p;
  ASSERT_TRUE(pen);
  const ItemStock tapped = *pen;
  {
    // Counts within this block only. Putting one product on the bill may build the controls of its
    // row, but a rebuilt list would go past 200.
    WidgetsMade made;
    s->model().tapItem(tapped);
    ASSERT_TRUE(env.waitFor([&] { return find(QStringLiteral("plus-Pen 42")) != nullptr; }));
    env.settle(50);
    EXPECT_LT(made.count, 200);
  }
  EXPECT_LT(page.findChildren<QWidget*>().size(), 2000);
  // The tap gave the pen a quantity of one, so this press has to show "2".
  find<QToolButton>(QStringLiteral("plus-Pen 42"))->click();
  ASSERT_TRUE(env.waitFor([&] {
    auto* amount = find<QPushButton>(QStringLiteral("edit-Pen 42"));
    return amount && amount->text() == "2";
  }));
  // Neither the tap nor the press may filter or shorten the list.
  EXPECT_EQ(list->model()->rowCount(), 5007) << "the list stays whole";
}

// Rows of products off the bill are kept between redraws; a change from another
// connection to a product, or to the bill's party, still shows at once.
TEST_F(NewBillScreenTest, KeptRowsAndThePartyFollowChangesFromOutside) {
  page.resize(900, 800);
  page.show();
  auto s = screen({"credit_note", std::string("c1")});
  auto* list = find<QListView>(QStringLiteral("step-items"));
  ASSERT_NE(list, nullptr);
  addTea(*s);
  // Reads the price line from the list's model, as a row off the bill has no label to look at. An
  // unknown id gives an empty text, which makes the checks below fail.
  const auto priceLineOf = [&](const QString& id) {
    const QAbstractItemModel* rows = list->model();
    for (int r = 0; r < rows->rowCount(); ++r) {
      const QModelIndex index = rows->index(r, 0);
      if (index.data(StepItemRows::IdRole).toString() == id)
        return index.data(StepItemRows::PriceLineRole).toString();
    }
    return QString();
  };
  // The starting point, 2000 paise shown as 20.00. Without it the later 25.00 would not prove a
  // change.
  ASSERT_TRUE(priceLineOf("soapbar").contains("20.00")) << priceLineOf("soapbar").toStdString();
  auto* strip = find<QLabel>(QStringLiteral("party-strip"));
  ASSERT_NE(strip, nullptr);
  // The party arrives off the UI thread, perhaps after the tea.
  EXPECT_TRUE(env.waitFor([&] { return strip->text() == "Asha"; })) << strip->text().toStdString();

  // The soap bar is not on the bill, so its row is one of the kept ones, where a stale price would
  // show.
  c.read(databaseProvider)
      ->execute("UPDATE items SET sale_price_paise = 2500 WHERE id = 'soapbar'");
  EXPECT_TRUE(env.waitFor([&] { return priceLineOf("soapbar").contains("25.00"); }))
      << priceLineOf("soapbar").toStdString();
  c.read(databaseProvider)->execute("UPDATE parties SET name = 'Asha Devi' WHERE id = 'c1'");
  EXPECT_TRUE(env.waitFor([&] {
    // The label is looked up again on each try, so this holds whether the strip is updated or
    // replaced.
    auto* shown = find<QLabel>(QStringLiteral("party-strip"));
    return shown && shown->text() == "Asha Devi";
  }));
  // The redraws for the product and the party must not touch the quantity already entered.
  EXPECT_EQ(s->model().qtyOf("tea"), 1000) << "the bill keeps its line";
}

// A sale to one party changes the figure in its row. The rest of the step, with 3000 rows, has to
// stay exactly as the user left it: list, scroll position, current row, search text and focus.
TEST_F(NewBillScreenTest, ASaleLeavesALongPartyListItsScrollCurrentRowAndSearch) {
  c.read(databaseProvider)
      ->execute(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
          "INSERT INTO parties (id, name, type, phone) "
          "SELECT 'p' || i, printf('Party %04d', i), 'customer', '98' || i FROM n");
  // Keyboard focus needs an active window; without this the focus check at the end could not hold.
  QApplication::setActiveWindow(&page);
  page.show();
  auto s = screen({"sale"});
  s->resize(900, 700);
  s->show();
  auto* search = find<QLineEdit>(QStringLiteral("party-search"));
  ASSERT_NE(search, nullptr);
  search->setFocus();
  // The search leaves the 3000 parties made above, whose names all begin with "Party", and drops
  // the fixture's own.
  QTest::keyClicks(search, "Party");
  auto list = [&] { return find<FaceList>(QStringLiteral("step-parties")); };
  ASSERT_TRUE(env.waitFor([&] { return list() && list()->faces()->rowCount() == 3000; }));
  // A QPointer turns null when its widget is deleted, so a list that was rebuilt is noticed later
  // on.
  QPointer<FaceList> rows = list();
  // The phone number is "98" followed by the party's number, so party 7 shows 987.
  EXPECT_EQ(faceOf(rows, "p7").lines, std::vector<QString>{"987"});
  EXPECT_EQ(faceOf(rows, "p7").caption, "Settled");
  EXPECT_LT(page.findChildren<QWidget*>().size(), 200);

  // The list does not scroll by itself; the area around it does. Going up through the parents
  // finds that area wherever it sits.
  QScrollArea* scroll = nullptr;
  for (QWidget* up = rows->parentWidget(); up && !scroll; up = up->parentWidget())
    scroll = qobject_cast<QScrollArea*>(up);
  ASSERT_NE(scroll, nullptr);
  QScrollBar* bar = scroll->verticalScrollBar();
  // A scroll bar cuts a value down to its maximum, so the layout of the long list has to be
  // finished before 40000 can be set. For 3000 rows, 50000 means a little under 17 pixels each.
  ASSERT_TRUE(env.waitFor([&] { return bar->maximum() > 50000; }));
  rows->setCurrentIndex(rows->faces()->indexOf("p1500"));
  bar->setValue(40000);
  // Set up after the search has filled the list, so it counts only resets that the sale causes.
  QSignalSpy resets(rows->faces(), &QAbstractItemModel::modelReset);
  {
    WidgetsMade made;
    // A bill lands through another connection, as a synced sale would.
    BillOptions options;
    options.partyId = "p2";
    c.read(repositoryProvider)->createBill({soap()}, options);
    // The figure in p2's row shows that the sale has arrived. The settling afterwards leaves room
    // for late redraws, which count towards the widget limit too.
    ASSERT_TRUE(env.waitFor([&] { return list() && !faceOf(list(), "p2").figure.isEmpty(); }));
    env.settle(300);
    EXPECT_LT(made.count, 100);
  }
  ASSERT_EQ(list(), rows.data()) << "the list stays";
  // A model reset would drop the current row, so the change must come in as an update of rows.
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(bar->value(), 40000);
  EXPECT_EQ(rows->currentKey(), "p1500");
  EXPECT_EQ(search->text(), "Party");
  EXPECT_TRUE(search->hasFocus());

  // The kept row still works: tapping it chooses the party.
  tapRow(rows, "p1500");
  EXPECT_EQ(s->model().state().partyId, std::optional<std::string>("p1500"));
  EXPECT_TRUE(s->model().state().customerChosen);
}

// Each block ends by destroying its screen, so the next search sees one bar only.
TEST_F(NewBillScreenTest, TheBarOffersMoneyChoicesByKindAndParty) {
  {
    // A template carries no money, so neither payment nor due date is offered although c1 is a
    // known party.
    auto s = screen({"repeat", std::string("c1")});
    addTea(*s);
    EXPECT_FALSE(find(QStringLiteral("paid-now")));
    EXPECT_FALSE(find(QStringLiteral("due-date")));
    EXPECT_FALSE(find(QStringLiteral("pay-mode")));
    EXPECT_EQ(find<QPushButton>(QStringLiteral("save-bill"))->text(), "Choose when");
  }
  {
    // With a party the return first asks whether money goes back now. The modes appear only after
    // that tick, and they are cash and UPI, without the bank.
    auto s = screen({"credit_note", std::string("c1")});
    addTea(*s);
    auto* paid = find<QCheckBox>(QStringLiteral("paid-now"));
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->text(), "Give money back now");
    EXPECT_FALSE(find(QStringLiteral("pay-mode")));
    EXPECT_FALSE(find(QStringLiteral("due-date"))) << "a return never falls due";
    paid->click();
    EXPECT_TRUE(find(QStringLiteral("pay-cash")));
    EXPECT_TRUE(find(QStringLiteral("pay-upi")));
    EXPECT_FALSE(find(QStringLiteral("pay-bank")));
  }
  {
    auto s = screen({"credit_note"});
    // Without a party the screen opens on the party step, so the walk-in has to be chosen before
    // an item is added.
    s->model().chooseParty(std::nullopt);
    addTea(*s);
    EXPECT_FALSE(find(QStringLiteral("paid-now")));
    EXPECT_TRUE(find(QStringLiteral("pay-upi"))) << "a walk-in pays on the spot";
  }
}

TEST_F(NewBillScreenTest, NoDueDateStandsOverThePaymentTermsAndPaidNowHidesIt) {
  auto s = screen({"sale", std::string("c1")});
  // The terms load in the background, and the date on the button comes from them.
  ASSERT_TRUE(env.waitFor([&] { return s->model().paymentTermsDays().has_value(); }));
  addTea(*s);
  auto* due = find<QPushButton>(QStringLiteral("due-date"));
  ASSERT_TRUE(due);
  EXPECT_TRUE(due->text().startsWith("Due by ")) << due->text().toStdString();
  due->click();
  // The click returns while the chooser is still open, so it can be found and answered right here.
  QWidget* chooser = openDialog(QStringLiteral("due-none"));
  ASSERT_TRUE(chooser);
  chooser->findChild<QPushButton*>(QStringLiteral("due-none"))->click();
  // Looked up again, as the button taken before the choice need not be the one now in the bar.
  due = find<QPushButton>(QStringLiteral("due-date"));
  ASSERT_TRUE(due);
  EXPECT_EQ(due->text(), "No due date");

  // Ticking paid now removes the button altogether, even with "No due date" chosen.
  find<QCheckBox>(QStringLiteral("paid-now"))->click();
  EXPECT_FALSE(find(QStringLiteral("due-date")));
}

// Changes from outside have to be written into the existing widgets. Building the step anew would
// lose the focus and the ticks while the user is at work.
TEST_F(NewBillScreenTest, TheItemsStepKeepsItsWidgetsTheFocusAndTheTickThroughOutsideChanges) {
  page.show();
  auto s = screen({"sale", std::string("c1")});
  addTea(*s);
  BillLine extra;
  extra.name = "Delivery";
  extra.unit = "pcs";
  extra.qtyMilli = 1000;
  extra.unitPricePaise = 5000;
  s->model().addExtraLine(extra);
  // Lets the redraws from the two new lines finish, so that the pointers below are taken from the
  // settled step.
  env.settle();
  // These pointers turn null if their widgets are deleted. A step that was rebuilt then fails the
  // comparison instead of reading freed memory.
  const QPointer<QWidget> strip(find(QStringLiteral("party-strip")));
  const QPointer<QWidget> change(find(QStringLiteral("change-party")));
  const QPointer<QWidget> extraRow(find(QStringLiteral("extra-0")));
  const QPointer<QWidget> quick(find(QStringLiteral("quick-item")));
  const QPointer<QWidget> note(find(QStringLiteral("bill-note")));
  ASSERT_TRUE(strip && change && extraRow && quick && note);
  const QPointer<QCheckBox> paid(find<QCheckBox>(QStringLiteral("paid-now")));
  ASSERT_TRUE(paid);
  paid->setFocus();
  // The space key ticks the box as a user would, and the tick must reach the model's state.
  QTest::keyClick(paid, Qt::Key_Space);
  ASSERT_TRUE(s->model().state().paidNow);
  const QPointer<QPushButton> upi(find<QPushButton>(QStringLiteral("pay-upi")));
  const QPointer<QPushButton> save(find<QPushButton>(QStringLiteral("save-bill")));
  const QPointer<QLabel> total(find<QLabel>(QStringLiteral("bill-total")));
  ASSERT_TRUE(upi && save && total);
  upi->click();
  // The focus is set again after the press on UPI, so that the later check looks at the box.
  paid->setFocus();

  // The tea's price and the party's name change through another connection, as sync would.
  c.read(databaseProvider)->execute("UPDATE items SET sale_price_paise = 12000 WHERE id = 'tea'");
  c.read(databaseProvider)->execute("UPDATE parties SET name = 'Asha Devi' WHERE id = 'c1'");
  // The total is the new tea price of 120.00 plus 50.00 for the delivery. Waiting for name and
  // total together makes sure that both changes have arrived.
  ASSERT_TRUE(env.waitFor([&] {
    auto* shown = find<QLabel>(QStringLiteral("party-strip"));
    return shown && shown->text() == "Asha Devi" && total && total->text().contains("170.00");
  })) << (total ? total->text().toStdString() : "no total");
  env.settle();
  // Finding a widget by its key is not enough, as a new one would have the same key; it must be
  // the very same object.
  ASSERT_EQ(find<QCheckBox>(QStringLiteral("paid-now")), paid.data());
  ASSERT_EQ(find<QPushButton>(QStringLiteral("pay-upi")), upi.data());
  ASSERT_EQ(find<QPushButton>(QStringLiteral("save-bill")), save.data());
  for (const auto& [key, kept] : {std::pair{"party-strip", strip},
                                  std::pair{"change-party", change}, std::pair{"extra-0", extraRow},
                                  std::pair{"quick-item", quick}, std::pair{"bill-note", note}})
    ASSERT_EQ(find(QLatin1String(key)), kept.data()) << key;
  EXPECT_TRUE(paid->hasFocus());
  EXPECT_TRUE(paid->isChecked());
  EXPECT_TRUE(upi->isChecked());
  EXPECT_EQ(s->model().state().payMode, "upi");
  EXPECT_FALSE(find(QStringLiteral("due-date"))) << "paid now, nothing falls due";
  // The redraws may not have stored a bill on the way.
  EXPECT_EQ(c.read(databaseProvider)->query("SELECT id FROM invoices").size(), 0u);

  // Taking off the first of two extra lines leaves one row, showing the line that stays.
  extra.name = "Packing";
  // Delivery stands at place 0 and Packing now at place 1; the keys of the rows are counted from
  // 0.
  s->model().addExtraLine(extra);
  ASSERT_TRUE(env.waitFor([&] { return find(QStringLiteral("extra-1")) != nullptr; }));
  // Keys follow the place, not the line. Taking off place 0 moves Packing up, so "extra-1"
  // disappears and "extra-0" has to change its text.
  find<QToolButton>(QStringLiteral("extra-remove-0"))->click();
  EXPECT_TRUE(env.waitFor([&] { return find(QStringLiteral("extra-1")) == nullptr; }));
  ASSERT_TRUE(find(QStringLiteral("extra-0")));
  EXPECT_EQ(find(QStringLiteral("extra-0"))->findChild<QLabel*>()->text(), "Packing");
  ASSERT_EQ(s->model().state().extraLines.size(), 1u);
  EXPECT_EQ(s->model().state().extraLines.front().name, "Packing");
}

// The counter stands in for the screen's way out. It shows whether leaving has really happened or
// still waits for an answer.
TEST_F(NewBillScreenTest, LeavingWithLinesAsksFirst) {
  auto s = screen({"credit_note", std::string("c1")});
  int left = 0;
  s->setLeave([&left] { ++left; });
  // A bill without lines is left at once and no question is opened.
  s->goBack();
  EXPECT_EQ(left, 1) << "nothing to lose";
  EXPECT_FALSE(openDialog(QStringLiteral("leave-bill")));
  addTea(*s);
  s->goBack();
  QWidget* question = openDialog(QStringLiteral("leave-bill"));
  ASSERT_TRUE(question);
  EXPECT_EQ(question->windowTitle(), "Leave this bill?");
  // While the question is open the way out has not run yet, so the count stays at 1.
  EXPECT_EQ(left, 1);
  question->findChild<QPushButton*>(QStringLiteral("leave-bill"))->click();
  EXPECT_EQ(left, 2);

  // A navigation from the frame asks the same question and, on leaving, runs instead of
  // the screen's own way out.
  int navigated = 0;
  // The bill still has its line, so the question comes again. Only the action given here runs this
  // time, and the screen's own count stays at 2.
  s->leaveThen([&navigated] { ++navigated; });
  question = openDialog(QStringLiteral("leave-bill"));
  ASSERT_TRUE(question);
  question->findChild<QPushButton*>(QStringLiteral("leave-bill"))->click();
  EXPECT_EQ(navigated, 1);
  EXPECT_EQ(left, 2);
}

TEST_F(NewBillScreenTest, ARemovedTemplateSaysSoWithoutTryAgain) {
  auto s = screen({"repeat", std::nullopt, std::string("gone")});
  auto saysGone = [&] {
    // The page is never shown in this test, so isVisible would be false for each label.
    // isVisibleTo asks whether the label would show if the page did.
    for (auto* label : page.findChildren<QLabel*>())
      if (label->isVisibleTo(&page) &&
          label->text() == QStringLiteral("This is no longer there. It may have been deleted."))
        return true;
    return false;
  };
  ASSERT_TRUE(env.waitFor(saysGone));
  EXPECT_FALSE(find(QStringLiteral("retry"))) << "trying again cannot bring it back";
  // The party search exists but is hidden, so it is found and then checked. The save button must
  // not exist at all.
  EXPECT_FALSE(find(QStringLiteral("party-search"))->isVisibleTo(&page));
  EXPECT_FALSE(find(QStringLiteral("save-bill"))) << "nothing that could overwrite it";
}

TEST_F(NewBillScreenTest, TheRoutesGiveTheScreenItsKindPartyAndTemplate) {
  auto routes = appRoutes();
  installStepBillScreens(routes, c);
  // Builds the screen of the route with exactly this pattern and hands it over as owned. An
  // unknown pattern is recorded as a failure and gives null, which stops the test at the next
  // ASSERT.
  auto build = [&](const std::string& pattern, RouteState state) {
    for (const auto& route : routes)
      if (route.pattern == pattern) return std::unique_ptr<QWidget>(route.build(state));
    ADD_FAILURE() << pattern;
    return std::unique_ptr<QWidget>();
  };
  RouteState withParty;
  // The party comes from the query of the address, while the template's id below comes from its
  // path.
  withParty.query["party"] = "c1";
  auto made = build("/return/new", withParty);
  auto* credit = dynamic_cast<NewBillScreen*>(made.get());
  ASSERT_TRUE(credit);
  EXPECT_EQ(credit->model().args().kind, "credit_note");
  EXPECT_EQ(credit->model().args().partyId, std::optional<std::string>("c1"));
  // A party given by the route counts as chosen already.
  EXPECT_TRUE(credit->model().state().customerChosen);

  RouteState edit;
  edit.params["id"] = "r7";
  // Assigning the new screen destroys the one before it, so credit must not be used from here on.
  made = build("/repeat-bills/:id/edit", edit);
  auto* repeat = dynamic_cast<NewBillScreen*>(made.get());
  ASSERT_TRUE(repeat);
  EXPECT_EQ(repeat->model().args().kind, "repeat");
  EXPECT_EQ(repeat->model().args().repeatBillId, std::optional<std::string>("r7"));
  // The same path without an id leads to the list of repeat bills, which is a different screen.
  made = build("/repeat-bills", {});
  EXPECT_TRUE(dynamic_cast<RepeatBillsScreen*>(made.get()));
}

}  // namespace
}  // namespace morvane::business_test
