// The desktop frame and the phone shell around the router's stand-in pages, offscreen:
// the side menu at 900 points and none at 899, the shortcuts by the computer's write
// permission and the rights (with recording flows in place of the money and text-size
// ones), Esc going back only over a pushed page, the firm choice, the open groups kept
// in the preferences, and the phone shell's tabs and floating buttons.
#include "app/business/business_test_env.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>

#include "app/business/business_row_providers.h"
#include "app/business/firm_providers.h"
#include "app/live/flow_providers.h"
#include "app/router/location.h"
#include "app/router/route_table.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "app/router/stand_in_page.h"
#include "app/startup/item_routes.h"
#include "app/theme/app_theme.h"
#include "app/theme/look_provider.h"
#include "app/theme/style_sheet.h"
#include "core/ui/l10n/text_scope.h"
#include "core/ui/navigation/asks_before_leaving.h"
#include "features/bill_page/bill_page.h"
#include "features/bill_page/bill_page_routes.h"
#include "features/home/desktop_frame.h"
#include "features/home/home_routes.h"
#include "features/home/home_shell.h"
#include "features/home/phone_menu.h"
#include "features/items/item_list_rows.h"
#include "features/parties/payment_providers.h"
#include "features/settings/scale_labels.h"

namespace morvane::business_test {
namespace {

// The overridden flows and AskingPage append one string per call, so a test that compares the
// whole list checks the order and also that nothing else was called. It is handed around as a
// shared_ptr because lambdas and pages outside the fixture's own code write to it.
struct Recorded {
  std::vector<std::string> calls;
};

// The fixture behind all tests of this file. A test may set adjustRoutes first, then calls open()
// once; router, env and frame are null until then. After that it acts through key(), mouse clicks
// or the router, and reads the result from the current path, from recorded, or from widgets looked
// up by object name.
class Frame : public ::testing::Test {
 protected:
  // Builds everything in the order it depends on: the environment with its overrides, the route
  // table that needs the environment's container, the router that takes the table, and last the
  // window that shows the router's view. The width is set before the window is shown, so the first
  // layout is already the wide or the narrow one.
  void open(std::vector<std::string> rights, bool canWrite = true, int width = 1280,
            std::optional<std::string> name = "Person u1") {
    DeviceUser user = person("u1", {kShopA}, std::move(rights));
    user.name = name;
    // Copies of the two shared pointers, so that the override lambdas own what they use and do not
    // reach back into the fixture.
    auto record = recorded;
    // The environment wants its router override at construction, but the router can only be made
    // from the environment's container. The holder breaks that circle: the override returns
    // whatever the holder contains at the time, which is null until the router is put in below, so
    // nothing may read routerProvider before that.
    auto holder = routerHolder;
    env = std::make_unique<BusinessEnv>(
        sessionWith({user}, "u1", shop(kShopA, canWrite)),
        std::vector<Override>{
            overrideWithValue(
                recordPaymentProvider,
                RecordPayment([record](ProviderContainer&, QWidget*, bool isIn,
                                       std::optional<std::string>, std::optional<std::string>) {
                  record->calls.push_back(isIn ? "money-in" : "money-out");
                })),
            overrideWithValue(stepTextProvider, StepTextFlow([record](int delta) {
                                record->calls.push_back("step " + std::to_string(delta));
                              })),
            overrideWithValue(showAddExpenseProvider,
                              AddExpenseFlow([record](ProviderContainer&, QWidget*) {
                                record->calls.push_back("add-expense");
                              })),
            // The pages read the router by name when they navigate.
            overrideWith(routerProvider,
                         Provider<std::shared_ptr<Router>>("routerProvider",
                                                           [holder](Ref&) { return *holder; }))});
    ASSERT_TRUE(env->ready());
    auto routes = appRoutes();
    installHomeScreens(routes, env->container());
    // Runs after the home screens are in the table and before the table is moved into the router,
    // so a test's change to a route is the last word and later changes would come too late.
    if (adjustRoutes) adjustRoutes(routes);
    router = std::make_shared<Router>(
        std::move(routes), [](std::string_view) { return std::optional<std::string>(); },
        homeShells(env->container()), "/splash");
    *routerHolder = router;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(router->view());
    window.resize(width, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The keys need an active window; a display without a window manager may not give one.
    if (!QTest::qWaitForWindowActive(&window, 2000)) QApplication::setActiveWindow(&window);
    // Framed pages only once the view is inside the window's text scope, as in the app.
    router->go("/");
    // Looked up only after the move to "/", which brings the framed page. The widget tree owns the
    // frame; this is a plain pointer for the tests.
    frame = window.findChild<DesktopFrame*>();
    ASSERT_NE(frame, nullptr);
    env->settle();
  }

  // The height stays 800, so only the width decides between the layouts. Events are processed
  // before returning, because callers look for bars and menus right after the call.
  void resize(int width) {
    window.resize(width, 800);
    QApplication::processEvents();
  }

  // Searches the whole tree under the window by object name and type, hidden widgets included.
  // Null therefore means that no such widget exists, not merely that it is out of sight. Bars and
  // rows can be built anew, so a result kept over a navigation or resize needs a QPointer or a new
  // lookup.
  template <class T = QWidget>
  T* find(const char* key) {
    return window.findChild<T*>(QString::fromLatin1(key));
  }

  // Keys go to whatever holds the focus inside the page area, as a user's would.
  void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // A focus outside the page area, such as in the side menu, is moved to the page area first. A
    // test that wants a key to start from the menu or the top bar must call QTest::keyClick on
    // that widget itself.
    QWidget* target = QApplication::focusWidget();
    if (!target || !frame->pageArea()->isAncestorOf(target)) {
      frame->pageArea()->setFocus();
      target = frame->pageArea();
    }
    QTest::keyClick(target, static_cast<Qt::Key>(k), modifiers);
    QApplication::processEvents();
  }

