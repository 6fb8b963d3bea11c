// The item list page offscreen over an in-memory business: ticks that survive a search,
// the sticker dialog getting the ticked products still in the result, select-all beyond
// the chosen brand, the rows a user without edit rights cannot open, and a filter bar and
// current row that live changes leave where they were.
#include "features/items/item_list_screen.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>

#include <algorithm>

#include "app/business/repository_provider.h"
#include "app/live/item_providers.h"
#include "features/invoices/shop_page.h"
#include "features/items/price_sticker_dialog.h"
#include "support/qt/dialog_answerer.h"

namespace morvane {
namespace {

using namespace business_test;

class ItemsScreenTest : public ShopPage {
 protected:
  void SetUp() override {
    ShopPage::SetUp();
    c.read(databaseProvider)
        ->execute(
            "INSERT INTO items (id, name, brand, unit, track_stock) VALUES "
            "('a', 'Almond', 'Nut Co', 'pcs', 1), ('b', 'Bread', 'Bake', 'pcs', 1), "
            "('c', 'Cashew', 'Nut Co', 'pcs', 1), ('d', 'Dates', 'Bake', 'pcs', 0)");
    page.show();
  }
  ItemsScreen* screen() {
    auto* s = new ItemsScreen(c, &page);
    s->show();
    EXPECT_TRUE(env.waitFor([&] { return hasRow(s, "item-row-Almond"); }));
    return s;
  }
  // Whether the list shows the row of that element key.
  static bool hasRow(ItemsScreen* s, const QString& key) {
    return s->listView()->isVisibleTo(s) && s->rows().indexOfKey(key).isValid();
  }
  void click(ItemsScreen* s, const QString& key) {
    env.settle(20);
    if (key.startsWith("item-row-")) {
      const QModelIndex index = s->rows().indexOfKey(key);
      ASSERT_TRUE(index.isValid()) << key.toStdString();
      s->listView()->scrollTo(index);
      QTest::mouseClick(s->listView()->viewport(), Qt::LeftButton, {},
                        s->listView()->visualRect(index).center());
      env.settle(20);
      return;
    }
    auto* button = s->findChild<QAbstractButton*>(key);
    ASSERT_TRUE(button) << key.toStdString();
    button->click();
    env.settle(20);
  }
};

// Scrolled to its end at 1280 x 800 the list leaves 96 points free below its last row (the
// shell's floating New button over it is tried with the frame); a running-low row is said
// "Running Low".
TEST_F(ItemsScreenTest, TheListEndsWith96PointsFreeAndARunningLowRowSaysSo) {
  c.read(databaseProvider)
      ->execute(
          "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 49) "
          "INSERT INTO items (id, name, unit, track_stock, low_stock_milli) "
          "SELECT 'z' || i, 'Zinc ' || i, 'pcs', 1, CASE WHEN i = 49 THEN 5000 END FROM n");
  page.resize(1280, 800);
  auto* s = screen();
  QListView* view = s->listView();
  ASSERT_TRUE(env.waitFor([&] { return s->rows().rowCount() == 44; })) << s->rows().rowCount();
  c.read(repositoryProvider)->adjustStock("z10", 3000, "", std::nullopt);
  const auto said = [&](const char* key) {
    return s->rows().indexOfKey(key).data(Qt::AccessibleTextRole).toString();
  };
  ASSERT_TRUE(env.waitFor([&] { return said("item-row-Zinc 10").contains("3 pcs"); }));
  EXPECT_TRUE(said("item-row-Zinc 49").startsWith("Zinc 49, "))
      << said("item-row-Zinc 49").toStdString();
  EXPECT_TRUE(said("item-row-Zinc 49").contains(", Running Low, "));
  EXPECT_FALSE(said("item-row-Zinc 10").contains("Running Low")) << "it has stock";
  EXPECT_FALSE(said("item-row-Dates").contains("Running Low")) << "it tracks no stock";
  const QModelIndex last = s->rows().index(43);

  view->scrollToBottom();
  ASSERT_TRUE(env.waitFor([&] { return view->visualRect(last).isValid(); }));
  const QRect row = view->visualRect(last);
  const int rowBottom = view->viewport()->mapTo(view, row.bottomLeft()).y();
  EXPECT_EQ(view->height() - 1 - rowBottom, ItemListView::kEndSpace);
}

// The room kept free for the floating New button is room the list scrolls into after its
// last row, not a band under the list: the rows reach down to the list's foot, a list whose
// rows and room fit does not scroll, and a longer one scrolls as far as both need.
TEST_F(ItemsScreenTest, TheFreeRoomIsScrolledIntoAfterTheLastRowNotABandUnderTheList) {
  page.resize(1280, 800);
  auto* s = screen();
  s->resize(page.size());
  QListView* view = s->listView();
  for (const int rows : {4, 30}) {
    if (rows > 4)
      c.read(databaseProvider)
          ->execute(
              "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
              "INSERT INTO items (id, name, unit, track_stock) "
              "SELECT 'z' || i, 'Zinc ' || i, 'pcs', 1 FROM n",
              {std::int64_t{rows + 5}});
    ASSERT_TRUE(env.waitFor([&] { return s->rows().rowCount() == rows; })) << rows;
    env.settle();
    const QWidget* rowsArea = view->viewport();
    const int areaFoot = rowsArea->mapTo(view, QPoint(0, rowsArea->height())).y();
    EXPECT_EQ(areaFoot, view->height() - view->frameWidth()) << rows << " rows";
    const int needed = rows * ItemListDelegate::kRowHeight + ItemListView::kEndSpace;
    EXPECT_EQ(rows == 4, needed <= rowsArea->height()) << "the short list fits, the long one not";
    EXPECT_EQ(view->verticalScrollBar()->maximum(), std::max(0, needed - rowsArea->height()))
        << rows << " rows";
  }
}

TEST_F(ItemsScreenTest, TicksSurviveASearchAndTheDialogGetsThoseStillListed) {
  auto* s = screen();
  click(s, "price-stickers");
  for (const char* name : {"item-row-Almond", "item-row-Bread", "item-row-Cashew"}) {
    click(s, name);
  }
  s->findChild<QLineEdit*>("items-search")->setText("e");  // Almond drops out
  ASSERT_TRUE(env.waitFor([&] { return !hasRow(s, "item-row-Almond"); }));
  env.settle(50);
  auto* print = s->findChild<QPushButton*>("print-stickers");
  ASSERT_TRUE(print);
  EXPECT_EQ(print->text(), "Print stickers (3)");
  print->click();
  auto* dialog = s->findChild<StickerDialog*>();
  ASSERT_TRUE(dialog);
  std::vector<std::string> ids;
  for (const auto& p : dialog->model().products()) ids.push_back(p.item.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"b", "c"}));
  dialog->reject();
}

