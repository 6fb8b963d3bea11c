// The documents list and the return screen on a business in a temporary folder, offscreen:
// the search by an amount written with a comma and the summary it brings, the new-document
// button of the customer returns list by GST mode, a long list that a bill saved meanwhile
// leaves where it was, and a walk-in return, opened through the router, saved with its cash
// refund and shown as the new note, or, when the person left before the save ended, leaving
// them where they went; a return whose quantities cannot be read offers Try again.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <thread>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/router/router_provider.h"
#include "core/ui/l10n/text_scope.h"
#include "features/documents/document_routes.h"
#include "features/documents/documents_screen.h"
#include "features/documents/return_screen.h"
#include "features/documents/stand_in_router.h"
#include "features/parties/payment_providers.h"
#include "support/qt/face_list_taps.h"
#include "support/qt/widgets_made.h"

namespace morvane::business_test {
namespace {

class DocumentsScreensTest : public ::testing::Test {
 protected:
  // The return screen as the application's route builds it, once the business is there.
  PageBuilder returnPage;
  // The lambda reads returnPage when the route is opened, not now. The page builder needs the
  // container, which is made further down, so the constructor fills it in later; opening the route
  // before that would call an empty function.
  std::shared_ptr<Router> router =
      standInRouter({"/", "/bill/:id", "/return/:billId", "/return/new", "/documents/:type"},
                    {{"/return/:billId", [this](const RouteState& s) { return returnPage(s); }}});
  // What the party picker answers, and how often it was asked for customers.
  std::shared_ptr<std::optional<std::string>> picked =
      std::make_shared<std::optional<std::string>>();
  std::shared_ptr<int> customerPicks = std::make_shared<int>(0);
  // The picker answers at once with whatever picked holds at that moment, so a test sets it before
  // clicking the chip. Its callback holds its own shared pointers to the answer and the counter.
  BusinessEnv env{
      sessionWith({person("u1", {kShopA}, {"billing", "parties", "owner"})}, "u1", shop(kShopA)),
      {overrideWithValue(routerProvider, router),
       overrideWithValue(pickPartyProvider,
                         PickParty([p = picked, k = customerPicks](
                                       ProviderContainer&, QWidget*, bool customers,
                                       std::function<void(std::optional<std::string>)> done) {
                           if (customers) ++*k;
                           done(*p);
                         }))}};
  ProviderContainer& c = env.container();
  QWidget page;
  TextScope scope{&page, "en"};
  // The return page lives under the router's view and not under page, so the view needs a text
  // scope of its own.
  TextScope routerScope{router->view(), "en"};