  // The sheet is a window of its own, so it is searched among the application's top-level widgets.
  // The visibility test keeps a closed sheet that still exists from counting as open.
  QDialog* sheet() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "shortcut-sheet" && w->isVisible()) return static_cast<QDialog*>(w);
    return nullptr;
  }

  // Also makes the main window active again, since closing a dialog can leave no window active and
  // the next key of the test would then find no focus. Does nothing to the sheet when none is
  // open.
  void closeSheet() {
    if (QDialog* d = sheet()) {
      d->close();
      QApplication::processEvents();
    }
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window, 2000)) QApplication::setActiveWindow(&window);
  }

  std::shared_ptr<Recorded> recorded = std::make_shared<Recorded>();
  // Optional; an empty function is skipped. It has to be set before open(), which calls it once.
  std::function<void(std::vector<Route>&)> adjustRoutes;
  // Members are destroyed in reverse order, so the router, its holder and the environment are
  // released before the text scope and the window. The scope takes the window's address, so the
  // window has to stay declared above it.
  QWidget window;
  TextScope scope{&window, "en"};
  std::unique_ptr<BusinessEnv> env;
  std::shared_ptr<std::shared_ptr<Router>> routerHolder =
      std::make_shared<std::shared_ptr<Router>>();
  std::shared_ptr<Router> router;
  DesktopFrame* frame = nullptr;
};

TEST_F(Frame, SideMenuFrom900PointsAndTheShortcutSheetAtAnyWidth) {
  // 900 is the first width with the side menu and the top bar; the resize to 899 below takes one
  // point away and both must be gone.
  open({"billing", "purchases"}, true, 900);
  EXPECT_NE(find("side-logo"), nullptr);
  EXPECT_NE(find("top-bar"), nullptr);
  key(Qt::Key_F1);
  ASSERT_NE(sheet(), nullptr);
  EXPECT_EQ(sheet()->findChildren<QLabel*>("shortcut-row").size(), 9);
  closeSheet();

  resize(899);
  EXPECT_EQ(find("side-logo"), nullptr);
  EXPECT_EQ(find("top-bar"), nullptr);
  key(Qt::Key_F1);
  EXPECT_NE(sheet(), nullptr) << "the shortcuts work on a narrow window too";
  closeSheet();
}

TEST_F(Frame, AReadOnlyComputerBindsNoDocumentKeys) {
  // The user holds the rights for billing, purchases and collection, so what stops the keys here
  // is the computer's missing write permission alone.
  open({"billing", "purchases", "collection"}, false);
  EXPECT_EQ(find("side-new-bill"), nullptr);
  for (int k : {int(Qt::Key_F2), int(Qt::Key_F3), int(Qt::Key_F4)}) key(k);
  key(Qt::Key_N, Qt::ControlModifier);
  // Two checks because the keys act in two ways: Ctrl+N would change the path, while F3 would
  // leave "money-in" in the recorded calls.
  EXPECT_EQ(router->currentPath(), "/");
  EXPECT_TRUE(recorded->calls.empty());
  key(Qt::Key_F1);
  ASSERT_NE(sheet(), nullptr);
  // Four rows fewer than the nine of a computer that may write, so the sheet lists what is bound
  // and not a fixed text.
  EXPECT_EQ(sheet()->findChildren<QLabel*>("shortcut-row").size(), 5);
  closeSheet();
}

TEST_F(Frame, CollectionAloneTakesMoneyInButCannotBill) {
  open({"collection"});
  EXPECT_EQ(find("side-new-bill"), nullptr);
  key(Qt::Key_F2);
  EXPECT_EQ(router->currentPath(), "/");
  key(Qt::Key_F3);
  key(Qt::Key_F4);
  // Comparing the whole list covers both keys: F3 left its one entry, and F4 left no "money-out"
  // because collection alone does not allow paying out.
  EXPECT_EQ(recorded->calls, (std::vector<std::string>{"money-in"}));
}

