// The router with the application's route table: which page and arguments a location
// builds, the not-found page, the frames and the tab shell's branch stacks, and the
// router provider following the session.
#include "app/router/router.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QWidget>

#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/router/redirect.h"
#include "app/router/route_table.h"
#include "app/router/router_provider.h"
#include "app/router/stand_in_page.h"
#include "app/state/providers.h"
#include "core/error_log/error_log.h"
#include "core/time/business_date.h"
#include "core/ui/errors/error_hooks.h"
#include "core/ui/l10n/lent_text_scope.h"
#include "core/ui/l10n/text_scope.h"
#include "features/settings/error_box.h"

namespace morvane {
namespace {

std::unique_ptr<Router> openRouter() {
  return std::make_unique<Router>(appRoutes(),
                                  [](std::string_view) { return std::optional<std::string>(); });
}

const StandInPage* standIn(const Router& router) {
  return qobject_cast<const StandInPage*>(router.currentPage());
}

using Args = std::vector<std::pair<std::string, std::optional<std::string>>>;

TEST(Router, EachLocationBuildsItsScreenWithArgumentsFromPathAndQuery) {
  const std::string today = BusinessDate::today();
  struct Case {
    std::string uri;
    std::string screen;
    Args args;
  };
  const std::vector<Case> cases = {
      {"/bill/new?party=p1", "BillPage", {{"kind", "sale"}, {"partyId", "p1"}}},
      {"/bill/b7", "BillScreen", {{"billId", "b7"}}},
      {"/bill/b7/edit", "BillPage", {{"kind", "sale"}, {"editBillId", "b7"}}},
      {"/party/new?name=Ram%20Lal", "PartyFormScreen", {{"name", "Ram Lal"}}},
      {"/party/new", "PartyFormScreen", {{"name", std::nullopt}}},
      {"/party/p2", "PartyScreen", {{"partyId", "p2"}}},
      {"/item/new?barcode=890", "ItemFormScreen", {{"barcode", "890"}, {"name", std::nullopt}}},
      {"/item/i3", "ProductScreen", {{"itemId", "i3"}}},
      {"/staff/new", "StaffFormScreen", {}},
      {"/staff/s1", "StaffMemberScreen", {{"staffId", "s1"}}},
      {"/repeat-bills/new", "NewBillScreen", {{"kind", "repeat"}, {"repeatBillId", std::nullopt}}},
      {"/repeat-bills/r1/edit", "NewBillScreen", {{"repeatBillId", "r1"}}},
      {"/return/new?party=p4", "NewBillScreen", {{"kind", "credit_note"}, {"partyId", "p4"}}},
      {"/return/b9", "ReturnScreen", {{"billId", "b9"}}},
      {"/reports/activity?user=u1&name=Asha",
       "ActivityScreen",
       {{"userId", "u1"}, {"userName", "Asha"}}},
      {"/reports/export", "ExportScreen", {}},
      {"/reports/sales?from=2025-04-01",
       "ReportScreen",
       {{"reportKey", "sales"},
        {"from", std::nullopt},
        {"to", std::nullopt},
        {"lowOnly", "false"}}},
      {"/reports/stock?low=1&from=2025-04-01&to=2025-04-30&party=p5",
       "ReportScreen",
       {{"lowOnly", "true"},
        {"from", "2025-04-01"},
        {"to", "2025-04-30"},
        {"partyId", "p5"},
        {"embedded", "false"}}},
      {"/bill-page?cash=1", "BillPage", {{"kind", "sale"}, {"cashSale", "true"}}},
      {"/bill-page?cash=0&kind=purchase",
       "BillPage",
       {{"kind", "purchase"}, {"cashSale", "false"}}},
      {"/bill-page?cash=yes", "BillPage", {{"cashSale", std::nullopt}}},
      {"/counter", "BillPage", {{"kind", "sale"}, {"cashSale", "true"}}},
      {"/quotation/new?from=q1", "BillPage", {{"kind", "quotation"}, {"fromDocumentId", "q1"}}},
      {"/challan/new", "BillPage", {{"kind", "delivery_challan"}}},
      {"/purchase/new", "BillPage", {{"kind", "purchase"}}},
      {"/order/new", "BillPage", {{"kind", "purchase_order"}}},
      {"/sale-order/new", "BillPage", {{"kind", "sale_order"}}},
      {"/proforma/new", "BillPage", {{"kind", "proforma"}}},
      {"/documents/cancelled", "DocumentsScreen", {{"type", "cancelled"}}},
      {"/gstr2b", "Gstr2bScreen", {{"from", today}, {"to", today}}},
      {"/gstr2b?from=2025-01-01", "Gstr2bScreen", {{"from", "2025-01-01"}, {"to", today}}},
      {"/money-accounts/entries",
       "MoneyEntriesScreen",
       {{"kind", "cash"}, {"moneyAccountId", std::nullopt}}},
      {"/money-accounts/entries?kind=bank&id=a1",
       "MoneyEntriesScreen",
       {{"kind", "bank"}, {"moneyAccountId", "a1"}}},
      {"/money/in", "MoneyScreen", {{"direction", "in"}}},
      {"/import/parties", "ImportScreen", {{"kind", "parties"}}},
      {"/import/anything", "ImportScreen", {{"kind", "products"}}},
      {"/settings?q=gst", "SettingsScreen", {{"search", "gst"}}},
      {"/settings/theme", "ThemeScreen", {}},
      {"/price-lists/l1", "PriceListScreen", {{"priceListId", "l1"}}},
      {"/items/party-prices?party=p1",
       "PartyPricesScreen",
       {{"partyId", "p1"}, {"itemId", std::nullopt}}},
      {"/transfers/new", "TransferFormScreen", {}},
      {"/login", "LoginScreen", {}},
      {"/test-copy", "TestCopyStartScreen", {}},
  };
  auto router = openRouter();
  for (const auto& c : cases) {
    router->go(c.uri);
    const auto* page = standIn(*router);
    ASSERT_NE(page, nullptr) << c.uri;
    EXPECT_EQ(page->screen(), c.screen) << c.uri;
    for (const auto& [name, value] : c.args)
      EXPECT_EQ(page->arg(name), value) << c.uri << " " << name;
  }
}

TEST(Router, UnknownPathShowsTheNotFoundPage) {
  auto router = openRouter();
  for (const std::string uri : {"/no-such-page", "/bill/b1/edit/more", "/reports"}) {
    router->go(uri);
    const bool notFound = router->currentPage()->objectName() == "not-found-page";
    EXPECT_EQ(notFound, uri != "/reports") << uri;
  }
}

TEST(Router, APageAsksForItsTextsWhileItsBuilderMakesItWithoutParent) {
  std::vector<std::string> asked;
  std::vector<Route> routes;
  for (const std::string pattern : {"/a", "/b"}) {
    Route route;
    route.pattern = pattern;
    route.frame = RouteFrame::none;
    route.build = [&asked](const RouteState&) {
      auto page = std::make_unique<QWidget>();
      asked.push_back(TextScope::of(page.get()).cancel());
      return page.release();
    };
    routes.push_back(std::move(route));
  }
  Router router(
      std::move(routes), [](std::string_view) { return std::optional<std::string>(); }, {}, "/a");
  // The first page was built before the view had a place: it got the error box.
  EXPECT_EQ(router.currentPage()->objectName(), "page-part-holder");
  QWidget window;
  TextScope scope(&window, "hi");
  router.view()->setParent(&window);
  router.go("/b");
  EXPECT_EQ(asked, std::vector<std::string>{"रद्द करें"});
  EXPECT_NE(router.currentPage()->objectName(), "page-part-holder");
  // Outside the builder nothing is lent.
  EXPECT_EQ(LentTextScope::current(), nullptr);
}

// Each page of the route table that throws while it is built stands as the error box with
// Try again, recorded in the error log; Try again builds the page inside the page the
// router keeps.
TEST(Router, EveryRoutedPageThatThrowsWhileBuiltShowsTheErrorBoxAndIsRecorded) {
  ErrorLog log({}, [] { return std::int64_t{1'739'167'200'000'000}; });
  installErrorLog(log);
  setPagePartErrorBuilder(
      [](const PagePartFailure& f, QWidget* parent) { return errorBoxBuilder(f, parent); });
  struct Uninstall {
    ~Uninstall() {
      setPagePartErrorBuilder({});
      uninstallErrorLog();
    }
  } uninstall;

  auto throwing = std::make_shared<std::set<std::string>>();  // patterns whose next build throws
  auto routes = appRoutes();
  std::vector<std::pair<std::string, std::string>> places;  // pattern, a location of it
  for (auto& route : routes) {
    std::string uri;
    for (const auto& part : QString::fromStdString(route.pattern).split('/', Qt::SkipEmptyParts))
      uri += "/" + (part.startsWith(':') ? std::string("x1") : part.toStdString());
    places.emplace_back(route.pattern, uri.empty() ? "/" : uri);
    route.build = [build = std::move(route.build), pattern = route.pattern,
                   throwing](const RouteState& state) -> QWidget* {
      if (throwing->erase(pattern)) throw std::runtime_error("the shelf of " + pattern + " fell");
      return build(state);
    };
  }
  ASSERT_GT(places.size(), 50u);
  QWidget window;
  TextScope scope(&window, "en");
  Router router(
      std::move(routes), [](std::string_view) { return std::optional<std::string>(); }, {},
      "/splash");
  router.view()->setParent(&window);

  for (const auto& [pattern, uri] : places) {
    SCOPED_TRACE(pattern);
    router.go(uri == "/splash" ? "/login" : "/splash");  // somewhere else first
    throwing->insert(pattern);
    router.go(uri);
    QWidget* page = router.currentPage();
    ASSERT_NE(page, nullptr);
    auto* retry = page->findChild<QPushButton*>("retry");
    ASSERT_NE(retry, nullptr) << "no error box with Try again";
    const QPointer<FitBox> box = page->findChild<FitBox*>();
    EXPECT_NE(box, nullptr);
    EXPECT_EQ(log.entries().front().kind, "page");
    EXPECT_NE(
        log.entries().front().message.find(ErrorLog::mask("the shelf of " + pattern + " fell")),
        std::string::npos)
        << log.entries().front().message;

    retry->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.isNull(); }, 10000)) << "built again";
    EXPECT_EQ(router.currentPage(), page) << "the router keeps its page";
    EXPECT_EQ(page->findChild<QPushButton*>("retry"), nullptr);
    EXPECT_EQ(log.entries().front().message.find("fell") != std::string::npos, true);
  }
}

TEST(Router, EntryPagesStandAloneAndOthersSitInTheFrame) {
  auto router = openRouter();
  router->go("/splash");
  EXPECT_EQ(router->currentPage()->objectName(), "splash-page");
  auto* frame = router->view()->findChild<QWidget*>("desktop-frame");
  router->go("/settings");
  frame = router->view()->findChild<QWidget*>("desktop-frame");
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isAncestorOf(router->currentPage()));
  EXPECT_FALSE(router->isTabShellShown());
  router->go("/lock");
  EXPECT_FALSE(frame->isAncestorOf(router->currentPage()));
  router->go("/parties");
  EXPECT_TRUE(router->isTabShellShown());
  EXPECT_EQ(router->currentBranch(), 1);
  EXPECT_TRUE(
      router->view()->findChild<QWidget*>("home-shell")->isAncestorOf(router->currentPage()));
}

TEST(Router, EachBranchKeepsItsOwnStackAcrossTabChanges) {
  const std::vector<std::string> roots = {"/",        "/parties",   "/items",
                                          "/reports", "/dashboard", "/menu"};
  auto router = openRouter();
  for (int b = 0; b < Router::kBranchCount; ++b) {
    router->goBranch(b);
    EXPECT_EQ(router->currentLocation(), roots[b]);
    router->push("/bill/b" + std::to_string(b));
    if (b % 2 == 0) router->push("/party/p" + std::to_string(b));
  }
  router->go("/settings");  // leaving the shell keeps its branches
  for (int b = Router::kBranchCount - 1; b >= 0; --b) {
    router->goBranch(b);
    EXPECT_EQ(router->currentBranch(), b);
    EXPECT_EQ(router->branchDepth(b), b % 2 == 0 ? 3 : 2);
    EXPECT_EQ(router->currentLocation(),
              b % 2 == 0 ? "/party/p" + std::to_string(b) : "/bill/b" + std::to_string(b));
  }
  router->goBranch(2, true);  // the current tab again: back to its first page
  EXPECT_EQ(router->currentLocation(), "/items");
  EXPECT_EQ(router->branchDepth(2), 1);
  EXPECT_EQ(router->branchDepth(0), 3);
}

TEST(Router, PushAndPopInsideTheFrameAndTheBranches) {
  auto router = openRouter();
  router->go("/");
  router->push("/bill/new");
  EXPECT_EQ(router->branchDepth(0), 2);
  auto* bill = router->currentPage();
  EXPECT_TRUE(router->pop());
  EXPECT_EQ(router->currentLocation(), "/");
  EXPECT_FALSE(router->pop());
  EXPECT_NE(router->currentPage(), bill);

  router->go("/settings");
  router->push("/settings/theme");
  EXPECT_EQ(router->currentLocation(), "/settings/theme");
  EXPECT_TRUE(router->pop());
  EXPECT_EQ(router->currentLocation(), "/settings");
  router->push("/login");  // an entry page covers the frame
  EXPECT_EQ(router->currentLocation(), "/login");
  EXPECT_TRUE(router->pop());
  EXPECT_EQ(router->currentLocation(), "/settings");

  router->go("/parties");  // going to a tab root clears that branch's pages only
  router->push("/party/p1");
  router->go("/parties");
  EXPECT_EQ(router->branchDepth(1), 1);
}

TEST(Router, APageTakenOffLeavesItsStackHiddenWhereItIsUntilItGoes) {
  // Moved under another parent, a page of many widgets would be styled again widget by
  // widget while the next page opens.
  auto router = openRouter();
  router->go("/");
  router->push("/bill/new");
  QPointer<QWidget> bill = router->currentPage();
  auto* stack = qobject_cast<QStackedWidget*>(bill->parentWidget());
  ASSERT_NE(stack, nullptr);
  ASSERT_TRUE(router->pop());
  ASSERT_FALSE(bill.isNull());
  EXPECT_EQ(bill->parentWidget(), stack);
  EXPECT_EQ(stack->indexOf(bill), -1);
  EXPECT_TRUE(bill->isHidden());
  EXPECT_TRUE(bill->objectName().isEmpty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(bill.isNull());
}

// A page that another page covered takes the keys where they were when it shows again.
TEST(Router, APageShownAgainGetsBackTheFocusItHadWhenCovered) {
  const auto page = [](const char* key) {
    Route route;
    route.pattern = std::string("/") + key;
    route.build = [key](const RouteState&) -> QWidget* {
      auto* widget = new QWidget;
      (new QLineEdit(widget))->setObjectName(QString("first-") + key);
      auto* second = new QLineEdit(widget);
      second->setObjectName(QString("second-") + key);
      second->move(0, 40);
      return widget;
    };
    return route;
  };
  Router router(
      {page("a"), page("b")}, [](std::string_view) { return std::optional<std::string>(); }, {},
      "/a");
  router.go("/a");
  router.view()->show();
  QApplication::setActiveWindow(router.view());
  auto* second = router.currentPage()->findChild<QLineEdit*>("second-a");
  second->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return second->hasFocus(); }));
  router.push("/b");
  router.currentPage()->findChild<QLineEdit*>("first-b")->setFocus();
  ASSERT_TRUE(router.pop());
  EXPECT_TRUE(second->hasFocus());
}

