// The bill page put together, offscreen: the blocks side by side on a wide window and one
// under the other on a narrow one, the create button's label, and saving from the button
// and the shortcuts with the repository work held by the test, printing through a fake
// print service.
#include "features/bill_page/bill_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <deque>
#include <map>
#include <set>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/live/item_providers.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "app/sharing/sharing_providers.h"
#include "app/theme/app_theme.h"
#include "app/theme/style_sheet.h"
#include "core/errors/morvane_error.h"
#include "core/ui/forms/suggestion_box.h"
#include "core/ui/l10n/text_scope.h"
#include "domain/units/quantity.h"
#include "features/bill_page/bill_row_view.h"
#include "features/bill_page/bill_table.h"
#include "features/bill_page/offered_products_provider.h"
#include "features/home/desktop_frame.h"
#include "features/settings/scale_labels.h"
#include "features/sharing/print/fake_print_service.h"
#include "l10n/supported_languages.h"
#include "support/qt/widgets_made.h"

namespace morvane::business_test {
namespace {

class BillPageScreen : public ::testing::Test {
 protected:
  std::shared_ptr<FakePrintService> printer = std::make_shared<FakePrintService>();
  // A blank page at "/", "/elsewhere" and a saved bill's place, and the bill page routed
  // as the application routes it.
  std::shared_ptr<Router> router = std::make_shared<Router>(
      [this] {
        std::vector<Route> routes(4);
        routes[0].pattern = "/bill/new";
        routes[0].build = [this](const RouteState&) -> QWidget* {
          return new BillPage(c, credit());
        };
        routes[1].pattern = "/";
        routes[2].pattern = "/elsewhere";
        routes[3].pattern = "/bill/:id";
        for (int i = 1; i < 4; ++i)
          routes[i].build = [](const RouteState&) -> QWidget* { return new QWidget; };
        return routes;
      }(),
      [](std::string_view) { return std::optional<std::string>(); });
  BusinessEnv env{sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA)),
                  {overrideWithValue(printServiceProvider, std::shared_ptr<PrintService>(printer)),
                   overrideWithValue(routerProvider, router)}};
  ProviderContainer& c = env.container();
  QWidget window;
  TextScope scope{&window, "en"};
  BillPage* page = nullptr;

  struct Held {
    std::function<void()> work;
    std::function<void(std::exception_ptr)> done;
  };
  std::deque<Held> held;
  std::vector<std::string> navigated;
  std::vector<std::string> errors;

  void SetUp() override {
    auto db = c.read(databaseProvider);
    db->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                {std::string(kShopA)});
    db->execute(
        "INSERT INTO items (id, name, unit, sale_price_paise, price_includes_tax) VALUES "
        "('tea', 'Tea', 'pcs', 10000, 1), ('rice', 'Rice', 'kg', 5000, 1), "
        "('oil', 'Oil', 'pcs', 18000, 1)");
    db->execute("INSERT INTO parties (id, name, type) VALUES ('p1', 'Asha', 'customer')");
  }
  // A credit sale to a party, which asks nothing before it is saved.
  static BillRoute credit() { return {.kind = "sale", .party = "p1", .cash = false}; }
  void show(BillRoute route = {}, int width = 1280) {
    page = new BillPage(c, std::move(route), &window);
    if (!window.layout()) new QVBoxLayout(&window);
    window.layout()->setContentsMargins(0, 0, 0, 0);
    window.layout()->addWidget(page);
    window.resize(width, 800);
    window.show();
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_NE(page->saver(), nullptr);
    auto& s = page->saver()->seams();
    s.navigate = [this](const std::string& uri) { navigated.push_back(uri); };
    s.message = [this](const std::string& text) { errors.push_back("message: " + text); };
    s.error = [this](std::exception_ptr e) {
      try {
        std::rethrow_exception(e);
      } catch (const MorvaneError& x) {
        errors.push_back(x.code());
      } catch (const std::exception& x) {
        errors.push_back(x.what());
      }
    };
  }
  void hold() {
    page->saver()->seams().run = [this](std::function<void()> work,
                                        std::function<void(std::exception_ptr)> done) {
      held.push_back({std::move(work), std::move(done)});
    };
  }
  // Runs the held work in order, with what it holds next.
  void release() {
    while (!held.empty()) {
      Held next = std::move(held.front());
      held.pop_front();
      std::exception_ptr error;
      try {
        next.work();
      } catch (...) {
        error = std::current_exception();
      }
      next.done(error);
    }
  }
  void addRow(const std::string& id, std::int64_t qtyMilli = 1000) {
    auto bill = page->model().draft();
    for (const auto& i : c.read(queriesProvider)->items().now()) {
      if (i.item.id != id) continue;
      auto row = std::make_shared<BillRow>(i);
      row->qtyMilli = qtyMilli;
      row->pricePaise = i.item.salePricePaise;
      row->qtyCell = Quantity::format(qtyMilli);
      row->nameCell = row->text = i.item.name;
      row->priceCell = std::to_string(row->pricePaise / 100);
      bill->rows.insert(bill->rows.end() - 1, row);
    }
    page->model().touch();
  }
  std::int64_t bills() { return c.read(databaseProvider)->query("SELECT id FROM invoices").size(); }
  // Keys go to whatever holds the focus, as a person's do.
  QString focused() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
  }
  void type(const QString& text) {
    ASSERT_NE(QApplication::focusWidget(), nullptr) << text.toStdString();
    QTest::keyClicks(QApplication::focusWidget(), text);
  }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  bool focusOn(const QString& key) {
    return QTest::qWaitFor([&] { return focused() == key; });
  }
  // Until the product boxes offer the three products.
  void waitForProducts() {
    ASSERT_TRUE(QTest::qWaitFor([&] {
      const auto offered = c.read(offeredProductsProvider);
      return offered.valueOrNull() && (*offered.valueOrNull())->products.size() == 3;
    }));
    env.settle(50);
  }
  void activate() {
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, 2000)) QApplication::setActiveWindow(&window);
  }
  QPushButton* button(const char* key) { return page->findChild<QPushButton*>(key); }
  QWidget* block(const char* key) { return page->findChild<QWidget*>(key); }
};

