// The team pages' rules: the people's cards and the page's requests on the fake server,
// the person dialog's checks and request bodies, the roles dialog, and the rights grid
// editor's presets, rows and ticks.
#include <gtest/gtest.h>

#include <memory>

#include "data/remote/api_exception.h"
#include "data/remote/curl_http_transport.h"
#include "features/settings/grid_editor_model.h"
#include "features/settings/roles_dialog_model.h"
#include "features/settings/team_labels.h"
#include "features/settings/user_dialog_model.h"
#include "features/settings/users_page_model.h"
#include "l10n/app_localizations.h"
#include "support/fake_server/fake_server.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

const AppLocalizations en = lookupAppLocalizations("en");

// The fake server with its owner signed in, and a server client for the business.
struct Team {
  // Members are built in the order they are declared, and the later ones need the earlier: owner
  // takes its seat from server, api needs the server's address and transport, and tenant copies
  // ids from owner. Keep this order.
  FakeServer server;
  FakeServer::Seat owner = server.addSeat("biz-1", "9000000001");
  CurlHttpTransport transport;
  std::shared_ptr<ApiClient> api = std::make_shared<ApiClient>(server.baseUrl(), transport);
  ApiTenant tenant{owner.businessId, owner.deviceId};

  Team() { api->setToken(owner.token); }
  // The model acts as the seeded owner. The rights are passed apart from the role, and with none
  // given the activity entry is off, as the cards test checks.
  UsersPageModel page(std::vector<std::string> rights = {}) {
    return UsersPageModel(api, tenant, owner.userId, std::move(rights));
  }
  // Adds the person through the real client, so the call shows up in the server's request log.
  // Tests that count requests clear the log afterwards.
  std::string addPerson(const std::string& phone, const std::string& name,
                        const std::string& role) {
    const Json user =
        api->addUser(tenant, phone, name, role, Json::object(), "all", Json(), Json::object());
    return user.at("id").get<std::string>();
  }
};

// Wraps one person in a whole server answer and runs it through TeamOverview::of, so the tests use
// members parsed the way the page parses them.
TeamMember person(const Json& json) { return TeamOverview::of({{"users", {json}}}).people.at(0); }

TEST(UsersPage, LeavesOutRemovedPeopleAndRenamesOnlyToAnotherName) {
  Team team;
  const std::string asha = team.addPerson("+919812345678", "Asha", "billing");
  team.addPerson("+919812345679", "Ravi", "stock_keeper");
  const UsersPageModel page = team.page();
  auto overview = page.load();
  // The owner comes first and the added people follow in order, so index 1 below is Asha. Removing
  // her leaves the owner and Ravi.
  ASSERT_EQ(overview.people.size(), 3u);
  page.remove(overview.people.at(1));
  overview = page.load();
  ASSERT_EQ(overview.people.size(), 2u);
  for (const auto& p : overview.people) EXPECT_NE(p.id, asha);

  team.server.clearRequests();
  // The first argument is the current name as the page knows it. An equal new name returns false,
  // and the empty log shows that no request went out.
  EXPECT_FALSE(page.rename(std::string("Mohan"), "Mohan"));
  EXPECT_TRUE(team.server.requestsTo("PATCH", "/users/" + team.owner.userId).empty());
  EXPECT_TRUE(page.rename(std::string("Mohan"), "Mohan Lal"));
  const auto sent = team.server.requestsTo("PATCH", "/users/" + team.owner.userId);
  ASSERT_EQ(sent.size(), 1u);
  // The PATCH body holds the name alone, so a rename cannot disturb the role or the ticks.
  EXPECT_EQ(sent[0].json(), Json({{"name", "Mohan Lal"}}));
  EXPECT_EQ(page.load().people.at(0).name, "Mohan Lal");
}

