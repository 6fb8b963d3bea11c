// The categories page offscreen over an in-memory business: rows by exact text, a rename
// that merges or clears, the move dialog's products and tick order, deleted products, and
// the page and the open move dialog following changes made elsewhere in place.
#include "features/items/categories_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "app/business/repository_provider.h"
#include "data/repositories/queries/sql_rows.h"
#include "features/invoices/shop_page.h"
#include "features/items/category_move_dialog.h"
#include "features/items/move_choices.h"
#include "support/qt/face_list_taps.h"
#include "support/qt/widgets_made.h"

namespace morvane {
namespace {

using namespace business_test;

// Runs the categories page and its dialogs against seeded products, with changes made through the
// widgets or, as if from another counter, by SQL. Rows are reached by key ("category-" and the
// exact text, or "no-category"), and a test waits on their count text to know that a change has
// arrived. What the page wrote is read from the outbox in order of seq, which also shows the order
// of a move. openPage() has to come first, since the other helpers use the screen it creates.
class CategoriesPage : public ShopPage {
 protected:
  CategoriesScreen* screen = nullptr;

  void SetUp() override {
    ShopPage::SetUp();
    c.read(databaseProvider)
        ->execute(
            "INSERT INTO items (id, name, unit, kind, category, deleted_at) VALUES "
            "('t1', 'Assam', 'kg', 'product', 'Tea', NULL), "
            "('t2', 'Darjeeling', 'kg', 'product', 'tea', NULL), "
            "('t3', 'Nilgiri', 'kg', 'product', 'Tea', NULL), "
            "('b1', 'Cola', 'pcs', 'product', 'Beverages', NULL), "
            "('n1', 'Soap', 'pcs', 'product', NULL, NULL), "
            "('gone', 'Old tea', 'kg', 'product', 'Tea', '2026-01-01T00:00:00.000Z')");
  }
  // The default "2 products" is Assam and Nilgiri: the deleted Old tea does not count, and
  // Darjeeling is under tea.
  void openPage(const QString& settled = QStringLiteral("2 products")) {
    screen = new CategoriesScreen(c, &page);
    screen->resize(800, 600);
    page.show();
    EXPECT_TRUE(env.waitFor([&] { return count("category-Tea") == settled; }));
  }
  // A row that does not exist gives an empty text, so a wait can poll for it and a test can check
  // that it is gone.
  QString count(const std::string& row) {
    const QModelIndex at = screen->list()->faces()->indexOf(row);
    return at.isValid() ? screen->list()->faces()->face(at).lines.at(0) : QString();
  }
  CategoryMoveDialog* moveDialog() { return page.findChild<CategoryMoveDialog*>("move-dialog"); }
  // New category and rename share this dialog, so one helper answers both.
  void answer(const QString& text) {
    auto* d = page.findChild<QDialog*>("category-name-dialog");
    ASSERT_TRUE(d);
    d->findChild<QLineEdit*>("category-name")->setText(text);
    d->findChild<QPushButton*>("category-save")->click();
  }
  // Lists each item update since the start of the test, not just those after the last action.
  std::vector<std::string> itemUpdates() {
    std::vector<std::string> out;
    for (const auto& r : c.read(databaseProvider)
                             ->query("SELECT entity_id FROM outbox WHERE entity = 'item' AND "
                                     "op_type = 'update' ORDER BY seq")) {
      out.push_back(sql::textOf(r, "entity_id"));
    }
    return out;
  }
  // Leaves out the "no-category" row, whose key has another prefix.
  std::vector<std::string> rowOrder() {
    std::vector<std::string> out;
    for (const auto& key : faceKeys(screen->list()))
      if (key.starts_with("category-")) out.push_back(key);
    return out;
  }
  static std::vector<std::string> offered(const CategoryMoveDialog* dialog) {
    std::vector<std::string> names;
    // A choice's text is the name, a line break and the category; the first section is the name.
    for (const MoveChoice& choice : dialog->choices()->rows())
      names.push_back(choice.text.section('\n', 0, 0).toStdString());
    return names;
  }
  // Ticks or unticks the product's row with a tap, as the mouse would.
  static void tap(CategoryMoveDialog* dialog, const std::string& id) {
    QListView* list = dialog->list();
    const QModelIndex at = dialog->choices()->indexOf(id);
    ASSERT_TRUE(at.isValid()) << id;
    // A row outside the viewport has to be scrolled in first, or the click at its position would
    // miss the list.
    list->scrollTo(at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(at).center());
  }
};

TEST_F(CategoriesPage, CountsByExactTextWithoutDeletedProducts) {
  openPage();
  EXPECT_EQ(rowOrder(),
            (std::vector<std::string>{"category-Beverages", "category-Tea", "category-tea"}));
  EXPECT_EQ(count("category-tea"), "1 product");
  EXPECT_EQ(count("no-category"), "1 product");
  EXPECT_EQ(faceKeys(screen->list()).back(), "no-category");
  EXPECT_TRUE(faceOf(screen->list(), "no-category").buttons.empty());
}

TEST_F(CategoriesPage, RenamingMergesOrClearsAndTheSameTextWritesNothing) {
  openPage();
  tapButton(screen->list(), "category-Tea", "rename");
  answer(" Tea ");
  // That nothing is written cannot be waited for, so the page gets a fixed time to do it wrongly.
  env.settle(100);
  EXPECT_TRUE(itemUpdates().empty());

  tapButton(screen->list(), "category-Tea", "rename");
  answer("Beverages");
  // Cola was there already, and Assam and Nilgiri join it.
  ASSERT_TRUE(env.waitFor([&] { return count("category-Beverages") == "3 products"; }));
  EXPECT_EQ(count("category-Tea"), "");
  EXPECT_EQ(itemUpdates(), (std::vector<std::string>{"t1", "t3"}));  // not the deleted one

  tapButton(screen->list(), "category-Beverages", "rename");
  answer("");
  // The three products of Beverages lose their category and join Soap, which makes 4.
  ASSERT_TRUE(env.waitFor([&] { return count("no-category") == "4 products"; }));
  EXPECT_EQ(rowOrder(), (std::vector<std::string>{"category-tea"}));
}

TEST_F(CategoriesPage, TheMoveDialogOffersProductsOutsideTheTargetAndMovesInTickOrder) {
  openPage();
  screen->findChild<QPushButton*>("new-category")->click();
  // Naming an existing category as new leads to the move dialog for it.
  answer("Tea");
  auto* move = moveDialog();
  ASSERT_TRUE(move);
  EXPECT_EQ(move->windowTitle(), "Move products here: Tea");
  // Darjeeling is offered because its tea is not the target Tea. Assam and Nilgiri are already
  // there.
  EXPECT_EQ(offered(move), (std::vector<std::string>{"Cola", "Darjeeling", "Soap"}));
  EXPECT_EQ(move->choices()->rows().back().text, "Soap\nNo category");
  move->findChild<QPushButton*>("move-save")->click();  // nothing ticked
  env.settle(100);
  EXPECT_TRUE(itemUpdates().empty());

  tapButton(screen->list(), "category-Tea", "move");
  move = moveDialog();
  ASSERT_TRUE(move);
  for (const char* id : {"n1", "b1", "t2"}) tap(move, id);
  // The second tap unticks Cola, so Soap and Darjeeling remain in the order they were ticked.
  tap(move, "b1");
  EXPECT_EQ(move->choices()->ticked(), (std::vector<std::string>{"n1", "t2"}));
  move->findChild<QPushButton*>("move-save")->click();
  ASSERT_TRUE(env.waitFor([&] { return count("category-Tea") == "4 products"; }));
  EXPECT_EQ(itemUpdates(), (std::vector<std::string>{"n1", "t2"}));
}

TEST_F(CategoriesPage, AChangeElsewhereLeavesThePageItsScrollCurrentRowAndFocus) {
  c.read(databaseProvider)
      ->execute(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
          "INSERT INTO items (id, name, unit, kind, category) "
          "SELECT 'c' || i, 'Thing ' || i, 'pcs', 'product', printf('Group %03d', i) FROM n");
  // Without an active window the list could not have keyboard focus, and the hasFocus() check
  // would fail.
  QApplication::setActiveWindow(&page);
  openPage();
  FaceList* list = screen->list();
  // 400 groups, Beverages, Tea, tea and the row without category.
  ASSERT_EQ(list->faces()->rowCount(), 404);
  QScrollBar* bar = screen->findChild<QScrollArea*>()->verticalScrollBar();
  ASSERT_TRUE(env.waitFor([&] { return bar->maximum() > 10000; }));
  list->setFocus();
  list->setCurrentIndex(list->faces()->indexOf("category-Group 300"));
  // Set after the current row, because making a row current may scroll the page.
  bar->setValue(9000);
  // The spy and the widget counter start once the page has settled, so they see only the change
  // from elsewhere.
  QSignalSpy resets(list->faces(), &QAbstractItemModel::modelReset);
  WidgetsMade made;

  // Another counter moves a product into Tea.
  c.read(databaseProvider)->execute("UPDATE items SET category = 'Tea' WHERE id = 'n1'");
  ASSERT_TRUE(env.waitFor([&] { return count("category-Tea") == "3 products"; }));
  env.settle(100);
  // This row stays with a count of 0, whereas a category without products disappears.
  EXPECT_EQ(count("no-category"), "0 products");
  EXPECT_EQ(screen->list(), list);
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(bar->value(), 9000);
  EXPECT_EQ(list->currentKey(), "category-Group 300");
  EXPECT_TRUE(list->hasFocus());
  EXPECT_LT(made.count, 10);
}

TEST_F(CategoriesPage, TheMoveDialogOfThousandsKeepsItsTicksScrollAndFocusWhileProductsChange) {
  c.read(databaseProvider)
      ->execute(
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
          "INSERT INTO items (id, name, unit, kind) "
          "SELECT printf('p%04d', i), printf('Pen %04d', i), 'pcs', 'product' FROM n");
  QApplication::setActiveWindow(&page);
  openPage();
  tapButton(screen->list(), "category-Tea", "move");
  CategoryMoveDialog* move = moveDialog();
  ASSERT_TRUE(move);
  // 5000 pens plus Cola, Darjeeling and Soap.
  ASSERT_EQ(move->choices()->rowCount(), 5003);
  // The number of widgets must not grow with the number of products.
  EXPECT_LT(move->findChildren<QWidget*>().size(), 30);
  for (const char* id : {"p2500", "p0100", "p2600"}) tap(move, id);
  QListView* list = move->list();
  list->setFocus();
  // Makes p2550 current without ticking it; the Space key does that at the end.
  list->setCurrentIndex(move->choices()->indexOf("p2550"));
  QScrollBar* bar = list->verticalScrollBar();
  const int scrolled = bar->value();
  ASSERT_GT(scrolled, 1000);
  QSignalSpy resets(move->choices(), &QAbstractItemModel::modelReset);
  WidgetsMade made;

  // Another counter deletes a ticked pen and the first pen and adds one after the rest.
  auto db = c.read(databaseProvider);
  // Both deleted pens stand above the rows in view, so everything below moves up by two.
  db->execute(
      "UPDATE items SET deleted_at = '2026-01-02T00:00:00.000Z' "
      "WHERE id IN ('p0100', 'p0001')");
  db->execute("INSERT INTO items (id, name, unit, kind) VALUES ('zz', 'Zinc', 'pcs', 'product')");
  // 5003 less 2 deleted plus 1 added is 5002.
  ASSERT_TRUE(env.waitFor([&] {
    return move->choices()->rowCount() == 5002 && move->choices()->indexOf("zz").isValid();
  }));
  env.settle(100);
  EXPECT_EQ(moveDialog(), move);
  EXPECT_EQ(move->list(), list);
  EXPECT_EQ(resets.count(), 0);
  // The deleted p0100 drops out of the ticks and the others keep their order.
  EXPECT_EQ(move->choices()->ticked(), (std::vector<std::string>{"p2500", "p2600"}));
  EXPECT_EQ(list->currentIndex(), move->choices()->indexOf("p2550"));
  EXPECT_TRUE(list->hasFocus());
  EXPECT_LT(made.count, 5);
  // Two rows vanished above, so the scroll value may shift by up to two row heights.
  EXPECT_NEAR(bar->value(), scrolled, 2 * list->visualRect(list->currentIndex()).height());

  // Space ticks the current row, which must still be p2550. As the last tick it is also written
  // last.
  QTest::keyClick(list, Qt::Key_Space);
  move->findChild<QPushButton*>("move-save")->click();
  ASSERT_TRUE(env.waitFor([&] { return itemUpdates().size() == 3; }));
  EXPECT_EQ(itemUpdates(), (std::vector<std::string>{"p2500", "p2600", "p2550"}));
}

}  // namespace
}  // namespace morvane