TEST_F(Frame, TextSizeKeysStepAndResetTheScale) {
  open({"billing"});
  key(Qt::Key_Equal, Qt::ControlModifier);
  key(Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(recorded->calls, (std::vector<std::string>{"step 1", "step -1"}));
  // Ctrl+0 does not pass through the recording flow but writes the preference. Storing 1.3 first
  // makes sure that the 1.0 read afterwards was put there by the key and is not a default.
  env->preferences().setDouble(LookNotifier::kTextScaleKey, 1.3);
  key(Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(env->preferences().getDouble(LookNotifier::kTextScaleKey), 1.0);
}

TEST_F(Frame, EscClosesAPushedPageButNotAReplacedOne) {
  open({"billing"});
  // Ctrl+N pushes the bill page over "/", which leaves a page for Esc to return to.
  key(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(router->currentPath(), "/bill/new");
  key(Qt::Key_Escape);
  EXPECT_EQ(router->currentPath(), "/");

  auto* entry = find<QPushButton>("nav-documents-sale");
  ASSERT_NE(entry, nullptr);
  QTest::mouseClick(entry, Qt::LeftButton);
  EXPECT_EQ(router->currentPath(), "/documents/sale");
  // The menu entry replaced the page instead of pushing one, so there is nothing beneath it and
  // Esc must leave both the path and the marked entry alone.
  key(Qt::Key_Escape);
  EXPECT_EQ(router->currentPath(), "/documents/sale");
  EXPECT_TRUE(find<QPushButton>("nav-documents-sale")->isChecked());
}

// With the counter's scanner off a new bill takes the keys at the customer's name; on a bill
// page already shown Ctrl+N and "New bill" open another bill in a tab of its own, which
// takes the keys the same way.
TEST_F(Frame, CtrlNOpensABillThatTakesTheKeysAtTheCustomerAlsoOverABillPage) {
  // The environment does not exist yet when this lambda is written. It captures the fixture and
  // reads env only when open() calls it, by which time the environment is ready.
  adjustRoutes = [this](std::vector<Route>& routes) {
    installBillPageScreens(routes, env->container());
  };
  open({"billing", "items"});
  // Needs the container that open() makes, and has to come before the first Ctrl+N so that the
  // bill page opens with the scanner already off.
  env->container().notifier(barcodeScannerProvider).set(false);
  // Gives an empty string when nothing has the focus, so it can be polled and also printed as the
  // failure message.
  const auto focused = [] {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName().toStdString() : std::string();
  };
  key(Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(router->currentPath(), "/bill/new");
  ASSERT_TRUE(QTest::qWaitFor([&] { return focused() == "bp-customer"; })) << focused();
  QTest::keyClicks(QApplication::focusWidget(), "Ravi");
  BillPage* page = nullptr;
  // The page is found by its object name and then cast; the cast gives null for any other kind of
  // widget under that name, so the wait ends only with a real BillPage.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    page = dynamic_cast<BillPage*>(window.findChild<QWidget*>(QStringLiteral("bill-page")));
    return page != nullptr;
  }));
  // Kept to the end as a handle on the first bill's draft. Once the page shows another tab, it
  // proves that "Mina" was typed into the new draft while the first still says "Ravi".
  const auto first = page->model().draft();
  EXPECT_EQ(first->partyName, "Ravi");

  key(Qt::Key_N, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->model().bills().bills().size() == 2; }));
  EXPECT_NE(page->model().draft(), first);
  // The field's name alone would not do, as the first bill's customer field has the same one and
  // may still hold the focus. Only together with a changed draft does it mean that the keys now go
  // to the new bill.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return focused() == "bp-customer" && page->model().draft() != first;
  })) << focused();
  QTest::keyClicks(QApplication::focusWidget(), "Mina");
  EXPECT_EQ(page->model().draft()->partyName, "Mina");
  EXPECT_EQ(first->partyName, "Ravi");

  auto* button = find<QPushButton>("side-new-bill");
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  // The count goes from 2 to 3 while the path stays "/bill/new": the button adds a tab to the page
  // shown and pushes no second page.
  EXPECT_TRUE(QTest::qWaitFor([&] { return page->model().bills().bills().size() == 3; }));
  EXPECT_EQ(router->currentPath(), "/bill/new");
}