TEST(UsersPage, CardsFollowTheRoleAndWhoIsSignedIn) {
  Team team;
  // The "admin" right turns on the activity entry on the cards, while what a card offers is
  // decided by the person's role and by whether it is the signed-in person.
  const UsersPageModel page = team.page({"admin"});
  // The three cases are the signed-in owner, who can only be renamed, another owner, whose card
  // does nothing, and a person with an ordinary role, who can be edited and removed. The second
  // has no name, so its title falls back to the phone number.
  struct Case {
    Json json;
    std::string title;
    bool remove, rename;
    PersonCard::Tap tap;
  } cases[] = {
      {{{"id", team.owner.userId}, {"phone", "+919000000001"}, {"name", "Me"}, {"role", "owner"}},
       "Me",
       false,
       true,
       PersonCard::Tap::Rename},
      {{{"id", "other"}, {"phone", "+919000000002"}, {"role", "owner"}},
       "+919000000002",
       false,
       false,
       PersonCard::Tap::Nothing},
      {{{"id", "p3"}, {"phone", "+919000000003"}, {"name", "Asha"}, {"role", "cashier"}},
       "Asha",
       true,
       false,
       PersonCard::Tap::Edit},
  };
  for (const auto& c : cases) {
    const PersonCard card = page.card(en, person(c.json));
    EXPECT_EQ(card.title, c.title);
    EXPECT_EQ(card.remove, c.remove) << c.title;
    EXPECT_EQ(card.rename, c.rename) << c.title;
    EXPECT_EQ(card.tap, c.tap) << c.title;
    EXPECT_TRUE(card.activity);
  }
  // The stored role "cashier" is shown under the label "Billing / Salesman", after the phone
  // number.
  EXPECT_EQ(page.card(en, person(cases[2].json)).subtitle, "+919000000003 · Billing / Salesman");
  EXPECT_FALSE(team.page().card(en, person(cases[2].json)).activity);

  const TeamMember nameless = person(cases[1].json);
  // The phone number stands in for the missing name here too. Its plus sign is escaped as %2B,
  // because a bare plus in a query is commonly read as a space. Without a member the link has no
  // filter at all.
  EXPECT_EQ(UsersPageModel::activityLocation(&nameless),
            "/reports/activity?user=other&name=%2B919000000002");
  EXPECT_EQ(UsersPageModel::activityLocation(nullptr), "/reports/activity");
  // rfind with position 0 can match only at the very start, so this is a "starts with" check.
  EXPECT_EQ(UsersPageModel::removeConfirmText(en, nameless).rfind("+919000000002 will no", 0), 0u);
}

TEST(UsersPage, RolesButtonOnlyWithARoleBesidesStaff) {
  EXPECT_FALSE(UsersPageModel::showsRoles(TeamOverview::of({{"roles", {{{"role", "staff"}}}}})));
  EXPECT_TRUE(UsersPageModel::showsRoles(
      TeamOverview::of({{"roles", {{{"role", "staff"}}, {{"role", "billing"}}}}})));
}

// Definitions of two roles, the way the server sends them.
TeamOverview overviewWithRoles() {
  // The two roles differ on purpose: "billing" has ticks and the scope "own", while "staff" has no
  // ticks and no scope key, which the dialog takes as "all". A change of role is therefore visible
  // in both the grid and the scope.
  return TeamOverview::of(
      Json{{"roles",
            {{{"role", "billing"},
              {"rows", Json::array()},
              {"permissions", {{"sale_invoice", {"view", "create"}}}},
              {"scope", "own"}},
             {{"role", "staff"}, {"rows", Json::array()}, {"permissions", Json::object()}}}}});
}

const std::vector<UserDialogModel::FirmChoice> kTwoFirms{{"f1", "Main"}, {"f2", "Branch"}};

