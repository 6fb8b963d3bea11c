// The bulk product editor against an in-memory business: what one save writes (the batch
// refused as a whole, the MRP discount cleared, counts against the stock of the moment),
// the marked boxes, the question before leaving, the grid model's contract, editors only
// for the rows in view and the columns the permission grid hides.
#include "features/items/bulk_edit_screen.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <nlohmann/json.hpp>

#include "app/business/repository_provider.h"
#include "app/business/rights_providers.h"
#include "app/theme/app_theme.h"
#include "app/theme/style_sheet.h"
#include "core/ui/feedback/message_bar.h"
#include "data/repositories/queries/product_line.h"
#include "data/repositories/queries/sql_rows.h"
#include "features/invoices/shop_page.h"
#include "features/items/bulk_edit_grid.h"

namespace morvane {
namespace {

using namespace business_test;

// Drives the bulk editor through its named widgets and checks what ends up in the model, on the
// page and in the outbox table. A typical test inserts products by SQL, opens the screen, edits
// cells by object name ("bu-", the product id, "|" and the column), then saves and compares outbox
// rows or counts with those read before. Products go in before open(), which waits for the
// expected number of them. The screens are children of page, and page is declared after env, so it
// is destroyed first and no screen outlives the container it was built on.
class BulkUpdateTest : public ::testing::Test {
 protected:
  std::unique_ptr<BusinessEnv> env;
  ProviderContainer* c = nullptr;
  QWidget page;
  TextScope scope{&page, "en"};
  bool left = false;

  // SetUp calls this without overrides. A test that needs some calls it again before it opens a
  // screen: the whole environment is then replaced, c has to be read afresh, and products inserted
  // earlier are gone with the old database.
  void start(std::vector<Override> overrides = {}) {
    env = std::make_unique<BusinessEnv>(sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)),
                                        std::move(overrides));
    c = &env->container();
    auto db = c->read(databaseProvider);
    db->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                {std::string(kShopA)});
    page.resize(1200, 800);
    page.show();
  }
  void SetUp() override { start(); }
  // Takes ready-made SQL tuples in the column order below. The rows go straight into the table,
  // past the repository, so they leave no outbox entries of their own.
  void products(const std::string& values) {
    c->read(databaseProvider)
        ->execute(
            "INSERT INTO items (id, name, sale_price_paise, track_stock, "
            "sale_mrp_discount_bp, mrp_paise) VALUES " +
            values);
  }
  // The count must be the exact number of products inserted. page owns the returned screen, and a
  // call of onLeave shows up in the left flag.
  BulkUpdateScreen* open(std::size_t count) {
    auto* screen = new BulkUpdateScreen(*c, &page);
    screen->onLeave = [this] { left = true; };
    screen->resize(1200, 700);
    screen->show();
    EXPECT_TRUE(env->waitFor([&] { return screen->model().products().size() == count; }));
    env->settle();
    return screen;
  }
  // A missing box is recorded as a failure and returned as null, because gtest's ASSERT macros
  // cannot be used in a function that returns a value.
  QLineEdit* box(BulkUpdateScreen* screen, const std::string& cell) {
    auto* edit = screen->findChild<QLineEdit*>(QString::fromStdString("bu-" + cell));
    EXPECT_NE(edit, nullptr) << cell;
    return edit;
  }
  void type(BulkUpdateScreen* screen, const std::string& cell, const QString& text) {
    auto* edit = box(screen, cell);
    if (!edit) return;
    edit->setText(text);
    // QLineEdit sends textEdited only for typing by the user, not for setText, so the signal is
    // sent by hand.
    emit edit->textEdited(text);
  }
  void view(BulkUpdateScreen* screen, const char* key) {
    screen->findChild<QPushButton*>(key)->click();
    env->settle(50);
  }
  // The query has to name its count column n.
  std::int64_t count(const std::string& sql) {
    const auto rows = c->read(databaseProvider)->query(sql);
    return sql::intOf(rows.at(0), "n");
  }
  std::int64_t outbox() { return count("SELECT count(*) AS n FROM outbox"); }
  // Waits until the bar shows some text. A text still there from an earlier message would end the
  // wait at once, so read one message per test. If none comes, the result is empty and the
  // caller's comparison fails.
  QString message() {
    auto* bar = MessageBar::of(&page);
    env->waitFor([&] { return !bar->currentText().isEmpty(); });
    return bar->currentText();
  }
  // Clicking a disabled button does nothing, so the enabled state is checked first; otherwise a
  // test that expects no writes could pass without a save. A failed ASSERT leaves only this
  // helper, not the calling test.
  void save(BulkUpdateScreen* screen) {
    auto* button = screen->findChild<QPushButton*>("bu-save");
    ASSERT_TRUE(button->isEnabled());
    button->click();
  }
};

