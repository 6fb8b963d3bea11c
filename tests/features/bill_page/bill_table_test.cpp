// The bill table on screen over an open business: its lines folding in a narrow window and
// sideways scrolling below the least width, the amount box while it is typed in and after, deleting
// and adding rows, the footer's quantity total, saving an edited column list, the rows' boxes
// through a change of the columns arriving from another counter, and the notes under a row (its
// batch and serial-number buttons with their warning icons, its margin, its stock).
#include "features/bill_page/bill_table.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/business/product_settings_providers.h"
#include "app/business/repository_provider.h"
#include "app/live/item_providers.h"
#include "app/live/setup_providers.h"
#include "core/ui/forms/suggestion_box.h"
#include "domain/printing/print_setup.h"
#include "features/bill_page/bill_screen_test_base.h"
#include "features/godowns/godowns.h"
#include "features/invoices/batch_picker_model.h"
#include "features/invoices/line_note_icons.h"

namespace morvane::business_test {
namespace {

// Checks the bill table by driving a real widget over a test database and reading back boxes,
// labels and row data by object name. A test changes the bill's rows, types or clicks in the
// table, or writes straight to the database, then renders or waits until the change reaches the
// screen. The bill, the model and the table are shared through the fixture, so rows altered by
// hand need the model's touch() before the next render. Derived fixtures insert their products
// first and then run this SetUp, which opens the bill and builds the table. Tests about focus or
// visibility also show the page first, since Qt gives neither to a hidden window.
class BillTableTest : public BillScreenTestBase {
 protected:
  // The page is its parent and deletes it, so a test that deletes the table by hand must set this
  // to null or build a new one here.
  BillTable* table = nullptr;

