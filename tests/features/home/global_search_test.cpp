// The search dialog over a small business: bill numbers found with or without their
// hyphen, serial numbers found ignoring blanks and case and leading to their bill or
// product, product rows that a read-only computer shows but does not open, and a live
// change that leaves the field, the current row and the scroll where they were.
#include "app/business/business_test_env.h"

#include "features/home/global_search.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "app/business/business_row_providers.h"
#include "app/business/repository_provider.h"
#include "core/ui/l10n/text_scope.h"
#include "support/qt/face_list_taps.h"
#include "support/qt/widgets_made.h"

namespace morvane::business_test {
namespace {

// The fixture holds nothing usable until open() has run: env and dialog are null before it, so
// each test calls it first.
class Search : public ::testing::Test {
 protected:
  // canWrite goes into the session before the container exists, so the dialog sees the same right
  // from its first build. One product is named Tablet because its "ab" matters to the later
  // queries.
  void open(bool canWrite) {
    env = std::make_unique<BusinessEnv>(
        sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA, canWrite)));
    auto db = env->container().read(databaseProvider);
    db->execute(
        "INSERT INTO items (id, name) VALUES ('i1', 'Phone'), ('i2', 'Tablet'), "
        "('i3', 'Soap')");
    db->execute("INSERT INTO parties (id, name) VALUES ('c1', 'Ravi')");
    // Paths the dialog asks to open are only collected in pushed, so a test can check both where a
    // row leads and that nothing was opened.
    dialog = new SearchDialog(env->container(), &page,
                              [this](const std::string& path) { pushed.push_back(path); });
    dialog->show();
  }

  // The bill is made for party c1, so the row inserted by open() must already be there. The id
  // returned also ends the row key and the path.
  std::string bill() {
    BillOptions options;
    options.partyId = "c1";
    return env->container().read(repositoryProvider)->createBill({soap()}, options);
  }

  // setText replaces the whole query in one step and emits textChanged, not the textEdited signal
  // that real typing would add.
  void type(const std::string& text) { dialog->field()->setText(QString::fromStdString(text)); }

  QWidget page;
  TextScope scope{&page, "en"};
  std::unique_ptr<BusinessEnv> env;
  SearchDialog* dialog = nullptr;
  std::vector<std::string> pushed;
};

TEST_F(Search, FindsABillByItsNumberWithOrWithoutTheHyphen) {
  open(true);
  const std::string id = bill();
  auto db = env->container().read(databaseProvider);
  // Number and prefix are set by hand so that the printed number is known: prefix INV and number 7
  // are searched as INV-0007, with the number padded to four digits.
  db->execute("UPDATE invoices SET number = 7 WHERE id = ?", {id});
  db->execute(
      "UPDATE invoice_series SET prefix = 'INV' WHERE id = (SELECT series_id FROM "
      "invoices WHERE id = ?)",
      {id});
  for (const std::string query : {"INV-0007", "INV0007", "0007"}) {
    type(query);
    ASSERT_TRUE(env->waitFor([&] {
      return dialog->model().bills().size() == 1 && dialog->model().bills()[0].invoice.id == id;
    })) << query;
    // The lists are told apart by position: 0 holds bills, 1 parties, 2 products and 3 serial
    // numbers. A changed order would make these tests look at the wrong list.
    EXPECT_EQ(faceKeys(dialog->lists()[0]), std::vector<std::string>{"search-bill-" + id});
  }
  // Blanks alone count as no query, which differs from a query without a match: here even the
  // nothing-found text stays hidden, while INV-9999 below brings it up.
  type("   ");
  EXPECT_TRUE(dialog->model().empty());
  EXPECT_FALSE(dialog->findChild<QWidget*>("search-nothing")->isVisible()) << "just the field";
  for (const FaceList* list : dialog->lists()) EXPECT_FALSE(list->isVisible());
  type("INV-9999");
  ASSERT_TRUE(
      env->waitFor([&] { return dialog->findChild<QWidget*>("search-nothing")->isVisible(); }));
}

TEST_F(Search, SerialsAreFoundIgnoringBlanksAndLeadToTheirBillOrProduct) {
  open(true);
  const std::string bought = bill();
  const std::string sold = bill();
  // AB12 has two entries, a purchase on 1 January and a sale on 31 January, each with its own
  // bill. CD34 is opening stock with a NULL invoice_id, so it has only a product to lead to.
  env->container()
      .read(databaseProvider)
      ->execute(
          "INSERT INTO serial_entries (id, item_id, serial, direction, occurred_on, invoice_id, "
          "kind) VALUES ('e1', 'i1', 'AB12', 1, '2025-01-01', ?, 'purchase'), "
          "('e2', 'i1', 'AB12', -1, '2025-01-31', ?, 'sale'), "
          "('e3', 'i2', 'CD34', 1, '2025-01-01', NULL, 'opening')",
          {bought, sold});

  // The letter matches product names, so waiting for products proves that the search ran. The
  // settle after it gives serial rows time to turn up before their absence is checked.
  type("a");
  ASSERT_TRUE(env->waitFor([&] { return !dialog->model().items().empty(); }));
  env->settle();
  EXPECT_TRUE(dialog->model().serials().empty()) << "one character finds no serial";

  // Without its blank and in capitals the query is AB12. Its two entries make one row, hence the
  // size of 1.
  type("ab 12");
  ASSERT_TRUE(env->waitFor([&] { return dialog->model().serials().size() == 1; }));
  tapRow(dialog->lists()[3], "search-serial-AB12");
  // The row leads to the bill of the later entry, the sale, and not to the purchase.
  EXPECT_EQ(pushed, (std::vector<std::string>{"/bill/" + sold}));
  EXPECT_FALSE(dialog->isVisible());

  // Opening a result only hides the dialog, so the same one is shown again and searched further.
  dialog->show();
  type("cd34");
  ASSERT_TRUE(env->waitFor([&] { return dialog->model().serials().size() == 1; }));
  QTest::keyClick(dialog->field(), Qt::Key_Return);
  // pushed still holds the path from the first tap, so only its last element belongs to this
  // search.
  EXPECT_EQ(pushed.back(), "/item/i2");
}

