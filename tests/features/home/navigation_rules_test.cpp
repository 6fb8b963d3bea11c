// The navigation tables and the rules of the side menu, the shortcuts and the phone
// shell, without widgets: what the rights show, which section a path selects, what the
// filter finds and Enter opens, the open groups, the bindings of the three flags and the
// phone shell's tabs, floating buttons and new-document options.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/home/home_shell_model.h"
#include "features/home/nav_groups.h"
#include "features/home/phone_menu.h"
#include "features/home/shortcut_table.h"
#include "features/home/side_menu_model.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// The texts are built on the first call and kept, so the returned reference stays good for the
// whole run.
const AppLocalizations& en() {
  static const AppLocalizations texts = lookupAppLocalizations("en");
  return texts;
}

// Returns a pointer into the caller's vector, or null when no group has the id. It is good only
// while that vector lives, so a call on a temporary navGroups(...) has to finish with the result
// in the same statement.
const NavGroup* group(const std::vector<NavGroup>& groups, const std::string& id) {
  for (const auto& g : groups)
    if (g.id == id) return &g;
  return nullptr;
}

// Keeps the list's order, so comparing the result pins the order of the entries as well as which
// ones are there.
std::vector<std::string> paths(const std::vector<Destination>& list) {
  std::vector<std::string> out;
  for (const auto& d : list) out.push_back(d.path);
  return out;
}

// Looks through the groups only. The settings list is separate, so a page offered there does not
// count as found here.
bool anywhere(const std::vector<NavGroup>& groups, const std::string& path) {
  for (const auto& g : groups)
    for (const auto& e : g.entries)
      if (e.path == path) return true;
  return false;
}

// Groups and settings list come from one set of facts, so they agree on the rights. The path goes
// in last, when the groups it may select are in place.
SideMenuModel menuFor(const NavFacts& facts, const std::string& path = "/") {
  SideMenuModel model;
  model.setGroups(navGroups(en(), facts), SideMenuModel::settingsEntry(en().settings()));
  model.setSettingsList(settingsDestinations(en(), facts));
  model.setPath(path);
  return model;
}

TEST(NavGroups, RightsDecideTheSaleGroupAndTheUsersEntry) {
  // A group without entries stays in the list, which is why it can be found here and asked whether
  // it is empty.
  EXPECT_TRUE(group(navGroups(en(), {{"items"}}), "sale")->entries.empty())
      << "no sale right: the group has nothing, so no heading shows";
  // "orders" alone shows the quotes, sale orders and advance bills.
  EXPECT_EQ(paths(group(navGroups(en(), {{"orders"}}), "sale")->entries),
            (std::vector<std::string>{"/documents/quotation", "/documents/sale_order",
                                      "/documents/proforma"}));
  // Kept in a variable because two statements read from it. The size is asserted first, so that
  // entry 0 is read only when it exists.
  const auto users = navGroups(en(), {{"users"}});
  ASSERT_EQ(group(users, "users")->entries.size(), 1u);
  EXPECT_EQ(group(users, "users")->entries[0].label, "User & Role Management");
  EXPECT_TRUE(group(navGroups(en(), {{"billing"}}), "users")->entries.empty());

  EXPECT_FALSE(anywhere(navGroups(en(), {{"billing"}}), "/money-accounts"));
  EXPECT_TRUE(anywhere(navGroups(en(), {{"settings"}}), "/money-accounts"));
  // The index counts the entries that "billing" puts ahead of this one, so a page added earlier in
  // the group moves it.
  EXPECT_EQ(group(navGroups(en(), {{"billing"}}), "sale")->entries[4].label, "Sale orders");
}

TEST(NavGroups, MultiGodownOffHidesBothGodownEntries) {
  for (const bool on : {true, false}) {
    const NavFacts facts{{"stock"}, on};
    EXPECT_EQ(anywhere(navGroups(en(), facts), "/settings/godowns"), on);
    // The settings list carries its own godowns entry, which has to follow the same switch.
    // Counting, rather than searching, also catches an entry listed twice.
    const auto settings = paths(settingsDestinations(en(), facts));
    EXPECT_EQ(std::count(settings.begin(), settings.end(), "/settings/godowns"), on ? 1 : 0);
  }
}