  void SetUp() override {
    openBill();
    // The business and the tax rates arrive through live providers. Waiting for both means the
    // table is built over loaded settings, so the tests don't begin on a half-filled screen.
    ASSERT_TRUE(env.waitFor([&] {
      return c.read(businessProvider).hasValue() && c.read(taxRatesProvider).hasValue();
    }));
    table = new BillTable(c, *model, &page);
    // No layout ties the table to the page here, so each gets its size separately. 1600 is meant
    // to be wide enough for unfolded lines, and tests that need a narrow table resize it
    // themselves.
    page.resize(1600, 500);
    table->resize(1600, 500);
  }
  // A typed row of qty at the price, without tax.
  void typedRow(std::size_t at, std::int64_t qtyMilli, std::int64_t pricePaise,
                std::string unit = "pcs") {
    // With tax out of the price, a line's amount is simply quantity times price: 3000 milli at
    // 1000 paise is 3 × 10.00, shown as 30.
    bill->pricesIncludeTax = false;
    // The slot must already exist, as the index isn't checked. Typing row 0 leaves an empty row
    // after it, which is why row 1 can be typed next. The reference points into the list, so it is
    // used only before touch() and render(), which may lengthen that list.
    auto& row = bill->rows[at];
    row->text = row->nameCell = "Thing " + std::to_string(at);
    row->qtyMilli = qtyMilli;
    // Whole quantities only: 3000 gives "3", but the integer division would turn 2500 into "2" and
    // the cell would no longer agree with qtyMilli.
    row->qtyCell = std::to_string(qtyMilli / 1000);
    row->pricePaise = pricePaise;
    row->priceSet = true;
    row->unit = unit;
    // The fields were set behind the model's back, so it is told of the change before the table
    // draws the row.
    model->touch();
    table->render();
  }
};

// The same table is tried 200 pixels above and 200 below its least width. Below it the content
// must keep at least that width inside the scroll area, so the bar appears instead of the columns
// being squeezed.
TEST_F(BillTableTest, ItScrollsSidewaysOnlyBelowItsLeastWidth) {
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  ASSERT_TRUE(table->columns());
  const int least = table->columns()->leastWidth();
  auto* bar = table->scrollArea()->horizontalScrollBar();
  table->resize(least + 200, 400);
  // Lets the pending resize and layout events run; the bar's visibility read before that could
  // still belong to the former width.
  QApplication::processEvents();
  EXPECT_FALSE(bar->isVisible());
  table->resize(least - 200, 400);
  QApplication::processEvents();
  EXPECT_TRUE(bar->isVisible());
  EXPECT_GE(table->scrollArea()->widget()->width(), least);
}

// A narrow window leaves the table less than its columns side by side: each line folds,
// the figures under the name, so that the amount, the total and the row's and header's
// buttons show without a sideways scroll; a wide table keeps every line on one.
TEST_F(BillTableTest, ANarrowTableFoldsItsLinesAndShowsTheAmountsAndButtonsWithoutScrolling) {
  typedRow(0, 3000, 1000);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  ASSERT_TRUE(table->columns());
  const BillColumns& cols = *table->columns();
  // Leaves room for a width that lies clearly between the two limits. With a gap of more than 40,
  // the midpoint is at least 20 above the folded width and 20 below the width that needs no
  // folding.
  ASSERT_LT(cols.foldedWidth() + 40, cols.minWidth()) << "the shop's columns fold";
  const int narrow = (cols.foldedWidth() + cols.minWidth()) / 2;
  QWidget* view = table->scrollArea()->viewport();
  // True only when the whole widget lies inside the viewport. A missing or hidden widget counts as
  // out of view, and one cut off at the edge does too, because the full rectangle must be
  // contained.
  const auto inView = [&](const char* key) {
    auto* widget = find<QWidget>(key);
    if (!widget || !widget->isVisibleTo(table)) return false;
    return view->rect().contains(QRect(widget->mapTo(view, QPoint(0, 0)), widget->size()));
  };
  // Compares the top of one widget with the bottom edge of the other. Both are mapped to the table
  // first, as their own positions are relative to parents that may differ.
  const auto below = [&](const char* lower, const char* upper) {
    return find<QWidget>(lower)->mapTo(table, QPoint(0, 0)).y() >=
           find<QWidget>(upper)->mapTo(table, QPoint(0, 0)).y() + find<QWidget>(upper)->height();
  };
  struct Case {
    int width;
    bool folded;
  };
  // Inside this loop c is the case and hides the fixture's container of the same name. The second
  // width is 40 above the unfolded minimum, so its lines must stay on one level.
  for (const Case c : {Case{narrow, true}, Case{cols.minWidth() + 40, false}}) {
    SCOPED_TRACE(c.width);
    table->resize(c.width, 500);
    QApplication::processEvents();
    EXPECT_FALSE(table->scrollArea()->horizontalScrollBar()->isVisible());
    for (const char* key : {"bp-amount-0", "bp-delete-0", "bp-total-amount", "bp-columns",
                            "bp-product-0", "bp-price-tax"})
      EXPECT_TRUE(inView(key)) << key;
    // Folding is checked on a row, on the footer and on the header, since all three have to change
    // together. In the wide case the same comparison must come out false.
    EXPECT_EQ(below("bp-amount-0", "bp-product-0"), c.folded);
    EXPECT_EQ(below("bp-total-amount", "bp-add-row"), c.folded);
    EXPECT_EQ(below("bp-heading-amount", "bp-columns"), c.folded);
    EXPECT_GE(find<QWidget>("bp-product-0")->width(), cols.width("name"));
  }
}

// Typing an amount sets the price backwards: 100.00 over 3 pieces is 3333 paise, rounded down.
// Three times 3333 is 9999, so the true total is 99.99. The box may show that only after it loses
// the focus, or the text would change under the person typing.
TEST_F(BillTableTest, TheAmountBoxKeepsItsTextWhileFocusedAndShowsTheTotalAfter) {
  typedRow(0, 3000, 1000);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  auto* amount = find<QLineEdit>("bp-amount-0");
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->text(), "30");
  amount->setFocus();
  amount->selectAll();
  QTest::keyClicks(amount, "100");
  table->render();
  EXPECT_EQ(amount->text(), "100") << "left alone while typed in";
  EXPECT_EQ(bill->rows[0]->pricePaise, 3333);
  // Moving the focus to another box ends the editing, so the next render is free to replace the
  // typed text.
  find<QLineEdit>("bp-qty-0")->setFocus();
  table->render();
  EXPECT_EQ(amount->text(), "99.99") << "the line's total once it lost the focus";
}

// The total adds bare numbers across units: 2 kg and 3 pcs give 5. The third row is the empty one
// kept at the end, which has no delete button to show.
TEST_F(BillTableTest, TheFooterAddsQuantitiesAndRowsComeAndGo) {
  typedRow(0, 2000, 1000, "kg");
  typedRow(1, 3000, 500);
  EXPECT_EQ(find<QLabel>("bp-total-qty")->text(), "5");
  ASSERT_EQ(bill->rows.size(), 3u);
  EXPECT_TRUE(find<QToolButton>("bp-delete-2")->isHidden()) << "an empty row has none";

  find<QToolButton>("bp-delete-0")->click();
  table->render();
  ASSERT_EQ(bill->filled().size(), 1u);
  EXPECT_EQ(find<QLabel>("bp-total-qty")->text(), "3");
  EXPECT_EQ(find<QLineEdit>("bp-qty-0")->text(), "3") << "the row moved up";

  find<QPushButton>("bp-add-row")->click();
  table->render();
  // After the deletion one filled and one empty row remain, and the button adds another even
  // though an empty one is already there, making three.
  EXPECT_EQ(bill->rows.size(), 3u);
}

// Boxes are named by position, so deleting row 0 must rename the lower row's boxes from 1 to 0.
// Building new ones instead would lose the focus, the cursor and half-typed text.
TEST_F(BillTableTest, ARowBeingTypedInKeepsItsBoxWhenARowAboveItGoes) {
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  struct Case {
    const char* base;  // the box's key without the row's position
    const char* typed;
  };
  for (const Case& typing : {Case{"bp-product-", "Th"}, Case{"bp-price-", "12"}}) {
    SCOPED_TRACE(typing.base);
    // Each case begins with two fresh rows, because the former case deleted one and typed into the
    // other.
    bill->rows = {std::make_shared<BillRow>(), std::make_shared<BillRow>()};
    typedRow(0, 2000, 1000);
    typedRow(1, 3000, 500);
    const BillRowPtr lower = bill->rows[1];
    auto* box = find<QLineEdit>((typing.base + std::string("1")).c_str());
    ASSERT_NE(box, nullptr);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, typing.typed);
    // The cursor is put inside the text on purpose. Setting a line edit's text moves its cursor to
    // the end, so a render that wrote the same text again would be noticed.
    box->setCursorPosition(1);

    find<QToolButton>("bp-delete-0")->click();
    table->render();
    // Widgets given up with deleteLater() are still children of the page until this event is
    // handled. Handling it now keeps a lookup by key from finding a box that is on its way out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(bill->rows.front(), lower);
    EXPECT_EQ(find<QLineEdit>((typing.base + std::string("0")).c_str()), box)
        << "the same box, under the key of its new place";
    EXPECT_EQ(box->text(), typing.typed);
    EXPECT_EQ(box->cursorPosition(), 1);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_NE(find<QToolButton>("bp-delete-0"), nullptr);
    EXPECT_EQ(find<QLineEdit>("bp-qty-0")->text(), "3");
    box->clearFocus();
  }
}

