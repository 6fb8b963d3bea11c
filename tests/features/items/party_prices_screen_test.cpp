// The party prices page offscreen over an in-memory business: the view the route opens,
// the leave check before the by-product view and the back action, a page that may not be
// changed, synced own prices in untouched boxes, the ticked actions' dialogs, saves held
// back or failed through the writer seam, and the spreadsheet import from a picked file.
#include "features/items/party_prices_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <future>

#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "features/import/pick_sheet.h"
#include "features/items/forty_pens.h"
#include "features/items/price_list_rows.h"

namespace morvane {
namespace {

using namespace business_test;

// The fixture behind these tests. start() builds the business with the price writer and the file
// picker replaced, seeds the database and shows the page. open() then puts a screen on the page,
// so start() has to come first: c is null until then. The replacements capture this and read
// release, fail and picked on every call, so a test changes the outcome of the next save or import
// by setting a member. Members are destroyed in reverse order: page goes before env, taking the
// screens with it while their container is still alive.
class PartyPricesPage : public ::testing::Test {
 protected:
  std::vector<std::vector<PartyPriceEntry>> writes;
  // A promise hands out its future once, so each write to be held back needs a new promise, and a
  // test resets this before a later save that should run straight through.
  std::shared_ptr<std::promise<void>> release;  // holds a write back while set
  bool fail = false;
  // Left empty until pick() fills it.
  std::optional<PickedSheet> picked;  // what the file dialog hands back
  int picks = 0;
  std::unique_ptr<BusinessEnv> env;
  ProviderContainer* c = nullptr;
  QWidget page;
  TextScope scope{&page, "en"};