TEST_F(BillPageScreen, AKeystrokeInTheProductBoxMakesNoWidgetsAboveTheTable) {
  show(credit());
  env.settle(200);
  QPointer<QLineEdit> box = page->findChild<QLineEdit*>("bp-product-0");
  ASSERT_NE(box, nullptr);
  box->setFocus();
  QTest::keyClicks(box, "T");
  env.settle(50);
  ASSERT_TRUE(box) << "the box typed in stays";
  WidgetsMade customer(block("bp-customer-block"));
  WidgetsMade details(block("bp-details"));
  QTest::keyClicks(box, "e");
  env.settle(50);
  EXPECT_EQ(box->text(), "Te");
  EXPECT_EQ(customer.count, 0);
  EXPECT_EQ(details.count, 0);
}

TEST_F(BillPageScreen, AProductAddedAtAnotherCounterIsSuggestedInTheBoxBeingTypedIn) {
  show(credit());
  env.settle(200);
  QPointer<SuggestionBox> box = page->findChild<SuggestionBox*>("bp-product-0");
  ASSERT_NE(box, nullptr);
  box->setFocus();
  QTest::keyClicks(box, "Gh");
  env.settle(50);
  EXPECT_FALSE(box->shownKeys().contains("bp-option-Ghee"));

  c.read(databaseProvider)
      ->execute(
          "INSERT INTO items (id, name, unit, sale_price_paise, price_includes_tax) VALUES "
          "('ghee', 'Ghee', 'kg', 50000, 1)");
  ASSERT_TRUE(env.waitFor([&] {
    const auto offered = c.read(offeredProductsProvider);
    const auto* list = offered.valueOrNull();
    return list && std::any_of((*list)->products.begin(), (*list)->products.end(),
                               [](const ItemStock& i) { return i.item.id == "ghee"; });
  }));
  env.settle(50);
  ASSERT_TRUE(box) << "the box typed in stays";
  EXPECT_EQ(page->findChild<SuggestionBox*>("bp-product-0"), box.data());
  EXPECT_EQ(QApplication::focusWidget(), box.data());
  QTest::keyClicks(box, "e");
  EXPECT_EQ(box->text(), "Ghe");
  EXPECT_TRUE(box->shownKeys().contains("bp-option-Ghee"));
}

// The bars show at once; the blocks follow from the top, each pair and the table in a turn
// of the event loop of its own, so that opening the page never holds the screen long.
TEST_F(BillPageScreen, TheBlocksAreMadeFromTheTopEachInATurnOfItsOwn) {
  const std::vector<const char*> parts = {"bp-customer-block", "bp-details", "bp-table",
                                          "bp-payment-block", "bp-totals-block"};
  // A timer that turns with the event loop notes in which of its turns each part is first seen.
  std::map<std::string, int> seenIn;
  int turn = 0;
  QTimer ticker;
  ticker.setInterval(0);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    ++turn;
    for (const char* key : parts)
      if (page && block(key)) seenIn.emplace(key, turn);
  });
  ticker.start();
  show(credit());
  ASSERT_NE(button("bp-create"), nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return seenIn.size() == parts.size(); }));
  EXPECT_EQ(seenIn["bp-details"], seenIn["bp-customer-block"]) << "a pair comes together";
  EXPECT_LT(seenIn["bp-customer-block"], seenIn["bp-table"]);
  EXPECT_LT(seenIn["bp-table"], seenIn["bp-payment-block"]);
  EXPECT_EQ(seenIn["bp-totals-block"], seenIn["bp-payment-block"]);
}

TEST_F(BillPageScreen, TheDetailsBlockStandsBesideTheCustomerFromNineHundredWide) {
  show({}, 899);
  QWidget* customer = nullptr;
  QWidget* details = nullptr;
  QWidget* payment = nullptr;
  QWidget* totals = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    customer = block("bp-customer-block");
    details = block("bp-details");
    payment = block("bp-payment-block");
    totals = block("bp-totals-block");
    return customer && details && payment && totals && details->isVisible();
  }));
  EXPECT_GE(details->y(), customer->y() + customer->height()) << "under it when narrow";
  EXPECT_GT(details->width(), BillPage::kDetailsWidth);

  window.resize(900, 800);
  ASSERT_TRUE(QTest::qWaitFor([&] { return details->width() == BillPage::kDetailsWidth; }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return details->y() == customer->y(); }))
      << "tops aligned: " << details->y() << " and " << customer->y();
  EXPECT_GE(details->x(), customer->x() + customer->width());
  EXPECT_EQ(totals->width(), BillPage::kTotalsWidth);
  EXPECT_EQ(totals->y(), payment->y());

  addRow("tea");
  addRow("rice");
  addRow("oil");
  auto* table = page->findChild<QScrollArea*>("bp-table-scroll");
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return table->viewport()->height() >= table->widget()->sizeHint().height();
  })) << "the table shows every row and its footer";
}