// Each keystroke changes the row, yet only what depends on the change may be rebuilt. The note is
// followed by identity and the two drop-downs by counting insertions into their lists, which a
// refill with equal entries would also raise.
TEST_F(BillTableTest, TypingAProductNameLeavesTheRowsNoteAndDropDownsInPlace) {
  c.read(databaseProvider)->execute("UPDATE business SET gst_mode = 'regular'");
  ASSERT_TRUE(env.waitFor([&] {
    table->render();
    return find<QComboBox>("bp-gst-0") != nullptr;
  })) << "a GST shop's rows choose their rate";
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  auto* box = find<SuggestionBox>("bp-product-0");
  ASSERT_NE(box, nullptr);
  box->setFocus();
  QTest::keyClicks(box, "Th");
  table->render();
  // A QPointer becomes null when its label is deleted, so a new label that happens to get the same
  // address can't pass for the old one.
  const QPointer<QLabel> note = find<QLabel>("bp-typed-0");
  auto* unit = find<QComboBox>("bp-unit-0");
  auto* gst = find<QComboBox>("bp-gst-0");
  ASSERT_TRUE(note && unit && gst);
  ASSERT_GT(unit->count(), 1) << "a typed row picks its unit";
  int refills = 0;
  for (auto* list : {unit, gst})
    QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, table, [&] { ++refills; });

  QTest::keyClicks(box, "ing");
  table->render();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(find<QLabel>("bp-typed-0"), note.data()) << "the note stays the same widget";
  EXPECT_EQ(refills, 0) << "the drop-downs are not filled again";
  EXPECT_EQ(bill->rows[0]->text, "Thing");

  // The other side of the rule: leaving the drop-downs alone must not freeze them. A rate of 1200
  // basis points, 12%, set on the row has to become the selected entry without typing.
  bill->rows[0]->taxRateBp = 1200;
  model->touch();
  table->render();
  EXPECT_EQ(gst->currentData().toLongLong(), 1200) << "a change of the row still shows";
}

TEST_F(BillTableTest, AnEditedColumnListIsSaved) {
  std::vector<TableColumn> offered;
  // Stands in for the real dialog and answers at once through done. It switches off the two
  // discount columns and leaves the order and the other columns as offered.
  table->setColumnsDialog([&](const std::vector<TableColumn>& columns, auto done) {
    offered = columns;
    std::vector<TableColumn> edited = columns;
    for (auto& col : edited)
      if (col.key == "discount" || col.key == "discount_pct") col.on = false;
    done(edited);
  });
  table->render();
  auto* button = find<QToolButton>("bp-columns");
  ASSERT_NE(button, nullptr);
  const auto& before = table->columns()->keys();
  ASSERT_NE(std::find(before.begin(), before.end(), "discount"), before.end());
  button->click();
  EXPECT_FALSE(offered.empty());
  // The edited list is saved and comes back as a live change, so the table is rendered until the
  // key is gone. The keys are fetched again on each try, as the table's columns may have been
  // replaced meanwhile.
  ASSERT_TRUE(env.waitFor([&] {
    table->render();
    const auto& keys = table->columns()->keys();
    return std::find(keys.begin(), keys.end(), "discount") == keys.end();
  }));
}

