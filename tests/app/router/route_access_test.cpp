// Every route of the application opened by a person whose grid lets them see only their own
// bills and whose rights are billing's alone, and by the owner: a route to a document, a
// payment, a money list, a report or the staff pages is refused exactly when that person's
// lists and menus leave it out, and the global search finds only what their lists hold.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QStackedWidget>

#include <algorithm>
#include <set>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/live/document_providers.h"
#include "app/router/route_table.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "core/ui/l10n/text_scope.h"
#include "features/home/global_search.h"
#include "features/home/nav_groups.h"
#include "features/reports/report_defs.h"
#include "l10n/app_localizations.h"

namespace morvane::business_test {
namespace {

const std::vector<std::string> kOwnerRights = {
    "billing",    "stock",    "parties", "items",    "purchases", "collection",   "orders",
    "attendance", "expenses", "reports", "settings", "users",     "bill_history", "owner"};

class RouteAccess : public ::testing::Test {
 protected:
  BusinessEnv env{sessionWith(
      {person("u1", {kShopA}, kOwnerRights), person("u2", {kShopA}, {"billing", "purchases"})},
      "u1", shop(kShopA))};
  ProviderContainer& c = env.container();
  QStackedWidget window;
  TextScope scope{&window, "en"};
  std::map<std::string, std::string> bills;     // name → id
  std::map<std::string, std::string> payments;  // direction → id

  void SetUp() override {
    ASSERT_TRUE(env.ready());
    c.read(databaseProvider)
        ->execute(
            "INSERT OR IGNORE INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
            {std::string(kShopA)});
    PartyInput in;
    in.name = "Bengaluru Wholesale";
    in.type = "both";
    const std::string party = c.read(repositoryProvider)->addParty(in);
    const auto bill = [&](const std::string& type) {
      BillOptions options;
      options.type = type;
      options.partyId = party;
      options.date = "2024-05-01";
      return c.read(repositoryProvider)->createBill({soap()}, options);
    };
    bills["owner's sale"] = bill("sale");
    bills["owner's purchase"] = bill("purchase");
    c.read(repositoryProvider)->receivePayment(5000, std::string("2024-05-01"), "cash", party, {});
    c.read(repositoryProvider)
        ->payOut(5000, "cash", party, std::nullopt, std::string("2024-05-01"), {});
    for (const char* direction : {"in", "out"})
      payments[direction] = c.read(databaseProvider)
                                ->select(c.read(databaseProvider)->payments(),
                                         "WHERE direction = ?", {std::string(direction)})
                                .front()
                                .id;
    become("u2", {"billing", "purchases"}, UserGrid());
    bills["clerk's sale"] = bill("sale");
    bills["clerk's purchase"] = bill("purchase");
    window.addWidget(c.read(routerProvider)->view());
    window.resize(1000, 700);
    window.show();
  }

  void become(const std::string& userId, std::vector<std::string> rights, UserGrid grid) {
    Session s = env.session();
    s.activeUserId = userId;
    for (auto& u : s.users) {
      if (u.id != userId) continue;
      u.rights[kShopA] = std::move(rights);
      u.grids[kShopA] = std::move(grid);
    }
    env.publish(s);
    env.settle();
  }

  std::string typeOf(const std::string& id) { return c.read(queriesProvider)->billOwner(id)->type; }
  // The ids the person's list of the kind holds.
  std::set<std::string> listed(const std::string& type) {
    const auto provider = documentsProvider(type);
    EXPECT_TRUE(env.waitFor([&] { return c.read(provider).hasValue(); }));
    std::set<std::string> ids;
    for (const auto& b : c.read(provider).value()) ids.insert(b.invoice.id);
    return ids;
  }
  // The paths the person's menus offer.
  std::set<std::string> offered(const std::vector<std::string>& rights) {
    std::set<std::string> paths;
    for (const auto& group : navGroups(lookupAppLocalizations("en"), NavFacts{rights, true}))
      for (const auto& entry : group.entries) paths.insert(entry.path);
    return paths;
  }

