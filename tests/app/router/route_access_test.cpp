// Every route of the application opened by a person whose grid lets them see only their own
// bills and whose rights are billing's alone, and by the owner: a route to a document, a
// payment, a money list, a report or the staff pages is refused exactly when that person's
// lists and menus leave it out, and the global search finds only what their lists hold.
// Every page and every report such a person may open, the product page, the party page and
// the reports offered without "reports" among them, shows no number of a document their
// lists leave out.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include <algorithm>
#include <cctype>
#include <set>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/business/firm_providers.h"
#include "app/business/repository_provider.h"
#include "app/live/document_providers.h"
#include "app/router/route_table.h"
#include "app/router/router.h"
#include "app/router/router_provider.h"
#include "core/ui/l10n/text_scope.h"
#include "features/home/global_search.h"
#include "features/home/nav_groups.h"
#include "features/reports/report_defs.h"
#include "features/reports/report_screen.h"
#include "l10n/app_localizations.h"

namespace morvane::business_test {
namespace {

const std::vector<std::string> kOwnerRights = {
    "billing",    "stock",    "parties", "items",    "purchases", "collection",   "orders",
    "attendance", "expenses", "reports", "settings", "users",     "bill_history", "owner"};

class RouteAccess : public ::testing::Test {
 protected:
  // u3 and u4 make nothing: they are the walk's other people, each with tabs of their own.
  BusinessEnv env{sessionWith(
      {person("u1", {kShopA}, kOwnerRights), person("u2", {kShopA}, {"billing", "purchases"}),
       person("u3", {kShopA}, {"billing"}), person("u4", {kShopA}, {"billing"})},
      "u1", shop(kShopA))};
  ProviderContainer& c = env.container();
  QStackedWidget window;
  TextScope scope{&window, "en"};
  std::map<std::string, std::string> bills;     // name → id
  std::map<std::string, std::string> payments;  // direction → id
  std::map<std::string, std::string> numbers;   // id → number
  std::string party, item;