// The columns as another counter saves them: the discounts off, the product code on.
void saveColumnsFromAnotherCounter(ProviderContainer& c) {
  PrintSetup setup;
  // Starts from the columns a default setup gives for the current product settings, so the saved
  // list is complete and differs only in the switches turned below.
  std::vector<TableColumn> columns = setup.tableColumns(c.read(productSettingsProvider));
  for (auto& column : columns) {
    if (column.key == "discount" || column.key == "discount_pct") column.on = false;
    if (column.key == "code") column.on = true;
  }
  setup.columns = columns;
  // Written directly to the business row, past the model and the table. They can learn of it only
  // through the live query, as with a change made elsewhere.
  c.read(databaseProvider)
      ->execute("UPDATE business SET print_settings = ? WHERE id = ?",
                {setup.toJson().dump(), std::string(kShopA)});
}

// A column change rebuilds the rows' layout, but the box with the focus has to survive as the same
// object with its text, cursor and open suggestions. One case uses the product box, the other a
// plain price box.
TEST_F(BillTableTest, ABoxBeingTypedInStaysThroughAChangeOfTheColumns) {
  c.read(databaseProvider)
      ->execute("INSERT INTO items (id, name, unit) VALUES ('rice', 'Rice', 'kg')");
  // Typing "Ri" can open a list only once the product has reached the provider that the
  // suggestions depend on.
  ASSERT_TRUE(env.waitFor([&] {
    const auto items = c.read(sellableItemsProvider);
    return items.hasValue() && items.value().size() == 1;
  }));
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  struct Case {
    const char* box;
    const char* typed;
  };
  for (const Case& typing : {Case{"bp-product-0", "Ri"}, Case{"bp-price-0", "125"}}) {
    SCOPED_TRACE(typing.box);
    // Clearing the saved settings brings back the default columns, with the discount shown and the
    // code hidden. Without this the second case would begin with the change already made.
    c.read(databaseProvider)
        ->execute("UPDATE business SET print_settings = NULL WHERE id = ?", {std::string(kShopA)});
    ASSERT_TRUE(env.waitFor([&] {
      table->render();
      return find("bp-discount-0") && !find("bp-code-0");
    }));
    auto* box = find<QLineEdit>(typing.box);
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QTest::keyClicks(box, typing.typed);
    box->setCursorPosition(1);
    // Null for the price box, which is no suggestion box, so the checks on the open list apply to
    // the product case alone.
    auto* suggestions = qobject_cast<SuggestionBox*>(box);
    const bool listed = suggestions && suggestions->listShown();
    if (suggestions) {
      EXPECT_TRUE(listed) << "the product's suggestions are open";
    }

    saveColumnsFromAnotherCounter(c);
    // There is no render() in this wait: the table has to redraw by itself when the new column
    // list arrives.
    ASSERT_TRUE(env.waitFor([&] {
      auto* code = find("bp-code-0");
      return code && code->isVisible();
    })) << "the new column shows";
    EXPECT_EQ(find("bp-discount-0"), nullptr) << "the column that went takes its box";
    ASSERT_EQ(find<QLineEdit>(typing.box), box) << "the same box";
    EXPECT_EQ(box->text(), typing.typed);
    EXPECT_EQ(box->cursorPosition(), 1);
    EXPECT_TRUE(box->hasFocus());
    if (suggestions) {
      EXPECT_TRUE(suggestions->listShown()) << "the suggestions stay open";
    }
    // Neither the typing nor the column change may have saved the bill.
    EXPECT_EQ(c.read(databaseProvider)->query("SELECT id FROM invoices").size(), 0u);
    box->clearFocus();
    box->setText({});
    // Leaves an empty bill for the next case, so text typed in this one isn't mixed into it.
    bill->rows = {std::make_shared<BillRow>()};
    model->touch();
  }
}