TEST_F(BillPageScreen, BesideTheSideMenuAt1280TheItemTableFitsWithEachHeadingOverItsColumn) {
  c.read(databaseProvider)->execute("UPDATE business SET gst_mode = 'regular'");
  show(credit(), 1280 - SideMenu::kWidth);
  addRow("tea");
  BillTable* table = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (table = page->table()) != nullptr; }));
  // Where a widget lies across the table.
  const auto across = [table](const QWidget* w) {
    const int x = w->mapTo(table, QPoint(0, 0)).x();
    return std::pair(x, x + w->width());
  };
  // The row's own cell that holds the box.
  const auto cellOf = [](QWidget* box) {
    while (box && !dynamic_cast<BillRowView*>(box->parentWidget())) box = box->parentWidget();
    return box;
  };
  const std::pair<const char*, const char*> columns[] = {{"sno", "bp-sno-0"},
                                                         {"name", "bp-product-0"},
                                                         {"hsn", "bp-hsn-0"},
                                                         {"qty", "bp-qty-0"},
                                                         {"unit", "bp-unit-0"},
                                                         {"price", "bp-price-0"},
                                                         {"gst_pct", "bp-gst-0"},
                                                         {"gst_amt", "bp-gst-amt-0"},
                                                         {"discount_pct", "bp-discount-pct-0"},
                                                         {"discount", "bp-discount-0"},
                                                         {"amount", "bp-amount-0"}};
  const auto heading = [this](const char* key) {
    return page->findChild<QWidget*>(QStringLiteral("bp-heading-") + key);
  };
  const auto cell = [&](const char* box) { return cellOf(page->findChild<QWidget*>(box)); };
  // A new language makes the header again; it is placed once its layout has run.
  const auto placed = [&] {
    for (const auto& [key, box] : columns) {
      if (!heading(key) || !cell(box) || across(heading(key)) != across(cell(box))) return false;
    }
    return true;
  };
  for (const auto& language : kLanguagePicker) {
    SCOPED_TRACE(std::string(language.code));
    scope.setLanguage(language.code);
    env.waitFor(placed, 2000);
    ASSERT_TRUE(table->columns());
    EXPECT_EQ(table->columns()->keys().size(), std::size(columns));
    EXPECT_FALSE(table->scrollArea()->horizontalScrollBar()->isVisible());
    EXPECT_LE(table->scrollArea()->widget()->width(), table->scrollArea()->viewport()->width());
    for (const auto& [key, box] : columns) {
      ASSERT_TRUE(heading(key) && cell(box)) << key;
      EXPECT_EQ(across(heading(key)), across(cell(box))) << key;
    }
  }
}

TEST_F(BillPageScreen, TheCreateButtonIsLabelledByKind) {
  struct Case {
    const char* kind;
    const char* label;
  };
  show({.kind = "delivery_challan"});
  for (const Case& k :
       {Case{"delivery_challan", "Create delivery slip"}, Case{"quotation", "Create price quote"},
        Case{"sale", "Create bill"}, Case{"proforma", "Create advance bill"}}) {
    c.notifier(openBillsProvider).open(std::nullopt, k.kind);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button("bp-create")->text() == k.label; }))
        << k.kind << ": " << button("bp-create")->text().toStdString();
  }
  page->model().draft()->editing = Invoice{};
  c.notifier(openBillsProvider).touch();
  EXPECT_TRUE(QTest::qWaitFor([&] { return button("bp-create")->text() == "Save changes"; }));

  auto& open = c.notifier(openBillsProvider);
  while (!open.bills().empty()) open.close(*open.bills().back());
  auto* stack = page->findChild<QStackedWidget*>();
  EXPECT_TRUE(QTest::qWaitFor([&] { return stack->currentIndex() == 0; }))
      << "only the spinner while no bill is open";
}

// Typing a product name touches the page on every keystroke; the totals, the payment rows,
// the top bar and the tabs follow it in place, making no widgets.
TEST_F(BillPageScreen, TypingAProductMakesNoWidgetsInTheTotalsPaymentAndTopBlocks) {
  show({.kind = "sale", .cash = true});
  addRow("tea");
  QWidget* total = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (total = page->findChild<QWidget*>("bill-total")); }));
  QLineEdit* product = nullptr;
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return (product = page->findChild<QLineEdit*>("bp-product-1")); }));
  env.settle(30);
  const QStringList keys{"bp-totals-block", "bp-payment-block", "bp-top-bar", "bp-tabs"};
  std::map<QString, std::set<QWidget*>> before;
  for (const QString& key : keys) {
    ASSERT_NE(block(key.toUtf8().constData()), nullptr) << key.toStdString();
    const auto all = block(key.toUtf8().constData())->findChildren<QWidget*>();
    before[key] = {all.begin(), all.end()};
  }
  product->setFocus();
  QTest::keyClicks(product, "Ric");
  ASSERT_EQ(page->model().draft()->rows[1]->text, "Ric");
  env.settle(50);
  for (const QString& key : keys) {
    int made = 0;
    for (QWidget* w : block(key.toUtf8().constData())->findChildren<QWidget*>())
      if (!before[key].contains(w)) ++made;
    EXPECT_EQ(made, 0) << key.toStdString();
  }
  EXPECT_EQ(page->findChild<QWidget*>("bill-total"), total);
}