TEST(UserDialog, AddingSendsThePersonWithEveryKey) {
  Team team;
  // No member is given, which puts the dialog in adding mode. The name and phone start out
  // unfilled and the first check refuses them.
  UserDialogModel dialog(overviewWithRoles(), std::nullopt, kTwoFirms);
  EXPECT_FALSE(dialog.check(en).ok());
  dialog.name = "  Asha ";
  // Differs from the accepted number below only in its first digit, so it is the leading 5 that
  // makes it invalid and not the length.
  dialog.phone = "5812345678";
  dialog.chooseRole("billing");
  EXPECT_EQ(dialog.check(en).phone, en.invalidPhone());
  dialog.phone = "9812345678";
  ASSERT_TRUE(dialog.check(en).ok());
  dialog.save(*team.api, team.tenant);
  const auto sent = team.server.requestsTo("POST", "/users");
  ASSERT_EQ(sent.size(), 1u);
  // The body shows what saving does to the input: "  Asha " loses its spaces, the phone gains +91,
  // and permissions and scope come from the chosen role. All firms is sent as null and not as a
  // list, and the empty firm grids are still sent.
  EXPECT_EQ(sent[0].json(), Json({{"phone", "+919812345678"},
                                  {"name", "Asha"},
                                  {"role", "billing"},
                                  {"permissions", {{"sale_invoice", {"view", "create"}}}},
                                  {"scope", "own"},
                                  {"firm_ids", nullptr},
                                  {"firm_permissions", Json::object()}}));
}

TEST(UserDialog, EditingAnUnofferedRoleStartsAtStaffAndSendsNoPhone) {
  Team team;
  // "cashier" is not among the roles of overviewWithRoles(), so the dialog has no such choice to
  // start from and falls back to "staff".
  const std::string id = team.addPerson("+919812345678", "Asha", "cashier");
  const TeamMember asha = team.page().load().people.at(1);
  UserDialogModel dialog(overviewWithRoles(), asha, kTwoFirms);
  EXPECT_EQ(dialog.role(), "staff");
  // The stored +919812345678 appears without its country code, in the form in which a person would
  // type it.
  EXPECT_EQ(dialog.phone, "9812345678");
  dialog.phone = "";  // never read when editing
  ASSERT_TRUE(dialog.check(en).ok());
  team.server.clearRequests();
  dialog.save(*team.api, team.tenant);
  const auto sent = team.server.requestsTo("PATCH", "/users/" + id);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_FALSE(sent[0].json().contains("phone"));
  // Saving writes the role on show, so this person goes from "cashier" to "staff" although no role
  // was picked.
  EXPECT_EQ(sent[0].json().at("role"), "staff");
}

TEST(UserDialog, FirmsAndTheirOwnTicks) {
  UserDialogModel dialog(overviewWithRoles(), std::nullopt, kTwoFirms);
  dialog.chooseRole("billing");
  EXPECT_TRUE(dialog.allFirms());
  // Turning "all firms" off starts with both firms ticked, so the person loses no firm until one
  // is unticked.
  dialog.setAllFirms(false);
  EXPECT_EQ(dialog.firmList(), (std::vector<std::string>{"f1", "f2"}));

  // A firm's own ticks copy the main grid of that moment, and keep apart from it after.
  dialog.chooseTicksFor("f2");
  // The firm has no ticks of its own yet, so there is no grid to edit. setOwnTicks(true) creates
  // one from the main grid, which holds view and create from the billing role.
  EXPECT_FALSE(dialog.editedGrid());
  dialog.setOwnTicks(true);
  // Passing no firm goes back to the main grid. It is then cut down to "view", and f2 must still
  // have view and create, since its grid is a copy.
  dialog.chooseTicksFor(std::nullopt);
  dialog.applyEdit({{"sale_invoice", {"view"}}}, "own");
  dialog.chooseTicksFor("f2");
  EXPECT_EQ(dialog.editedGrid(), (GridPermissions{{"sale_invoice", {"view", "create"}}}));

  // Unticking a firm keeps its grid; every firm unticked is refused before sending.
  dialog.setFirm("f2", false);
  EXPECT_TRUE(dialog.firmHasOwnTicks("f2"));
  // The grid of f2 is kept but leaves the choices: with f2 unticked, a single chip remains.
  EXPECT_EQ(dialog.ticksChips().size(), 1u);
  dialog.setFirm("f1", false);
  EXPECT_TRUE(dialog.noFirmChosen());

  // Another role throws away every firm's own grid.
  dialog.chooseRole("staff");
  EXPECT_TRUE(dialog.firmGrids().empty());
  // The definition of "staff" has empty permissions, so the main grid starts empty again, and the
  // "own" set earlier by applyEdit gives way to "all".
  EXPECT_TRUE(dialog.mainGrid().empty());
  EXPECT_EQ(dialog.scope(), "all");
}