// At a phone's width the frame draws no side menu or top bar: a page outside the phone
// shell's tabs gets a bar with the way back (while there is one) and the menu instead.
TEST_F(Frame, APageOutsideTheTabsHasAWayBackAndTheMenuAt420Wide) {
  open({"billing", "settings"}, true, 420);
  EXPECT_EQ(frame->sideMenu(), nullptr);
  // go() leaves nothing beneath "/settings", and push() then lays one page over it. That gives
  // exactly one step back: the first click on the arrow returns to "/settings", and the arrow must
  // then hide.
  router->go("/settings");
  router->push("/settings/users");
  ASSERT_EQ(router->currentPath(), "/settings/users");
  auto* bar = find("narrow-bar");
  auto* back = find<QWidget>("narrow-back");
  auto* menu = find<QWidget>("narrow-menu");
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(back, nullptr);
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_TRUE(back->isVisible());
  EXPECT_FALSE(qobject_cast<QToolButton*>(back)->icon().isNull())
      << "an arrow, also without the desktop's icon theme";
  EXPECT_TRUE(menu->isVisible());
  // The point at x = width is the button's right edge. Mapped into the window it may be at most
  // 420, otherwise the button would be cut off at the side.
  EXPECT_LE(menu->mapTo(&window, QPoint(menu->width(), 0)).x(), window.width());
  QTest::mouseClick(back, Qt::LeftButton);
  EXPECT_EQ(router->currentPath(), "/settings");
  EXPECT_FALSE(back->isVisible()) << "nothing to go back to";
  EXPECT_TRUE(menu->isVisible());
  QTest::mouseClick(menu, Qt::LeftButton);
  EXPECT_EQ(router->currentPath(), "/menu");
  EXPECT_TRUE(router->isTabShellShown());
  EXPECT_FALSE(bar->isVisible()) << "the phone shell has its own tabs";

  // Uses the bar pointer found at 420 points, so the test counts on the frame hiding the narrow
  // bar when it widens, not deleting it.
  resize(1280);
  router->go("/settings");
  EXPECT_FALSE(bar->isVisible());
  EXPECT_NE(frame->sideMenu(), nullptr);
}

// A page holding unsaved work: it records what it was asked and keeps the way out it was
// handed, as a page does while its question is open.
class AskingPage : public QWidget, public AsksBeforeLeaving {
 public:
  explicit AskingPage(std::shared_ptr<Recorded> record) : record_(std::move(record)) {}
  // Only stores the way out and returns. Whoever asked must therefore leave the page in place
  // until next is called. A second question overwrites the way out kept from the first.
  void leaveThen(std::function<void()> next) override {
    record_->calls.push_back("asked");
    next_ = std::move(next);
  }
  // The user chose to leave.
  void leave() {
    // Moved into a local before the call, because running it can take this page away, and the
    // function must not be destroyed along with the page's member while it is still executing.
    if (auto next = std::move(next_)) next();
  }

 private:
  std::shared_ptr<Recorded> record_;
  std::function<void()> next_;
};

TEST_F(Frame, EscAndTheSideMenuAskAPageHoldingUnsavedWorkBeforeTakingItAway) {
  auto record = recorded;
  // Swaps the builder of a single route and leaves the rest of the table alone. Every call of the
  // builder makes a new page, all writing to the same record, which is why the second visit below
  // adds a second "asked".
  adjustRoutes = [record](std::vector<Route>& routes) {
    for (auto& route : routes) {
      if (route.pattern == "/items/bulk-update") {
        route.build = [record](const RouteState&) -> QWidget* { return new AskingPage(record); };
      }
    }
  };
  open({"billing"});
  router->push("/items/bulk-update");
  ASSERT_EQ(router->currentPath(), "/items/bulk-update");
  key(Qt::Key_Escape);
  EXPECT_EQ(recorded->calls, (std::vector<std::string>{"asked"}));
  EXPECT_EQ(router->currentPath(), "/items/bulk-update") << "the page decides whether it goes";
  // The question is still open at this point. Calling leave() plays the user's answer and runs the
  // step back that Esc had handed over, which ends at "/".
  auto* page = dynamic_cast<AskingPage*>(router->currentPage());
  ASSERT_NE(page, nullptr);
  page->leave();
  EXPECT_EQ(router->currentPath(), "/");

  router->push("/items/bulk-update");
  auto* entry = find<QPushButton>("nav-documents-sale");
  ASSERT_NE(entry, nullptr);
  QTest::mouseClick(entry, Qt::LeftButton);
  EXPECT_EQ(recorded->calls, (std::vector<std::string>{"asked", "asked"}));
  EXPECT_EQ(router->currentPath(), "/items/bulk-update");
  // The way out kept this time came from the menu click, so leaving ends at "/documents/sale" and
  // not one step back at "/".
  dynamic_cast<AskingPage*>(router->currentPage())->leave();
  EXPECT_EQ(router->currentPath(), "/documents/sale");
}