TEST_F(BulkUpdateTest, OneBarcodeOnTwoProductsWritesNothing) {
  products("('a', 'Tea', 1000, 0, NULL, NULL), ('b', 'Salt', 2000, 0, NULL, NULL)");
  auto* screen = open(2);
  view(screen, "bu-view-details");
  type(screen, "a|barcode", "DUP1");
  type(screen, "b|barcode", "DUP1");
  // This edit is valid by itself. It must stay unwritten too, since the clash refuses the whole
  // batch.
  type(screen, "a|category", "Kitchen");
  const auto before = outbox();
  save(screen);
  EXPECT_EQ(message(), QString::fromStdString(scope.texts().barcodeTaken()));
  env->settle();
  EXPECT_EQ(outbox(), before);
  // The edits survive the refusal. Pending counts products, not cells: three edits on two products
  // give 2.
  EXPECT_EQ(screen->model().pending(), 2u);
}

TEST_F(BulkUpdateTest, ANewPriceClearsTheMrpDiscountAndAddsOnePriceHistoryEntry) {
  // Only Tea starts with an MRP discount, so the save has something to clear.
  products("('a', 'Tea', 1000, 0, 500, 1100), ('b', 'Salt', 2000, 0, NULL, NULL)");
  auto* screen = open(2);
  type(screen, "a|sale_price_paise", "12.50");
  const auto prices = count("SELECT count(*) AS n FROM outbox WHERE entity = 'item_price'");
  save(screen);
  EXPECT_EQ(message(), "1 products saved");
  const auto rows = c->read(databaseProvider)
                        ->query(
                            "SELECT payload FROM outbox WHERE entity = 'item' AND "
                            "op_type = 'update'");
  ASSERT_EQ(rows.size(), 1u);
  // The payload holds just the changed fields: 12.50 becomes 1250 paise, and the null takes the
  // discount away. Comparing parsed JSON keeps key order out of the check.
  EXPECT_EQ(nlohmann::json::parse(sql::textOf(rows[0], "payload")),
            nlohmann::json::parse(R"({"sale_price_paise":1250,"sale_mrp_discount_bp":null})"));
  EXPECT_EQ(count("SELECT count(*) AS n FROM outbox WHERE entity = 'item_price'"), prices + 1);
  EXPECT_EQ(screen->model().pending(), 0u);
}

TEST_F(BulkUpdateTest, CountsAreSetAgainstTheStockAtSaveTime) {
  products("('a', 'Tea', 1000, 1, NULL, NULL), ('b', 'Salt', 2000, 1, NULL, NULL)");
  auto repository = c->read(repositoryProvider);
  // Stock is kept in thousandths, so 5000 is a count of 5.
  repository->adjustStock("a", 5000, "start", std::nullopt);
  repository->adjustStock("b", 5000, "start", std::nullopt);
  auto* screen = open(2);
  ASSERT_TRUE(env->waitFor([&] { return screen->model().stockNow("b") == 5000; }));
  view(screen, "bu-view-stock");
  // An emptied count box means zero: against a stock of 5000 the save has to write -5000.
  type(screen, "a|stock", "");
  type(screen, "b|stock", "8");
  ASSERT_EQ(screen->model().pending(), 2u);
  // Salt reaches the counted 8 elsewhere before the save.
  repository->adjustStock("b", 3000, "sale return", std::nullopt);
  // The model must have seen the new stock before the save. Counted 8000 minus 8000 in stock is 0,
  // so Salt needs no adjustment, although the difference was 3000 when the 8 was typed.
  ASSERT_TRUE(env->waitFor([&] { return screen->model().stockNow("b") == 8000; }));
  // Read after the adjustments made by the test itself, so the one row above this number is Tea's.
  const auto before = count("SELECT count(*) AS n FROM outbox WHERE entity = 'stock_adjustment'");
  save(screen);
  // Both products count as saved, though only one adjustment is written.
  EXPECT_EQ(message(), "2 products saved");
  const auto rows = c->read(databaseProvider)
                        ->query(
                            "SELECT payload FROM outbox WHERE entity = 'stock_adjustment' "
                            "ORDER BY seq");
  ASSERT_EQ(static_cast<std::int64_t>(rows.size()), before + 1);
  const auto payload = nlohmann::json::parse(sql::textOf(rows.back(), "payload"));
  EXPECT_EQ(payload["item_id"], "a");
  EXPECT_EQ(payload["qty_delta_milli"], -5000);
  EXPECT_EQ(payload["note"], "Bulk update");
  // Setting a count leaves the product record alone, so there is no item entry at all.
  EXPECT_EQ(count("SELECT count(*) AS n FROM outbox WHERE entity = 'item'"), 0);
}