TEST(NavGroups, EntryKeysAndMatchingAreByPathAndPlainSubstrings) {
  // The key comes from the path alone, with each separator turned into a dash: in
  // "/settings?q=Look%20x" the slash, question mark, equals sign and percent sign all become one.
  // The last field chooses the prefix, "nav" when false and "find" when true.
  EXPECT_EQ(destinationKey({"/", "", "", {}, false}), "nav-");
  EXPECT_EQ(destinationKey({"/documents/sale", "", "", {}, false}), "nav-documents-sale");
  EXPECT_EQ(destinationKey({"/settings/products", "", "", {}, true}), "find-settings-products");
  EXPECT_EQ(destinationKey({"/settings?q=Look%20x", "", "", {}, true}), "find-settings-q-Look-20x");

  const auto hindi = lookupAppLocalizations("hi");
  const auto groups = navGroups(hindi, {{"expenses"}});
  // A reference into groups, which must outlive it. Index 4 rests on the fixed order of the
  // groups.
  const auto& fifth = groups[4].entries;
  const auto expenses = std::find_if(fifth.begin(), fifth.end(),
                                     [](const Destination& d) { return d.path == "/expenses"; });
  ASSERT_NE(expenses, fifth.end());
  EXPECT_TRUE(expenses->matches("kharcha")) << "fixed words stay in English";
  // The typed text must occur as it stands: the space inside "khar cha" is not skipped to reach
  // "kharcha".
  EXPECT_FALSE(expenses->matches("khar cha"));
}

TEST(SideMenu, SectionsOfPaths) {
  // A section is the path of the menu entry that stands for a page. Longer matches must win over
  // shorter ones: "/items/barcodes/print" belongs to "/items/barcodes", not "/items", and
  // "/settings/godowns" keeps its own entry while "/settings/users" falls under "/settings". A
  // path with no rule, such as "/dashboard", comes back unchanged.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/transfers/x", "/settings/godowns"},
      {"/settings/godowns", "/settings/godowns"},
      {"/settings/users", "/settings"},
      {"/items/barcodes/print", "/items/barcodes"},
      {"/item/i1/edit", "/items"},
      {"/party/p1", "/parties"},
      {"/bill/b1", "/documents/sale"},
      {"/return/new", "/documents/credit_note"},
      {"/order/new", "/documents/purchase_order"},
      {"/dashboard", "/dashboard"},
  };
  for (const auto& [path, section] : cases)
    EXPECT_EQ(SideMenuModel::section(path), section) << path;
}

TEST(SideMenu, SelectionFollowsTheSection) {
  const NavFacts owner{{"billing", "stock", "users", "reports"}, true};
  auto users = menuFor(owner, "/settings/users");
  EXPECT_TRUE(users.isSelected(users.settings()));
  // The users group has an entry of its own, but the section of "/settings/users" is "/settings",
  // so only the settings entry lights up. Selecting both would mark two places for one page.
  EXPECT_FALSE(users.isSelected(group(users.groups(), "users")->entries[0]));

  auto transfer = menuFor(owner, "/transfers/t1");
  EXPECT_EQ(transfer.currentGroup(), "products");
  EXPECT_TRUE(transfer.isOpen("products")) << "the current page's group opens on arrival";

  auto dashboard = menuFor(owner, "/dashboard");
  // No group holds the dashboard, so the current group is absent rather than some default, and the
  // loop below confirms that nothing is marked.
  EXPECT_EQ(dashboard.currentGroup(), std::nullopt);
  for (const auto& g : dashboard.groups())
    for (const auto& e : g.entries) EXPECT_FALSE(dashboard.isSelected(e)) << e.path;
  EXPECT_FALSE(dashboard.isSelected(dashboard.settings()));
}

TEST(SideMenu, FilterFindsReportsAndTaxesAndEnterOpensReports) {
  auto menu = menuFor({{"billing", "reports"}, false});
  // Spaces around the text and the case of its letters do not count: this finds the same pages as
  // "gst".
  menu.setFilter("  GsT ");
  const auto m = menu.matches();
  EXPECT_EQ(paths(m.main), (std::vector<std::string>{"/reports"}));
  EXPECT_EQ(paths(m.settings), (std::vector<std::string>{"/settings/taxes"}));
  // Asserted before the next line takes the value out of the optional.
  ASSERT_TRUE(menu.enterTarget());
  EXPECT_EQ(menu.open(*menu.enterTarget()), (SideMenuModel::Opening{"/reports", std::nullopt}));
  // Opening a page also empties the filter, and with it the target of Enter, so a second Enter
  // does not open the same page again.
  EXPECT_EQ(menu.filter(), "");
  EXPECT_EQ(menu.enterTarget(), std::nullopt) << "an empty filter has nothing to open";

  menu.setFilter("zzz");
  EXPECT_TRUE(menu.matches().empty());
  EXPECT_EQ(menu.enterTarget(), std::nullopt);
}