// The shortcuts are the window's: they work from the side menu's filter and buttons, from
// the top bar, and with nothing focused after a dialog closed. Esc in a filter that holds
// text only empties it.
TEST_F(Frame, ShortcutsWorkWhereverTheFocusIsInTheWindow) {
  open({"billing", "collection"});
  auto* filter = find<QLineEdit>("menu-search");
  ASSERT_NE(filter, nullptr);
  filter->setFocus();
  // Sent to the filter directly, since key() would first move the focus into the page area and the
  // test would no longer start from the menu.
  QTest::keyClick(filter, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(router->currentPath(), "/bill/new") << "from the menu filter";
  router->go("/");

  // The text matches a menu entry and a settings entry. Return opens the first match, the reports,
  // and empties the filter, so the next text typed starts from a clean field.
  QTest::keyClicks(filter, "gst");
  ASSERT_NE(find("nav-reports"), nullptr);
  ASSERT_NE(find("find-settings-taxes"), nullptr);
  EXPECT_EQ(find("nav-documents-sale"), nullptr) << "matches only";
  QTest::keyClick(filter, Qt::Key_Return);
  EXPECT_EQ(router->currentPath(), "/reports");
  EXPECT_EQ(filter->text(), "");
  // Pushed so that Esc has a page to go back to. Without it the first Esc could not be told apart
  // from one that found nowhere to go.
  router->push("/bill/new");
  QTest::keyClicks(filter, "qqq");
  EXPECT_NE(find("menu-search-none"), nullptr);
  QTest::keyClick(filter, Qt::Key_Escape);
  EXPECT_EQ(filter->text(), "");
  EXPECT_EQ(router->currentPath(), "/bill/new") << "Esc emptied the filter only";
  QTest::keyClick(filter, Qt::Key_Escape);
  EXPECT_EQ(router->currentPath(), "/reports") << "Esc in the empty filter goes back";

  auto* entry = find<QPushButton>("nav-documents-sale");
  ASSERT_NE(entry, nullptr);
  entry->setFocus();
  QTest::keyClick(entry, Qt::Key_F3);
  EXPECT_EQ(recorded->calls, (std::vector<std::string>{"money-in"})) << "from a menu button";
  auto* search = find<QPushButton>("open-search");
  ASSERT_NE(search, nullptr);
  search->setFocus();
  QTest::keyClick(search, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(router->currentPath(), "/bill/new") << "from the top bar";

  key(Qt::Key_F1);
  ASSERT_NE(sheet(), nullptr);
  closeSheet();
  // Removes the focus that came back after the sheet closed; the key below is then sent to the
  // window itself, where no focused child can pass it on.
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
  QTest::keyClick(&window, Qt::Key_F3);
  EXPECT_EQ(recorded->calls, (std::vector<std::string>{"money-in", "money-in"}))
      << "with nothing focused after the sheet closed";
}

// The floating New button over the product list covers no row, also when the rows just
// fit the list's height with less than the button's room under them: the list then scrolls
// on until 96 points are free below its last row.
TEST_F(Frame, TheFloatingNewButtonCoversNoRowOfAProductListThatJustFits) {
  adjustRoutes = [this](std::vector<Route>& routes) {
    installItemScreens(routes, env->container());
  };
  open({"billing", "items"});
  // Inserts the products numbered from..to, both included: add(2, 4) gives z2, z3 and z4. The ids
  // are built from the number, so two calls must not overlap. The padding to two digits keeps the
  // names in number order as text up to 99, "Zinc 02" before "Zinc 10".
  const auto add = [&](int from, int to) {
    env->container()
        .read(databaseProvider)
        ->execute(
            "WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO items (id, name, unit, track_stock) "
            "SELECT 'z' || i, 'Zinc ' || printf('%02d', i), 'pcs', 1 FROM n",
            {std::int64_t{from}, std::int64_t{to}});
  };
  add(1, 1);  // a list with rows shows them rather than the empty state
  router->go("/items");
  QListView* view = nullptr;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    view = find<QListView>("item-rows");
    return view && view->isVisible() && view->height() > 0;
  }));
  env->settle();
  // Whole rows that fit, rounded down. With a view of 600 and rows of 56, for instance, 600 / 56
  // gives 10 rows and 40 points are left over. The assertions below require that remainder to be
  // smaller than the end space, because with more room the button would clear the last row without
  // any extra scrolling.
  const int fit = view->height() / ItemListDelegate::kRowHeight;
  ASSERT_GT(fit, 4);
  ASSERT_LT(view->height() - fit * ItemListDelegate::kRowHeight, ItemListView::kEndSpace);
  // Product 1 is already there, so 2..fit brings the list to exactly fit rows.
  add(2, fit);
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount() == fit; }))
      << view->model()->rowCount();
  env->settle();
  view->scrollToBottom();
  env->settle();
  const QModelIndex last = view->model()->index(fit - 1, 0);
  const QRect row = view->visualRect(last);
  ASSERT_TRUE(row.isValid());
  // visualRect is relative to the list's viewport, while the button belongs to the shell. Both are
  // brought to screen coordinates before they are compared.
  const QRect shown(view->viewport()->mapToGlobal(row.topLeft()), row.size());
  // The last line of pixels inside the list, hence height - 1. QRect::bottom() also names the last
  // line inside a row, so the difference is the free space itself: a list ending at 699 and a row
  // ending at 603 leave 96.
  const int listBottom = view->mapToGlobal(QPoint(0, view->height() - 1)).y();
  EXPECT_GE(listBottom - shown.bottom(), ItemListView::kEndSpace);
  auto* fab = find<QPushButton>("new-bill");
  ASSERT_TRUE(fab && fab->isVisible()) << "the shell's floating New button";
  const QRect button(fab->mapToGlobal(QPoint(0, 0)), fab->size());
  EXPECT_FALSE(button.intersects(shown)) << "the New button covers the last row";
}