  void start(std::vector<std::string> rights = {"items", "parties"}, bool canWrite = true) {
    // The order inside the writer matters: it waits, then fails, then records. A failed write
    // therefore leaves no entry in writes, and a held one appears there only after release is
    // fulfilled.
    auto writer = overrideWithValue(partyPriceWriterProvider,
                                    PartyPriceWriter([this](const std::vector<PartyPriceEntry>& e) {
                                      // Blocks the thread that runs the writer. The held-save test
                                      // goes on typing in the meantime, so it relies on the screen
                                      // running the writer away from the test's own thread.
                                      if (release) release->get_future().wait();
                                      if (fail) throw std::runtime_error("disk full");
                                      // The entries are recorded and nothing is stored, so a save
                                      // through this seam changes no row in the database and no
                                      // new price comes back from it.
                                      writes.push_back(e);
                                    }));
    env = std::make_unique<BusinessEnv>(
        sessionWith({person("u1", {kShopA}, std::move(rights))}, "u1", shop(kShopA, canWrite)),
        std::vector<Override>{
            writer, overrideWithValue(pickSheetProvider, PickSheetFn([this](QWidget*, auto done) {
                                        // Answers within the call with whatever picked holds at
                                        // that moment, so pick() must run before the import button
                                        // is clicked. The count lets a test show that the picker
                                        // was not reached.
                                        ++picks;
                                        done(picked);
                                      }))});
    c = &env->container();
    auto db = c->read(databaseProvider);
    db->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                {std::string(kShopA)});
    // Tea sells at 12000 paise, ₹120.00 with tax included, and Dal at 9995 paise, ₹99.95 without.
    // The odd Dal price makes a percentage land on half a paisa, and the differing tax flags show
    // up in the entries written.
    db->execute(
        "INSERT INTO items (id, name, unit, kind, sale_price_paise, price_includes_tax) VALUES "
        "('tea', 'Tea', 'kg', 'product', 12000, 1), ('dal', 'Dal', 'kg', 'product', 9995, 0)");
    db->execute("INSERT INTO parties (id, name, type) VALUES ('ravi', 'Ravi', 'customer')");
    // Ravi has a price of his own for Tea only, ₹110. His Tea box therefore starts at 110 and his
    // Dal box empty.
    db->execute(
        "INSERT INTO party_prices (id, party_id, item_id, price_paise, includes_tax) VALUES "
        "('pp1', 'ravi', 'tea', 11000, 1)");
    page.resize(900, 700);
    page.show();
  }
  PartyPricesScreen* open(std::optional<std::string> party, std::optional<std::string> item) {
    // The page owns the screen through its Qt parent, so tests never delete it, and two screens
    // can stand on the page at once. Lookups should start from the returned screen to stay within
    // one of them.
    auto* s = new PartyPricesScreen(*c, std::move(party), std::move(item), &page);
    s->resize(900, 700);
    s->show();
    return s;
  }
  // Ravi's table of forty pens and more, scrolled half way down to Pen 30's box.
  LazyRows* scrolledToPen30(QWidget* s) {
    waitBox(s, "Dal");
    LazyRows* list = nullptr;
    EXPECT_TRUE(env->waitFor([&] {
      list = s->findChild<LazyRows*>();
      // 42 rows are the forty pens plus Tea and Dal. Scrolling before all are listed would aim at
      // the middle of a shorter table.
      if (!list || list->count() < 42) return false;
      // The scroll is repeated on each try because the bar's maximum may still change while the
      // rows are laid out. Pen 30's box is looked for only after the scroll.
      list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
      return box(s, "Pen 30") != nullptr;
    }));
    return box(s, "Pen 30") ? list : nullptr;
  }
  // False both for a widget that is hidden and for one that was never built, so a test for absence
  // holds either way. isVisibleTo() looks no further up than s.
  static bool shown(QWidget* s, const char* key) {
    auto* w = s->findChild<QWidget*>(key);
    return w && w->isVisibleTo(s);
  }
  static QLineEdit* box(QWidget* s, const char* name) {
    return s->findChild<QLineEdit*>(QStringLiteral("pp-price-") + QLatin1String(name));
  }
  // A box once the customers have arrived too, so that no later redraw replaces it.
  QLineEdit* waitBox(QWidget* s, const char* name) {
    // A page without Ravi's picker passes on the box alone. Once the picker exists it must also
    // show his name, which means the customers have been read.
    EXPECT_TRUE(env->waitFor([&] {
      auto* picker = s->findChild<QComboBox*>("pp-customer-ravi");
      return box(s, name) != nullptr && (!picker || picker->currentText() == "Ravi");
    })) << name;
    return box(s, name);
  }
  // QLineEdit::setText() does not emit textEdited, which Qt keeps for changes made by the user.
  // The signal is sent by hand so that the screen takes the text as typed.
  static void type(QLineEdit* b, const QString& text) {
    b->setText(text);
    emit b->textEdited(text);
  }
  QDialog* dialog(const char* name) {
    QDialog* found = nullptr;
    // Searches below the page, not below one screen. The visibility test makes the wait go on past
    // a dialog that was closed but is still a child of the page.
    env->waitFor([&] { return (found = page.findChild<QDialog*>(name)) && found->isVisible(); });
    return found;
  }
  // Clicks button in the dialog of that name; false when either is missing.
  bool answer(const char* name, const char* button) {
    auto* d = dialog(name);
    auto* b = d ? d->findChild<QPushButton*>(button) : nullptr;
    if (b) b->click();
    return b != nullptr;
  }
  // Ticks the named rows and answers the action's dialog with answer.
  void tickedAction(QWidget* s, std::vector<const char*> names, const char* action,
                    const QString& answer) {
    for (const char* name : names) {
      s->findChild<QCheckBox*>(QStringLiteral("pp-tick-") + QLatin1String(name))->setChecked(true);
    }
    s->findChild<QToolButton*>("pp-actions")->menu()->findChild<QAction*>(action)->trigger();
    auto* ask = dialog("pp-ask-dialog");
    ASSERT_TRUE(ask);
    ask->findChild<QLineEdit*>("pp-ask")->setText(answer);
    ask->findChild<QPushButton*>("pp-ask-ok")->click();
    // Gives the answer time to reach the boxes before the caller reads them.
    env->settle(20);
  }
  // Sets the bytes and the file name the next import receives. The name matters too: one test
  // passes old.xls to get a sheet refused.
  void pick(const std::string& text, const std::string& name = "prices.csv") {
    picked = PickedSheet{{text.begin(), text.end()}, name};
  }
  // How often text is on show or waiting in the message bar.
  int said(const std::string& text) {
    auto* bar = MessageBar::of(&page);
    const QString wanted = QString::fromStdString(text);
    // The message on show adds one to those waiting, so the same message given twice counts as 2
    // without waiting for the first to clear.
    return static_cast<int>(bar->queued().count(wanted)) + (bar->currentText() == wanted);
  }
};

TEST_F(PartyPricesPage, APriceBeingTypedKeepsItsBoxFocusAndScrollWhileProductsAndPartiesChange) {
  start();
  // The pens are stored before the screen opens, so that the later count of 43 can only come from
  // the product added during typing.
  addFortyPens(c->read(databaseProvider));
  auto* s = open(std::string("ravi"), std::nullopt);
  LazyRows* list = scrolledToPen30(s);
  ASSERT_TRUE(list);
  auto* bar = list->verticalScrollBar();
  QLineEdit* typing = box(s, "Pen 30");
  // A widget gets the keyboard focus only in the active window, so without this the hasFocus()
  // check below would fail whatever the screen did.
  QApplication::setActiveWindow(&page);
  typing->setFocus();
  // Real key events go through the box's own editing, unlike type(), so focus and cursor behave as
  // they do for a person.
  QTest::keyClicks(typing, "12");
  const int scrolled = bar->value();
  // At position 0 the later comparison would also hold for a table that had jumped back to the
  // top.
  ASSERT_GT(scrolled, 0);
  EXPECT_TRUE(typing->property("changed").toBool()) << "a pending change is highlighted";
  EXPECT_FALSE(box(s, "Pen 31")->property("changed").toBool());

  ItemInput added;  // written elsewhere, as sync lands them
  added.name = "Apple";
  c->read(repositoryProvider)->addItem(added);
  c->read(databaseProvider)
      ->execute("INSERT INTO parties (id, name, type) VALUES ('asha', 'Asha', 'customer')");
  // The 42 rows plus Apple. Waiting for the new row, and below for Asha in the picker, proves both
  // changes reached the screen before the checks run.
  ASSERT_TRUE(env->waitFor([&] { return list->count() == 43; }));
  ASSERT_TRUE(env->waitFor([&] {
    auto* picker = s->findChild<QComboBox*>("pp-customer-ravi");
    return picker && picker->findText("Asha") >= 0;
  }));
  // Comparing pointers shows that the very same box survived. A rebuilt box with the same text
  // would have lost its focus and cursor.
  EXPECT_EQ(box(s, "Pen 30"), typing);
  EXPECT_EQ(typing->text(), "12");
  EXPECT_TRUE(typing->hasFocus());
  EXPECT_EQ(bar->value(), scrolled);
  EXPECT_EQ(s->findChild<QLabel*>("pp-count")->text(), "1 products changed");
  EXPECT_TRUE(writes.empty());
}

TEST_F(PartyPricesPage, TheTableHasAHeaderRowAndEachBoxItsRupeeSignAndUnit) {
  start();
  auto* s = open(std::string("ravi"), std::nullopt);
  // Waiting for the box also waits for the customer, and the last header label needs his name.
  QLineEdit* tea = waitBox(s, "Tea");
  QStringList header;
  for (auto* label : s->findChild<QWidget*>("pp-header")->findChildren<QLabel*>())
    header << label->text();
  EXPECT_EQ(header, (QStringList{"#", "Product name", "Universal price", "Ravi's price"}));
  EXPECT_TRUE(s->findChild<QWidget*>("pp-header")->findChild<QCheckBox*>("pp-tick-all"));
  QStringList around;
  // The box's parent holds the labels set directly around it, so these are the rupee sign before
  // the price and the unit after it.
  for (auto* label : tea->parentWidget()->findChildren<QLabel*>()) around << label->text();
  EXPECT_EQ(around, (QStringList{"₹ ", "/ kg"}));
}

TEST_F(PartyPricesPage, AnItemAloneOpensTheByProductView) {
  start();
  auto* s = open(std::nullopt, std::string("tea"));
  ASSERT_TRUE(env->waitFor([&] { return s->findChild<QWidget*>("pp-item-row-Ravi"); }));
  // The route gave an item and no customer, and that alone selects this view. The price label
  // shows 12000 paise as ₹120.00.
  EXPECT_TRUE(s->model().byProduct());
  EXPECT_EQ(s->findChild<QLabel*>("pp-item-universal")->text(), "Universal price: ₹120.00 / kg");
  EXPECT_TRUE(s->findChild<QToolButton*>("pp-item-remove-Ravi"));
}

TEST_F(PartyPricesPage, APriceSetElsewhereKeepsTheByProductPickerRowsAndFocus) {
  start();
  QApplication::setActiveWindow(&page);
  auto* s = open(std::nullopt, std::string("tea"));
  ASSERT_TRUE(env->waitFor([&] { return s->findChild<QWidget*>("pp-item-row-Ravi"); }));
  // Lets redraws from the first load finish before the widget pointers are kept for comparison.
  env->settle(50);
  auto* ravi = s->findChild<QWidget*>("pp-item-row-Ravi");
  auto* picker = s->findChild<QComboBox*>("pp-product-tea");
  ASSERT_NE(picker, nullptr);
  picker->setFocus();
  // A half-typed product name. It matches no product in full, so a picker that was refilled or
  // rebuilt would lose it.
  picker->lineEdit()->setText("Da");
  ASSERT_TRUE(picker->hasFocus());

  // Another counter gives Ravi a new price and Asha one of her own.
  auto db = c->read(databaseProvider);
  db->execute("INSERT INTO parties (id, name, type) VALUES ('asha', 'Asha', 'customer')");
  db->execute("UPDATE party_prices SET price_paise = 10500 WHERE id = 'pp1'");
  db->execute(
      "INSERT INTO party_prices (id, party_id, item_id, price_paise, includes_tax) VALUES "
      "('pp2', 'asha', 'tea', 11500, 1)");
  // Asha's price is inserted after Ravi's is updated, so her row is the sign that the view has
  // caught up with the changes.
  ASSERT_TRUE(env->waitFor([&] { return s->findChild<QWidget*>("pp-item-row-Asha"); }));
  env->settle(50);
  // The row must be the same widget with a new label: 10500 paise reads ₹105.00 in place of
  // ₹110.00.
  EXPECT_EQ(s->findChild<QWidget*>("pp-item-row-Ravi"), ravi);
  EXPECT_EQ(ravi->findChild<QLabel*>("pp-item-price")->text(), "₹105.00 / kg");
  EXPECT_EQ(s->findChild<QComboBox*>("pp-product-tea"), picker);
  EXPECT_EQ(picker->lineEdit()->text(), "Da");
  EXPECT_TRUE(picker->hasFocus());
}

TEST_F(PartyPricesPage, ByProductWithPendingChangesAsksAndKeepEditingLeavesEverything) {
  start();
  auto* s = open(std::string("ravi"), std::nullopt);
  type(waitBox(s, "Dal"), "90");
  s->findChild<QPushButton*>("pp-by-product")->click();
  // Looked up straight after the click with no wait, so the dialog must open without holding up
  // click(); a nested exec() would keep this line from being reached.
  auto* ask = page.findChild<QDialog*>("pp-leave-dialog");
  ASSERT_TRUE(ask);
  ask->findChild<QPushButton*>("pp-keep-editing")->click();
  env->settle(50);
  EXPECT_FALSE(s->model().byProduct());
  // Pending prices are held in paise by item id, so the typed 90 is 9000. The box, the model and
  // the count must all still agree after staying.
  EXPECT_EQ(s->model().edits().at("dal"), 9000);
  EXPECT_EQ(waitBox(s, "Dal")->text(), "90");
  EXPECT_EQ(s->findChild<QLabel*>("pp-count")->text(), "1 products changed");

  s->findChild<QPushButton*>("pp-by-product")->click();
  page.findChild<QDialog*>("pp-leave-dialog")->findChild<QPushButton*>("pp-leave")->click();
  EXPECT_TRUE(env->waitFor([&] { return s->model().byProduct(); }));
  EXPECT_TRUE(s->model().edits().empty());
}

TEST_F(PartyPricesPage, APageThatMayNotChangeDisablesBoxesActionsAndSaveButTicks) {
  // This computer may write, but the person has neither the items nor the parties right. The
  // rights test further down covers the opposite case.
  start({"billing"});
  auto* s = open(std::string("ravi"), std::nullopt);
  EXPECT_FALSE(waitBox(s, "Tea")->isEnabled());
  EXPECT_FALSE(shown(s, "pp-import"));
  auto* tick = s->findChild<QCheckBox*>("pp-tick-Tea");
  // Ticking changes no price, so it still reaches the model, while the actions that would use the
  // ticks stay disabled.
  tick->setChecked(true);
  EXPECT_TRUE(s->model().ticked("tea"));
  EXPECT_FALSE(s->findChild<QToolButton*>("pp-actions")->isEnabled());
  EXPECT_FALSE(s->findChild<QPushButton*>("pp-save")->isEnabled());
  // The search filters the rows of a page that cannot be edited as well: Tea's box goes and Dal's
  // stays.
  s->findChild<QLineEdit*>("pp-search")->setText("dal");
  EXPECT_TRUE(env->waitFor([&] { return !box(s, "Tea") && box(s, "Dal"); }));

  // A second screen beside the first. The checks search from byProduct, so they cannot pick up the
  // import button of s.
  auto* byProduct = open(std::nullopt, std::string("tea"));
  ASSERT_TRUE(env->waitFor([&] { return byProduct->findChild<QWidget*>("pp-item-row-Ravi"); }));
  EXPECT_FALSE(shown(byProduct, "pp-item-remove-Ravi"));
  EXPECT_FALSE(shown(byProduct, "pp-import"));
}

TEST_F(PartyPricesPage, ARightsChangeSetsTheBoxesInPlaceKeepingTheTypedPriceFocusAndScroll) {
  start();
  addFortyPens(c->read(databaseProvider));
  auto* s = open(std::string("ravi"), std::nullopt);
  LazyRows* list = scrolledToPen30(s);
  ASSERT_TRUE(list);
  QLineEdit* typing = box(s, "Pen 30");
  auto* importButton = s->findChild<QToolButton*>("pp-import");
  QApplication::setActiveWindow(&page);
  typing->setFocus();
  QTest::keyClicks(typing, "12");
  const int scrolled = list->verticalScrollBar()->value();
  ASSERT_GT(scrolled, 0);
  // Publishes a new session for the same user and shop, as when rights change while the page is
  // open. Only the rights and the permission to write differ.
  auto rightsArrive = [&](std::vector<std::string> rights, bool canWrite) {
    env->publish(
        sessionWith({person("u1", {kShopA}, std::move(rights))}, "u1", shop(kShopA, canWrite)));
    env->settle(50);
  };

  // Another right granted elsewhere changes nothing the person is doing.
  rightsArrive({"items", "parties", "reports"}, true);
  EXPECT_EQ(s->findChild<LazyRows*>(), list);
  EXPECT_EQ(box(s, "Pen 30"), typing);
  EXPECT_EQ(typing->text(), "12");
  EXPECT_TRUE(typing->hasFocus());
  EXPECT_EQ(list->verticalScrollBar()->value(), scrolled);

  // This computer may no longer write, then may again: the same boxes follow.
  rightsArrive({"items", "parties"}, false);
  EXPECT_EQ(box(s, "Pen 30"), typing);
  // Focus is not asked for again after this step, because Qt moves it off a widget that is
  // disabled. Text, scroll position and the box itself must still survive.
  EXPECT_FALSE(typing->isEnabled());
  EXPECT_FALSE(box(s, "Pen 31")->isEnabled());
  EXPECT_FALSE(shown(s, "pp-import"));
  EXPECT_FALSE(s->findChild<QPushButton*>("pp-save")->isEnabled());
  rightsArrive({"items", "parties"}, true);
  EXPECT_EQ(box(s, "Pen 30"), typing);
  EXPECT_TRUE(typing->isEnabled());
  EXPECT_EQ(typing->text(), "12");
  // The import button was hidden and shown again, not rebuilt.
  EXPECT_EQ(s->findChild<QToolButton*>("pp-import"), importButton);
  EXPECT_TRUE(shown(s, "pp-import"));
  EXPECT_TRUE(s->findChild<QPushButton*>("pp-save")->isEnabled());
  EXPECT_EQ(list->verticalScrollBar()->value(), scrolled);
  EXPECT_EQ(s->findChild<QLabel*>("pp-count")->text(), "1 products changed");
}

TEST_F(PartyPricesPage, ASyncedOwnPriceShowsInAnUntouchedBoxOnly) {
  start();
  auto* s = open(std::string("ravi"), std::nullopt);
  EXPECT_EQ(waitBox(s, "Tea")->text(), "110");
  type(box(s, "Dal"), "95");
  // Goes through the repository and not the replaced writer, so the prices are really stored and
  // come back to the screen as synced ones would.
  c->read(repositoryProvider)
      ->setPartyPrices({{"ravi", "tea", 11500, true}, {"ravi", "dal", 8000, false}});
  // Both prices went in with one call, so once Tea shows 115 the Dal check has meaning: 80 is
  // stored, but the box keeps the typed 95.
  ASSERT_TRUE(env->waitFor([&] { return box(s, "Tea")->text() == "115"; }));
  EXPECT_EQ(box(s, "Dal")->text(), "95");
}

TEST_F(PartyPricesPage, AChangeTypedWhileTheSaveRunsStaysPendingAndAFailureKeepsAll) {
  start();
  auto* s = open(std::string("ravi"), std::nullopt);
  type(waitBox(s, "Dal"), "90");
  // An emptied box is a change as well: it removes Ravi's own price for Tea and is written as an
  // entry without a price.
  type(box(s, "Tea"), "");
  // Must be set before the click, because the writer looks at it when it starts.
  release = std::make_shared<std::promise<void>>();
  s->findChild<QPushButton*>("pp-save")->click();
  env->settle(50);
  EXPECT_FALSE(s->findChild<QPushButton*>("pp-save")->isEnabled());
  // Typed after the save took its entries with Dal at 9000, so 9100 must not be cleared when that
  // save succeeds.
  type(box(s, "Dal"), "91");
  release->set_value();
  ASSERT_TRUE(env->waitFor([&] { return !writes.empty(); }));
  // Tea's change was written as it stood and goes. Dal's pending 9100 no longer equals the written
  // 9000 and stays.
  ASSERT_TRUE(env->waitFor([&] { return s->model().edits().size() == 1; }));
  // Dal has no stored own price, so its false is the item's own tax flag. The message below counts
  // 2 because clearing Tea counts as a saved price.
  EXPECT_EQ(writes.front(), (std::vector<PartyPriceEntry>{{"ravi", "dal", 9000, false},
                                                          {"ravi", "tea", std::nullopt, true}}));
  EXPECT_EQ(s->model().edits().at("dal"), 9100);
  EXPECT_EQ(MessageBar::of(&page)->currentText(), "2 prices saved for Ravi");

  // The old promise has already given out its future, so waiting on it a second time would throw.
  release.reset();
  fail = true;
  s->findChild<QPushButton*>("pp-save")->click();
  // Save being enabled again marks the end of the failed write. The change is still pending and
  // can be saved once more.
  ASSERT_TRUE(env->waitFor([&] { return s->findChild<QPushButton*>("pp-save")->isEnabled(); }));
  EXPECT_EQ(s->model().edits().at("dal"), 9100);

  type(box(s, "Dal"), "12a");
  s->findChild<QPushButton*>("pp-save")->click();
  EXPECT_TRUE(env->waitFor([&] {
    // Earlier messages may still be on show, so this one counts whether it is displayed or waiting
    // behind them.
    return MessageBar::of(&page)->queued().contains(
               "Some boxes are marked red: correct them first") ||
           MessageBar::of(&page)->currentText() == "Some boxes are marked red: correct them first";
  }));
}

TEST_F(PartyPricesPage, TheBackActionAsksWhileChangesArePendingAndLeavesWithoutThem) {
  start();
  auto* s = open(std::string("ravi"), std::nullopt);
  int left = 0;
  s->onLeave = [&] { ++left; };
  type(waitBox(s, "Dal"), "90");
  s->findChild<QToolButton*>("pp-back")->click();
  ASSERT_TRUE(answer("pp-leave-dialog", "pp-keep-editing"));
  env->settle(20);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(s->model().edits().size(), 1u);

  s->findChild<QToolButton*>("pp-back")->click();
  ASSERT_TRUE(answer("pp-leave-dialog", "pp-leave"));
  EXPECT_EQ(left, 1);
  EXPECT_TRUE(s->model().edits().empty());

  // Nothing is pending any more, so the page leaves at once without a dialog.
  s->findChild<QToolButton*>("pp-back")->click();
  EXPECT_EQ(left, 2);

  // A navigation from the frame asks too, and on leaving runs instead of the back action.
  type(waitBox(s, "Dal"), "80");
  bool navigated = false;
  s->leaveThen([&navigated] { navigated = true; });
  ASSERT_TRUE(answer("pp-leave-dialog", "pp-leave"));
  EXPECT_TRUE(navigated);
  // Still 2: the given navigation took the place of onLeave and did not run in addition to it.
  EXPECT_EQ(left, 2);
  EXPECT_TRUE(s->model().edits().empty());
}

TEST_F(PartyPricesPage, TheTickedActionsDialogsSetTheTickedBoxes) {
  start();
  auto* s = open(std::string("ravi"), std::nullopt);
  waitBox(s, "Tea");
  // The percentage works on the universal price, not on Ravi's own. Tea is 12000 plus 1200, so
  // 132, where his 110 would give 121. Dal is 9995 plus 999.5, or 10994.5, which rounds up to
  // 10995 and shows as 109.95.
  tickedAction(s, {"Tea", "Dal"}, "pp-action-percent", "+10");
  EXPECT_EQ(box(s, "Tea")->text(), "132");
  EXPECT_EQ(box(s, "Dal")->text(), "109.95");
  // Taking off 100 percent would leave no price at all. The answer changes nothing, and Dal keeps
  // the result of the step before.
  tickedAction(s, {}, "pp-action-percent", "-100");
  EXPECT_EQ(box(s, "Dal")->text(), "109.95");
  // The customer's stored 110 for Tea: no change left for it.
  tickedAction(s, {}, "pp-action-price", "110");
  EXPECT_EQ(box(s, "Tea")->text(), "110");
  EXPECT_EQ(box(s, "Dal")->text(), "110");
  // Both boxes read 110, but only a difference from the stored price is pending. Tea's 11000
  // equals the stored 11000 and drops out, while Dal had no own price and stays.
  EXPECT_EQ(s->model().edits(), (PendingPrices{{"dal", 11000}}));
  EXPECT_EQ(s->findChild<QLabel*>("pp-count")->text(), "1 products changed");
}

TEST_F(PartyPricesPage, AnImportAsksFirstThenSavesTheSheetInOneWriteAndResetsThePage) {
  start();
  auto* s = open(std::string("ravi"), std::nullopt);
  type(waitBox(s, "Dal"), "90");
  // The sheet has no Customer column, so its rows go to the chosen Ravi. Its price header is in
  // Hindi. Tea gets 10500 paise, Dal's empty cell clears his price, and Soap is not in the
  // business. The header counts as row 1, which makes Soap row 4.
  pick("Product,दाम\nTea,105\nDal,\nSoap,5\n");
  s->findChild<QToolButton*>("pp-import")->click();
  ASSERT_TRUE(answer("pp-leave-dialog", "pp-keep-editing"));
  env->settle(20);
  // The leave question comes before the file dialog, so staying means that no file is picked.
  EXPECT_EQ(picks, 0);

  s->findChild<QToolButton*>("pp-import")->click();
  ASSERT_TRUE(answer("pp-leave-dialog", "pp-leave"));
  auto* preview = dialog("pp-import-dialog");
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->findChild<QLabel*>("pp-import-found")->text(), "2 prices for 1 customers");
  EXPECT_EQ(preview->findChild<QLabel*>("pp-import-skipped")->text(), "1 rows not taken");
  EXPECT_EQ(preview->findChild<QLabel*>("pp-import-problems")->text(), "Row 4: product not found");
  // Given up only once the user says yes and the sheet is stored: a failed write keeps them.
  EXPECT_EQ(s->model().edits().size(), 1u);
  fail = true;
  preview->findChild<QPushButton*>("pp-import-ok")->click();
  // The failure is reported once, and the typed 90 for Dal can still be saved.
  ASSERT_TRUE(env->waitFor([&] { return said("Something went wrong. Please try again.") == 1; }));
  EXPECT_EQ(s->model().edits(), (PendingPrices{{"dal", 9000}}));
  EXPECT_TRUE(s->findChild<QPushButton*>("pp-save")->isEnabled());