TEST(RolesDialog, OffersEveryRoleButStaffAndSavesOnlyTheChosenOne) {
  Team team;
  RolesDialogModel roles(TeamOverview::of(
      Json{{"roles", {{{"role", "staff"}}, {{"role", "billing"}}, {{"role", "accountant"}}}}}));
  // Staff is dropped before the roles are numbered, so index 0 is billing and index 1 is
  // accountant, although the server sent them second and third.
  ASSERT_EQ(roles.definitions().size(), 2u);
  EXPECT_EQ(roles.roleAt(0), "billing");
  // This edit to billing is never saved. Moving to another role discards it, and the save below
  // sends one PUT, for accountant only.
  roles.applyEdit({{"sale_invoice", {"view"}}}, "own");
  roles.choose(1);
  EXPECT_TRUE(roles.grid().empty());  // the left role's ticks are dropped
  roles.applyEdit({{"reports", {"view"}}}, "all");
  roles.save(*team.api, team.tenant);
  ASSERT_EQ(team.server.requestsTo("PUT", "/users/roles/accountant").size(), 1u);
  EXPECT_TRUE(team.server.requestsTo("PUT", "/users/roles/billing").empty());
  EXPECT_EQ(team.server.requestsTo("PUT", "/users/roles/accountant")[0].json(),
            Json({{"permissions", {{"reports", {"view"}}}}, {"scope", "all"}}));

  team.server.failNext("PUT", "/users/roles/accountant",
                       FakeServer::answer(403, Json{{"message", "Only the owner can"}}));
  // Caught by hand because the status code is checked as well. A save that swallowed the refusal
  // would reach FAIL().
  try {
    roles.save(*team.api, team.tenant);
    FAIL() << "a refusal must reach the dialog";
  } catch (const ApiException& e) {
    EXPECT_EQ(e.statusCode(), 403);
  }
}

// The "presets" key is left out when none are given, so a definition without presets looks
// different from one with an empty list of them.
Json definition(const std::string& role, Json rows, Json presets = Json()) {
  Json d{{"role", role}, {"rows", std::move(rows)}};
  if (!presets.is_null()) d["presets"] = std::move(presets);
  return d;
}

TEST(GridEditor, PresetsMatchOnlyTheSameRowsOfTheSameLength) {
  // The order counts: selectedPreset() is a position, so "delete" is 0 and "view" is 1. The
  // ordered JSON type keeps the keys as written here.
  const Json presets{{"delete", {{"sale_invoice", {"view", "delete"}}}},
                     {"view", {{"sale_invoice", {"view"}}}}};
  struct Case {
    GridPermissions grid;
    // 0 is also the answer when nothing matches, so the cases expecting 0 cover both. In the
    // first, delete and view match the "delete" preset although their order is reversed. In the
    // fourth, view twice has two entries against the one in "view" and falls back to 0.
    std::size_t selected;
  } cases[] = {
      {{{"sale_invoice", {"delete", "view"}}}, 0},
      {{{"sale_invoice", {"view"}}}, 1},
      {{{"sale_invoice", {"view"}}, {"reports", {"view"}}}, 0},  // an extra row
      {{{"sale_invoice", {"view", "view"}}}, 0},                 // the length differs from "view"
      {{}, 0},
  };
  for (const auto& c : cases) {
    const GridEditorModel editor(definition("accountant", Json::array(), presets), c.grid, "all");
    EXPECT_TRUE(editor.showsPresets());
    EXPECT_FALSE(editor.showsScope());
    EXPECT_EQ(editor.selectedPreset(), c.selected) << gridJson(c.grid).dump();
  }
  // An unknown preset name gets the label for full access instead of showing its raw key.
  EXPECT_EQ(GridEditorModel::presetLabel(en, "other"), en.gridFull());
}