TEST_F(Frame, OpenGroupsAreReadOnceAndSavedOnEveryToggle) {
  open({"billing", "purchases"});
  ASSERT_TRUE(env->waitFor([&] { return find("nav-documents-quotation") != nullptr; }))
      << "the sale group opens without saved groups";
  EXPECT_EQ(find("nav-documents-purchase"), nullptr);

  // The list saved after the first toggle holds "sale" as well, although that group was open
  // without anyone clicking it. What is saved is the full set of open groups, not just the one
  // toggled.
  QTest::mouseClick(find<QPushButton>("nav-group-purchase"), Qt::LeftButton);
  ASSERT_TRUE(env->waitFor([&] {
    return env->preferences().getStringList("menu_open_groups") ==
           std::vector<std::string>{"sale", "purchase"};
  }));
  QTest::mouseClick(find<QPushButton>("nav-group-sale"), Qt::LeftButton);
  QTest::mouseClick(find<QPushButton>("nav-group-purchase"), Qt::LeftButton);
  ASSERT_TRUE(env->waitFor([&] {
    return env->preferences().getStringList("menu_open_groups") == std::vector<std::string>{};
  }));

  // A new menu (the window was narrowed and widened again) reads the empty list.
  resize(800);
  resize(1280);
  env->settle();
  // An empty saved list differs from no saved list: with nothing saved the sale group opens by
  // itself, as at the start of this test, but after the user closed everything it must stay
  // closed.
  EXPECT_EQ(find("nav-documents-quotation"), nullptr);
}

TEST_F(Frame, GoingFromPageToPageMovesTheSelectionOnTheRowsAlreadyShown) {
  open({"billing"});
  ASSERT_TRUE(env->waitFor([&] { return find("nav-documents-quotation") != nullptr; }));
  // A QPointer turns null when its widget is deleted, so the checks after each navigation notice
  // rows that were thrown away and rebuilt, even if new ones carry the same names.
  const QPointer<QPushButton> bills = find<QPushButton>("nav-documents-sale");
  const QPointer<QPushButton> quotations = find<QPushButton>("nav-documents-quotation");
  ASSERT_TRUE(bills && quotations);

  router->go("/documents/quotation");
  env->settle();
  ASSERT_TRUE(bills && quotations) << "the rows were made again for a change of place";
  EXPECT_EQ(find<QPushButton>("nav-documents-quotation"), quotations.data());
  EXPECT_TRUE(quotations->isChecked());
  EXPECT_EQ(quotations->font().weight(), QFont::DemiBold);
  EXPECT_FALSE(bills->isChecked());

  // Goes back the other way, because selecting a row is only half of it: the row that loses the
  // selection must also lose its check mark and return from DemiBold to Normal.
  router->go("/documents/sale");
  env->settle();
  ASSERT_TRUE(bills && quotations);
  EXPECT_TRUE(bills->isChecked());
  EXPECT_FALSE(quotations->isChecked());
  EXPECT_EQ(quotations->font().weight(), QFont::Normal);
}

TEST_F(Frame, AllFirmsKeepsTheCounterFirm) {
  open({"billing"});
  auto db = env->container().read(databaseProvider);
  // Both statements run with the frame already on screen, so the firm choice has to appear from
  // the changed data; the wait below gives it time to do so.
  db->execute("UPDATE business SET multi_firm = 1");
  db->execute("INSERT INTO firms (id, name, is_active) VALUES (?, 'Main', 1), ('f2', 'Branch', 1)",
              {firstFirmId(kShopA)});
  ASSERT_TRUE(env->waitFor([&] { return find<QAction>("top-firm-all") != nullptr; }));
  // The branch is picked before "all firms" so that the counter's firm has a known value, f2,
  // which the second choice could wrongly clear or replace.
  find<QAction>("top-firm-f2")->trigger();
  find<QAction>("top-firm-all")->trigger();
  EXPECT_EQ(env->preferences().getBool(firmViewAllKey(kShopA)), true);
  EXPECT_EQ(env->preferences().getString(counterFirmKey(kShopA)), "f2");
}