TEST(Router, APushOfThePageAlreadyOnTopIsIgnored) {
  auto router = openRouter();
  router->go("/items");
  router->push("/item/i3");
  auto* product = router->currentPage();
  router->push("/item/i3");
  EXPECT_EQ(router->currentPage(), product);
  EXPECT_EQ(router->branchDepth(router->currentBranch()), 2);
  router->push("/item/i4");  // another product is another page
  EXPECT_EQ(router->branchDepth(router->currentBranch()), 3);

  router->push("/login");
  auto* login = router->currentPage();
  router->push("/login");
  EXPECT_EQ(router->currentPage(), login);
  EXPECT_TRUE(router->pop());
  EXPECT_EQ(router->currentLocation(), "/item/i4");

  // An opener waiting for a result from the page already shown hears nothing, once.
  std::vector<std::optional<std::string>> got;
  router->push<std::string>("/item/i4",
                            [&](std::optional<std::string> id) { got.push_back(std::move(id)); });
  EXPECT_EQ(got, (std::vector<std::optional<std::string>>{std::nullopt}));
  EXPECT_EQ(router->branchDepth(router->currentBranch()), 3);
}

TEST(Router, APagePushedForAResultHandsItBackOnceAndNothingWhenLeftAnotherWay) {
  auto router = openRouter();
  std::vector<std::optional<std::string>> got;
  const auto record = [&](std::optional<std::string> id) { got.push_back(std::move(id)); };
  router->go("/bill/new");

  // A new party's id reaches the opener once, after the form has gone.
  router->push<std::string>("/party/new?name=Ram+Lal", [&](std::optional<std::string> id) {
    EXPECT_EQ(router->currentLocation(), "/bill/new");
    record(std::move(id));
  });
  EXPECT_TRUE(router->pop(std::string("p-7")));
  EXPECT_FALSE(router->pop(std::string("p-8")));
  EXPECT_EQ(got, (std::vector<std::optional<std::string>>{"p-7"}));

  // Left another way, each opener hears nothing, once.
  struct Case {
    const char* name;
    std::function<void()> leave;
  };
  const std::vector<Case> ways = {
      {"pop without a value", [&] { router->pop(); }},
      {"pop with another type", [&] { router->pop(42); }},
      {"go elsewhere", [&] { router->go("/settings"); }},
  };
  for (const auto& way : ways) {
    router->go("/bill/new");
    got.clear();
    router->push<std::string>("/item/new", record);
    way.leave();
    router->go("/");
    EXPECT_EQ(got, (std::vector<std::optional<std::string>>{std::nullopt})) << way.name;
  }

  // An opener that is gone hears nothing.
  got.clear();
  router->go("/bill/new");
  auto receiver = std::make_unique<QObject>();
  router->push<std::string>("/item/new", record, receiver.get());
  receiver.reset();
  router->pop(std::string("i-1"));
  EXPECT_TRUE(got.empty());
}