TEST_F(BillPageScreen, ASaveRunsOnceWhileItIsUnderWay) {
  show(credit());
  addRow("tea");
  hold();
  const auto draft = page->model().draft();
  QTest::mouseClick(button("bp-create"), Qt::LeftButton);
  EXPECT_FALSE(button("bp-create")->isEnabled());
  EXPECT_FALSE(button("bp-preview")->isEnabled());
  page->saver()->save();  // as Ctrl+S does
  QTest::mouseClick(button("bp-create"), Qt::LeftButton);
  ASSERT_FALSE(held.empty()) << (errors.empty() ? "" : errors[0]) << " "
                             << page->findChild<QStackedWidget*>()->currentIndex();
  release();
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(bills(), 1);
  EXPECT_FALSE(c.notifier(openBillsProvider).isOpen(*draft));
  ASSERT_EQ(navigated.size(), 1u);
  EXPECT_EQ(navigated[0].rfind("/bill/", 0), 0u);
  EXPECT_TRUE(button("bp-create")->isEnabled());
}

TEST_F(BillPageScreen, ASaveOpensTheSavedBillOnlyWhileThePageIsStillInView) {
  new QVBoxLayout(&window);
  window.layout()->addWidget(router->view());
  window.resize(1280, 800);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (const bool leaves : {false, true}) {
    router->go("/bill/new");
    QWidget* shown = router->currentPage();
    ASSERT_NE(shown, nullptr) << router->currentPath();
    page = dynamic_cast<BillPage*>(shown);
    for (QWidget* inside : shown->findChildren<QWidget*>())
      if (!page) page = dynamic_cast<BillPage*>(inside);
    ASSERT_NE(page, nullptr);
    addRow("tea");
    hold();
    QTest::mouseClick(button("bp-create"), Qt::LeftButton);
    ASSERT_FALSE(held.empty());
    if (leaves) router->go("/elsewhere");
    release();
    if (leaves) {
      EXPECT_EQ(router->currentPath(), "/elsewhere") << "the save ended after the person left";
    } else {
      EXPECT_EQ(router->currentPath().rfind("/bill/", 0), 0u);
      EXPECT_NE(router->currentPath(), "/bill/new") << "the saved bill opens";
    }
  }
  EXPECT_EQ(bills(), 2);
}

TEST_F(BillPageScreen, CtrlPStoresPrintsOnceClosesTheTabAndOpensTheBill) {
  ASSERT_TRUE(QTest::qWaitFor([&] { return c.read(printSettingsProvider).hasValue(); }));
  show(credit());
  addRow("tea");
  addRow("rice", 2500);
  const auto draft = page->model().draft();
  window.activateWindow();
  button("bp-create")->setFocus();
  QTest::keyClick(button("bp-create"), Qt::Key_P, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !printer->dialogs.empty(); }));
  EXPECT_FALSE(c.notifier(openBillsProvider).isOpen(*draft)) << "closed before the printing";
  EXPECT_TRUE(navigated.empty());
  printer->confirmDialog();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !navigated.empty(); }));
  EXPECT_EQ(printer->dialogs.size(), 1u);
  auto rows = c.read(databaseProvider)->query("SELECT id FROM invoices");
  ASSERT_EQ(rows.size(), 1u);
  const std::string id = std::get<std::string>(rows[0].slot(0));
  EXPECT_EQ(navigated, std::vector<std::string>{"/bill/" + id});
}

TEST_F(BillPageScreen, CtrlPOnABillThatCannotBeSavedShowsTheMessageAndPrintsNothing) {
  show(credit());
  page->saver()->save(BillAction::print);
  ASSERT_TRUE(env.waitFor([&] { return !errors.empty(); }));
  EXPECT_EQ(errors, std::vector<std::string>{"message: Add a product to the bill first"});
  EXPECT_TRUE(printer->dialogs.empty());
  EXPECT_TRUE(printer->jobs.empty());
  EXPECT_TRUE(button("bp-create")->isEnabled());
}

TEST_F(BillPageScreen, APrintThatCannotStartShowsItsOwnFailureAndTheBillStillOpens) {
  ASSERT_TRUE(QTest::qWaitFor([&] { return c.read(printSettingsProvider).hasValue(); }));
  PrintSettings direct;
  direct.direct = true;
  direct.printerUrl = "q1";
  direct.printerName = "Counter";
  c.notifier(printSettingsProvider).save(direct);
  printer->queues = {{"q1", "Counter"}};
  printer->failOnJob = 1;
  show(credit());
  addRow("tea");
  page->saver()->save(BillAction::print);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !navigated.empty(); }));
  EXPECT_EQ(errors, std::vector<std::string>{"print_failed"});
  EXPECT_EQ(bills(), 1);
}