TEST_F(BillTableTest, TabGoesThroughHeaderRowsAndFooterInTheTablesPlace) {
  // The page's boxes around the table: one made before it, one after.
  delete table;
  auto* before = new QLineEdit(&page);
  before->setObjectName("before");
  table = new BillTable(c, *model, &page);
  auto* after = new QLineEdit(&page);
  after->setObjectName("after");
  auto* column = new QVBoxLayout(&page);
  for (QWidget* w :
       {static_cast<QWidget*>(before), static_cast<QWidget*>(table), static_cast<QWidget*>(after)})
    column->addWidget(w);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  // The keys Tab stops at from the box before the table to the one after it.
  const auto tabbing = [&] {
    QStringList seen;
    before->setFocus();
    // The limit of 80 ends the walk if the focus circles inside the table. Otherwise it stops at
    // the box after the table, or on coming round to the one before it.
    for (int i = 0; i < 80; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* at = QApplication::focusWidget();
      if (at == before) break;
      seen.push_back(at->objectName());
      if (at == after) break;
    }
    return seen;
  };
  // The keys must appear in this order, with others allowed between them. A missing key has index
  // -1, which is never above last, so it fails like a misplaced one. The walk must also have ended
  // at the box after the table.
  const auto inOrder = [](const QStringList& seen, const QStringList& keys) {
    qsizetype last = -1;
    for (const QString& key : keys) {
      const qsizetype at = seen.indexOf(key);
      if (at <= last) return false;
      last = at;
    }
    return seen.back() == "after";
  };
  QStringList seen = tabbing();
  EXPECT_TRUE(inOrder(seen, {"bp-price-tax", "bp-product-0", "bp-qty-0", "bp-add-row"}))
      << seen.join(' ').toStdString();

  saveColumnsFromAnotherCounter(c);
  ASSERT_TRUE(env.waitFor([&] {
    auto* code = find("bp-code-0");
    return code && code->isVisible();
  }));
  seen = tabbing();
  EXPECT_TRUE(inOrder(seen, {"bp-price-tax", "bp-product-0", "bp-price-0", "bp-add-row"}))
      << seen.join(' ').toStdString();
  EXPECT_FALSE(seen.contains("bp-discount-0"));

  // The new row's boxes are made after everything else on the page, so without a corrected order
  // Tab would reach them too late instead of between the first row and the add button.
  find<QPushButton>("bp-add-row")->click();
  ASSERT_TRUE(env.waitFor([&] { return find("bp-product-1") != nullptr; }));
  seen = tabbing();
  EXPECT_TRUE(inOrder(seen, {"bp-price-tax", "bp-product-0", "bp-product-1", "bp-add-row"}))
      << seen.join(' ').toStdString();
}

}  // namespace
}  // namespace morvane::business_test