TEST_F(Frame, ScreenshotsOfTheWideFrameAndTheNarrowShell) {
  // The name lets the style rule below apply to this window only; a plain QWidget rule would
  // colour every child too.
  window.setObjectName("shot");
  open({"billing", "purchases", "reports", "users"});
  // Null when the variable is not set. The images are then still drawn and checked, but not
  // written to disk.
  const char* folder = std::getenv("MORVANE_SCREENSHOT_DIR");
  auto shoot = [&](const std::string& name, bool dark, int width) {
    const AppTheme theme = dark ? AppTheme::dark(AppLook()) : AppTheme::light(AppLook());
    applyTheme(window, theme, 1.0);
    // The page colour, which the application window would give.
    window.setStyleSheet(
        window.styleSheet() +
        QStringLiteral("QWidget#shot { background: %1; }").arg(theme.pageBackground.name()));
    resize(width);
    env->settle(200);
    const QImage shot = window.grab().toImage();
    // Below 900 points there is no side menu at the left edge, so the phone picture skips this
    // check.
    if (width >= 900) {
      // The side menu paints its own colours, not the page's.
      ASSERT_TRUE(theme.sidebar);
      const QColor corner = shot.pixelColor(QPoint(4, shot.height() / 2) * shot.devicePixelRatio());
      EXPECT_NE(corner.rgb(), theme.pageBackground.rgb()) << name;
    }
    if (folder) {
      const QString path = QStringLiteral("%1/%2.png")
                               .arg(QString::fromLocal8Bit(folder), QString::fromStdString(name));
      EXPECT_TRUE(shot.save(path)) << path.toStdString();
    }
  };
  shoot("desktop_frame_light", false, 1280);
  shoot("desktop_frame_dark", true, 1280);
  shoot("phone_shell_light", false, 420);
}

// ---- phone shell

class PhoneShell : public Frame {
 protected:
  // 420 is well below the 900 points of the side menu, so these tests meet the phone shell with
  // its tabs and floating buttons.
  void openNarrow(std::vector<std::string> rights, bool canWrite = true) {
    open(std::move(rights), canWrite, 420);
  }
};

TEST_F(PhoneShell, TappingTheCurrentTabReturnsItsBranchToItsFirstPage) {
  openNarrow({"billing"});
  QTest::mouseClick(find<QWidget>("tab-3"), Qt::LeftButton);
  EXPECT_EQ(router->currentPath(), "/items");
  router->push("/items/units");
  // The tab named tab-3 belongs to branch 2. Its depth is 2 with the units page over the list, and
  // the second tap on the tab has to bring it back to 1.
  EXPECT_EQ(router->branchDepth(2), 2);
  QTest::mouseClick(find<QWidget>("tab-3"), Qt::LeftButton);
  EXPECT_EQ(router->currentPath(), "/items");
  EXPECT_EQ(router->branchDepth(2), 1);

  router->go("/reports");
  EXPECT_TRUE(qobject_cast<QAbstractButton*>(find("tab-1"))->isChecked());
  EXPECT_EQ(find("new-bill"), nullptr);
}

TEST_F(PhoneShell, BarsReplacedByATapStayInsideTheWindowUntilTheyGo) {
  openNarrow({"billing"});
  // The QPointer tells a deleted badge from a hidden one. The old badge must still exist at the
  // checks below, so no event processing belongs between the tap and them.
  const QPointer<QWidget> badge = find("sync-badge");
  ASSERT_NE(badge, nullptr);
  QTest::mouseClick(find<QWidget>("tab-3"), Qt::LeftButton);
  ASSERT_NE(find("sync-badge"), badge.data()) << "the tap rebuilt the app bar";
  // Owned by the window to the end, the old badge cannot outlive the state it watches.
  ASSERT_TRUE(badge);
  EXPECT_TRUE(window.isAncestorOf(badge));
  EXPECT_FALSE(badge->isVisible());
}

TEST_F(PhoneShell, TheHomeSwitchShowsItsAmpersandAsWritten) {
  openNarrow({"billing"});
  auto* parties = find<QPushButton>("home-view-parties");
  ASSERT_NE(parties, nullptr);
  // In a button's text a single ampersand marks the next letter as its shortcut and is not drawn.
  // The doubled one is what shows as a single "&".
  EXPECT_EQ(parties->text(), "Customers && Suppliers") << "no letter is underlined";
}

TEST_F(PhoneShell, ExpensesAloneGiveOneExpenseButton) {
  openNarrow({"expenses"});
  // The button keeps the name "new-bill" whatever it offers. With expenses as the only right it is
  // labelled "Expense", and one click starts the flow without a choice in between.
  router->go("/parties");
  auto* button = find<QPushButton>("new-bill");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "Expense");
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(recorded->calls, (std::vector<std::string>{"add-expense"}));
}

TEST_F(PhoneShell, AReadOnlyComputerShowsNoFloatingButton) {
  openNarrow({"billing", "purchases"}, false);
  // Both names are looked for on each root, because the home page's button is called "new-sale"
  // and the one over the other lists "new-bill".
  for (const char* root : {"/", "/parties", "/items"}) {
    router->go(root);
    EXPECT_EQ(find("new-sale"), nullptr) << root;
    EXPECT_EQ(find("new-bill"), nullptr) << root;
  }
}