TEST_F(BulkUpdateTest, ABlankSellingPriceIsOutlinedAndBlocksTheSave) {
  products("('a', 'Tea', 1000, 0, NULL, NULL)");
  auto* screen = open(1);
  type(screen, "a|sale_price_paise", "");
  // The mark is a property of the widget around the box, not of the box.
  EXPECT_TRUE(box(screen, "a|sale_price_paise")->parentWidget()->property("bad").toBool());
  EXPECT_EQ(screen->findChild<QLabel*>("bu-count")->text(), "No changes yet");
  // Blanking the saved price did not count as a change. After a valid 11 the product does count,
  // and blanking it again keeps it at 1, so Save is enabled and the refusal comes from the red
  // box.
  type(screen, "a|sale_price_paise", "11");
  type(screen, "a|sale_price_paise", "");
  EXPECT_EQ(screen->findChild<QLabel*>("bu-count")->text(), "1 products changed");
  const auto before = outbox();
  save(screen);
  EXPECT_EQ(message(), "Some boxes are marked red: correct them first");
  env->settle();
  EXPECT_EQ(outbox(), before);
}

TEST_F(BulkUpdateTest, ABackRequestAsksAboutThePendingProductsAndLeaveWritesNothing) {
  products(
      "('a', 'Tea', 1000, 0, NULL, NULL), ('b', 'Salt', 2000, 0, NULL, NULL), "
      "('c', 'Soap', 3000, 0, NULL, NULL)");
  auto* screen = open(3);
  for (const char* id : {"a", "b", "c"}) type(screen, std::string(id) + "|sale_price_paise", "99");
  const auto before = outbox();
  screen->requestBack();
  auto* question = screen->findChild<QWidget*>("bu-leave-dialog");
  ASSERT_NE(question, nullptr);
  EXPECT_FALSE(left);
  // The question's label is searched by its full text, which also checks the number of products in
  // it.
  bool asked = false;
  for (auto* label : question->findChildren<QLabel*>()) {
    asked = asked ||
            label->text() == "3 products have changes that are not saved. Leave without saving?";
  }
  EXPECT_TRUE(asked);
  question->findChild<QPushButton*>("bu-leave")->click();
  // Checked without waiting: the leave button must call onLeave within the click.
  EXPECT_TRUE(left);
  env->settle();
  EXPECT_EQ(outbox(), before);
}