namespace morvane::business_test {
namespace {

// Adds a product at 60.00 a kg without tax, a customer and a price list, so that a row has a price
// history and a party whose own price can be saved.
class RowPricesTest : public BillTableTest {
 protected:
  void SetUp() override {
    auto db = c.read(databaseProvider);
    db->execute(
        "INSERT INTO items (id, name, unit, sale_price_paise, price_includes_tax) VALUES "
        "('rice', 'Rice', 'kg', 6000, 0)");
    db->execute("INSERT INTO parties (id, name, type) VALUES ('p1', 'Asha', 'customer')");
    db->execute("INSERT INTO price_lists (id, name) VALUES ('l1', 'Retail')");
    BillTableTest::SetUp();
  }
  // The party is set before the product is chosen, so the choice is made with the customer already
  // known. The returned pointer shares the row, which lets a test read it even after the table and
  // model are gone.
  BillRowPtr riceRow() {
    model->setParty(bill, "p1");
    const auto items = c.read(queriesProvider)->items().now();
    auto row = bill->rows[0];
    model->choose(bill, row, items.front());
    return row;
  }
  // A sale of rice to the party, one unit of the size at the price.
  void soldRice(const std::string& unit, std::int64_t unitSizeMilli, std::int64_t pricePaise,
                bool withTax) {
    BillLine line;
    line.itemId = "rice";
    line.name = "Rice";
    line.unit = unit;
    line.unitSizeMilli = unitSizeMilli;
    line.qtyMilli = 1000;
    line.unitPricePaise = pricePaise;
    line.priceIncludesTax = withTax;
    BillOptions sale;
    sale.type = "sale";
    sale.partyId = "p1";
    c.read(repositoryProvider)->createBill({line}, sale);
  }
};

TEST_F(RowPricesTest, ARecentPriceIsBroughtToTheRowsUnitAndOnlyOfTheBillsTaxInclusion) {
  // Two sales that differ only in tax give two entries in the history. This bill's prices are
  // without tax, so the entry with tax is listed but can't be chosen.
  for (bool withTax : {true, false}) soldRice("bag", 5000, 25000, withTax);
  auto row = riceRow();
  ASSERT_FALSE(bill->includesTax());
  table->render();
  find<QToolButton>("bp-price-history-0")->click();
  ASSERT_TRUE(env.waitFor([&] { return find("recent-price-1") != nullptr; }));
  auto* withTax = find<QPushButton>("recent-price-0");
  auto* without = find<QPushButton>("recent-price-1");
  // The test doesn't depend on which sale is listed first; it tells the buttons apart by their
  // text.
  if (!withTax->text().contains("(With tax)")) std::swap(withTax, without);
  EXPECT_TRUE(withTax->text().contains("(With tax)"));
  EXPECT_FALSE(without->text().contains("tax)"));
  EXPECT_FALSE(withTax->isEnabled());
  ASSERT_TRUE(without->isEnabled());
  without->click();
  // A bag holds 5000 milli, so 25000 × 1000 / 5000 gives 5000 paise for one kg, the unit of the
  // row.
  EXPECT_EQ(row->pricePaise, 5000) << "250.00 for 5 kg is 50.00 a kg";
  EXPECT_TRUE(row->priceSet);
}

// The open dialog outlives the table and the model, so its button must not reach back into either.
// The row is still held here and shows that the click changed neither its price nor its priceSet
// mark.
TEST_F(RowPricesTest, ARecentPriceChosenAfterThePageWentChangesNothing) {
  soldRice("kg", 1000, 5500, false);
  auto row = riceRow();
  const std::int64_t before = row->pricePaise;
  table->render();
  find<QToolButton>("bp-price-history-0")->click();
  ASSERT_TRUE(env.waitFor([&] { return find("recent-price-0") != nullptr; }));
  auto* option = find<QPushButton>("recent-price-0");
  ASSERT_TRUE(option->isEnabled());
  // The dialog belongs to the window: the page's table and model go while it is open.
  delete table;
  table = nullptr;
  model.reset();
  option->click();
  EXPECT_EQ(row->pricePaise, before);
  EXPECT_FALSE(row->priceSet);
}

TEST_F(RowPricesTest, ASecondTapWhileTheListShowsOpensNoSecondList) {
  soldRice("kg", 1000, 5500, false);
  riceRow();
  table->render();
  find<QToolButton>("bp-price-history-0")->click();
  ASSERT_TRUE(env.waitFor([&] { return find("recent-price-0") != nullptr; }));
  // Counts the visible price lists beneath each top-level window, so a closed dialog that hasn't
  // been deleted yet isn't counted.
  const auto lists = [&] {
    int shown = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
      for (auto* dialog : top->findChildren<QDialog*>("bp-recent-prices"))
        if (dialog->isVisible()) ++shown;
    return shown;
  };
  ASSERT_EQ(lists(), 1);
  // The table makes the row's view again, as a live change does, and the new button is tapped.
  table->render();
  find<QToolButton>("bp-price-history-0")->click();
  // This wait is expected to run out. A second list might open only after its prices have been
  // read, so a check made right after the click would prove little.
  EXPECT_FALSE(env.waitFor([&] { return lists() > 1; }, 1500)) << "a second list showed";
}

// The row's unit holds 12 of the base unit, so 120.00 typed for it is saved as 12000 × 1000 /
// 12000 = 1000 paise, the price of a single one.
TEST_F(RowPricesTest, ATypedPriceIsSavedAsThePartysOwnAtTheBaseSize) {
  auto row = riceRow();
  row->unitSizeMilli = 12000;
  RowEdits::price(*row, "120");
  model->touch();
  ASSERT_TRUE(env.waitFor([&] {
    table->render();
    return find("bp-save-own-0") != nullptr;
  }));
  auto* save = find<QToolButton>("bp-save-own-0");
  EXPECT_EQ(save->text(), "Save as Asha's price");
  save->click();
  ASSERT_TRUE(env.waitFor([&] {
    const auto own = c.read(queriesProvider)->partyOwnPrices("p1").now();
    return !own.empty() && own.front().second.pricePaise == 1000;
  }));
}

}  // namespace
}  // namespace morvane::business_test