// A long business name is cut with an ellipsis inside the 420-wide window, said in full, and
// a short one shows whole.
TEST_F(PhoneShell, ALongBusinessNameIsCutWithAnEllipsisAndNeverWidensTheWindow) {
  openNarrow({"billing"});
  const QString longName = QStringLiteral("Sri Lakshmi Venkateswara General and Provision Stores");
  Session s = env->session();
  s.business->name = longName.toStdString();
  env->publish(s);
  QPushButton* title = nullptr;
  ASSERT_TRUE(env->waitFor([&] {
    // Looked up again on every try, since publishing a session may rebuild the app bar. The
    // accessible name carries the full name even while the visible text is cut.
    title = find<QPushButton>("phone-business-name");
    return title && title->accessibleName() == longName;
  }));
  ASSERT_TRUE(env->waitFor([&] { return title->text().endsWith(QChar(0x2026)); }))
      << title->text().toStdString();
  // chopped(1) drops the ellipsis, and what is left must be the beginning of the name: "Sri
  // Lakshmi…" would give "Sri Lakshmi".
  EXPECT_TRUE(longName.startsWith(title->text().chopped(1)));
  // A button normally asks for room for its whole text, which would push up the window's smallest
  // width. The hint is checked besides the actual width, so a window that merely has not grown yet
  // does not pass.
  EXPECT_LE(window.minimumSizeHint().width(), 420);
  EXPECT_EQ(window.width(), 420);
  const QWidget* bar = find("phone-app-bar");
  EXPECT_LE(title->mapTo(&window, QPoint(title->width(), 0)).x(), bar->width());

  s.business->name = "Asha Stores";
  env->publish(s);
  ASSERT_TRUE(env->waitFor([&] {
    title = find<QPushButton>("phone-business-name");
    return title && title->text() == "Asha Stores";
  })) << (title ? title->text().toStdString() : "no title");
}

TEST_F(PhoneShell, ABlankBusinessNameAsksForTheShopName) {
  openNarrow({"billing"});
  ASSERT_NE(find("new-sale"), nullptr);
  Session s = env->session();
  // Spaces alone count as no name, so the title must show the invitation and not an empty button.
  s.business->name = "   ";
  env->publish(s);
  QApplication::processEvents();
  auto* title = find<QPushButton>("phone-business-name");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Add your shop name");
  QTest::mouseClick(title, Qt::LeftButton);
  EXPECT_EQ(router->currentPath(), "/settings");
  // The click opens the settings with the search text already filled in through the q parameter,
  // so the user lands on the business profile.
  EXPECT_EQ(queryOf(router->currentLocation())["q"], "Business profile");
}

// ---- phone menu

TEST_F(PhoneShell, MenuSwitchesTabsForRootsAndShowsThePhoneNumber) {
  openNarrow({"billing"}, true);
  Session s = env->session();
  // With the name empty the menu has to fall back to the phone number, both in the user line and
  // on the lock button.
  s.users[0].name = "";
  env->publish(s);
  router->go("/menu");
  auto* menu = window.findChild<PhoneMenu*>();
  ASSERT_NE(menu, nullptr);
  const QString phone = QString::fromStdString(s.users[0].phone);
  auto* user = menu->findChild<QLabel*>("phone-menu-user");
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->text(), phone);
  EXPECT_TRUE(menu->findChild<QPushButton*>("lock")->text().contains(phone));
  // Entry names follow the path with dashes for slashes: "/items" gives "nav-items", so "/" would
  // give "nav-" with nothing after it.
  EXPECT_EQ(menu->findChild<QWidget*>("nav-"), nullptr) << "home is a tab of its own";
  EXPECT_EQ(menu->findChild<QWidget*>("nav-documents-purchase"), nullptr);

  QTest::mouseClick(menu->findChild<QPushButton*>("nav-items"), Qt::LeftButton);
  EXPECT_EQ(router->currentPath(), "/items");
  EXPECT_EQ(router->branchDepth(2), 1) << "a switch of tabs, not a push";
  EXPECT_TRUE(qobject_cast<QAbstractButton*>(find("tab-3"))->isChecked());
}

TEST_F(PhoneShell, TheMenuKeepsItsRowsAndFocusWhenTheSessionIsRefreshed) {
  openNarrow({"billing"}, true);
  router->go("/menu");
  auto* menu = window.findChild<PhoneMenu*>();
  ASSERT_NE(menu, nullptr);
  // hasFocus() is true only inside the active window, so without this the check below could fail
  // for reasons unrelated to the menu.
  QApplication::setActiveWindow(&window);
  auto* items = menu->findChild<QPushButton*>("nav-items");
  ASSERT_NE(items, nullptr);
  items->setFocus();
  ASSERT_TRUE(items->hasFocus());

  // A sync refreshes the session and its rights without changing what the menu offers.
  env->publish(env->session());
  QApplication::processEvents();
  // The same address means the row itself was kept. A rebuilt row would carry the same name but
  // would have lost the focus.
  EXPECT_EQ(menu->findChild<QPushButton*>("nav-items"), items);
  EXPECT_TRUE(items->hasFocus());
}

}  // namespace
}  // namespace morvane::business_test
