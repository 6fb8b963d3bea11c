// The product page offscreen over an in-memory business: the spinner page for an unknown
// id, the adjust action by rights and write permission, switching stock tracking on, and
// the history lines that follow an adjustment, and what thousands of moves, lots and serial
// numbers cost in widgets while other products move.
#include "features/items/product_page_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCommandLinkButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <nlohmann/json.hpp>

#include "app/business/product_settings_providers.h"
#include "app/business/repository_provider.h"
#include "app/live/item_providers.h"
#include "app/sharing/sharing_providers.h"
#include "core/ui/views/chip_list.h"
#include "data/repositories/queries/sql_rows.h"
#include "features/invoices/shop_page.h"
#include "features/items/product_line_list.h"
#include "features/sharing/share/recording_file_services.h"
#include "support/qt/widgets_made.h"

namespace morvane {
namespace {

using namespace business_test;

// The title of the line with key in the list of that name; empty when there is none.
QString lineTitle(QWidget* s, const char* list, const std::string& key) {
  // The lines are rows of a model and not child widgets, so they are reached by key through
  // rows(). A missing list and a missing key both give an empty title, which lets callers poll
  // until the line is there.
  auto* view = s->findChild<ProductLineList*>(QLatin1String(list));
  if (!view) return {};
  const QModelIndex at = view->rows()->indexOfKey(key);
  return at.isValid() ? at.data().toString() : QString();
}

class ProductScreenTest : public ShopPage {
 protected:
  void SetUp() override {
    ShopPage::SetUp();
    // One product counts its stock and the other does not. Neither has any stock movement yet, so
    // a test that needs stock has to record it first.
    c.read(databaseProvider)
        ->execute(
            "INSERT INTO items (id, name, unit, kind, track_stock, sale_price_paise) VALUES "
            "('rice', 'Rice', 'pcs', 'product', 1, 5000), "
            "('loose', 'Loose tea', 'kg', 'product', 0, 30000)");
    page.show();
  }
  // The page owns the screen, so it goes with the page unless a test deletes it sooner. The data
  // arrives after the constructor returns, so the title is waited for. Pass false for an id that
  // gets no title, or the wait runs out and fails the test.
  ProductScreen* open(const std::string& id, bool waitForTitle = true) {
    auto* s = new ProductScreen(c, id, &page);
    s->show();
    if (waitForTitle) {
      EXPECT_TRUE(env.waitFor([&] { return !label(s, "product-title")->text().isEmpty(); }));
    }
    return s;
  }
  static QLabel* label(QWidget* s, const QString& key) { return s->findChild<QLabel*>(key); }
  // isVisibleTo asks whether the widget would show if the screen did, so only hiding inside the
  // screen counts. A widget that does not exist counts as not shown.
  static bool shown(QWidget* s, const QString& key) {
    auto* w = s->findChild<QWidget*>(key);
    return w && w->isVisibleTo(s);
  }
  // Each entry is the item id, a space and the raw JSON payload, oldest first, so a comparison
  // also catches an extra update or an extra field.
  std::vector<std::string> itemUpdates() {
    std::vector<std::string> out;
    for (const auto& r : c.read(databaseProvider)
                             ->query("SELECT entity_id, payload FROM outbox WHERE entity = 'item' "
                                     "AND op_type = 'update' ORDER BY seq")) {
      out.push_back(sql::textOf(r, "entity_id") + " " + sql::textOf(r, "payload"));
    }
    return out;
  }
};

TEST_F(ProductScreenTest, AnIdOutsideTheItemListShowsOnlyTheSpinner) {
  auto* s = open("nope", false);
  // Nothing is expected to happen, so there is no condition to wait for. The pause gives wrongly
  // shown parts time to appear before their absence is checked.
  env.settle(200);
  EXPECT_TRUE(label(s, "product-title")->text().isEmpty());
  for (const char* key : {"product-adjust", "product-edit", "product-delete"}) {
    EXPECT_FALSE(shown(s, key)) << key;
  }
  EXPECT_FALSE(shown(s, "product-history-search"));
}

TEST_F(ProductScreenTest, AdjustNeedsTheStockRightAndAComputerThatMayWrite) {
  struct Case {
    std::vector<std::string> rights;
    bool canWrite;
    bool adjust;
  } cases[] = {{{"items", "stock"}, true, true},
               {{"items"}, true, false},
               {{"items", "stock"}, false, false}};
  for (const auto& k : cases) {
    // The session is published before the screen opens, so each case builds its page under its own
    // rights.
    env.publish(sessionWith({person("u1", {kShopA}, k.rights)}, "u1", shop(kShopA, k.canWrite)));
    auto* s = open("rice");
    // All three cases hold the items right, so the edit action appears in each, even where writing
    // is not allowed. Waiting for it shows that the page has loaded, without which a missing
    // adjust button would prove nothing.
    ASSERT_TRUE(env.waitFor([&] { return shown(s, "product-edit"); }));
    EXPECT_EQ(shown(s, "product-adjust"), k.adjust) << k.rights.size() << k.canWrite;
    delete s;
  }
}

TEST_F(ProductScreenTest, TrackStockRecordsOneUpdateAndTheStockFactsAppear) {
  auto* s = open("loose");
  ASSERT_TRUE(env.waitFor([&] { return shown(s, "product-count-stock"); }));
  EXPECT_FALSE(s->findChild<QWidget*>("product-stock"));
  EXPECT_FALSE(shown(s, "product-adjust"));
  s->findChild<QPushButton*>("product-count-stock")->click();
  ASSERT_TRUE(env.waitFor([&] { return s->findChild<QWidget*>("product-stock"); }));
  // Exactly one update, holding only the changed column: a payload that also carried the other
  // columns could overwrite changes made to them elsewhere.
  EXPECT_EQ(itemUpdates(), (std::vector<std::string>{R"(loose {"track_stock":true})"}));
  // No movement exists for this product, so its count starts at zero and not as an unknown.
  EXPECT_EQ(label(s, "product-stock-text")->text(), "0 kg");
  EXPECT_FALSE(s->findChild<QWidget*>("product-not-counted"));
  EXPECT_TRUE(shown(s, "product-adjust"));
}

TEST_F(ProductScreenTest, HistoryFollowsAnAdjustmentAndItsSearch) {
  auto* s = open("rice");
  ASSERT_TRUE(env.waitFor([&] { return s->findChild<QLabel*>("product-history-empty"); }));
  // Quantities are in thousandths, so this takes 5 pcs from a stock of none and leaves -5, shown
  // in the error tone below. The note becomes part of the history title.
  c.read(repositoryProvider)->adjustStock("rice", -5000, "broken", std::nullopt);
  ASSERT_TRUE(
      env.waitFor([&] { return !lineTitle(s, "product-history-list", "move-0").isEmpty(); }));
  EXPECT_EQ(lineTitle(s, "product-history-list", "move-0"), "Stock adjusted · broken");
  // The stock comes from another live query than the history, so it may land a little later.
  ASSERT_TRUE(env.waitFor([&] {
    auto* stock = label(s, "product-stock-text");
    return stock && stock->text() == "-5 pcs";
  }));
  EXPECT_EQ(label(s, "product-stock-text")->property("tone").toString(), "error");

  // The text matches no line, and a search without hits shows the same empty label as a product
  // without history.
  s->findChild<QLineEdit*>("product-history-search")->setText("inv");
  ASSERT_TRUE(env.waitFor([&] { return s->findChild<QLabel*>("product-history-empty"); }));
  EXPECT_EQ(label(s, "product-history-empty")->text(), "Nothing here yet.");
}

TEST_F(ProductScreenTest, StockMovedElsewhereKeepsTheFactsAndTheirFocus) {
  // A widget reports focus only in the active window, so without this hasFocus below would be
  // false whatever the page did.
  QApplication::setActiveWindow(&page);
  auto* s = open("rice");
  c.read(repositoryProvider)->adjustStock("rice", 3000, "", std::nullopt);
  ASSERT_TRUE(env.waitFor([&] {
    auto* stock = label(s, "product-stock-text");
    return stock && stock->text() == "3 pcs";
  }));
  // Other live queries may still be delivering. The button is looked up only after they settle, so
  // that the pointer kept for the comparison belongs to the finished page.
  env.settle(100);
  auto* fact = s->findChild<QPushButton*>("product-stock");
  ASSERT_NE(fact, nullptr);
  fact->setFocus();
  ASSERT_TRUE(fact->hasFocus());

  // Sold at another counter: the stock arrives as sync would deliver it.
  c.read(repositoryProvider)->adjustStock("rice", -1000, "", std::nullopt);
  ASSERT_TRUE(env.waitFor([&] { return label(s, "product-stock-text")->text() == "2 pcs"; }));
  env.settle(100);
  // The same button has to take the new figure in place. Building the facts again would drop the
  // keyboard focus each time stock moved at another counter.
  EXPECT_EQ(s->findChild<QPushButton*>("product-stock"), fact);
  EXPECT_TRUE(fact->hasFocus());
}

TEST_F(ProductScreenTest, TheLotsAreReadAgainWhenTheHistoryChanges) {
  auto* s = open("rice");
  env.settle(100);
  EXPECT_TRUE(lineTitle(s, "product-lots", "product-lot-0").isEmpty());
  c.read(repositoryProvider)->adjustStock("rice", 3000, "", std::nullopt);
  ASSERT_TRUE(
      env.waitFor([&] { return !lineTitle(s, "product-lots", "product-lot-0").isEmpty(); }));
  // Only the quantity at the start is compared, and "3 pcs" is 5 characters long. What the title
  // says about the cost is not checked here.
  EXPECT_EQ(lineTitle(s, "product-lots", "product-lot-0").left(5), "3 pcs");
  c.read(repositoryProvider)->adjustStock("rice", 2000, "", std::nullopt);
  EXPECT_TRUE(
      env.waitFor([&] { return !lineTitle(s, "product-lots", "product-lot-1").isEmpty(); }));
}

TEST_F(ProductScreenTest, ThousandsOfMovesLotsAndSerialsCostFewWidgetsAndAnotherProductNone) {
  ProductSettingsChange variantsOn;
  variantsOn.switches = ProductSwitches{{"variants", true}};
  c.read(repositoryProvider)->saveProductSettings(variantsOn);
  auto db = c.read(databaseProvider);
  db->execute(
      "INSERT INTO items (id, name, unit, kind, track_stock, track_serials, option_1, "
      "purchase_price_paise) VALUES ('phone', 'Phone', 'pcs', 'product', 1, 1, 'Colour', 9000)");
  db->execute(
      "INSERT INTO items (id, name, unit, kind, track_stock, parent_item_id, variant_1) VALUES "
      "('phone-red', 'Phone Red', 'pcs', 'product', 1, 'phone', 'Red'), "
      "('phone-blue', 'Phone Blue', 'pcs', 'product', 1, 'phone', 'Blue')");
  // 3,000 counts of stock, each on a day of its own and each a lot, and 1,000 numbers.
  db->execute(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
      "INSERT INTO stock_movements (id, item_id, qty_delta_milli, kind, occurred_on) "
      "SELECT 'm' || i, 'phone', 1000, 'adjustment', date('2015-01-01', '+' || i || ' days') "
      "FROM n");
  std::vector<std::string> numbers;
  for (int i = 0; i < 1000; ++i) numbers.push_back("SN" + std::to_string(i));
  // 1000000 thousandths are 1,000 pieces, one for each serial number. This adjustment is a move
  // and a lot of its own on top of the 3,000 inserted above.
  c.read(repositoryProvider)
      ->adjustStock("phone", 1000000, "", std::nullopt, std::nullopt, numbers);

  auto* s = open("phone");
  s->resize(1000, 700);
  // These three views are used at once and kept to the end of the test, so they have to exist when
  // the constructor returns and must not be replaced when data arrives.
  auto* history = s->findChild<ProductLineList*>("product-history-list");
  auto* lots = s->findChild<ProductLineList*>("product-lots");
  auto* serials = s->findChild<ChipList*>("product-serials");
  ASSERT_TRUE(env.waitFor([&] {
    return history->rows()->rowCount() >= 3000 && lots->rows()->rowCount() >= 3000 &&
           serials->texts()->rowCount() == 1000 && s->findChild<QWidget*>("variant-phone-red") &&
           s->findChild<QWidget*>("product-cost");
  })) << history->rows()->rowCount()
      << " " << lots->rows()->rowCount();
  env.settle(100);
  // The page now holds at least 3,000 moves, 3,000 lots and 1,000 numbers. Even one widget for
  // each number alone would break this bound, so the entries have to be drawn by their views.
  EXPECT_LT(s->findChildren<QWidget*>().size(), 1000);
  EXPECT_GT(serials->height(), 0);

  // The average costs come from a provider of their own. They must have arrived before the widgets
  // are counted below, or their first delivery would be counted as an effect of the other product.
  ASSERT_TRUE(env.waitFor([&] {
    const auto costs = c.read(averageCostsProvider);
    return costs.hasValue() && costs.value().contains("phone");
  }));
  env.settle(100);

  // A variant's stock is the parent's too: its row takes the new figure in place.
  const QPointer<QWidget> red = s->findChild<QWidget*>("variant-phone-red");
  c.read(repositoryProvider)->adjustStock("phone-blue", 2000, "", std::nullopt);
  ASSERT_TRUE(env.waitFor([&] {
    // The blue row is looked up again on each try, because nothing promises that the changed row
    // keeps its widget. The red row is held in a QPointer, which turns null if the widget is
    // destroyed.
    auto* blue = s->findChild<QWidget*>("variant-phone-blue");
    return blue && blue->findChild<QLabel*>("subtitle")->text().startsWith("2 pcs");
  }));
  EXPECT_TRUE(red) << "the rows of the variants that did not move are kept";
  env.settle(100);

  auto* scroll = s->findChild<QScrollArea*>();
  auto* search = s->findChild<QLineEdit*>("product-history-search");
  QApplication::setActiveWindow(&page);
  search->setFocus();
  // A scroll bar limits its value to its maximum, so the page must have its full length before
  // 3000 is set, or the position compared at the end would be another one.
  ASSERT_TRUE(env.waitFor([&] { return scroll->verticalScrollBar()->maximum() > 5000; }));
  scroll->verticalScrollBar()->setValue(3000);
  const QPointer<QWidget> cost = s->findChild<QWidget*>("product-cost");
  // The counter is made only after everything above has settled, so the widgets of the first build
  // stay out of the count.
  WidgetsMade made;
  // Another product moves, at a cost that changes the shop's average costs.
  db->execute(
      "INSERT INTO items (id, name, unit, kind, track_stock, purchase_price_paise) VALUES "
      "('salt', 'Salt', 'pcs', 'product', 1, 2000)");
  c.read(repositoryProvider)->adjustStock("salt", 4000, "", std::nullopt);
  // The new product showing up in the average costs proves that the change went round the whole
  // shop. Without this wait a low count could simply mean that nothing had happened yet.
  ASSERT_TRUE(env.waitFor([&] {
    const auto costs = c.read(averageCostsProvider);
    return costs.hasValue() && costs.value().contains("salt");
  }));
  env.settle(300);
  EXPECT_LT(made.count, 100);
  EXPECT_TRUE(cost) << "the facts are not made again";
  // Clearing and refilling a list would shorten the page for a moment and pull the scroll position
  // back, even if the lines looked the same afterwards.
  EXPECT_EQ(scroll->verticalScrollBar()->value(), 3000);
  EXPECT_TRUE(search->hasFocus());
  EXPECT_EQ(serials->texts()->rowCount(), 1000);
}

// The serial history and the history CSV, with the file services recorded.
class ProductScreenFiles : public ::testing::Test {
 protected:
  // The order of these members matters. The recorder comes before env, whose override takes
  // services from it. The page comes after env, so it is destroyed first and takes the screens
  // down while the container they use still exists.
  FileRecorder files;
  BusinessEnv env{sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)),
                  {overrideWithValue(fileServicesProvider, files.services())}};
  ProviderContainer& c = env.container();
  QWidget page;
  TextScope scope{&page, "en"};