  // Each location of every framed route, with whether the person's lists and menus show it.
  std::vector<std::pair<std::string, bool>> visits(const std::vector<std::string>& rights) {
    const auto menu = offered(rights);
    const auto inMenu = [&](const std::string& path) { return menu.contains(path); };
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& route : appRoutes()) {
      if (route.frame == RouteFrame::none) continue;
      const std::string& p = route.pattern;
      const auto fill = [&](const std::string& value) {
        std::string location = p;
        const auto colon = location.find(':');
        const auto end = location.find('/', colon);
        location.replace(colon, (end == std::string::npos ? location.size() : end) - colon, value);
        return location;
      };
      if (p.find(':') == std::string::npos) {
        const bool staff = p.rfind("/staff", 0) == 0;
        out.emplace_back(p, !staff || inMenu("/staff"));
      } else if (p.rfind("/bill/:id", 0) == 0 || p == "/return/:billId") {
        for (const auto& [name, id] : bills)
          out.emplace_back(fill(id), listed(typeOf(id)).contains(id));
      } else if (p == "/payment/:id") {
        for (const auto& [direction, id] : payments)
          out.emplace_back(fill(id), inMenu("/money/" + direction));
      } else if (p == "/money/:direction") {
        for (const char* direction : {"in", "out"})
          out.emplace_back(fill(direction), inMenu(std::string("/money/") + direction));
      } else if (p == "/documents/:type") {
        for (const auto& kind : BillSight::allKinds())
          out.emplace_back(fill(kind), inMenu("/documents/" + kind));
        out.emplace_back(fill("cancelled"), inMenu("/documents/cancelled"));
      } else if (p == "/reports/:key") {
        ReportOfferFacts facts{rights, {}, true, {}};
        for (const auto& def : reportDefs()) {
          ReportDef anySetting = def;
          anySetting.productSetting.reset();
          anySetting.switches.clear();
          out.emplace_back(fill(def.key), reportOffered(anySetting, facts));
        }
      } else if (p.rfind("/staff/", 0) == 0) {
        out.emplace_back(fill("x"), inMenu("/staff"));
      } else {
        out.emplace_back(fill("x"), true);
      }
    }
    return out;
  }

  void expectRoutes(const std::vector<std::string>& rights) {
    Router& router = *c.read(routerProvider);
    int refused = 0;
    for (const auto& [location, shown] : visits(rights)) {
      router.go(location);
      QWidget* page = router.currentPage();
      ASSERT_NE(page, nullptr) << location;
      const bool wasRefused = page->objectName() == "not-allowed-page";
      EXPECT_EQ(wasRefused, !shown) << location;
      refused += wasRefused;
      router.go("/");
    }
    if (rights == kOwnerRights) {
      EXPECT_EQ(refused, 0);
    }
  }

  std::set<std::string> searched(const std::string& text) {
    SearchDialog dialog(c, &window, [](const std::string&) {});
    dialog.field()->setText(QString::fromStdString(text));
    EXPECT_TRUE(env.waitFor([&] { return !dialog.model().bills().empty(); })) << text;
    env.settle();
    std::set<std::string> ids;
    for (const auto& b : dialog.model().bills()) ids.insert(b.invoice.id);
    return ids;
  }
};

TEST_F(RouteAccess, AClerkWhoSeesOwnSalesOpensNothingTheirListsLeaveOut) {
  const std::vector<std::string> rights = {"billing"};
  become("u2", rights, UserGrid(std::nullopt, "own", std::nullopt, {}));
  EXPECT_EQ(listed("sale"), std::set<std::string>{bills["clerk's sale"]});
  EXPECT_TRUE(listed("purchase").empty()) << "no right to purchases";
  expectRoutes(rights);
  EXPECT_EQ(searched("Bengaluru"), std::set<std::string>{bills["clerk's sale"]});
}

TEST_F(RouteAccess, TheGridsViewAndFirmsNarrowTheRoutesAsTheyNarrowTheLists) {
  const std::vector<std::string> rights = {"billing", "purchases", "reports"};
  become("u2", rights,
         UserGrid::fromJson(nlohmann::ordered_json::parse(
             R"({"permissions":{"purchase_docs":["view"]},"firm_ids":null})")));
  EXPECT_TRUE(listed("sale").empty()) << "the grid does not let them view sales";
  Router& router = *c.read(routerProvider);
  for (const auto& [name, id] : bills) {
    router.go("/bill/" + id);
    EXPECT_EQ(router.currentPage()->objectName() == "not-allowed-page",
              !listed(typeOf(id)).contains(id))
        << name;
  }
  EXPECT_EQ(searched("Bengaluru"),
            (std::set<std::string>{bills["owner's purchase"], bills["clerk's purchase"]}));
}

TEST_F(RouteAccess, TheOwnerStillOpensEveryRouteAndFindsEveryBill) {
  become("u1", kOwnerRights, UserGrid());
  expectRoutes(kOwnerRights);
  EXPECT_EQ(searched("Bengaluru").size(), bills.size());
}

}  // namespace
}  // namespace morvane::business_test
