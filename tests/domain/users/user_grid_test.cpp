// Tests of the permission grid: reading it from the server's JSON, writing it back, and the
// questions the repository and screens ask of it.
#include "domain/users/user_grid.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

TEST(UserGrid, WithoutAGridEverythingIsAllowed) {
  for (const UserGrid& g : {UserGrid(), UserGrid::fromJson(Json::object()),
                            UserGrid::fromJson(Json::parse(R"({"permissions":null})"))}) {
    EXPECT_FALSE(g.permissions());
    EXPECT_TRUE(g.can("sale_invoice", "delete"));
    EXPECT_TRUE(g.canAny({"anything"}, "edit"));
    EXPECT_TRUE(g.canFirm("F9"));
    EXPECT_FALSE(g.ownOnly());
    EXPECT_EQ(g.scope(), "all");
    EXPECT_EQ(g, UserGrid());
  }
}

TEST(UserGrid, AScopeThatIsNotTextLimitsToOwnBills) {
  const std::pair<const char*, bool> cases[] = {
      {R"({"scope":null})", false}, {R"({"scope":"all"})", false}, {R"({"scope":"own"})", true},
      {R"({"scope":5})", true},     {R"({"scope":true})", true},   {R"({"scope":["all"]})", true},
      {R"({"scope":{}})", true},
  };
  for (const auto& [json, ownOnly] : cases) {
    EXPECT_EQ(UserGrid::fromJson(Json::parse(json)).ownOnly(), ownOnly) << json;
  }
}

TEST(UserGrid, RowsAllowOnlyTheirListedActionsOrFull) {
  const UserGrid g = UserGrid::fromJson(Json::parse(
      R"({"permissions":{"sale_invoice":["view"],"items":["full"],"reports":"view"},
          "scope":"own"})"));
  struct Case {
    const char* row;
    const char* action;
    bool allowed;
  };
  const Case cases[] = {
      {"sale_invoice", "view", true}, {"sale_invoice", "edit", false},
      {"items", "delete", true},      {"items", "view", true},
      {"stock", "view", false},       {"reports", "view", false},  // not a list: nothing
  };
  for (const Case& c : cases) EXPECT_EQ(g.can(c.row, c.action), c.allowed) << c.row << c.action;
  EXPECT_TRUE(g.canAny({"stock", "items"}, "create"));
  EXPECT_FALSE(g.canAny({"stock", "sale_invoice"}, "create"));
  EXPECT_FALSE(g.canAny({}, "view"));
  EXPECT_TRUE(g.ownOnly());

  // A "permissions" value that is no object allows nothing at all.
  EXPECT_FALSE(UserGrid::fromJson(Json::parse(R"({"permissions":[]})")).can("items", "view"));
}

TEST(UserGrid, FirmListAndPerFirmGrids) {
  const UserGrid g = UserGrid::fromJson(Json::parse(R"({
      "permissions":{"sale_invoice":["full"]},
      "firm_ids":["F1","F2"],
      "firm_permissions":{"F2":{"items":["view"]},"F3":"oops"}})"));
  EXPECT_TRUE(g.canFirm("F1"));
  EXPECT_FALSE(g.canFirm("F3"));
  EXPECT_FALSE(UserGrid::fromJson(Json::parse(R"({"firm_ids":[]})")).canFirm("F1"));
  EXPECT_TRUE(UserGrid::fromJson(Json::parse(R"({"firm_ids":null})")).canFirm("F1"));

  // A firm without its own entry keeps the business-wide rows.
  EXPECT_TRUE(g.forFirm(std::string("F1")).can("sale_invoice", "edit"));
  EXPECT_TRUE(g.forFirm(std::nullopt).can("sale_invoice", "edit"));
  // A firm's own entry replaces them; the business-wide rows do not add to it.
  const UserGrid f2 = g.forFirm(std::string("F2"));
  EXPECT_TRUE(f2.can("items", "view"));
  EXPECT_FALSE(f2.can("sale_invoice", "view"));
  EXPECT_EQ(f2.firmIds(), g.firmIds());
  EXPECT_EQ(f2.firmPermissions(), g.firmPermissions());
  // An entry that is no object allows nothing in that firm.
  EXPECT_FALSE(g.forFirm(std::string("F3")).can("sale_invoice", "view"));
}

TEST(UserGrid, JsonRoundTrip) {
  const Json stored = Json::parse(R"({
      "permissions":{"sale_invoice":["view","create"],"parties":[]},
      "scope":"own",
      "firm_ids":["F1"],
      "firm_permissions":{"F2":{"items":["view"]},"F1":{}}})");
  const UserGrid g = UserGrid::fromJson(stored);
  EXPECT_EQ(g.toJson(), stored);
  EXPECT_EQ(UserGrid::fromJson(g.toJson()), g);
  EXPECT_EQ(g.firmPermissions().front().first, "F2");  // kept in the order read
  EXPECT_EQ(UserGrid().toJson().dump(),
            R"({"permissions":null,"scope":"all","firm_ids":null,"firm_permissions":{}})");
  EXPECT_EQ(UserGrid::fromJson(UserGrid().toJson()), UserGrid());
}

TEST(UserGrid, DocumentRowsOfEachKind) {
  using V = std::vector<std::string>;
  EXPECT_EQ(UserGrid::documentRows("sale"), (V{"sale_invoice", "counter"}));
  EXPECT_EQ(UserGrid::documentRows("sale_order"), (V{"sale_docs", "sale_order"}));
  for (const char* k : {"purchase", "purchase_order", "debit_note"}) {
    EXPECT_EQ(UserGrid::documentRows(k), V{"purchase_docs"}) << k;
  }
  for (const char* k : {"credit_note", "quotation", "proforma", "delivery_challan"}) {
    EXPECT_EQ(UserGrid::documentRows(k), V{"sale_docs"}) << k;
  }
}

}  // namespace
}  // namespace morvane