  void SetUp() override {
    ASSERT_TRUE(env.ready());
    c.read(databaseProvider)
        ->execute(
            "INSERT OR IGNORE INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
            {std::string(kShopA)});
    PartyInput in;
    in.name = "Bengaluru Wholesale";
    in.type = "both";
    party = c.read(repositoryProvider)->addParty(in);
    ItemInput syrup;
    syrup.name = "Cough Syrup";
    syrup.salePricePaise = 9000;
    item = c.read(repositoryProvider)->addItem(syrup);
    // A scheduled medicine in a returnable bottle whose stock is kept: it reaches the
    // schedule register, the containers report and the product page with its stock lots.
    c.read(databaseProvider)
        ->execute(
            "UPDATE items SET drug_schedule = 'H', returnable = 1, track_stock = 1 WHERE id = ?",
            {item});
    const auto bill = [&](const std::string& type, std::optional<std::string> firm = {}) {
      BillLine line = soap();
      line.itemId = item;
      line.name = "Cough Syrup";
      // Bought by the ten, so that each purchase still holds a lot on the product page.
      if (type == "purchase") line.qtyMilli = 10'000;
      BillOptions options;
      options.type = type;
      options.partyId = party;
      options.date = "2023-11-01";
      options.firmId = std::move(firm);
      return c.read(repositoryProvider)->createBill({line}, options);
    };
    bills["owner's sale"] = bill("sale");
    bills["owner's purchase"] = bill("purchase");
    bills["owner's sale order"] = bill("sale_order");
    c.read(repositoryProvider)->setMultiFirm(true);
    bills["branch's sale"] =
        bill("sale", c.read(repositoryProvider)->saveFirm({{"name", "Branch"}}));
    c.read(repositoryProvider)->receivePayment(5000, std::string("2023-11-01"), "cash", party, {});
    c.read(repositoryProvider)
        ->payOut(5000, "cash", party, std::nullopt, std::string("2023-11-01"), {});
    for (const char* direction : {"in", "out"})
      payments[direction] = c.read(databaseProvider)
                                ->select(c.read(databaseProvider)->payments(),
                                         "WHERE direction = ?", {std::string(direction)})
                                .front()
                                .id;
    become("u2", {"billing", "purchases"}, UserGrid());
    bills["clerk's sale"] = bill("sale");
    bills["clerk's purchase"] = bill("purchase");
    for (const auto& [name, id] : bills)
      numbers[id] = c.read(queriesProvider)->billNow(id)->summary.number;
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
      } else if (p.rfind("/item/:id", 0) == 0) {
        out.emplace_back(fill(item), true);
      } else if (p.rfind("/party/:id", 0) == 0) {
        out.emplace_back(fill(party), true);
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

  // Every text the page shows: its labels, buttons and fields, and each row of its lists.
  static std::string shownText(const QWidget& page) {
    QStringList texts;
    for (const auto* label : page.findChildren<QLabel*>()) texts << label->text();
    for (const auto* button : page.findChildren<QAbstractButton*>()) texts << button->text();
    for (const auto* field : page.findChildren<QLineEdit*>()) texts << field->text();
    for (const auto* view : page.findChildren<QAbstractItemView*>()) {
      const QAbstractItemModel* model = view->model();
      if (!model) continue;
      for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
          for (int role = 0; role < Qt::UserRole + 32; ++role)
            if (const QVariant value = model->index(row, column).data(role);
                value.typeId() == QMetaType::QString)
              texts << value.toString();
    }
    return texts.join('\n').toStdString();
  }

  // Whether text holds number as a whole: "INV-A-0001" is not in "BRA-INV-A-0001" (the next
  // number of another firm's series, which the new-bill pages show) nor in "INV-A-00012".
  static bool holdsNumber(const std::string& text, const std::string& number) {
    const auto partOfNumber = [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '/';
    };
    for (auto at = text.find(number); at != std::string::npos; at = text.find(number, at + 1)) {
      const auto end = at + number.size();
      if ((at == 0 || !partOfNumber(text[at - 1])) &&
          (end == text.size() || !partOfNumber(text[end])))
        return true;
    }
    return false;
  }

  // The numbers of the documents the person's lists leave out.
  std::map<std::string, std::string> foreignNumbers() {
    std::map<std::string, std::string> out;
    for (const auto& [name, id] : bills)
      if (!listed(typeOf(id)).contains(id)) out[name] = numbers[id];
    return out;
  }

  // Walks every page the person may open, and every report with a period that holds the
  // documents, and fails on any number of a document their lists leave out. A holder of
  // "reports" reads the reports of the whole business.
  void expectNoForeignDocument(const std::vector<std::string>& rights) {
    const auto foreign = foreignNumbers();
    const bool reportsRight = std::find(rights.begin(), rights.end(), "reports") != rights.end();
    Router& router = *c.read(routerProvider);
    int reportsRead = 0;
    for (const auto& [location, shown] : visits(rights)) {
      // The numbering settings show each series' numbers to come, of the same form.
      if (!shown || location.rfind("/settings/", 0) == 0) continue;
      // A report is a location of "/reports/:key"; the activity log has a route of its own.
      const bool report = location.rfind("/reports/", 0) == 0 &&
                          reportDef(location.substr(std::string("/reports/").size())) != nullptr;
      // A holder of "reports" reads the whole business there, the reports' own page included.
      if (reportsRight && (report || location == "/reports")) continue;
      const std::string uri =
          report ? location + "?from=2023-10-01&to=2023-11-30&party=" + party : location;
      router.go(uri);
      env.settle(250);
      QWidget* page = router.currentPage();
      ASSERT_NE(page, nullptr) << uri;
      std::string text = shownText(*page);
      if (uri == "/item/" + item) {
        // The history has loaded: it shows a document the person's lists hold.
        EXPECT_TRUE(std::any_of(bills.begin(), bills.end(), [&](const auto& bill) {
          return !foreign.contains(bill.first) && holdsNumber(text, numbers[bill.second]);
        })) << text;
      }
      if (report) {
        // The report page has no meta-object of its own, so it is found by its C++ type.
        ReportScreen* screen = dynamic_cast<ReportScreen*>(page);
        for (QWidget* child : page->findChildren<QWidget*>())
          if (!screen) screen = dynamic_cast<ReportScreen*>(child);
        ASSERT_NE(screen, nullptr) << uri;
        ASSERT_TRUE(env.waitFor([&] { return !screen->model().shown().isLoading(); })) << uri;
        if (const auto* doc = screen->model().shown().valueOrNull()) {
          text += doc->toCsv().toStdString();
          ++reportsRead;
        }
      }
      for (const auto& [name, number] : foreign)
        EXPECT_FALSE(holdsNumber(text, number)) << uri << " shows the " << name << " " << number;
      router.go("/");
    }
    if (!reportsRight) {
      EXPECT_GT(reportsRead, 0);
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

TEST_F(RouteAccess, NoPageOrReportShowsADocumentTheListsLeaveOut) {
  const UserGrid own(std::nullopt, "own", std::nullopt, {});
  const UserGrid purchasesOnly = UserGrid::fromJson(
      nlohmann::ordered_json::parse(R"({"permissions":{"purchase_docs":["view"]}})"));
  const UserGrid firstFirm =
      UserGrid(std::nullopt, "all", std::vector<std::string>{firstFirmId(kShopA)}, {});
  const struct {
    const char* who;
    const char* id;
    std::vector<std::string> rights;
    UserGrid grid;
  } people[] = {
      {"a clerk who sees their own bills", "u2", {"billing", "items", "parties"}, own},
      {"a clerk who buys and sees their own bills", "u2", {"billing", "purchases", "items"}, own},
      {"a clerk of the first firm", "u3", {"billing", "items", "orders"}, firstFirm},
      {"a buyer who may view purchases",
       "u4",
       {"billing", "purchases", "reports", "items"},
       purchasesOnly},
      {"the owner", "u1", kOwnerRights, UserGrid()},
  };
  for (const auto& person : people) {
    SCOPED_TRACE(person.who);
    become(person.id, person.rights, person.grid);
    expectNoForeignDocument(person.rights);
  }
}

TEST_F(RouteAccess, TheOwnerStillOpensEveryRouteAndFindsEveryBill) {
  become("u1", kOwnerRights, UserGrid());
  expectRoutes(kOwnerRights);
  EXPECT_EQ(searched("Bengaluru").size(), bills.size());
}

}  // namespace
}  // namespace morvane::business_test