TEST(Router, QueryValuesArriveAsTyped) {
  EXPECT_EQ(queryOf("/party/new?name=A%2BB+C").at("name"), "A+B C");
  for (const std::string typed : {"Ram Lal", "A+B", "50% & more=x", "रमेश #1"}) {
    const std::string uri = withQuery("/party/new", {{"name", typed}});
    EXPECT_EQ(queryOf(uri).at("name"), typed) << uri;
    EXPECT_EQ(pathOf(uri), "/party/new") << uri;
  }
}

class FakeSession : public Notifier<SessionRouteState> {
 public:
  SessionRouteState build(Ref&) override { return {}; }
  void set(SessionRouteState s) { setState(s); }
};
const NotifierProvider<FakeSession> fakeSessionProvider("fakeSessionProvider");

TEST(RouterProvider, FollowsTheSessionAndRedirectsEveryNavigation) {
  ProviderContainer container({overrideWith(
      sessionRouteStateProvider,
      Provider<SessionRouteState>([](Ref& ref) { return ref.watch(fakeSessionProvider); }))});
  auto router = container.read(routerProvider);
  EXPECT_EQ(router->currentLocation(), "/splash");
  EXPECT_EQ(container.read(routerProvider).get(), router.get());
  auto& session = container.notifier(fakeSessionProvider);

  SessionRouteState s;
  s.load = SessionRouteState::Load::loaded;
  session.set(s);  // nobody signed in
  EXPECT_EQ(router->currentLocation(), "/login");
  EXPECT_EQ(router->refreshCount(), 1);
  router->go("/test-copy");
  EXPECT_EQ(router->currentLocation(), "/test-copy");

  s.anyUser = s.activeUser = s.businessOpen = true;
  s.locked = false;
  session.set(s);
  EXPECT_EQ(router->currentLocation(), "/");
  router->push("/settings");
  EXPECT_EQ(router->currentLocation(), "/settings");

  s.locked = true;
  session.set(s);
  EXPECT_EQ(router->currentLocation(), "/lock");
  router->push("/bill/new");
  EXPECT_EQ(router->currentLocation(), "/lock");
  router->go("/login");
  EXPECT_EQ(router->currentLocation(), "/login");
  EXPECT_EQ(router->refreshCount(), 3);
}

}  // namespace
}  // namespace morvane