TEST_F(BulkUpdateTest, APercentForTheTickedProductsAndAPriceFilterGoThroughTheirDialogs) {
  products(
      "('a', 'Tea', 1000, 0, NULL, NULL), ('b', 'Salt', 2000, 0, NULL, NULL), "
      "('c', 'Soap', 3000, 0, NULL, NULL)");
  auto* screen = open(3);
  auto* grid = screen->grid();
  // Column 0 holds the tick boxes. Row 0 is Salt and row 2 is Tea, so Soap in row 1 stays
  // unticked.
  grid->setData(grid->index(0, 0), Qt::Checked, Qt::CheckStateRole);
  grid->setData(grid->index(2, 0), Qt::Checked, Qt::CheckStateRole);
  EXPECT_EQ(screen->findChild<QLabel*>("bu-ticked")->text(), "2 ticked");
  screen->findChild<QAction*>("bu-action-percent")->trigger();
  auto* ask = screen->findChild<QLineEdit*>("bu-ask");
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->maxLength(), 8);
  // The spaces around the number must not matter.
  ask->setText(" 10 ");
  screen->findChild<QPushButton*>("bu-ask-ok")->click();
  // By name the rows are Salt, Soap and Tea.
  EXPECT_TRUE(env->waitFor([&] { return box(screen, "b|sale_price_paise")->text() == "22"; }));
  // 1000 paise plus 10 percent is 1100, shown as 11, just as Salt's 2000 becomes 22. Soap was not
  // ticked and keeps 30.
  EXPECT_EQ(box(screen, "a|sale_price_paise")->text(), "11");
  EXPECT_EQ(box(screen, "c|sale_price_paise")->text(), "30");
  EXPECT_EQ(screen->findChild<QLabel*>("bu-count")->text(), "2 products changed");

  screen->findChild<QToolButton*>("bu-filter-sale_price_paise")->click();
  auto* filter = screen->findChild<QLineEdit*>("bu-filter-text");
  ASSERT_NE(filter, nullptr);
  // The prices now read 22, 30 and 11. Only Soap's contains a 3, so one row is left.
  filter->setText("3");
  screen->findChild<QPushButton*>("bu-filter-ok")->click();
  ASSERT_TRUE(env->waitFor([&] { return grid->rowCount() == 1; })) << grid->rowCount();
  EXPECT_EQ(grid->productAt(0)->item.id, "c");
}

TEST_F(BulkUpdateTest, TheCountButtonTakesBoxesAndPiecesAndShowsTheCount) {
  products("('a', 'Soap', 1000, 1, NULL, NULL)");
  // products() does not set the unit columns, so they are added here, before the screen loads the
  // product. A size of 12000 makes a box 12 pieces.
  c->read(databaseProvider)
      ->execute("UPDATE items SET base_unit = 'box', base_size_milli = 12000 WHERE id = 'a'");
  auto* screen = open(1);
  view(screen, "bu-view-stock");
  // With a box unit the stock cell is a button that opens a count dialog, not a line edit.
  auto* button = screen->findChild<QPushButton*>("bu-a|stock");
  ASSERT_NE(button, nullptr);
  button->click();
  auto* boxes = screen->findChild<QLineEdit*>("bu-count-box");
  ASSERT_NE(boxes, nullptr);
  boxes->setText("2");
  screen->findChild<QLineEdit*>("bu-count-pcs")->setText("3");
  screen->findChild<QPushButton*>("bu-count-ok")->click();
  // 2 boxes of 12000 plus 3 pieces of 1000 make 27000.
  ASSERT_TRUE(env->waitFor(
      [&] { return screen->model().current(screen->model().products()[0], "stock") == 27000; }));
  EXPECT_EQ(
      screen->findChild<QPushButton*>("bu-a|stock")->text(),
      QString::fromStdString(ProductLine(screen->model().products()[0].item).stockText(27000)));
  // The pending cell's tint is written into the button's style: the count stays at the right.
  EXPECT_TRUE(
      screen->findChild<QPushButton*>("bu-a|stock")->styleSheet().contains("text-align: right"));
}

// A pending cell's button is tinted with the look's highlight, the new look's once the
// look changes under the open page.
TEST_F(BulkUpdateTest, APendingCellTakesTheNewLooksTint) {
  products("('a', 'Soap', 1000, 1, NULL, NULL)");
  c->read(databaseProvider)
      ->execute("UPDATE items SET base_unit = 'box', base_size_milli = 12000 WHERE id = 'a'");
  applyTheme(page, AppTheme::light(AppLook()), 1.0);
  auto* screen = open(1);
  view(screen, "bu-view-stock");
  ASSERT_TRUE(env->waitFor([&] { return screen->findChild<QPushButton*>("bu-a|stock"); }));
  screen->findChild<QPushButton*>("bu-a|stock")->click();
  screen->findChild<QLineEdit*>("bu-count-pcs")->setText("3");
  screen->findChild<QPushButton*>("bu-count-ok")->click();
  // Finds the button and reads the palette on each call, so the same check serves both looks and
  // does not hold on to a button that may be replaced. The pattern stops after the third comma,
  // which leaves the opacity open.
  const auto tinted = [&] {
    const QColor c = QApplication::palette().color(QPalette::Highlight);
    return screen->findChild<QPushButton*>("bu-a|stock")
        ->styleSheet()
        .contains(QStringLiteral("rgba(%1,%2,%3,").arg(c.red()).arg(c.green()).arg(c.blue()));
  };
  EXPECT_TRUE(env->waitFor(tinted)) << "light";
  const QColor light = QApplication::palette().color(QPalette::Highlight);
  applyTheme(page, AppTheme::dark(AppLook()), 1.0);
  // If both looks had the same highlight, the check after this would pass with the old tint.
  ASSERT_NE(QApplication::palette().color(QPalette::Highlight), light);
  EXPECT_TRUE(env->waitFor(tinted)) << "dark";
}