TEST_F(Search, AReadOnlyComputerShowsProductsButEnterSkipsThem) {
  open(false);
  type("Soap");
  ASSERT_TRUE(env->waitFor([&] { return dialog->model().items().size() == 1; }));
  env->settle();
  FaceList* items = dialog->lists()[2];
  EXPECT_FALSE(faceOf(items, "search-item-i3").opens);
  // Enter and a tap are both tried, because either could open the product. The dialog must also
  // stay visible, since a row that opens hides it.
  QTest::keyClick(dialog->field(), Qt::Key_Return);
  tapRow(items, "search-item-i3");
  EXPECT_TRUE(pushed.empty());
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(Search, AComputerThatMayWriteOpensTheProductOnEnter) {
  open(true);
  type("Soap");
  ASSERT_TRUE(env->waitFor([&] { return dialog->model().items().size() == 1; }));
  env->settle();
  QTest::keyClick(dialog->field(), Qt::Key_Return);
  EXPECT_EQ(pushed, (std::vector<std::string>{"/item/i3"}));
}

// Another counter adds a party and a product matching the search while the person looks
// through the serial numbers: the rows follow in place, nothing is made again, and the
// field keeps its text and the focus, the serial list its current row, the page its scroll.
TEST_F(Search, ALiveChangeKeepsTheFieldTheCurrentRowAndTheScroll) {
  // The recursive query counts from 1 to 40 and printf pads to two digits, so i = 7 gives entry e7
  // with serial AB07. All forty match "ab".
  open(true);
  env->container()
      .read(databaseProvider)
      ->execute(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
          "INSERT INTO serial_entries (id, item_id, serial, direction, occurred_on, kind) "
          "SELECT 'e' || i, 'i1', printf('AB%02d', i), 1, '2025-01-01', 'opening' FROM n");
  // A widget has the keyboard focus only inside the active window, so the window is activated
  // before setFocus; otherwise the hasFocus check at the end could not hold.
  QApplication::setActiveWindow(dialog);
  dialog->field()->setFocus();
  type("ab");
  FaceList* serials = dialog->lists()[3];
  ASSERT_TRUE(env->waitFor([&] { return serials->faces()->rowCount() == 40; }));
  env->settle();
  QScrollBar* bar = dialog->findChild<QScrollArea*>()->verticalScrollBar();
  // With a maximum above 400, the halfway position set below is at least 200 and has room on both
  // sides, so a jump either way would show.
  ASSERT_TRUE(env->waitFor([&] { return bar->maximum() > 400; }));
  serials->setCurrentIndex(serials->faces()->indexOf("search-serial-AB30"));
  bar->setValue(bar->maximum() / 2);
  const int scrolled = bar->value();
  // A model reset makes a view drop its current index, so the spy must count none while the other
  // lists change.
  QSignalSpy resets(serials->faces(), &QAbstractItemModel::modelReset);
  {
    // The counter lives only in this block, after the forty rows are built, so it is the live
    // change alone that must make no widget.
    WidgetsMade made;
    auto db = env->container().read(databaseProvider);
    // Abdul and Cable both contain "ab" when case is ignored. The party list goes from empty to
    // one row and the products from Tablet alone to two.
    db->execute("INSERT INTO parties (id, name) VALUES ('c2', 'Abdul')");
    db->execute("INSERT INTO items (id, name) VALUES ('i4', 'Cable')");
    ASSERT_TRUE(env->waitFor([&] {
      return !faceKeys(dialog->lists()[1]).empty() &&
             faceKeys(dialog->lists()[2]).size() == 2;  // Cable and Tablet
    }));
    env->settle(300);
    EXPECT_EQ(made.count, 0);
  }
  EXPECT_EQ(faceKeys(dialog->lists()[1]), std::vector<std::string>{"search-party-c2"});
  EXPECT_EQ(dialog->lists()[3], serials);
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(serials->currentKey(), "search-serial-AB30");
  EXPECT_EQ(bar->value(), scrolled);
  EXPECT_EQ(dialog->field()->text(), "ab");
  EXPECT_TRUE(dialog->field()->hasFocus());
}

}  // namespace
}  // namespace morvane::business_test