TEST_F(BillPageScreen, TheDraftClosesOnceStoredEvenWhenThePageWentOrTheReadBackFailed) {
  show(credit());
  addRow("tea");
  hold();
  const auto draft = page->model().draft();
  page->saver()->save();
  // The page goes while the store runs.
  while (!held.empty()) {
    Held next = std::move(held.front());
    held.pop_front();
    next.work();
    if (bills() == 1 && page) {
      delete page;
      page = nullptr;
    }
    next.done(nullptr);
  }
  EXPECT_EQ(bills(), 1);
  EXPECT_FALSE(c.notifier(openBillsProvider).isOpen(*draft));
  EXPECT_TRUE(navigated.empty());
  EXPECT_TRUE(errors.empty());

  show(credit());
  addRow("oil");
  hold();
  const auto second = page->model().draft();
  page->saver()->save();
  for (int i = 0; i < 10 && !held.empty(); ++i) {
    Held next = std::move(held.front());
    held.pop_front();
    const bool stored = bills() == 2;
    std::exception_ptr error;
    if (stored) {
      error = std::make_exception_ptr(MorvaneError("database_busy", "read back failed"));
    } else {
      next.work();
    }
    next.done(error);
  }
  EXPECT_EQ(bills(), 2);
  EXPECT_FALSE(c.notifier(openBillsProvider).isOpen(*second));
  EXPECT_EQ(errors, std::vector<std::string>{"database_busy"});
  ASSERT_EQ(navigated.size(), 1u) << "the saved bill opens all the same";
}

// In the look, in the room the frame leaves the page of a 1280 by 800 window, a cash sale's
// "Cash received" box and its "Pending" figure below the totals scroll fully into view: the
// page's content is never squeezed below the height its blocks need.
TEST_F(BillPageScreen, CashReceivedAndPendingBelowTheTotalsScrollIntoView) {
  applyTheme(window, AppTheme::light(AppLook()), 1.0);
  show({.kind = "sale", .cash = true}, 1040);
  window.resize(1040, 712);
  addRow("tea");
  addRow("rice");
  addRow("oil");
  auto* scroll = page->findChild<QScrollArea*>("bp-scroll");
  ASSERT_NE(scroll, nullptr);
  for (const char* key : {"bp-cash-given", "bp-pending"}) {
    SCOPED_TRACE(key);
    env.settle(50);  // the totals block is built again after each change
    QWidget* shown = nullptr;
    QWidget* body = scroll->widget();
    ASSERT_TRUE(QTest::qWaitFor([&] {
      shown = page->findChild<QWidget*>(key);
      return shown && shown->isVisibleTo(page) &&
             body->height() >= body->minimumSizeHint().height();
    })) << "the content is "
        << body->height() << " tall, its blocks need " << body->minimumSizeHint().height();
    const QPoint centre = shown->mapTo(body, shown->rect().center());
    scroll->ensureVisible(centre.x(), centre.y(), shown->width() / 2 + 1, shown->height() / 2 + 1);
    const QRect at(shown->mapTo(scroll->viewport(), QPoint(0, 0)), shown->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(at))
        << "at y " << at.y() << ", the view is " << scroll->viewport()->height() << " tall";
  }
}

// Under MORVANE_SCREENSHOT_DIR the page of a three-row sale is saved in English and Hindi,
// each drawn by a page of its own under that language.
// A counter with a barcode gun: the bill opens ready to scan, each scan puts its product on
// a row and leaves the box showing the name, and the next scan goes into the next row
// instead of being added to the digits of the one before.
TEST_F(BillPageScreen, EachScanTakesItsOwnRowAndLeavesTheRowsBeforeAsScanned) {
  c.read(databaseProvider)
      ->execute(
          "UPDATE items SET barcode = CASE id WHEN 'tea' THEN '8901' WHEN 'rice' THEN '8902' END");
  c.notifier(barcodeScannerProvider).set(true);
  show({});
  activate();
  waitForProducts();
  ASSERT_TRUE(focusOn("bp-product-0")) << "ready to scan";
  type("8901");
  press(Qt::Key_Return);
  ASSERT_TRUE(focusOn("bp-product-1")) << focused().toStdString();
  type("8901");
  press(Qt::Key_Return);
  ASSERT_TRUE(focusOn("bp-product-2"));
  type("2*8902");
  press(Qt::Key_Return);
  ASSERT_TRUE(focusOn("bp-product-3"));
  ASSERT_TRUE(env.waitFor([&] { return page->model().draft()->filled().size() == 3; }));

  const auto bill = page->model().draft();
  const std::vector<std::pair<std::string, std::int64_t>> expected = {
      {"tea", 1000}, {"tea", 1000}, {"rice", 2000}};
  const auto filled = bill->filled();
  ASSERT_EQ(filled.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& row = filled[i];
    ASSERT_TRUE(row->item) << i;
    EXPECT_EQ(row->item->item.id, expected[i].first) << i;
    EXPECT_EQ(row->qtyMilli, expected[i].second) << i;
    const auto key = QStringLiteral("bp-product-%1").arg(i);
    EXPECT_EQ(page->findChild<QLineEdit*>(key)->text(),
              QString::fromStdString(row->item->item.name));
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("bp-typed-%1").arg(i)), nullptr) << i;
  }
}

