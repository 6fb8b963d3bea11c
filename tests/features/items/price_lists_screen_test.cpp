// The price-list pages offscreen over an in-memory business: the naming dialog's writes,
// the priced counts, the price boxes and what leaving them writes, also when the list's
// prices arrive late or change by sync (a fed stand-in for the list prices), and the
// pages of a user who may not change them.
#include "features/items/price_lists_screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "core/ui/feedback/message_bar.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/widgets/card.h"
#include "data/repositories/queries/sql_rows.h"
#include "features/items/forty_pens.h"
#include "features/items/price_list_providers.h"
#include "features/items/price_list_rows.h"

namespace morvane {
namespace {

using namespace business_test;

// List prices the test hands out, to every list, when it chooses.
struct PriceFeed {
  // One sink for each time the replaced provider is built, so a single send() reaches every
  // listener.
  std::vector<AsyncSink<PriceMap>> sinks;
  // No value means the prices have not arrived yet, which is different from an empty map.
  std::optional<PriceMap> last;
  void send(PriceMap prices) {
    // Kept before it is passed on, so a listener that comes later gets the newest prices as well.
    // Each send is the full set of prices: an item left out of it has no price any more.
    last = prices;
    for (const auto& sink : sinks) sink.data(prices);
  }
};

// The fixture for both price-list pages. start() builds the business, with list prices from the
// database or from the feed, and has to run before anything that uses c or env. Tests then create
// screens on page and check three places: the widgets, the stored prices and the outbox. page is
// declared after env and is therefore destroyed first, so its screens go while the container still
// exists.
class PriceListPages : public ::testing::Test {
 protected:
  std::shared_ptr<PriceFeed> feed = std::make_shared<PriceFeed>();
  std::shared_ptr<Router> router = std::make_shared<Router>(
      [] {
        std::vector<Route> routes(2);
        routes[0].pattern = "/";
        routes[1].pattern = "/price-lists/:id";
        // The routes build empty widgets, because the tests look only at the location the router
        // ends up at.
        for (auto& r : routes) r.build = [](const RouteState&) -> QWidget* { return new QWidget; };
        return routes;
      }(),
      [](std::string_view) { return std::optional<std::string>(); });
  std::unique_ptr<BusinessEnv> env;
  ProviderContainer* c = nullptr;
  QWidget page;
  TextScope scope{&page, "en"};

  // fed: the list prices come from the feed instead of the database.
  void start(bool fed = false, std::vector<std::string> rights = {"items"}, bool canWrite = true) {
    std::vector<Override> more{overrideWithValue(routerProvider, router)};
    if (fed) {
      // The provider holds its own share of the feed, so the feed lives as long as any closure
      // that may still use it.
      auto f = feed;
      more.push_back(
          overrideWith(listPricesProvider, Family<StreamProvider<PriceMap>, std::string>(
                                               "listPricesProvider", [f](const std::string&) {
                                                 return StreamProvider<PriceMap>(
                                                     [f](Ref&, AsyncSink<PriceMap> sink) {
                                                       f->sinks.push_back(sink);
                                                       // Prices sent before this listener came are given to
                                                       // it at once. If none were sent, the page stays in
                                                       // its state without prices.
                                                       if (f->last) sink.data(*f->last);
                                                     });
                                               })));
    }
    env = std::make_unique<BusinessEnv>(
        sessionWith({person("u1", {kShopA}, std::move(rights))}, "u1", shop(kShopA, canWrite)),
        std::move(more));
    c = &env->container();
    db()->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                  {std::string(kShopA)});
    // Only Soap has a barcode, for the search test, and no product has a list price yet. Tests
    // that need one store it themselves.
    db()->execute(
        "INSERT INTO items (id, name, unit, kind, sale_price_paise, barcode, "
        "price_includes_tax) VALUES "
        "('tea', 'Tea', 'kg', 'product', 30000, NULL, 1), "
        "('soap', 'Soap', 'pcs', 'product', 5000, '8901', 0), "
        "('rice', 'Rice', 'kg', 'product', 6000, NULL, 1)");
    db()->execute("INSERT INTO price_lists (id, name) VALUES ('hotel', 'Hotel'), ('home', 'Home')");
    // Sets a known starting location, so that any later change of it comes from the page.
    router->go("/");
    page.resize(800, 600);
    page.show();
  }
  std::shared_ptr<AppDatabase> db() { return c->read(databaseProvider); }
  void storePrice(const std::string& item, std::optional<std::int64_t> paise) {
    // Goes through the repository like a price set elsewhere, always for the hotel list and with
    // tax included.
    c->read(repositoryProvider)->setListPrice("hotel", item, paise, true);
  }
  std::int64_t writes(const std::string& entity) {
    // Counts the entity's rows in the outbox. Comparing the count before and after a step shows
    // whether it wrote anything, even a write that would leave the stored value as it was.
    return sql::intOf(
        db()->query("SELECT COUNT(*) AS n FROM outbox WHERE entity = ?", {entity}).front(), "n");
  }
  // No value both when there is no row and when the row holds no price, so a check for a cleared
  // price accepts either form.
  std::optional<std::int64_t> stored(const std::string& item) {
    const auto rows = db()->query(
        "SELECT price_paise FROM price_list_prices WHERE price_list_id = 'hotel' AND item_id = ?",
        {item});
    if (rows.empty()) return std::nullopt;
    return sql::optIntOf(rows.front(), "price_paise");
  }