TEST(GridEditor, TicksAppendRemoveAndDropEmptiedRows) {
  const GridEditorModel editor(definition("billing", Json::array()),
                               {{"sale_invoice", {"view", "create"}}, {"reports", {"view"}}},
                               "all");
  // toggled() returns a new grid and leaves the editor as it was, so the later calls on this
  // editor start again from view and create, without the "edit" added here.
  EXPECT_EQ(editor.toggled("sale_invoice", "edit", true),
            (GridPermissions{{"sale_invoice", {"view", "create", "edit"}}, {"reports", {"view"}}}));
  // Unticking view leaves only create, and ticking it again appends it, giving create, view. The
  // order of actions thus records the order of ticking, which is why presets are compared without
  // regard to it.
  const GridEditorModel unticked(definition("billing", Json::array()),
                                 editor.toggled("sale_invoice", "view", false), "all");
  EXPECT_EQ(unticked.toggled("sale_invoice", "view", true).front().second,
            (std::vector<std::string>{"create", "view"}));
  // A row whose last tick goes is removed and does not stay behind with an empty list. When it was
  // the only row, the grid is sent as an empty object.
  EXPECT_EQ(editor.toggled("reports", "view", false),
            (GridPermissions{{"sale_invoice", {"view", "create"}}}));
  const GridEditorModel one(definition("billing", Json::array()), {{"reports", {"view"}}}, "all");
  EXPECT_EQ(gridJson(one.toggled("reports", "view", false)), Json::object());
}

TEST(GridEditor, RowsShowLocksLimitsAndOnOffByGroup) {
  // The first row has locks of both kinds, and "delete" is in both lists to show which one wins.
  // The second has a "full" action, and the third carries the limited flag.
  const Json rows = Json::array({{{"key", "sale_invoice"},
                                  {"group", "sale"},
                                  {"actions", {"view", "create", "delete"}},
                                  {"locked_on", {"view", "delete"}},
                                  {"locked_off", {"create", "delete"}}},
                                 {{"key", "counter"},
                                  {"group", "sale"},
                                  {"actions", {"full", "view"}},
                                  {"locked_on", Json::array()},
                                  {"locked_off", Json::array()}},
                                 {{"key", "reports"},
                                  {"group", "x"},
                                  {"actions", {"view"}},
                                  {"locked_on", Json::array()},
                                  {"locked_off", Json::array()},
                                  {"limited", true}}});
  const GridEditorModel editor(definition("staff", rows),
                               {{"sale_invoice", {"create"}}, {"counter", {"full"}}}, "own");
  // The scope choice depends on the role: "staff" has it here, and the same rows under
  // "accountant" at the end do not.
  EXPECT_TRUE(editor.showsScope());
  const auto groups = editor.groups();
  // Rows are gathered by their group key, so the three rows make two groups, with the first two
  // rows together under "sale".
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_TRUE(groups[0].expanded);
  EXPECT_FALSE(groups[1].expanded);
  // Ticks follow the row's list of actions: 0 is view, 1 is create and 2 is delete. Locks override
  // the grid in both directions, and where an action is locked both ways, on wins.
  const auto& ticks = groups[0].rows[0].ticks;
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_TRUE(ticks[0].ticked && !ticks[0].enabled);  // locked on, absent from the grid
  EXPECT_FALSE(ticks[1].ticked || ticks[1].enabled);  // locked off, present in the grid
  EXPECT_TRUE(ticks[2].ticked && !ticks[2].enabled);  // locked both ways
  // An action named "full" turns the row into a single on and off switch, which is on here because
  // the grid holds "full" for it.
  EXPECT_EQ(groups[0].rows[1].form, GridEditorModel::RowForm::OnOff);
  EXPECT_TRUE(groups[0].rows[1].fullOn);
  EXPECT_EQ(groups[1].rows[0].form, GridEditorModel::RowForm::Limited);
  // Keys without a label of their own are handled in three ways: an unknown group gets the admin
  // label, an unknown row shows its key, and an unknown action gets the delete label.
  EXPECT_EQ(gridGroupLabel(en, "x"), en.gridGroupAdmin());
  EXPECT_EQ(gridRowLabel(en, "odd_row"), "odd_row");
  EXPECT_EQ(gridActionLabel(en, "odd"), en.gridDelete());

  EXPECT_FALSE(GridEditorModel(definition("accountant", rows), {}, "all").showsScope());
}

}  // namespace
}  // namespace morvane
