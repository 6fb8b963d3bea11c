// The categories page offscreen over an in-memory business: rows by exact text, a rename
// that merges or clears, the move dialog's products and tick order, and deleted products.
#include "features/items/categories_screen.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/business/repository_provider.h"
#include "data/repositories/queries/sql_rows.h"
#include "features/invoices/shop_page.h"

namespace morvane {
namespace {

using namespace business_test;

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
    screen = new CategoriesScreen(c, &page);
    page.show();
    EXPECT_TRUE(env.waitFor([&] { return count("category-Tea") == "2 products"; }));
  }
  QString count(const QString& row) {
    auto* w = screen->findChild<QWidget*>(row);
    auto* label = w ? w->findChild<QLabel*>("count") : nullptr;
    return label ? label->text() : QString();
  }
  QDialog* dialog(const char* key) { return page.findChild<QDialog*>(QLatin1String(key)); }
  void answer(const QString& text) {
    auto* d = dialog("category-name-dialog");
    ASSERT_TRUE(d);
    d->findChild<QLineEdit*>("category-name")->setText(text);
    d->findChild<QPushButton*>("category-save")->click();
  }
  std::vector<std::string> itemUpdates() {
    std::vector<std::string> out;
    for (const auto& r : c.read(databaseProvider)
                             ->query("SELECT entity_id FROM outbox WHERE entity = 'item' AND "
                                     "op_type = 'update' ORDER BY seq")) {
      out.push_back(sql::textOf(r, "entity_id"));
    }
    return out;
  }
  std::vector<std::string> rowOrder() {
    std::vector<std::string> out;
    for (auto* w : screen->findChildren<QWidget*>()) {
      if (w->objectName().startsWith("category-")) {
        out.push_back(w->objectName().toStdString());
      }
    }
    return out;
  }
};

TEST_F(CategoriesPage, CountsByExactTextWithoutDeletedProducts) {
  EXPECT_EQ(rowOrder(),
            (std::vector<std::string>{"category-Beverages", "category-Tea", "category-tea"}));
  EXPECT_EQ(count("category-tea"), "1 product");
  EXPECT_EQ(count("no-category"), "1 product");
}

TEST_F(CategoriesPage, RenamingMergesOrClearsAndTheSameTextWritesNothing) {
  screen->findChild<QToolButton*>("rename-Tea")->click();
  answer(" Tea ");
  env.settle(100);
  EXPECT_TRUE(itemUpdates().empty());

  screen->findChild<QToolButton*>("rename-Tea")->click();
  answer("Beverages");
  ASSERT_TRUE(env.waitFor([&] { return count("category-Beverages") == "3 products"; }));
  EXPECT_EQ(count("category-Tea"), "");
  EXPECT_EQ(itemUpdates(), (std::vector<std::string>{"t1", "t3"}));  // not the deleted one

  screen->findChild<QToolButton*>("rename-Beverages")->click();
  answer("");
  ASSERT_TRUE(env.waitFor([&] { return count("no-category") == "4 products"; }));
  EXPECT_EQ(rowOrder(), (std::vector<std::string>{"category-tea"}));
}

TEST_F(CategoriesPage, TheMoveDialogOffersProductsOutsideTheTargetAndMovesInTickOrder) {
  screen->findChild<QPushButton*>("new-category")->click();
  answer("Tea");
  auto* move = dialog("move-dialog");
  ASSERT_TRUE(move);
  std::vector<std::string> offered;
  for (auto* box : move->findChildren<QCheckBox*>())
    offered.push_back(box->objectName().toStdString());
  EXPECT_EQ(offered, (std::vector<std::string>{"move-Cola", "move-Darjeeling", "move-Soap"}));
  move->findChild<QPushButton*>("move-save")->click();  // nothing ticked
  env.settle(100);
  EXPECT_TRUE(itemUpdates().empty());

  screen->findChild<QToolButton*>("move-to-Tea")->click();
  move = dialog("move-dialog");
  ASSERT_TRUE(move);
  for (const char* key : {"move-Soap", "move-Cola", "move-Darjeeling"}) {
    move->findChild<QCheckBox*>(key)->setChecked(true);
  }
  move->findChild<QCheckBox*>("move-Cola")->setChecked(false);
  move->findChild<QPushButton*>("move-save")->click();
  ASSERT_TRUE(env.waitFor([&] { return count("category-Tea") == "4 products"; }));
  EXPECT_EQ(itemUpdates(), (std::vector<std::string>{"n1", "t2"}));
}

}  // namespace
}  // namespace morvane