// A gun types faster than the page turns its event loop: every key of three codes reaches
// whatever holds the focus at that moment with no turn in between, also while a batch
// product's batches are still being read. Each code still takes a row of its own.
TEST_F(BillPageScreen, ScansSentInOneBurstEachTakeTheirOwnRow) {
  auto db = c.read(databaseProvider);
  db->execute(
      "UPDATE items SET barcode = CASE id WHEN 'tea' THEN '8906012345677' "
      "WHEN 'rice' THEN '8901234500019' END");
  db->execute("UPDATE items SET track_batches = 1 WHERE id = 'rice'");
  db->execute("INSERT INTO batches (id, item_id, number) VALUES ('b1', 'rice', 'R1')");
  c.notifier(barcodeScannerProvider).set(true);
  show({});
  activate();
  waitForProducts();
  ASSERT_TRUE(focusOn("bp-product-0")) << "ready to scan";
  const QString burst = QStringLiteral("8906012345677\r8901234500019\r8906012345677\r");
  for (const QChar key : burst) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    if (key == QLatin1Char('\r')) {
      QTest::keyClick(focus, Qt::Key_Return);
    } else {
      QTest::keyClick(focus, key.toLatin1());
    }
  }
  ASSERT_TRUE(env.waitFor([&] { return page->model().draft()->filled().size() == 3; }));
  env.settle(100);

  const auto filled = page->model().draft()->filled();
  ASSERT_EQ(filled.size(), 3u);
  const std::vector<std::string> expected = {"tea", "rice", "tea"};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_TRUE(filled[i]->item) << i << " " << filled[i]->text;
    EXPECT_EQ(filled[i]->item->item.id, expected[i]) << i;
    EXPECT_EQ(page->findChild<QLineEdit*>(QStringLiteral("bp-product-%1").arg(i))->text(),
              QString::fromStdString(filled[i]->item->item.name));
  }
  EXPECT_EQ(focused(), "bp-product-3");
}

// A code and Enter typed after the name of a product already on the row (the row's box
// still held the focus) is the next scan: the row keeps its product and the code fills the
// next row. Digits a person types after a name are not a code and stay as typed.
TEST_F(BillPageScreen, ACodeTypedAfterAPickedNameIsTheNextScan) {
  c.read(databaseProvider)->execute("UPDATE items SET barcode = '8901234500019' WHERE id = 'rice'");
  show({});
  activate();
  waitForProducts();
  addRow("tea");
  env.settle(50);
  auto* box = page->findChild<QLineEdit*>("bp-product-0");
  ASSERT_NE(box, nullptr);
  box->setFocus();
  ASSERT_TRUE(focusOn("bp-product-0"));
  box->end(false);
  type("8901234500019");
  press(Qt::Key_Return);
  ASSERT_TRUE(env.waitFor([&] { return page->model().draft()->filled().size() == 2; }));
  const auto filled = page->model().draft()->filled();
  ASSERT_TRUE(filled[0]->item);
  EXPECT_EQ(filled[0]->item->item.id, "tea");
  EXPECT_EQ(box->text(), "Tea");
  ASSERT_TRUE(filled[1]->item);
  EXPECT_EQ(filled[1]->item->item.id, "rice");
  EXPECT_TRUE(focusOn("bp-product-2"));

  auto* second = page->findChild<QLineEdit*>("bp-product-1");
  second->setFocus();
  ASSERT_TRUE(focusOn("bp-product-1"));
  second->end(false);
  type(" 500");
  press(Qt::Key_Return);
  env.settle(50);
  EXPECT_EQ(page->model().draft()->rows[1]->text, "Rice 500");
  EXPECT_FALSE(page->model().draft()->rows[1]->item);
}

// Tab reads a row as it stands: the product with its HSN/SAC beside it, then the figures in
// their columns' order, never the HSN/SAC after the amount; Shift+Tab walks back the same way.
TEST_F(BillPageScreen, TabWalksARowInTheOrderItReads) {
  c.read(databaseProvider)->execute("UPDATE business SET gst_mode = 'regular'");
  show(credit());
  activate();
  waitForProducts();
  addRow("tea");
  ASSERT_TRUE(env.waitFor([&] { return page->findChild<QWidget*>("bp-hsn-0") != nullptr; }));
  env.settle(50);
  page->findChild<QLineEdit*>("bp-product-0")->setFocus();
  ASSERT_TRUE(focusOn("bp-product-0"));
  std::vector<std::string> forward;
  for (int i = 0; i < 30 && focused() != "bp-product-1"; ++i) {
    forward.push_back(focused().toStdString());
    press(Qt::Key_Tab);
  }
  ASSERT_EQ(focused(), "bp-product-1");
  const std::vector<std::string> reading = {"bp-product-0",      "bp-hsn-0",      "bp-qty-0",
                                            "bp-unit-0",         "bp-price-0",    "bp-gst-0",
                                            "bp-discount-pct-0", "bp-discount-0", "bp-amount-0"};
  std::vector<std::string> seen;
  for (const auto& key : forward)
    if (std::find(reading.begin(), reading.end(), key) != reading.end()) seen.push_back(key);
  EXPECT_EQ(seen, reading) << ::testing::PrintToString(forward);
  ASSERT_GE(forward.size(), 2u);
  EXPECT_EQ(forward[1], "bp-hsn-0");

  std::vector<std::string> back;
  for (std::size_t i = 0; i < forward.size(); ++i) {
    press(Qt::Key_Tab, Qt::ShiftModifier);
    back.push_back(focused().toStdString());
  }
  EXPECT_EQ(back, std::vector<std::string>(forward.rbegin(), forward.rend()));
}