// The words a shopkeeper uses for a page find it, in English and in each language's own
// words, whichever language the program shows.
TEST(SideMenu, TheFilterFindsPagesUnderTheWordsPeopleUseForThem) {
  // This person holds the rights to all the pages in the table, so a miss means the word is
  // unknown and not that the page is hidden.
  const NavFacts owner{{"billing", "reports", "users", "owner"}, false};
  struct Word {
    const char* typed;
    const char* path;
  };
  const std::vector<Word> words = {
      {"day book", "/reports/daybook"},     {"रोज़नामचा", "/reports/daybook"},
      {"रोजकीर्द", "/reports/daybook"},      {"ડે બુક", "/reports/daybook"},
      {"রোজনামচা", "/reports/daybook"},     {"closed books", "/settings/close-year"},
      {"lock", "/settings/close-year"},     {"बंद खाते", "/settings/close-year"},
      {"બંધ ચોપડા", "/settings/close-year"}, {"বন্ধ খাতা", "/settings/close-year"},
      {"pin", "/settings/users"},           {"लॉगिन", "/settings/users"},
      {"export", "/reports/export"},        {"zip", "/reports/export"},
      {"ज़िप", "/reports/export"},           {"ઝિપ", "/reports/export"},
      {"জিপ", "/reports/export"},           {"service", "/service-due"},
      {"सर्व्हिस", "/service-due"},           {"સર્વિસ", "/service-due"},
      {"সার্ভিস", "/service-due"},
  };
  struct Case {
    std::string language;
    const char* typed;
    const char* path;
  };
  std::vector<Case> cases;
  // Crosses each word with each language, 21 words by 5 languages or 105 cases, so a Gujarati word
  // must work while the program shows Bengali.
  for (const char* language : {"en", "hi", "mr", "gu", "bn"})
    for (const Word& w : words) cases.push_back({language, w.typed, w.path});
  for (const auto& c : cases) {
    const auto texts = lookupAppLocalizations(c.language);
    SideMenuModel menu;
    menu.setGroups(navGroups(texts, owner), SideMenuModel::settingsEntry(texts.settings()));
    menu.setSettingsList(settingsDestinations(texts, owner));
    menu.setFilter(c.typed);
    const auto m = menu.matches();
    // A page may turn up among the main entries or the settings ones, so both lists are joined.
    // Only its presence is checked, since a word may find other pages too.
    auto found = paths(m.main);
    const auto settings = paths(m.settings);
    found.insert(found.end(), settings.begin(), settings.end());
    EXPECT_NE(std::find(found.begin(), found.end(), c.path), found.end())
        << c.language << " \"" << c.typed << "\" finds no " << c.path;
  }
  // Checks the list before any filter is applied: with "billing" alone the day book is not in it,
  // so no typed word could bring it up from there.
  const auto cashier = paths(settingsDestinations(en(), {{"billing"}, false}));
  EXPECT_EQ(std::count(cashier.begin(), cashier.end(), "/reports/daybook"), 0)
      << "a page the person may not open is not offered";
}

TEST(SideMenu, SettingsEntriesGoToTheHubFirst) {
  auto menu = menuFor({{"billing"}, false});
  menu.setFilter("look");
  // Held as its own list because opening an entry empties the filter, while look and front() are
  // still needed after the first open.
  const auto settings = menu.matches().settings;
  const auto look = std::find_if(settings.begin(), settings.end(),
                                 [](const Destination& d) { return d.label == "Look"; });
  ASSERT_NE(look, settings.end());
  EXPECT_EQ(look->path, "/settings?q=Look");
  EXPECT_EQ(menu.open(*look), (SideMenuModel::Opening{"/settings?q=Look", std::nullopt}));
  // An opening is the path to go to and, if needed, a page to open after it. The theme page goes
  // to "/settings" first and then opens "/settings/theme". "Look" already points at the hub with a
  // query, so its second part is empty.
  EXPECT_EQ(menu.open(settings.front()), (SideMenuModel::Opening{"/settings", "/settings/theme"}));
}