  fail = false;
  s->findChild<QToolButton*>("pp-import")->click();
  ASSERT_TRUE(answer("pp-leave-dialog", "pp-leave"));
  ASSERT_TRUE(answer("pp-import-dialog", "pp-import-ok"));
  ASSERT_TRUE(env->waitFor([&] { return said("2 prices saved") == 1; }));
  // One inner list means one write for the whole sheet. The failed attempt left none, because the
  // writer throws before it records.
  EXPECT_EQ(writes, (std::vector<std::vector<PartyPriceEntry>>{
                        {{"ravi", "tea", 10500, true}, {"ravi", "dal", std::nullopt, false}}}));
  EXPECT_TRUE(s->model().edits().empty());
  // The writer seam stores nothing, so this box is empty because the page dropped the typed 90,
  // not because a new price arrived.
  EXPECT_EQ(box(s, "Dal")->text(), "");
}

TEST_F(PartyPricesPage, AnImportThatFindsNothingToSaveWritesNothing) {
  start();
  auto* s = open(std::string("ravi"), std::nullopt);
  waitBox(s, "Tea");
  // A header with no rows below it is a valid sheet with nothing in it: the preview opens, but it
  // cannot be confirmed.
  pick("Product,Price\n");
  s->findChild<QToolButton*>("pp-import")->click();
  auto* preview = dialog("pp-import-dialog");
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->findChild<QLabel*>("pp-import-found")->text(), "0 prices for 0 customers");
  EXPECT_FALSE(preview->findChild<QPushButton*>("pp-import-ok")->isEnabled());
  ASSERT_TRUE(answer("pp-import-dialog", "pp-import-cancel"));

  // This sheet has a price to save, so here it is the cancel that prevents the write.
  pick("Product,Price\nTea,99\n");
  s->findChild<QToolButton*>("pp-import")->click();
  ASSERT_TRUE(answer("pp-import-dialog", "pp-import-cancel"));

  const std::string columns =
      "The sheet needs a Product and a Price column (and Customer, unless a customer is chosen).";
  pick("whatever", "old.xls");
  s->findChild<QToolButton*>("pp-import")->click();
  EXPECT_TRUE(env->waitFor([&] { return said(columns) == 1; }));

  // The same sheet in the by-product view has no customer to fall back to, though one
  // was chosen before the switch.
  s->findChild<QPushButton*>("pp-by-product")->click();
  QToolButton* again = nullptr;
  // The import button is looked up again after the switch, because the by-product view may have
  // one of its own.
  ASSERT_TRUE(env->waitFor(
      [&] { return s->model().byProduct() && (again = s->findChild<QToolButton*>("pp-import")); }));
  pick("Product,Price\nTea,99\n");
  again->click();
  // The second time this message is given, whether the first is still on show or waiting.
  EXPECT_TRUE(env->waitFor([&] { return said(columns) == 2; }));
  env->settle(50);
  EXPECT_TRUE(writes.empty());
  // One pick for each import: the empty sheet, the cancelled one, the refused file and the
  // by-product try. No price was pending, so no leave question came before them.
  EXPECT_EQ(picks, 4);
}

}  // namespace
}  // namespace morvane