// From the customer's phone Tab goes straight to the first row's product, and Shift+Tab
// straight back; the rest of the bill's head comes before the name, for Shift+Tab.
TEST_F(BillPageScreen, FromThePhoneTabGoesToTheFirstProductAndTheHeadComesBeforeTheName) {
  show({});
  activate();
  waitForProducts();
  ASSERT_TRUE(env.waitFor([&] { return page->findChild<QLineEdit*>("bp-phone") != nullptr; }));
  auto* name = page->findChild<QWidget*>("bp-customer");
  ASSERT_NE(name, nullptr);
  name->setFocus();
  ASSERT_TRUE(focusOn("bp-customer"));
  press(Qt::Key_Tab);
  EXPECT_EQ(focused(), "bp-phone");
  type("98ab76");
  EXPECT_EQ(page->findChild<QLineEdit*>("bp-phone")->text(), "9876") << "no letters";
  press(Qt::Key_Tab);
  EXPECT_EQ(focused(), "bp-product-0");
  press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(focused(), "bp-phone");
  press(Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(focused(), "bp-customer");

  // Back from the name into the head: the table's heading, the details and the addresses;
  // Tab from the last of them comes to the first product.
  press(Qt::Key_Tab, Qt::ShiftModifier);
  QPointer<QWidget> lastOfHead = QApplication::focusWidget();
  ASSERT_NE(lastOfHead, nullptr);
  EXPECT_TRUE(page->isAncestorOf(lastOfHead));
  EXPECT_NE(focused(), "bp-phone");
  auto* details = block("bp-details");
  ASSERT_NE(details, nullptr);
  bool detailsSeen = false;
  for (int i = 0; i < 20 && !detailsSeen; ++i) {
    detailsSeen = details->isAncestorOf(QApplication::focusWidget());
    if (!detailsSeen) press(Qt::Key_Tab, Qt::ShiftModifier);
  }
  EXPECT_TRUE(detailsSeen);
  lastOfHead->setFocus();
  press(Qt::Key_Tab);
  EXPECT_EQ(focused(), "bp-product-0");
}

// A supplier bill's party list offers to add a party, never "Add new customer".
TEST_F(BillPageScreen, ASupplierBillsPartyListDoesNotOfferANewCustomer) {
  const auto markerTitle = [&] {
    auto* box = page->findChild<SuggestionBox*>("bp-customer");
    QWidget* marker =
        box && box->list() ? box->list()->findChild<QWidget*>("bp-add-party") : nullptr;
    QStringList texts;
    if (marker)
      for (auto* label : marker->findChildren<QLabel*>())
        if (!label->text().isEmpty()) texts << label->text();
    return texts.join('|');
  };
  for (const std::string kind : {"purchase", "sale"}) {
    SCOPED_TRACE(kind);
    show({.kind = kind, .cash = false});
    activate();
    SuggestionBox* box = nullptr;
    ASSERT_TRUE(
        env.waitFor([&] { return (box = page->findChild<SuggestionBox*>("bp-customer")); }));
    box->setFocus();
    ASSERT_TRUE(focusOn("bp-customer"));
    type("A");
    ASSERT_TRUE(env.waitFor([&] { return box->shownKeys().contains("bp-add-party"); }));
    if (kind == "purchase") {
      EXPECT_EQ(markerTitle(), "Add customer or supplier");
    } else {
      EXPECT_EQ(markerTitle(), "Add new customer");
    }
    box->hideList();
    delete page;
    page = nullptr;
  }
}

// Enter on a name that no product holds (or several do) settles nothing: the row stays as
// typed, the box keeps the focus and its list offers the matches and "Add product".
TEST_F(BillPageScreen, EnterOnANameThatNamesNoProductOpensTheListAndMakesNothing) {
  show({});
  activate();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->findChild<QLineEdit*>("bp-product-0"); }));
  waitForProducts();
  page->findChild<QLineEdit*>("bp-product-0")->setFocus();
  ASSERT_TRUE(focusOn("bp-product-0"));
  type("sug");
  press(Qt::Key_Escape);
  press(Qt::Key_Return);
  auto* box = page->findChild<SuggestionBox*>("bp-product-0");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(env.waitFor([&] { return box->shownKeys() == QStringList{"bp-add-product"}; }))
      << box->shownKeys().join(',').toStdString();
  EXPECT_EQ(focused(), "bp-product-0");
  const auto row = page->model().draft()->rows[0];
  EXPECT_FALSE(row->item);
  EXPECT_EQ(row->text, "sug");

  // Down passes the marker: Down and Enter take the first product, not the new-product form.
  box->clear();
  type("i");
  press(Qt::Key_Down);
  press(Qt::Key_Return);
  ASSERT_TRUE(focusOn("bp-product-1"));
  ASSERT_TRUE(row->item);
  EXPECT_EQ(row->item->item.id, "oil") << "the first product offered that holds it";
  EXPECT_TRUE(navigated.empty());
}