  PriceListScreen* openList() {
    auto* s = new PriceListScreen(*c, "hotel", &page);
    s->resize(800, 600);
    s->show();
    return s;
  }
  static QLineEdit* box(QWidget* s, const char* name) {
    return s->findChild<QLineEdit*>(QStringLiteral("price-box-") + QLatin1String(name));
  }
  QLineEdit* waitBox(QWidget* s, const char* name) {
    EXPECT_TRUE(env->waitFor([&] { return box(s, name) != nullptr; })) << name;
    return box(s, name);
  }
  // Typing then leaving the box, as Enter or Tab does.
  static void enter(QLineEdit* b, const QString& text) {
    // setText() emits neither textEdited nor editingFinished, so both are sent by hand: the first
    // marks the text as typed, the second leaves the box.
    b->setText(text);
    emit b->textEdited(text);
    emit b->editingFinished();
  }
  QDialog* dialog() { return page.findChild<QDialog*>(QStringLiteral("price-list-name-dialog")); }
};

TEST_F(PriceListPages, TheNamingDialogWritesOnlyANewNameAndANewListOpens) {
  start();
  auto* s = new PriceListsScreen(*c, &page);
  s->show();
  ASSERT_TRUE(env->waitFor([&] { return s->findChild<Card*>("price-list-Hotel"); }));
  // Taken before the dialogs are used, so the later comparison covers the blank, the cancelled and
  // the unchanged name together.
  const auto before = writes("price_list");
  struct Step {
    const char* text;
    const char* button;
  };
  // A blank name that is saved and a good name that is cancelled: neither may write.
  for (const Step& step : {Step{"   ", "price-list-save"}, Step{"Wholesale", "cancel"}}) {
    s->findChild<QPushButton*>("price-list-add")->click();
    ASSERT_TRUE(dialog());
    dialog()->findChild<QLineEdit*>("price-list-name")->setText(step.text);
    dialog()->findChild<QPushButton*>(step.button)->click();
    // Gives a mistaken write time to reach the outbox, and the dialog time to close before the
    // next one is opened.
    env->settle(50);
  }
  // Renaming to its own name writes nothing either.
  s->findChild<QToolButton*>("price-list-edit-hotel")->click();
  ASSERT_TRUE(dialog());
  EXPECT_EQ(dialog()->findChild<QLineEdit*>("price-list-name")->text(), "Hotel");
  dialog()->findChild<QPushButton*>("price-list-save")->click();
  env->settle(100);
  EXPECT_EQ(writes("price_list"), before);

  s->findChild<QPushButton*>("price-list-add")->click();
  dialog()->findChild<QLineEdit*>("price-list-name")->setText("  Wholesale ");
  dialog()->findChild<QPushButton*>("price-list-save")->click();
  // Opening the new list needs its id, so the move away from "/" shows that the list has been
  // stored and the query below will find it.
  ASSERT_TRUE(env->waitFor([&] { return router->currentLocation() != "/"; }));
  const auto id =
      sql::textOf(db()->query("SELECT id FROM price_lists WHERE name = 'Wholesale'").front(), "id");
  EXPECT_EQ(router->currentLocation(), "/price-lists/" + id);
}

TEST_F(PriceListPages, DeleteRemovesTheListAtOnce) {
  start();
  auto* s = new PriceListsScreen(*c, &page);
  s->show();
  ASSERT_TRUE(env->waitFor([&] { return s->findChild<Card*>("price-list-Home"); }));
  s->findChild<QToolButton*>("price-list-edit-home")->click();
  ASSERT_TRUE(dialog());
  dialog()->findChild<QPushButton*>("price-list-delete")->click();
  // No second question is answered between the click and this check, and the Hotel list must stay.
  EXPECT_TRUE(env->waitFor([&] { return !s->findChild<Card*>("price-list-Home"); }));
  EXPECT_TRUE(s->findChild<Card*>("price-list-Hotel"));
}

TEST_F(PriceListPages, TypedAmountsSaveInPaiseAndClearingDropsTheCount) {
  start();
  storePrice("rice", 5500);
  auto* lists = new PriceListsScreen(*c, &page);
  lists->show();
  // Gives an empty text while the label is missing, so the waits below can ask for it before the
  // list has loaded.
  auto count = [&] {
    auto* label = lists->findChild<QLabel*>("price-list-count-hotel");
    return label ? label->text() : QString();
  };
  ASSERT_TRUE(env->waitFor([&] { return count() == "1 products priced"; }))
      << count().toStdString();

  auto* s = openList();
  EXPECT_EQ(waitBox(s, "Rice")->text(), "55");
  // The thousands comma is accepted: 1,200 rupees are stored as 120000 paise, and 120.5 below as
  // 12050.
  enter(waitBox(s, "Tea"), "1,200");
  ASSERT_TRUE(env->waitFor([&] { return stored("tea") == 120000; }));
  enter(box(s, "Tea"), "120.5");
  ASSERT_TRUE(env->waitFor([&] { return stored("tea") == 12050; }));
  // Rice and Tea. The lists page was open all along, so its count has to follow prices written by
  // the other page.
  EXPECT_TRUE(env->waitFor([&] { return count() == "2 products priced"; }));

  const auto before = writes("price_list_price");
  enter(box(s, "Soap"), "120.505");
  EXPECT_TRUE(env->waitFor([&] {
    return MessageBar::of(&page)->currentText() == "Enter an amount like 120 or 120.50";
  }));
  EXPECT_EQ(box(s, "Soap")->text(), "120.505");
  // 55.00 is the stored 5500 paise, so leaving this box adds nothing to the outbox, and neither
  // does the invalid Soap amount before it.
  enter(box(s, "Rice"), "55.00");  // the same amount in another form
  env->settle(100);
  EXPECT_EQ(writes("price_list_price"), before);

  enter(box(s, "Rice"), "");
  ASSERT_TRUE(env->waitFor([&] { return stored("rice") == std::nullopt; }));
  // Clearing Rice leaves only Tea counted, since a price that was taken away no longer counts.
  EXPECT_TRUE(env->waitFor([&] { return count() == "1 products priced"; }));
}

TEST_F(PriceListPages, TabbingThroughLateAndSyncedPricesWritesNothing) {
  start(true);
  auto* s = openList();
  // The rows come from the products and can be there before the list's prices are.
  ASSERT_TRUE(env->waitFor([&] { return s->findChild<QWidget*>("price-row-Tea"); }));
  EXPECT_FALSE(box(s, "Tea"));  // no box before the prices arrive
  feed->send({{"tea", ItemPrice{12000, true}}});
  EXPECT_EQ(waitBox(s, "Tea")->text(), "120");
  feed->send({{"tea", ItemPrice{15000, true}}, {"rice", ItemPrice{4000, true}}});
  // Read straight after send() with no wait: the boxes that are already there are updated within
  // the call.
  EXPECT_EQ(box(s, "Tea")->text(), "150");
  EXPECT_EQ(box(s, "Rice")->text(), "40");

  box(s, "Soap")->setText("99");
  emit box(s, "Soap")->textEdited("99");
  // Rice is missing from this set, so its untouched box empties. Soap now has 70 stored, but the
  // typed 99 stays.
  feed->send({{"tea", ItemPrice{15000, true}}, {"soap", ItemPrice{7000, true}}});
  EXPECT_EQ(box(s, "Soap")->text(), "99");  // a typed box keeps its text
  EXPECT_EQ(box(s, "Rice")->text(), "");    // an untouched one follows the clearing

  // Soap is left out because its typed 99 is a real change and leaving that box would write. These
  // two show only fed prices, so leaving them must not.
  for (const char* name : {"Rice", "Tea"}) emit box(s, name)->editingFinished();
  env->settle(100);
  EXPECT_EQ(writes("price_list_price"), 0);
}

TEST_F(PriceListPages, AHalfTypedPriceKeepsItsBoxFocusAndScrollWhileTheProductsChange) {
  start();
  addFortyPens(db());
  auto* s = openList();
  waitBox(s, "Pen 10");
  auto* bar = s->rows()->verticalScrollBar();
  // Scrolled only after Pen 10 is there, when the bar already has a range to be halved.
  bar->setValue(bar->maximum() / 2);
  QLineEdit* typing = waitBox(s, "Pen 30");
  QApplication::setActiveWindow(&page);
  typing->setFocus();
  QTest::keyClicks(typing, "12");
  const int scrolled = bar->value();
  // From the top of the list an unchanged position would prove nothing.
  ASSERT_GT(scrolled, 0);

  ItemInput added;  // a product and a stock movement written elsewhere, as sync lands them
  added.name = "Apple";
  added.trackStock = true;
  added.openingStockMilli = 5000;
  c->read(repositoryProvider)->addItem(added);
  // The three seeded products, the forty pens and Apple.
  ASSERT_TRUE(env->waitFor([&] { return s->rows()->count() == 44; }));
  env->settle(100);
  // The same widget, not a new one with equal text; only that keeps the cursor and focus for the
  // next key below.
  EXPECT_EQ(box(s, "Pen 30"), typing);
  EXPECT_EQ(typing->text(), "12");
  EXPECT_TRUE(typing->hasFocus());
  EXPECT_EQ(bar->value(), scrolled);
  EXPECT_EQ(stored("p30"), std::nullopt) << "nothing is written before the box is left";

  QTest::keyClicks(typing, "0");
  // Return makes the line edit emit editingFinished, which is what leaves the box. The 12 typed
  // before the change and the 0 after it make 120, stored as 12000 paise.
  QTest::keyClick(typing, Qt::Key_Return);
  EXPECT_TRUE(env->waitFor([&] { return stored("p30") == 12000; }));
}

TEST_F(PriceListPages, ASearchEqualToABarcodeFindsTheProduct) {
  start();
  auto* s = openList();
  waitBox(s, "Tea");
  // The spaces around the barcode are ignored, and the name Soap contains no part of the search
  // text, so the match comes from the barcode.
  s->findChild<QLineEdit*>("price-list-search")->setText(" 8901 ");
  ASSERT_TRUE(env->waitFor([&] { return !box(s, "Tea"); }));
  EXPECT_TRUE(waitBox(s, "Soap"));
}

TEST_F(PriceListPages, WithoutTheItemsRightOrWritingTheBoxesAreDisabled) {
  // Each pass takes away one condition: first the items right on a computer that may write, then
  // writing from a person who has the right. Either one alone must disable the boxes.
  for (const bool canWrite : {true, false}) {
    start(false, canWrite ? std::vector<std::string>{"billing"} : std::vector<std::string>{"items"},
          canWrite);
    auto* lists = new PriceListsScreen(*c, &page);
    lists->show();
    ASSERT_TRUE(env->waitFor([&] { return lists->findChild<Card*>("price-list-Hotel"); }));
    // The add button exists but is hidden, while the edit button is not there at all, so the two
    // are checked differently.
    EXPECT_FALSE(lists->findChild<QPushButton*>("price-list-add")->isVisibleTo(lists));
    EXPECT_FALSE(lists->findChild<QToolButton*>("price-list-edit-hotel"));
    auto* s = openList();
    EXPECT_FALSE(waitBox(s, "Tea")->isEnabled());
    // Both screens use the container of this pass, and the next start() replaces env, so they have
    // to be deleted before that.
    delete lists;
    delete s;
  }
}

}  // namespace
}  // namespace morvane