  DocumentsScreensTest() {
    std::vector<Route> real(1);
    real[0].pattern = "/return/:billId";
    installDocumentScreens(real, c);
    returnPage = real[0].build;
  }
  ~DocumentsScreensTest() override {
    // The pages go while the container they watch is still there.
    router->go("/documents/credit_note");
    env.settle(50);
  }
  void SetUp() override {
    page.resize(900, 700);
    router->view()->resize(900, 700);
  }
  // The return page of the bill, pushed over the start page as a bill's view pushes it.
  ReturnScreen* openReturn(const std::string& bill) {
    router->view()->show();
    router->go("/");
    router->push("/return/" + bill);
    ReturnScreen* s = nullptr;
    // The cast gives null until the current page is a return screen. A timeout is recorded as a
    // failure but does not stop the test, so callers check the result for null.
    EXPECT_TRUE(env.waitFor([&] {
      s = qobject_cast<ReturnScreen*>(router->currentPage());
      return s != nullptr;
    }));
    return s;
  }
  // Writes the row straight into the database. The id is fixed, so a test that needs a second GST
  // mode deletes the first row before calling this again.
  void business(const char* gstMode) {
    c.read(databaseProvider)
        ->execute(
            "INSERT INTO business (id, name, state_code, gst_mode) VALUES (?, 'Shop A', "
            "'07', ?)",
            {std::string(kShopA), std::string(gstMode)});
  }
  // Saves a sale without a party and returns its id. Rounding is off so that a total such as
  // 120099 paise stays exact.
  std::string sale(std::int64_t pricePaise, std::optional<std::string> walkIn = std::nullopt) {
    BillOptions options;
    options.date = "2024-05-01";
    options.roundOff = false;
    options.cashCustomerName = std::move(walkIn);
    BillLine line = soap();
    line.unitPricePaise = pricePaise;
    return c.read(repositoryProvider)->createBill({line}, options);
  }
  // The widget of the latest drawing: earlier ones are hidden until they are deleted.
  template <class W = QPushButton>
  static W* find(QWidget* in, const char* key) {
    // isVisibleTo asks whether the widget would show if the given ancestor did, so the answer does
    // not depend on the window itself being on screen.
    for (W* w : in->findChildren<W*>(QLatin1String(key)))
      if (w->isVisibleTo(in)) return w;
    return nullptr;
  }
  // The bills listed once the latest drawing of the filters over them shows.
  static int tiles(DocumentsScreen* s) {
    // Zero also stands for a list that is not drawn yet, so tests wait for a count above zero. The
    // rows come from the model, not from child widgets.
    if (!find(s, "filter-party") || !s->list()->isVisibleTo(s)) return 0;
    return s->list()->faces()->rowCount();
  }
};

TEST_F(DocumentsScreensTest, AnAmountWithACommaFindsTheRupeeAndSumsItUp) {
  business("none");
  // These are ₹1,200.00, ₹1,200.99, ₹1,201.00 and ₹12.00. A search for 1,200 takes the whole rupee
  // with any paise, so it finds the first two, and 120000 + 120099 makes ₹2,400.99. The last
  // amount has the same digits in paise and must not match.
  for (std::int64_t paise : {120000, 120099, 120100, 1200}) sale(paise);
  auto* s = new DocumentsScreen(c, "sale", &page);
  page.show();
  ASSERT_TRUE(env.waitFor([&] { return tiles(s) == 4; }));
  EXPECT_EQ(find<QLabel>(s, "filter-summary"), nullptr) << "no summary while unfiltered";
  find<QLineEdit>(s, "docs-search")->setText("1,200");
  ASSERT_TRUE(env.waitFor([&] { return tiles(s) == 2; }));
  ASSERT_NE(find<QLabel>(s, "filter-summary"), nullptr);
  EXPECT_EQ(find<QLabel>(s, "filter-summary")->text(), "2 bills · ₹2,400.99")
      << "walk-in sales are paid at the counter";
  EXPECT_EQ(find<QLineEdit>(s, "docs-search")->text(), "1,200") << "the field survives redraws";
  find<QLineEdit>(s, "docs-search")->clear();
  ASSERT_TRUE(env.waitFor([&] { return tiles(s) == 4; }));
}

TEST_F(DocumentsScreensTest, ATileShowsItsBillAndOpensItOnce) {
  business("none");
  const std::string bill = sale(5000, std::string("Asha"));
  auto* s = new DocumentsScreen(c, "sale", &page);
  page.show();
  ASSERT_TRUE(env.waitFor([&] { return tiles(s) == 1; }));
  const RowFace& tile = faceOf(s->list(), bill);
  EXPECT_EQ(tile.title, "Asha");
  // Stops the test here if the count is off, as the next check indexes into the lines.
  ASSERT_EQ(tile.lines.size(), 2u);
  EXPECT_EQ(tile.lines[0], "Walk-in customer");
  EXPECT_EQ(tile.figure, "₹50.00");
  EXPECT_EQ(tile.caption, "Paid");
  QSignalSpy moves(router.get(), &Router::locationChanged);
  doubleTap(s->list()->viewport(),
            s->list()->visualRect(s->list()->faces()->indexOf(bill)).center());
  // Gives a second navigation time to arrive, so that the count below would see it.
  env.settle();
  EXPECT_EQ(router->currentLocation(), "/bill/" + bill);
  EXPECT_EQ(moves.count(), 1) << "a double click opens the bill once";
}

TEST_F(DocumentsScreensTest, ABillSavedMeanwhileLeavesALongListItsScrollCurrentRowAndSearch) {
  business("none");
  PartyInput in;
  in.name = "Ravi";
  const std::string ravi = c.read(repositoryProvider)->addParty(in);
  const std::string first = sale(100);
  // One statement writes 300 bills for Ravi, b1 to b300, which is far quicker than saving each
  // through the repository. They borrow the series of the one real sale, and their numbers start
  // at 1001. That first sale has no party, so the search for Ravi leaves it out.
  c.read(databaseProvider)
      ->execute(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
          "INSERT INTO invoices (id, series_id, number, type, party_id, invoice_date, "
          "subtotal_paise, cgst_paise, sgst_paise, igst_paise, round_off_paise, total_paise, "
          "finalized_at) SELECT 'b' || i, f.series_id, 1000 + i, 'sale', ?, '2024-04-01', "
          "100 * i, 0, 0, 0, 0, 100 * i, i FROM n, invoices f WHERE f.id = ?",
          {ravi, first});
  // Offscreen there is no window manager to activate the page, and a widget has keyboard focus
  // only in the active window.
  QApplication::setActiveWindow(&page);
  auto* s = new DocumentsScreen(c, "sale", &page);
  page.show();
  auto* search = find<QLineEdit>(s, "docs-search");
  search->setFocus();
  QTest::keyClicks(search, "Ravi");
  ASSERT_TRUE(env.waitFor([&] { return tiles(s) == 300; }));
  // With 300 rows listed, a bound of 200 widgets fails as soon as each row gets a widget of its
  // own.
  EXPECT_LT(s->findChildren<QWidget*>().size(), 200);

  auto* scroll = s->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  // The range has to reach past 6000 before the position is set, because a scroll bar clamps a
  // value beyond its maximum.
  ASSERT_TRUE(env.waitFor([&] { return scroll->verticalScrollBar()->maximum() > 8000; }));
  s->list()->setCurrentIndex(s->list()->faces()->indexOf("b250"));
  // Set after the current row, so that any scrolling caused by choosing the row cannot change the
  // position under test.
  scroll->verticalScrollBar()->setValue(6000);
  // A model reset makes views drop their current row, so the new bill has to arrive as an inserted
  // row.
  QSignalSpy resets(s->list()->faces(), &QAbstractItemModel::modelReset);
  WidgetsMade made;

  // Saved through another connection, as a synced sale would be.
  BillOptions options;
  // The bill goes to Ravi so that it passes the search and appears at the top of the filtered
  // list.
  options.partyId = ravi;
  const std::string bill = c.read(repositoryProvider)->createBill({soap()}, options);
  ASSERT_TRUE(env.waitFor([&] { return firstKey(s->list()) == bill; }));
  // Leaves time for a late redraw, which could still move the scroll position or the focus after
  // the new row is in.
  env.settle(300);
  EXPECT_EQ(tiles(s), 301);
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(scroll->verticalScrollBar()->value(), 6000);
  EXPECT_EQ(s->list()->currentKey(), "b250");
  EXPECT_EQ(search->text(), "Ravi");
  EXPECT_TRUE(search->hasFocus());
  EXPECT_LT(made.count, 100);
}

TEST_F(DocumentsScreensTest, ThePartyChipFiltersAndItsRemoveMarkKeepsTheSearch) {
  business("none");
  PartyInput in;
  in.name = "Ram";
  const std::string ram = c.read(repositoryProvider)->addParty(in);
  BillOptions options;
  options.partyId = ram;
  options.date = "2024-05-01";
  c.read(repositoryProvider)->createBill({soap()}, options);
  sale(5000, std::string("Asha"));
  *picked = ram;
  auto* s = new DocumentsScreen(c, "sale", &page);
  page.show();
  ASSERT_TRUE(env.waitFor([&] { return tiles(s) == 2; }));
  EXPECT_EQ(find<QAbstractButton>(s, "filter-party-clear"), nullptr);
  QTest::mouseClick(find(s, "filter-party"), Qt::LeftButton);
  EXPECT_EQ(*customerPicks, 1) << "a sale list picks among customers";
  ASSERT_TRUE(env.waitFor([&] { return tiles(s) == 1; }));
  // The party's name is waited for separately, as the filtered rows may show before the chip has
  // its text.
  ASSERT_TRUE(env.waitFor(
      [&] { return find(s, "filter-party") && find(s, "filter-party")->text() == "Ram"; }));
  find<QLineEdit>(s, "docs-search")->setText("INV");
  ASSERT_TRUE(
      env.waitFor([&] { return find<QAbstractButton>(s, "filter-party-clear") != nullptr; }));
  // Both bills match INV, so removing the party brings the count back to 2 with the search still
  // on.
  QTest::mouseClick(find<QAbstractButton>(s, "filter-party-clear"), Qt::LeftButton);
  ASSERT_TRUE(env.waitFor([&] { return tiles(s) == 2; }));
  EXPECT_EQ(s->filters().search, "INV");
  EXPECT_EQ(find(s, "filter-party")->text(), "All customers");
}

TEST_F(DocumentsScreensTest, AFocusedChipStaysTheSameButtonWithTheFocusThroughTypingAndABill) {
  business("none");
  sale(5000);
  QApplication::setActiveWindow(&page);
  auto* s = new DocumentsScreen(c, "sale", &page);
  page.show();
  ASSERT_TRUE(env.waitFor([&] { return tiles(s) == 1; }));
  QPushButton* due = find(s, "filter-due");
  QPushButton* party = find(s, "filter-party");
  ASSERT_NE(due, nullptr);
  due->setFocus();
  ASSERT_TRUE(due->hasFocus());
  WidgetsMade made;

  auto* search = find<QLineEdit>(s, "docs-search");
  // The keys are sent directly to the search field, so typing does not take the focus from the
  // chip. Only a rebuilt or disabled chip would lose it.
  QTest::keyClicks(search, "INV");
  ASSERT_TRUE(env.waitFor([&] { return DocumentsModel::filtered(s->filters()); }));
  env.settle(300);
  sale(7000);
  ASSERT_TRUE(
      env.waitFor([&] { return find<QLabel>(s, "filter-summary") != nullptr && tiles(s) == 2; }));
  env.settle(300);
  ASSERT_EQ(find(s, "filter-due"), due);
  ASSERT_EQ(find(s, "filter-party"), party);
  EXPECT_TRUE(due->hasFocus());
  EXPECT_EQ(search->text(), "INV");
  // The summary label appears during this step, so the bound is small but not zero.
  EXPECT_LT(made.count, 20);
}

TEST_F(DocumentsScreensTest, CustomerReturnsOfferAReturnWithoutBillOnlyOutsideRegularGst) {
  struct Case {
    const char* mode;
    bool button;
  } cases[] = {{"regular", false}, {"composition", true}};
  for (const auto& k : cases) {
    c.read(databaseProvider)->execute("DELETE FROM business");
    business(k.mode);
    auto* s = new DocumentsScreen(c, "credit_note", &page);
    page.show();
    // From the second round on the page is already visible, and a child added to a visible parent
    // stays hidden until it is shown itself.
    s->show();
    ASSERT_TRUE(env.waitFor([&] { return s->findChild<QWidget*>("docs-empty") != nullptr; }));
    // The GST mode may arrive after the empty list is drawn, so the button is judged only once
    // things are quiet.
    env.settle();
    auto* add = find(s, "new-document");
    EXPECT_EQ(add != nullptr && add->isVisibleTo(s), k.button) << k.mode;
    if (k.button) {
      EXPECT_EQ(add->text(), "Return without bill");
      QTest::mouseClick(add, Qt::LeftButton);
      EXPECT_EQ(router->currentLocation(), "/return/new");
    }
    // The page would otherwise keep this screen alive beside the one for the next mode.
    delete s;
  }
}

TEST_F(DocumentsScreensTest, AWalkInReturnRecordsACashRefundAndOpensTheNote) {
  business("none");
  const std::string bill = sale(5000, std::string("Asha"));
  auto* s = openReturn(bill);
  ASSERT_NE(s, nullptr);
  QPushButton* more = nullptr;
  // The step button appears only when the quantities have loaded; the assignment inside the
  // condition keeps the pointer for the click below.
  ASSERT_TRUE(env.waitFor([&] { return (more = find(s, "return-more-0")); }));
  EXPECT_EQ(find<QWidget>(s, "return-money"), nullptr) << "a walk-in has no money choice";
  ASSERT_NE(find<QWidget>(s, "return-mode"), nullptr);
  EXPECT_FALSE(find(s, "save-return")->isEnabled());
  QTest::mouseClick(more, Qt::LeftButton);
  ASSERT_TRUE(env.waitFor([&] {
    auto* total = find<QLabel>(s, "return-total");
    return total && total->text() == "₹50.00";
  }));
  EXPECT_FALSE(find(s, "return-more-0")->isEnabled()) << "plus stops at what is left";
  QTest::mouseClick(find(s, "save-return"), Qt::LeftButton);
  ASSERT_TRUE(env.waitFor([&] { return router->currentLocation().rfind("/bill/", 0) == 0; }));
  // Six is the length of "/bill/", so the rest is the note's id.
  const std::string note = router->currentLocation().substr(6);
  router->pop();
  EXPECT_EQ(router->currentLocation(), "/") << "the note took the return page's place";
  auto db = c.read(databaseProvider);
  // The refund is found through its allocation to the note, which checks the link as well as the
  // payment itself.
  const auto rows = db->query(
      "SELECT p.direction, p.mode, p.amount_paise FROM payments p JOIN payment_allocations a "
      "ON a.payment_id = p.id WHERE a.invoice_id = ?",
      {note});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(std::get<std::string>(rows[0].at("direction")), "out");
  EXPECT_EQ(std::get<std::string>(rows[0].at("mode")), "cash");
  EXPECT_EQ(std::get<std::int64_t>(rows[0].at("amount_paise")), 5000);
}

TEST_F(DocumentsScreensTest, StepsByKeyAndAnotherCountersSaleLeaveTheReasonBeingTypedInPlace) {
  business("none");
  BillOptions options;
  options.date = "2024-05-01";
  options.roundOff = false;
  options.cashCustomerName = "Asha";
  BillLine three = soap();
  // With three pieces the plus button is still enabled after two steps. At the limit it would be
  // disabled and lose the focus for that reason alone.
  three.qtyMilli = 3000;
  const std::string bill = c.read(repositoryProvider)->createBill({three}, options);
  auto* s = openReturn(bill);
  ASSERT_NE(s, nullptr);
  QPushButton* more = nullptr;
  ASSERT_TRUE(env.waitFor([&] { return (more = find(s, "return-more-0")); }));
  // A QPointer turns null when its widget is deleted, so a new button that happens to get the same
  // address cannot pass for the old one.
  const QPointer<QPushButton> stepper(more);
  more->setFocus();
  QTest::keyClick(more, Qt::Key_Space);
  // The second key goes to whatever has the focus, as on a real keyboard. If the first step had
  // replaced the button, the quantity would stay at 1.
  if (QWidget* focused = QApplication::focusWidget()) QTest::keyClick(focused, Qt::Key_Space);
  env.settle();
  ASSERT_EQ(find(s, "return-more-0"), stepper) << "the step button is made once";
  EXPECT_TRUE(more->hasFocus());
  EXPECT_EQ(find<QLabel>(s, "return-qty-0")->text(), "2");
  EXPECT_EQ(find<QLabel>(s, "return-total")->text(), "₹100.00");

  const QPointer<QLineEdit> reason(find<QLineEdit>(s, "return-reason"));
  reason->setFocus();
  QTest::keyClicks(reason, "dam");
  WidgetsMade made;
  // Another counter's sale, saved through another connection as sync would.
  sale(7000);
  env.settle(300);
  // The rest of the word goes to the focused widget, so the reason reads "damaged" only if the
  // other sale moved neither the focus nor the cursor.
  if (QWidget* focused = QApplication::focusWidget()) QTest::keyClicks(focused, "aged");
  ASSERT_EQ(find<QLineEdit>(s, "return-reason"), reason) << "the reason box is made once";
  EXPECT_TRUE(reason->hasFocus());
  EXPECT_EQ(reason->text(), "damaged");
  EXPECT_EQ(find<QLabel>(s, "return-qty-0")->text(), "2");
  EXPECT_EQ(made.count, 0);

  QTest::mouseClick(find(s, "save-return"), Qt::LeftButton);
  ASSERT_TRUE(env.waitFor([&] { return router->currentLocation().rfind("/bill/", 0) == 0; }));
  const auto notes = c.read(databaseProvider)
                         ->query("SELECT notes, total_paise FROM invoices WHERE id = ?",
                                 {router->currentLocation().substr(6)});
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(std::get<std::string>(notes[0].at("notes")), "damaged");
  EXPECT_EQ(std::get<std::int64_t>(notes[0].at("total_paise")), 10000);
}

TEST_F(DocumentsScreensTest, AReturnSavedAfterThePersonLeftLeavesThePageTheyWentTo) {
  business("none");
  const std::string bill = sale(5000, std::string("Asha"));
  auto* s = openReturn(bill);
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(env.waitFor([&] { return find(s, "return-more-0") != nullptr; }));
  QTest::mouseClick(find(s, "return-more-0"), Qt::LeftButton);
  ASSERT_TRUE(env.waitFor([&] {
    auto* save = find(s, "save-return");
    return save && save->isEnabled();
  }));
  QTest::mouseClick(find(s, "save-return"), Qt::LeftButton);
  // The note is written and its answer is on its way to the page, while the person has
  // already gone to the returns list, with no event handled in between.
  auto db = c.read(databaseProvider);
  const auto notes = [&] {
    return db->query("SELECT id FROM invoices WHERE type = 'credit_note'", {}).size();
  };
  // Polls the database for up to 500 × 10 ms, about five seconds. Plain sleeps are used because
  // env.waitFor would run the event loop and deliver the answer while the return page is still
  // current.
  for (int i = 0; i < 500 && notes() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(notes(), 1u);
  // The note can be visible in the database slightly before the answer is queued for the page.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  router->go("/");
  router->push("/documents/credit_note");
  // The waiting answer is handled only here, when the return page is no longer the current one.
  env.settle(200);
  EXPECT_EQ(router->currentLocation(), "/documents/credit_note");
  EXPECT_TRUE(router->canPop()) << "the page below the list is still there";
}

// Stands in for the repository provider and throws when read, so the return screen cannot load its
// quantities.
const Provider<std::shared_ptr<BillingRepository>> kBrokenRepository(
    "repositoryProvider", [](Ref&) -> std::shared_ptr<BillingRepository> {
      throw std::runtime_error("the repository is not there");
    });

TEST(ReturnScreenWithoutQuantities, ShowsTheErrorWithTryAgain) {
  BusinessEnv env{sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)),
                  {overrideWith(repositoryProvider, kBrokenRepository)}};
  QWidget page;
  TextScope scope{&page, "en"};
  auto* s = new ReturnScreen(env.container(), "b1", &page);
  page.show();
  QPushButton* again = nullptr;
  ASSERT_TRUE(
      env.waitFor([&] { return (again = s->findChild<QPushButton*>("return-try-again")); }));
  EXPECT_EQ(again->text(), "Try again");
  // Without quantities there is nothing to return, so the error takes the place of the form and
  // its save button.
  EXPECT_EQ(s->findChild<QPushButton*>("save-return"), nullptr);
}

}  // namespace
}  // namespace morvane::business_test