TEST(SideMenu, OpenGroupsStartWithTheSaleGroupAndSaveInOrder) {
  // Without a value only the sale group starts open; true adds the products group ahead of it.
  EXPECT_EQ(SideMenuModel::defaultOpenGroups(std::nullopt), (std::vector<std::string>{"sale"}));
  EXPECT_EQ(SideMenuModel::defaultOpenGroups(true), (std::vector<std::string>{"products", "sale"}));

  auto menu = menuFor({{"billing", "purchases"}, false}, "/purchase/new");
  EXPECT_EQ(menu.openGroups(), (std::vector<std::string>{"purchase"}));
  // Open groups are kept in the order they were opened, not in menu order. Sale joins behind
  // purchase, which the path opened; toggling products adds it at the end, and toggling sale takes
  // it out without moving the others.
  menu.addOpen(SideMenuModel::defaultOpenGroups(std::nullopt));
  EXPECT_EQ(menu.toggle("products"), (std::vector<std::string>{"purchase", "sale", "products"}));
  EXPECT_EQ(menu.toggle("sale"), (std::vector<std::string>{"purchase", "products"}));
  menu.toggle("purchase");
  EXPECT_EQ(menu.toggle("products"), std::vector<std::string>{});
  EXPECT_TRUE(menu.headingSelected(*group(menu.groups(), "purchase")))
      << "a closed heading of the current group shows where the page lives";
  // The sale group was closed by hand above, yet arriving at a page inside it opens it again.
  menu.setPath("/bill/new");
  EXPECT_TRUE(menu.isOpen("sale"));
}

TEST(Shortcuts, FlagsDecideBindingsAndSheetRows) {
  struct Case {
    bool canWrite;
    std::vector<std::string> rights;
    ShortcutFlags flags;
    std::size_t rows;
  };
  // Without the right to write, the other rights count for nothing and only the five common rows
  // remain. "collection" adds money in, making 6. Full rights add four rows, making 9 from three
  // flags, because billing governs both the new bill and the quick counter.
  const std::vector<Case> cases = {
      {false, {"billing", "purchases"}, {false, false, false}, 5},
      {true, {"collection"}, {false, true, false}, 6},
      {true, {"billing", "purchases"}, {true, true, true}, 9},
  };
  for (const auto& c : cases) {
    const ShortcutFlags flags = shortcutFlags(c.canWrite, c.rights);
    EXPECT_EQ(flags, c.flags);
    const ShortcutTable table(flags);
    EXPECT_EQ(table.has(ShortcutAction::newBill), flags.mayBill);
    EXPECT_EQ(table.has(ShortcutAction::quickCounter), flags.mayBill);
    EXPECT_EQ(table.has(ShortcutAction::moneyIn), flags.mayTakeMoneyIn);
    EXPECT_EQ(table.has(ShortcutAction::moneyOut), flags.mayPayOut);
    EXPECT_TRUE(table.has(ShortcutAction::search));
    EXPECT_EQ(table.sheetRows(en()).size(), c.rows);
  }
  const auto rows = ShortcutTable({}).sheetRows(en());
  EXPECT_EQ(rows.back().keys, "F1");
  // The second key is U+2212, the minus sign, so a label made with the plain hyphen would not
  // match.
  EXPECT_EQ(rows[2].keys, shortcutLabel("+") + " / " + shortcutLabel("\u2212"));
  // Only the last character is compared, which leaves open what the label puts before the key.
  EXPECT_EQ(shortcutLabel("K").back(), 'K');
}

TEST(PhoneShellRules, TabsAndBranches) {
  // Branches 3 and 4 share tab 1, and an unknown branch such as 9 falls to tab 2, the tab of
  // branch 0.
  const std::vector<std::pair<int, int>> branchToTab = {{5, 0}, {4, 1}, {3, 1}, {0, 2},
                                                        {2, 3}, {1, 4}, {9, 2}};
  for (const auto& [branch, tab] : branchToTab)
    EXPECT_EQ(HomeShellModel::tabOfBranch(branch), tab) << branch;
  // The round trip starts from the tab because the other way cannot hold: two branches lead to tab
  // 1, and only one can come back.
  for (int tab = 0; tab < 5; ++tab)
    EXPECT_EQ(HomeShellModel::tabOfBranch(HomeShellModel::branchOfTab(tab)), tab);
}