// Tab from the customer's name reaches the phone, and from a product the HSN/SAC a GST shop
// shows beside it and then its quantity, without stopping at the clear buttons.
TEST_F(BillPageScreen, TabGoesFromTheNameToThePhoneAndFromTheProductByItsHsnToItsQuantity) {
  c.read(databaseProvider)
      ->execute("UPDATE business SET gst_mode = 'regular', gstin = '07AAAAA0000A1Z5'");
  show({});
  activate();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->findChild<QWidget*>("bp-hsn-0") != nullptr; }))
      << "a GST shop shows the HSN column";
  waitForProducts();
  page->findChild<QLineEdit*>("bp-customer")->setFocus();
  type("Ravi");
  press(Qt::Key_Escape);
  press(Qt::Key_Tab);
  EXPECT_EQ(focused(), "bp-phone");

  page->findChild<QLineEdit*>("bp-product-0")->setFocus();
  type("oil");
  press(Qt::Key_Return);
  ASSERT_TRUE(focusOn("bp-product-1"));
  page->findChild<QLineEdit*>("bp-product-0")->setFocus();
  press(Qt::Key_Tab);
  EXPECT_EQ(focused(), "bp-hsn-0") << "the HSN/SAC beside the product comes next";
  press(Qt::Key_Tab);
  EXPECT_EQ(focused(), "bp-qty-0");
  type("3");
  for (const char* next : {"bp-unit-0", "bp-price-0"}) {
    if (!page->findChild<QWidget*>(next)->isVisible()) continue;
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), next);
  }
  EXPECT_TRUE(env.waitFor([&] { return page->model().draft()->rows[0]->qtyMilli == 3000; }))
      << page->model().draft()->rows[0]->qtyMilli;
  EXPECT_FALSE(page->model().draft()->rows[0]->hsnSac) << "nothing typed into the HSN";
}

// The boxes of a row's discount show their whole text: the percent with its sign and the
// amount with its rupee sign.
TEST_F(BillPageScreen, ARowsDiscountBoxesShowTheirWholeText) {
  applyTheme(window, AppTheme::light(AppLook()), 1.0);
  show(credit());
  addRow("tea");
  ASSERT_TRUE(env.waitFor([&] { return page->findChild<QLineEdit*>("bp-discount-0"); }));
  struct Case {
    const char* key;
    const char* text;
  };
  for (const auto& k : {Case{"bp-discount-pct-0", "10.68"}, Case{"bp-discount-0", "1,010.58"}}) {
    auto* box = page->findChild<QLineEdit*>(k.key);
    ASSERT_NE(box, nullptr) << k.key;
    box->setText(QString::fromLatin1(k.text));
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    const QRect inside = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box) -
                         box->textMargins();
    // Two pixels a side are the box's own margin around its text.
    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()) + 4, inside.width()) << k.key;
  }
}

// On a phone-wide window, with no side menu beside it, the page has a back button: to the
// page below, or home when it was opened in place of another.
TEST_F(BillPageScreen, APhoneWidePageHasAWayBack) {
  router->go("/elsewhere");
  router->push("/");
  show({}, 420);
  auto* back = page->findChild<QToolButton*>("bp-back");
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return back->isVisible(); }));
  EXPECT_FALSE(back->icon().isNull()) << "an arrow, also without the desktop's icon theme";
  back->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentPath() == "/elsewhere"; }));
  back->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentPath() == "/"; }))
      << "home, with nothing below";

  window.resize(1280, 800);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !back->isVisible(); })) << "the side menu is the way";
}

TEST_F(BillPageScreen, ScreenshotsOfAThreeRowSale) {
  const AppTheme theme = AppTheme::light(AppLook());
  const auto dress = [&](QWidget& w) {
    w.setObjectName("shot");
    applyTheme(w, theme, 1.0);
    w.setStyleSheet(
        w.styleSheet() +
        QStringLiteral("QWidget#shot { background: %1; }").arg(theme.pageBackground.name()));
  };
  dress(window);
  show(credit());
  addRow("tea", 2000);
  addRow("rice", 2500);
  addRow("oil");
  QWidget hindi;
  TextScope hindiScope{&hindi, "hi"};
  dress(hindi);
  auto* layout = new QVBoxLayout(&hindi);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* other = new BillPage(c, credit(), &hindi);
  layout->addWidget(other);
  hindi.resize(1280, 800);
  hindi.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&hindi));
  // The Hindi page opened a bill of its own; the three-row one is shown in both.
  auto& open = c.notifier(openBillsProvider);
  open.close(*open.bills().back());
  open.select(0);
  const char* folder = std::getenv("MORVANE_SCREENSHOT_DIR");
  for (auto [language, shown] : {std::pair{"en", &window}, std::pair{"hi", &hindi}}) {
    env.settle(300);
    const QImage shot = shown->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    if (!folder) continue;
    const QString path = QStringLiteral("%1/bill_page_%2.png")
                             .arg(QString::fromLocal8Bit(folder), QLatin1String(language));
    EXPECT_TRUE(shot.save(path)) << path.toStdString();
  }
}

}  // namespace
}  // namespace morvane::business_test