// A double click is one gesture: in a selection it ticks a row once, and Enter on the current
// row still ticks it.
TEST_F(ItemsScreenTest, ADoubleClickOnARowActsOnce) {
  auto* s = screen();
  click(s, "price-stickers");
  const QModelIndex almond = s->rows().indexOfKey("item-row-Almond");
  // What a window receives for a double click: press, release, press, double click, release.
  QWidget* rows = s->listView()->viewport();
  const QPoint at = s->listView()->visualRect(almond).center();
  QTest::mouseClick(rows, Qt::LeftButton, {}, at);
  QTest::mousePress(rows, Qt::LeftButton, {}, at);
  QTest::mouseDClick(rows, Qt::LeftButton, {}, at);
  QTest::mouseRelease(rows, Qt::LeftButton, {}, at);
  env.settle(50);
  EXPECT_EQ(s->model().ticked(), (std::set<std::string>{"a"}));

  const QModelIndex bread = s->rows().indexOfKey("item-row-Bread");
  s->listView()->setCurrentIndex(bread);
  QTest::keyClick(s->listView(), Qt::Key_Return);
  env.settle(50);
  EXPECT_EQ(s->model().ticked(), (std::set<std::string>{"a", "b"}));
}

TEST_F(ItemsScreenTest, SelectAllWithABrandChosenTicksOtherBrandsToo) {
  auto* s = screen();
  // The brand choice shows once the brands have been read.
  QComboBox* brand = nullptr;
  ASSERT_TRUE(env.waitFor([&] {
    brand = s->findChild<QComboBox*>("filter-brand");
    return brand && brand->findData(QString("Bake")) >= 0;
  }));
  const int bake = brand->findData(QString("Bake"));
  brand->setCurrentIndex(bake);
  emit brand->activated(bake);
  ASSERT_TRUE(env.waitFor([&] { return !hasRow(s, "item-row-Almond"); }));
  click(s, "price-stickers");
  click(s, "select-all");
  EXPECT_EQ(s->model().ticked(), (std::set<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(s->findChild<QCheckBox*>("select-all")->checkState(), Qt::Checked);
  click(s, "select-all");
  EXPECT_TRUE(s->model().ticked().empty());
}

TEST_F(ItemsScreenTest, WithoutEditRightsThereIsNoAddButtonAndNoDeleteEntry) {
  env.publish(sessionWith({person("u1", {kShopA}, {"billing"})}, "u1", shop(kShopA)));
  auto* s = screen();
  EXPECT_FALSE(s->findChild<QToolButton*>("add-item")->isVisibleTo(s));
  const auto stockKey = [&](const QString& row) {
    return s->rows().indexOfKey(row).data(ItemListRows::StockKeyRole);
  };
  EXPECT_EQ(stockKey("item-row-Almond"), QVariant(QString("item-stock-Almond")));
  EXPECT_FALSE(stockKey("item-row-Dates").isValid()) << "Dates does not track stock";
  EXPECT_TRUE(s->rows().indexOfKey("item-row-Almond").data(ItemListRows::RedRole).toBool());
}

}  // namespace
}  // namespace morvane