TEST(PhoneShellRules, FloatingButtonAndNewOptions) {
  const std::vector<std::string> billing{"billing"};
  // The first argument is the wide layout, and the fourth counts the pages on the tab, 1 being the
  // tab's own. With the same rights the narrow layout offers a new sale directly and the wide one
  // a menu.
  EXPECT_EQ(HomeShellModel::floatingButton(false, true, 0, 1, billing), ShellFab::newSale);
  EXPECT_EQ(HomeShellModel::floatingButton(true, true, 0, 1, billing), ShellFab::newMenu);
  EXPECT_EQ(HomeShellModel::floatingButton(false, false, 0, 1, billing), ShellFab::none);
  for (const bool wide : {true, false}) {
    EXPECT_EQ(HomeShellModel::floatingButton(wide, true, 3, 1, billing), ShellFab::none);
    EXPECT_EQ(HomeShellModel::floatingButton(wide, true, 4, 1, billing), ShellFab::none);
    EXPECT_EQ(HomeShellModel::floatingButton(wide, true, 1, 1, {"stock"}), ShellFab::none);
  }
  // Without "billing" the narrow layout cannot offer a sale, so it shows the menu instead.
  EXPECT_EQ(HomeShellModel::floatingButton(false, true, 0, 1, {"expenses"}), ShellFab::newMenu);
  // A page pushed over the tab's own page keeps its buttons free.
  for (const bool wide : {true, false})
    EXPECT_EQ(HomeShellModel::floatingButton(wide, true, 0, 2, billing), ShellFab::none);

  auto keys = [](const std::vector<NewOption>& options) {
    std::vector<std::string> out;
    for (const auto& o : options) out.push_back(o.key);
    return out;
  };
  // The options come in the menu's own order, not that of the rights: purchase leads although
  // "orders" is named first.
  EXPECT_EQ(
      keys(HomeShellModel::newOptions(en(), {"orders", "purchases"})),
      (std::vector<std::string>{"menu-purchase", "menu-quotation", "menu-proforma", "menu-order"}));
  const auto expense = HomeShellModel::newOptions(en(), {"expenses"});
  ASSERT_EQ(expense.size(), 1u);
  EXPECT_EQ(expense[0].label, "Expense");
  // The expense option has no path, so a caller cannot simply go to the path of whichever option
  // is chosen.
  EXPECT_EQ(expense[0].path, "");
  EXPECT_TRUE(HomeShellModel::newOptions(en(), {"stock", "items"}).empty());

  // A name of only spaces and tabs counts as missing and gives the prompt, marked by true. A real
  // name loses the spaces around it.
  EXPECT_EQ(HomeShellModel::title(en(), "  \t "),
            (HomeShellModel::Title{"Add your shop name", true}));
  EXPECT_EQ(HomeShellModel::title(en(), " Ravi Stores "),
            (HomeShellModel::Title{"Ravi Stores", false}));
}

TEST(PhoneMenuRules, SectionsLeaveOutHomeAndEmptyGroups) {
  const auto sections = phoneMenuSections(en(), navGroups(en(), {{"billing"}, false}));
  ASSERT_FALSE(sections.empty());
  EXPECT_EQ(sections[0].title, "My business");
  // Home is left out before the sections are filled, so the counter comes first.
  EXPECT_EQ(sections[0].entries[0].path, "/counter");
  for (const auto& s : sections) {
    EXPECT_NE(s.title, "Purchase") << "no purchases right, no purchase card";
    for (const auto& e : s.entries) EXPECT_NE(e.path, "/");
  }
  EXPECT_EQ(branchOfRoot("/items"), 2);
  EXPECT_EQ(branchOfRoot("/reports"), 3);
  // A path that is the root of no branch gives -1, which a caller must check before using it as an
  // index.
  EXPECT_EQ(branchOfRoot("/expenses"), -1);
}

}  // namespace
}  // namespace morvane
