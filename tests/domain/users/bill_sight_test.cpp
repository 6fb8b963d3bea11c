// Tests of what one person may see of the saved documents and payments: by the rights that
// show a kind, the grid's "view" (per firm where the grid has a firm's own rows), scope
// "own" and the grid's firms.
#include "domain/users/bill_sight.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// Holding all of these, with no grid to narrow them, counts as seeing everything.
const std::vector<std::string> kEveryRight = {"billing",   "stock",  "parties", "items",
                                              "purchases", "orders", "reports", "owner"};

// The bills belong to u2 while the viewer is u1, so neither the maker nor the firm may narrow this
// view. A default-made BillSight is just as open.
TEST(BillSight, AnOwnerWithoutAGridSeesEverything) {
  const BillSight s = BillSight::of(kEveryRight, UserGrid(), "u1", "F1");
  EXPECT_TRUE(s.everything());
  for (const auto& kind : BillSight::allKinds()) {
    EXPECT_TRUE(s.sees({kind, std::nullopt, "u2"})) << kind;
    EXPECT_TRUE(s.seesKind(kind)) << kind;
  }
  EXPECT_TRUE(s.seesPayment("in", "F7"));
  EXPECT_TRUE(s.seesPayment("out", std::nullopt));
  EXPECT_TRUE(BillSight().everything());
}

TEST(BillSight, KindsFollowTheRightsThatShowThem) {
  struct Case {
    std::vector<std::string> rights;
    std::vector<std::string> seen;
    bool paymentsIn, paymentsOut;
  };
  // The kinds are compared as a list, so their order counts as well. Collection shows sales and
  // incoming payments only, and orders show no payments at all.
  const Case cases[] = {
      {{"billing"},
       {"sale", "credit_note", "quotation", "sale_order", "delivery_challan", "proforma"},
       true,
       false},
      {{"collection"}, {"sale"}, true, false},
      {{"orders"}, {"quotation", "sale_order", "proforma"}, false, false},
      {{"purchases"}, {"purchase", "debit_note", "purchase_order"}, false, true},
      {{"stock", "items"}, {}, false, false},
  };
  for (const auto& c : cases) {
    const BillSight s = BillSight::of(c.rights, UserGrid(), "u1", "F1");
    // The list of kinds is optional, so it is asserted before it is dereferenced below.
    ASSERT_TRUE(s.kinds());
    EXPECT_EQ(*s.kinds(), c.seen) << c.rights.front();
    for (const auto& kind : BillSight::allKinds()) {
      const bool seen = std::find(c.seen.begin(), c.seen.end(), kind) != c.seen.end();
      // The maker is the viewer, u1, which leaves the kind as the only reason to refuse.
      EXPECT_EQ(s.sees({kind, std::nullopt, "u1"}), seen) << c.rights.front() << " " << kind;
    }
    EXPECT_EQ(s.seesPayments("in"), c.paymentsIn) << c.rights.front();
    EXPECT_EQ(s.seesPayments("out"), c.paymentsOut) << c.rights.front();
  }
}

// Rights allow all kinds here, so each refusal comes from the grid. F2 has rows of its own, which
// grant purchase documents and nothing else; F1 falls back to the business-wide rows.
TEST(BillSight, TheGridsViewScopeAndFirmsNarrowIt) {
  const UserGrid grid = UserGrid::fromJson(Json::parse(R"({
    "permissions": {"sale_invoice": ["view"], "purchase_docs": ["create"]},
    "scope": "own",
    "firm_ids": ["F1", "F2"],
    "firm_permissions": {"F2": {"purchase_docs": ["full"]}}})"));
  const BillSight s = BillSight::of(kEveryRight, grid, "u2", "F1");
  EXPECT_FALSE(s.everything());
  EXPECT_TRUE(s.sees({"sale", std::nullopt, "u2"})) << "no firm is the first firm";
  EXPECT_FALSE(s.sees({"sale", std::nullopt, "u1"})) << "made by someone else";
  EXPECT_FALSE(s.sees({"sale", "F3", "u2"})) << "a firm the grid does not list";
  EXPECT_FALSE(s.sees({"purchase", "F1", "u2"})) << "create without view";
  EXPECT_TRUE(s.sees({"purchase", "F2", "u2"})) << "the firm's own rows allow it";
  EXPECT_FALSE(s.sees({"sale", "F2", "u2"})) << "the firm's own rows replace the others";
  // Quotations have no row in this grid, and a missing row allows nothing.
  EXPECT_FALSE(s.sees({"quotation", "F1", "u2"}));
  // A kind counts as seen when at least one firm shows it; purchases are visible in F2 alone.
  EXPECT_TRUE(s.seesKind("purchase"));
  EXPECT_FALSE(s.seesKind("quotation"));
  // Incoming payments of F2 show although its rows hide sales; F3 fails because it is not among
  // the grid's firms.
  EXPECT_TRUE(s.seesPayment("in", "F2"));
  EXPECT_FALSE(s.seesPayment("in", "F3"));
}

// A missing person must not match a missing maker: comparing two empty optionals would call them
// equal and show the bill. The grid sets no rows and no firms, so scope is the only filter at
// work.
TEST(BillSight, ScopeOwnWithoutAPersonSeesNoBill) {
  const BillSight s = BillSight::of(kEveryRight, UserGrid(std::nullopt, "own", std::nullopt, {}),
                                    std::nullopt, "F1");
  EXPECT_FALSE(s.sees({"sale", std::nullopt, std::nullopt}));
  EXPECT_FALSE(s.sees({"sale", std::nullopt, "u1"}));
}

}  // namespace
}  // namespace morvane