namespace morvane {
namespace {

using namespace business_test;

TEST_F(ItemsScreenTest, ABarcodeWithSpacesFindsItsProductAndDeletingEndsTheSelection) {
  c.read(databaseProvider)->execute("UPDATE items SET barcode = '890123' WHERE id = 'd'");
  auto* s = screen();
  s->findChild<QLineEdit*>("items-search")->setText(" 890123 ");
  // Only Dates carries the code; every other row leaves.
  EXPECT_TRUE(
      env.waitFor([&] { return hasRow(s, "item-row-Dates") && !hasRow(s, "item-row-Almond"); }));

  s->findChild<QLineEdit*>("items-search")->setText("");
  ASSERT_TRUE(env.waitFor([&] { return hasRow(s, "item-row-Almond"); }));
  click(s, "items-more");
  auto* menu = s->findChild<QMenu*>("items-menu");
  ASSERT_TRUE(menu);
  menu->findChild<QAction*>("items-delete")->trigger();
  menu->close();
  click(s, "item-row-Almond");
  click(s, "item-row-Bread");
  DialogAnswerer answerer;
  answerer.then(DialogAnswerer::click("delete-products-confirm"));
  click(s, "delete-ticked");
  ASSERT_TRUE(env.waitFor([&] { return !s->model().selecting(); }));
  // Each product is its own commit, so the list may first lose one, then the other.
  EXPECT_TRUE(
      env.waitFor([&] { return !hasRow(s, "item-row-Almond") && !hasRow(s, "item-row-Bread"); }));
  EXPECT_TRUE(hasRow(s, "item-row-Cashew"));
}

TEST_F(ItemsScreenTest, AStockMovementKeepsTheFilterBarAndAProductAddedKeepsTheCurrentRow) {
  auto db = c.read(databaseProvider);
  db->execute("UPDATE items SET category = 'Dry fruit' WHERE id IN ('a', 'c')");
  db->execute("UPDATE items SET category = 'Bakery' WHERE id = 'b'");
  db->execute(
      "INSERT INTO items (id, name, unit, category) VALUES ('e', 'Eggs', 'pcs', 'Eggs'), "
      "('f', 'Flour', 'pcs', 'Cereal'), ('g', 'Ghee', 'pcs', 'Dairy')");
  auto* s = screen();
  s->resize(320, 600);
  QPointer<QPushButton> chip;
  ASSERT_TRUE(
      env.waitFor([&] { return chip = s->findChild<QPushButton*>("filter-category-Eggs"); }));
  auto* bar = s->findChild<QScrollArea*>("filter-bar");
  ASSERT_TRUE(env.waitFor([&] { return bar->horizontalScrollBar()->maximum() > 0; }));
  bar->horizontalScrollBar()->setValue(bar->horizontalScrollBar()->maximum());
  const int scrolled = bar->horizontalScrollBar()->value();
  QApplication::setActiveWindow(&page);
  chip->setFocus();
  ASSERT_TRUE(chip->hasFocus());

  auto moved = [&](const char* id, std::int64_t milli, const char* row, const char* stock) {
    c.read(repositoryProvider)->adjustStock(id, milli, "", std::nullopt);
    ASSERT_TRUE(env.waitFor([&] {
      return s->rows().indexOfKey(row).data(ItemListRows::StockRole).toString() == stock;
    })) << s->rows().indexOfKey(row).data(ItemListRows::StockRole).toString().toStdString();
    env.settle(100);
  };
  moved("a", 2000, "item-row-Almond", "2 pcs in stock");
  ASSERT_TRUE(chip) << "the same chip";
  EXPECT_TRUE(chip->hasFocus());
  EXPECT_EQ(bar->horizontalScrollBar()->value(), scrolled);

  QPointer<QComboBox> brand = s->findChild<QComboBox*>("filter-brand");
  ASSERT_TRUE(brand);
  brand->showPopup();
  ASSERT_TRUE(env.waitFor([&] { return brand->view()->isVisible(); }));
  moved("c", 3000, "item-row-Cashew", "3 pcs in stock");
  ASSERT_TRUE(brand) << "the same drop-down";
  EXPECT_TRUE(brand->view()->isVisible()) << "the open list stays open";
  brand->hidePopup();

  // A product added on another counter comes in above the current row.
  QSignalSpy resets(s->listView()->model(), &QAbstractItemModel::modelReset);
  s->listView()->setCurrentIndex(s->rows().indexOfKey("item-row-Cashew"));
  db->execute("INSERT INTO items (id, name, unit) VALUES ('0', 'Apricot', 'pcs')");
  ASSERT_TRUE(env.waitFor([&] { return hasRow(s, "item-row-Apricot"); }));
  env.settle(50);
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(s->listView()->currentIndex().data(ItemListRows::KeyRole).toString(),
            "item-row-Cashew");
}

// The category chips sit on the filter bar's one row, after the drop-downs: "All" and then
// each category in the query's order; a chip chooses its category, a second tap keeps it,
// and a category that another counter adds comes in at its place.
TEST_F(ItemsScreenTest, ACategoryChipChoosesItsCategoryAndANewCategoryComesInAtItsPlace) {
  auto db = c.read(databaseProvider);
  db->execute("UPDATE items SET category = 'Dry fruit' WHERE id IN ('a', 'c')");
  db->execute("UPDATE items SET category = 'Bakery' WHERE id = 'b'");
  auto* s = screen();
  ASSERT_TRUE(env.waitFor([&] { return s->findChild<QPushButton*>("filter-category-Bakery"); }));
  auto chipsFromLeft = [&] {
    std::vector<std::pair<int, std::string>> chips;
    for (auto* chip : s->findChildren<QPushButton*>(QRegularExpression("^filter-category-")))
      if (chip->isVisibleTo(s))
        chips.emplace_back(chip->mapTo(s, QPoint()).x(), chip->text().toStdString());
    std::sort(chips.begin(), chips.end());
    std::vector<std::string> texts;
    for (const auto& [x, text] : chips) texts.push_back(text);
    return texts;
  };
  env.settle(20);
  EXPECT_EQ(chipsFromLeft(), (std::vector<std::string>{"All", "Bakery", "Dry fruit"}));
  EXPECT_TRUE(s->findChild<QPushButton*>("filter-category-")->isChecked());
  auto* brand = s->findChild<QComboBox*>("filter-brand");
  ASSERT_TRUE(brand);
  EXPECT_LT(brand->mapTo(s, QPoint()).x(),
            s->findChild<QPushButton*>("filter-category-")->mapTo(s, QPoint()).x());

  for (int tap = 0; tap < 2; ++tap) {
    click(s, "filter-category-Dry fruit");
    ASSERT_TRUE(env.waitFor([&] { return !hasRow(s, "item-row-Bread"); })) << tap;
    EXPECT_TRUE(hasRow(s, "item-row-Almond"));
    EXPECT_TRUE(s->findChild<QPushButton*>("filter-category-Dry fruit")->isChecked()) << tap;
    EXPECT_FALSE(s->findChild<QPushButton*>("filter-category-")->isChecked()) << tap;
  }

  db->execute("UPDATE items SET category = 'Cereal' WHERE id = 'd'");
  ASSERT_TRUE(env.waitFor([&] { return s->findChild<QPushButton*>("filter-category-Cereal"); }));
  env.settle(20);
  EXPECT_EQ(chipsFromLeft(), (std::vector<std::string>{"All", "Bakery", "Cereal", "Dry fruit"}));
  EXPECT_TRUE(s->findChild<QPushButton*>("filter-category-Dry fruit")->isChecked());
}

TEST_F(ItemsScreenTest, AListUnderAnotherPageFollowsNoLiveChangeUntilItComesBack) {
  auto* s = screen();
  auto stockOf = [&](const char* row) {
    return s->rows().indexOfKey(row).data(ItemListRows::StockRole).toString().toStdString();
  };
  const std::string before = stockOf("item-row-Almond");
  s->hide();
  QSignalSpy changed(s->listView()->model(), &QAbstractItemModel::dataChanged);
  QSignalSpy resets(s->listView()->model(), &QAbstractItemModel::modelReset);
  c.read(repositoryProvider)->adjustStock("a", 2000, "", std::nullopt);
  ASSERT_TRUE(env.waitFor([&] {
    const auto items = c.read(itemsProvider(std::string()));
    const auto* list = items.valueOrNull();
    return list && std::any_of(list->begin(), list->end(), [](const ItemStock& i) {
             return i.item.id == "a" && i.stockMilli == 2000;
           });
  }));
  env.settle(100);
  EXPECT_EQ(changed.count() + resets.count(), 0);
  EXPECT_EQ(stockOf("item-row-Almond"), before);

  s->show();
  EXPECT_TRUE(env.waitFor([&] { return stockOf("item-row-Almond") == "2 pcs in stock"; }));
}

}  // namespace
}  // namespace morvane