  void SetUp() override {
    auto db = c.read(databaseProvider);
    db->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                {std::string(kShopA)});
    db->execute(
        "INSERT INTO items (id, name, unit, kind, track_stock, track_serials) VALUES "
        "('rice', 'Rice 25 kg', 'pcs', 'product', 1, 0), "
        "('phone', 'Phone', 'pcs', 'product', 1, 1)");
    page.show();
  }
  // Unlike the helper of the other fixture this one does not wait, so each test waits for the part
  // of the page it needs.
  ProductScreen* open(const std::string& id) {
    auto* s = new ProductScreen(c, id, &page);
    s->show();
    return s;
  }
};

TEST_F(ProductScreenFiles, TheSerialHistoryOfA1LeavesOutA10) {
  // A1 is the beginning of A10, so a history that looked for the text instead of the whole number
  // would mix the two up.
  c.read(repositoryProvider)
      ->adjustStock("phone", 2000, "", std::nullopt, std::nullopt, {"A1", "A10"});
  auto* s = open("phone");
  auto* chips = s->findChild<ChipList*>("product-serials");
  ASSERT_NE(chips, nullptr);
  ASSERT_TRUE(env.waitFor([&] { return chips->texts()->indexOf("A1").isValid(); }));
  EXPECT_TRUE(chips->texts()->indexOf("A10").isValid());
  // A chip is an item in a view and not a button, so the click goes to the viewport at the place
  // where the view draws it. The rectangle is checked first, because an empty one means the chip
  // is not laid out and the click would hit nothing.
  const QRect a1 = chips->visualRect(chips->texts()->indexOf("A1"));
  ASSERT_FALSE(a1.isEmpty());
  QTest::mouseClick(chips->viewport(), Qt::LeftButton, {}, a1.center());
  QDialog* dialog = nullptr;
  ASSERT_TRUE(env.waitFor([&] {
    // The dialog opens first and gets its lines later, so both are looked for again on each try.
    dialog = s->findChild<QDialog*>("serial-history-dialog");
    return dialog && dialog->findChild<QPushButton*>("serial-move-0");
  }));
  // A second line could still be on its way, so its absence is checked only after a pause.
  env.settle(100);
  EXPECT_FALSE(dialog->findChild<QPushButton*>("serial-move-1")) << "A10 is another number";
  dialog->reject();
}