TEST_F(BulkUpdateTest, TheGridModelKeepsItsContract) {
  products("('a', 'Tea', 1000, 1, NULL, NULL), ('b', 'Salt', 2000, 0, NULL, NULL)");
  auto* screen = open(2);
  // The tester rechecks the model whenever it signals a change, and Fatal ends the run at the
  // first breach. It is attached before the view change, the edit and the search, so all three are
  // covered.
  QAbstractItemModelTester tester(screen->grid(),
                                  QAbstractItemModelTester::FailureReportingMode::Fatal);
  view(screen, "bu-view-stock");
  type(screen, "a|stock", "3");
  screen->findChild<QLineEdit*>("bu-search")->setText("tea");
  EXPECT_TRUE(env->waitFor([&] { return screen->grid()->rowCount() == 1; }))
      << screen->grid()->rowCount();
}

TEST_F(BulkUpdateTest, OnlyTheRowsInViewHaveEditors) {
  std::string values;
  for (int i = 0; i < 10000; ++i) {
    if (i) values += ",";
    // Starting at 100000 gives each number six digits, so order by name is also order by number:
    // p0 comes first and p9999 last.
    values += "('p" + std::to_string(i) + "', 'Item " + std::to_string(100000 + i) +
              "', 100, 0, NULL, NULL)";
  }
  products(values);
  auto* screen = open(10000);
  ASSERT_EQ(screen->grid()->rowCount(), 10000);
  auto editors = [&] {
    int n = 0;
    // Counting one column's boxes gives the number of rows that have editors.
    for (auto* edit : screen->findChildren<QLineEdit*>()) {
      n += edit->objectName().endsWith("|sale_price_paise");
    }
    return n;
  };
  const int shown = editors();
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 30);
  EXPECT_NE(screen->findChild<QLineEdit*>("bu-p0|sale_price_paise"), nullptr);
  auto* table = screen->findChild<QTableView*>("bu-grid");
  table->scrollToBottom();
  ASSERT_TRUE(env->waitFor(
      [&] { return screen->findChild<QLineEdit*>("bu-p9999|sale_price_paise") != nullptr; }));
  // The editors scrolled out of view are deleted later, when the event loop gets to them.
  EXPECT_TRUE(env->waitFor(
      [&] { return screen->findChild<QLineEdit*>("bu-p0|sale_price_paise") == nullptr; }));
  EXPECT_LT(editors(), 30);
}

TEST_F(BulkUpdateTest, WithoutSeeingSalePricesTheColumnAndThePercentActionAreAbsent) {
  // Replaces the environment made by SetUp. The grid grants view and edit on items and says
  // nothing of sale prices.
  start({overrideWithValue(gridProvider, UserGrid::fromJson(nlohmann::ordered_json::parse(
                                             R"({"permissions": {"items": ["view", "edit"]}})")))});
  products("('a', 'Tea', 1000, 0, NULL, NULL)");
  auto* screen = open(1);
  EXPECT_EQ(screen->grid()->columnOf("sale_price_paise"), -1);
  EXPECT_EQ(screen->findChild<QLineEdit*>("bu-a|sale_price_paise"), nullptr);
  EXPECT_EQ(screen->findChild<QAction*>("bu-action-percent"), nullptr);
  // The category action is still there, so the missing percent action is due to the permission and
  // not to an absent menu.
  EXPECT_NE(screen->findChild<QAction*>("bu-action-category"), nullptr);
}

}  // namespace
}  // namespace morvane