namespace morvane::business_test {
namespace {

// The notes under a row: the chosen batch with its expiry warning, set in place as the
// batch list changes, and the row's margin.
class RowNotesTest : public BillTableTest {
 protected:
  // The syrup costs 120.00 and sells for 100.00, which makes the sale a loss. One batch expired
  // long ago and the other lasts for decades, so the labels don't depend on the day the test runs.
  void SetUp() override {
    auto db = c.read(databaseProvider);
    db->execute(
        "INSERT INTO items (id, name, unit, sale_price_paise, price_includes_tax, track_batches, "
        "purchase_price_paise) VALUES ('syrup', 'Syrup', 'pcs', 10000, 1, 1, 12000)");
    db->execute(
        "INSERT INTO batches (id, item_id, number, expiry_on) VALUES "
        "('b-old', 'syrup', 'B-1', '2020-01-31'), ('b-new', 'syrup', 'B-2', '2099-12-31')");
    BillTableTest::SetUp();
  }
  // The first row of the bill holding the syrup at ₹100.
  BillRowPtr syrupRow() {
    // The product is put on the row directly and not through the model's choose(), so no batch is
    // picked for it and the test decides which one it has.
    auto row = bill->rows[0];
    const auto items = c.read(queriesProvider)->items().now();
    EXPECT_EQ(items.size(), 1u);
    row->item = items.front();
    row->nameCell = row->text = "Syrup";
    row->pricePaise = 10000;
    return row;
  }
  QString batchLabel() {
    QString text;
    env.waitFor([&] {
      // Rendering comes before reading because the old label also contains "B-": after a change of
      // batch, reading first would return the former text. If the wait runs out, the last text
      // seen is returned and shows up in the failed comparison.
      table->render();
      auto* button = find<QToolButton>("bp-batch-0");
      text = button ? button->text() : QString();
      return text.contains("B-");
    });
    return text;
  }
};

TEST_F(RowNotesTest, AnExpiredBatchIsWarnedOnItsButtonAndALossShowsUnderTheRow) {
  auto row = syrupRow();
  row->batchId = "b-old";
  model->touch();
  EXPECT_EQ(batchLabel(), "Batch B-1 · Exp 01/20 · Expired 01/20");
  row->batchId = "b-new";
  model->touch();
  EXPECT_EQ(batchLabel(), "Batch B-2 · Exp 12/99");

  ASSERT_TRUE(env.waitFor([&] {
    table->render();
    auto* margin = find<QWidget>("bp-margin-0");
    auto* text = margin ? margin->findChild<QLabel*>() : nullptr;
    return text && !text->text().isEmpty();
  })) << "a sale row shows its margin while margins are on";
}

// The batch is set before its details are loaded, so the button must fill in its number and expiry
// later. Only one render is asked for; unlike batchLabel(), the label read here never renders, and
// the table has to update itself.
TEST_F(RowNotesTest, TheBatchButtonFollowsTheBatchListWithoutAKeystroke) {
  auto row = syrupRow();
  row->batchId = "b-new";  // picked for the person, before the list has arrived
  model->touch();
  table->render();
  auto label = [&] {
    auto* button = find<QToolButton>("bp-batch-0");
    return button ? button->text() : QString();
  };
  EXPECT_TRUE(env.waitFor([&] { return label() == "Batch B-2 · Exp 12/99"; }))
      << label().toStdString();
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  const QPointer<QToolButton> button = find<QToolButton>("bp-batch-0");
  button->setFocus();

  // Renamed through another connection, as a pulled change lands.
  c.read(databaseProvider)->execute("UPDATE batches SET number = 'B-9' WHERE id = 'b-new'");
  EXPECT_TRUE(env.waitFor([&] { return label() == "Batch B-9 · Exp 12/99"; }))
      << label().toStdString();
  // A rename may change only the text. A replaced button would leave the QPointer null and drop
  // the keyboard focus.
  ASSERT_EQ(find<QToolButton>("bp-batch-0"), button.data()) << "the same button, set in place";
  EXPECT_TRUE(button->hasFocus());
}

// The stock under a row is the stock of the place the bill takes its goods from: 98 bought
// into the main godown, 30 of them moved to the store room.
// Whether two icons draw the same picture at the notes' size.
bool drawsAlike(const QIcon& a, const QIcon& b) {
  // QIcon offers no comparison of its own, so both are drawn at 16 pixels and the images compared.
  return a.pixmap(16).toImage() == b.pixmap(16).toImage();
}

TEST_F(RowNotesTest, TheBatchButtonsIconTurnsToAWarningForAnExpiredBatch) {
  auto row = syrupRow();
  row->batchId = "b-new";
  model->touch();
  ASSERT_EQ(batchLabel(), "Batch B-2 · Exp 12/99");
  auto* button = find<QToolButton>("bp-batch-0");
  const QIcon inDate = batchIcon(button->style(), std::nullopt);
  const QIcon expired = batchIcon(button->style(), BatchWarning{"Expired 01/20", true});
  // Makes sure the two icons really differ in this style; if they looked the same, the matches
  // below would prove nothing.
  ASSERT_FALSE(drawsAlike(inDate, expired));
  EXPECT_TRUE(drawsAlike(button->icon(), inDate));

  row->batchId = "b-old";
  model->touch();
  ASSERT_TRUE(batchLabel().contains("Expired"));
  // The button is looked up again, since the renders inside batchLabel() may have replaced it.
  EXPECT_TRUE(drawsAlike(find<QToolButton>("bp-batch-0")->icon(), expired));
}

// Movements without a godown count for the main one: 98 − 30 leaves 68 there, while the transfer
// puts 30 in the store room. Over both places the two transfers cancel out, so the product's own
// stock stays at 98.
TEST_F(BillTableTest, ARowShowsTheStockOfTheBillsGodown) {
  auto db = c.read(databaseProvider);
  db->execute("UPDATE business SET multi_godown = 1");
  db->execute(
      "INSERT INTO godowns (id, name, kind, is_active) VALUES ('store', 'Store room', 'godown', "
      "1)");
  db->execute(
      "INSERT INTO items (id, name, unit, sale_price_paise, track_stock) VALUES "
      "('tea', 'Tea', 'pcs', 5000, 1)");
  db->execute(
      "INSERT INTO stock_movements (id, item_id, qty_delta_milli, kind, occurred_on, godown_id) "
      "VALUES ('m1', 'tea', 98000, 'purchase', '2026-01-01', NULL), "
      "('m2', 'tea', -30000, 'transfer_out', '2026-01-02', NULL), "
      "('m3', 'tea', 30000, 'transfer_in', '2026-01-02', 'store')");
  ASSERT_TRUE(env.waitFor([&] {
    const auto godowns = c.read(godownsProvider);
    return godowns.valueOrNull() && godowns.valueOrNull()->size() == 1u;
  }));
  const auto items = c.read(queriesProvider)->items().now();
  ASSERT_EQ(items.size(), 1u);
  ASSERT_EQ(items.front().stockMilli, 98000) << "the stock over every place";
  auto& row = bill->rows[0];
  row->item = items.front();
  row->nameCell = row->text = "Tea";
  // The stock of a place is a live query: until the movements above reach it, the row
  // shows what it read before them. The row is watched until it shows the wanted stock;
  // what it showed last is what a failure reports.
  const auto stockText = [&](const QString& wanted) {
    QString text;
    env.waitFor([&] {
      table->render();
      auto* note = find<QLabel>("bp-stock-0");
      text = note ? note->text() : QString();
      return text == wanted;
    });
    return text;
  };

  model->touch();
  EXPECT_EQ(stockText("68 in stock"), "68 in stock") << "the main godown's";
  bill->godownId = "store";
  // The godown is set on the bill by hand, so its mark is set with it and the model is then told
  // of the change.
  bill->godownSet = true;
  model->touch();
  EXPECT_EQ(stockText("30 in stock"), "30 in stock") << "the store room's";

  // A second touch: stock moved again on another counter shows without a keystroke.
  db->execute(
      "INSERT INTO stock_movements (id, item_id, qty_delta_milli, kind, occurred_on, godown_id) "
      "VALUES ('m4', 'tea', -5000, 'sale', '2026-01-03', 'store')");
  // Nothing on the bill is touched this time. The sale of 5 from the store room must arrive
  // through the live stock query alone, taking 30 to 25.
  EXPECT_TRUE(env.waitFor([&] {
    table->render();
    auto* note = find<QLabel>("bp-stock-0");
    return note && note->text() == "25 in stock";
  }));
}

// A row of a product kept by serial number, on a sale.
class RowSerialsTest : public BillTableTest {
 protected:
  void SetUp() override {
    c.read(databaseProvider)
        ->execute(
            "INSERT INTO items (id, name, unit, sale_price_paise, price_includes_tax, "
            "track_stock, track_serials) VALUES ('phone', 'Phone', 'pcs', 900000, 1, 1, 1)");
    BillTableTest::SetUp();
  }
  // Returns the last button found even when its text never matched, or null when there was none.
  // Callers therefore check both again, and a failure shows the text that was really there.
  QToolButton* serialsButton(const QString& text) {
    QToolButton* button = nullptr;
    env.waitFor([&] {
      table->render();
      button = find<QToolButton>("bp-serials-0");
      return button && button->text() == text;
    });
    return button;
  }
};

TEST_F(RowSerialsTest, ARowWithoutNumbersWarnsThatTheyAreNotEnteredUntilTheyAre) {
  auto row = bill->rows[0];
  const auto items = c.read(queriesProvider)->items().now();
  ASSERT_EQ(items.size(), 1u);
  row->item = items.front();
  row->nameCell = row->text = "Phone";
  row->pricePaise = 900000;
  model->touch();

  auto* button = serialsButton("Serial / IMEI: Numbers not entered");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "Serial / IMEI: Numbers not entered");
  const QIcon missing = serialsIcon(button->style(), false);
  const QIcon entered = serialsIcon(button->style(), true);
  ASSERT_FALSE(drawsAlike(missing, entered));
  EXPECT_TRUE(drawsAlike(button->icon(), missing));

  // One number is enough for the row's quantity here; the button then names it and trades the
  // warning icon for the plain one.
  row->serials = {"SN-1001"};
  model->touch();
  button = serialsButton("S/N SN-1001");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "S/N SN-1001");
  EXPECT_TRUE(drawsAlike(button->icon(), entered));
}

}  // namespace
}  // namespace morvane::business_test