TEST_F(ProductScreenFiles, TheHistoryCsvGoesToTheFileServicesUnderTheProductsName) {
  c.read(repositoryProvider)->adjustStock("rice", 2000, "", std::nullopt);
  c.read(repositoryProvider)->adjustStock("rice", -5000, "", std::nullopt);
  auto* s = open("rice");
  // Keys are numbered from 0, so move-1 being there means that both adjustments have reached the
  // page.
  ASSERT_TRUE(
      env.waitFor([&] { return !lineTitle(s, "product-history-list", "move-1").isEmpty(); }));
  // The search hides both moves before the export. The button has to stay enabled, and the file
  // has to hold the moves all the same.
  s->findChild<QLineEdit*>("product-history-search")->setText("nothing like it");
  auto* csv = s->findChild<QToolButton*>("product-history-csv");
  ASSERT_TRUE(csv->isEnabled());
  csv->click();
  QCommandLinkButton* share = nullptr;
  ASSERT_TRUE(
      env.waitFor([&] { return share = page.findChild<QCommandLinkButton*>("choose-share"); }));
  share->click();
  ASSERT_TRUE(env.waitFor([&] { return files.shared.size() == 1; }));
  // The product name "Rice 25 kg" is put in lower case with hyphens for its spaces, which gives a
  // plain file name.
  EXPECT_EQ(files.shared[0].name, "product-rice-25-kg.csv");
  EXPECT_EQ(files.shared[0].mimeType, "text/csv");
  const QString text = QString::fromUtf8(files.shared[0].bytes);
  // A cell that starts with a minus gets an apostrophe in front, because a spreadsheet could
  // otherwise read it as a formula. The positive "2 pcs" stays as it is.
  EXPECT_TRUE(text.contains("'-5 pcs")) << text.toStdString();
  EXPECT_TRUE(text.contains(",2 pcs,")) << "every move, whatever the search";
}

}  // namespace
}  // namespace morvane
