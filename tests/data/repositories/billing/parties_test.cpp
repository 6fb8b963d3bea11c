// Parties and prices: the new party's payload (what is left out, trimmed or dated), the
// party row and its opening-balance journal, rights and grid, updates, and the
// name-based ids of party prices and list prices.
#include "data/repositories/billing_repository.h"
#include "domain/ids/deterministic_id.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

// Each test adds or changes parties, prices or price lists through a freshly made or reused
// repository, then reads the newest outbox row and the resulting table rows. Payloads are compared
// as dumped text, which works because Payload keeps its keys in the order they were added. Prices
// have ids derived from the pair they belong to, so setting one again must land on the same row.
class Parties : public RepositoryTest {
 protected:
  // Takes the newest row of whatever entity, so nothing else may be written between the call under
  // test and this read.
  Payload lastPayload() {
    return Payload::parse(*text("SELECT payload FROM outbox ORDER BY seq DESC LIMIT 1"));
  }
  // The name is filled in before the setter runs, so a case lists just what it adds.
  static PartyInput named(const std::function<void(PartyInput&)>& set) {
    PartyInput in;
    in.name = "Ravi";
    set(in);
    return in;
  }
};

TEST_F(Parties, PayloadLeavesOutWhatWasNotGiven) {
  struct Case {
    std::function<void(PartyInput&)> set;
    const char* payload;
  } cases[] = {
      {[](PartyInput&) {}, R"({"name":"Ravi"})"},
      {[](PartyInput& p) {
         // The type "customer" is left out, while "supplier" is written in a later case. An empty
         // address stays as an empty string, unlike the empty phone, gstin, pan and category,
         // which are dropped. The blank shipping address trims to nothing and goes too.
         p.type = "customer";
         p.phone = "";
         p.address = "";
         p.shippingAddress = "   ";
         p.gstAddress = "  Main Rd  ";
         // A commission needs both kind and value: this kind without a value is dropped, and so is
         // the value without a kind in the next case.
         p.commissionKind = "percent";
         p.gstin = "";
         p.pan = "";
         p.category = "";
       },
       R"({"name":"Ravi","address":"","gst_address":"Main Rd"})"},
      {[](PartyInput& p) { p.commissionValue = 250; }, R"({"name":"Ravi"})"},
      {[](PartyInput& p) {
         p.type = "supplier";
         p.phone = "+919800000000";
         p.shippingAddress = " Yard 2 ";
         p.pincode = "110001";
         p.stateCode = "07";
         p.gstin = "07AAAAA0000A1Z5";
         p.category = "Wholesale";
         p.creditLimitPaise = 500000;
         p.commissionKind = "amount";
         p.commissionValue = 1000;
         p.priceListId = "pl1";
         p.pan = "AAAAA0000A";
         p.tdsRateId = "t1";
         // The negative sign is kept. With no opening date given, the fixture's current day is
         // written.
         p.openingYouGetPaise = -2500;
       },
       R"({"name":"Ravi","type":"supplier","phone":"+919800000000","shipping_address":"Yard 2",)"
       R"("pincode":"110001","state_code":"07","gstin":"07AAAAA0000A1Z5","category":"Wholesale",)"
       R"("credit_limit_paise":500000,"commission_kind":"amount","commission_value":1000,)"
       R"("price_list_id":"pl1","pan":"AAAAA0000A","tds_rate_id":"t1",)"
       R"("opening_balance_paise":-2500,"opening_balance_date":"2025-04-10"})"},
      {[](PartyInput& p) {
         // A zero opening balance drops both keys, even though a date was given.
         p.openingYouGetPaise = 0;
         p.openingDate = "2025-04-01";
       },
       R"({"name":"Ravi"})"},
  };
  for (const auto& c : cases) {
    const std::string id = make()->addParty(named(c.set));
    EXPECT_EQ(lastPayload().dump(), c.payload);
    EXPECT_EQ(text("SELECT entity_id FROM outbox ORDER BY seq DESC LIMIT 1"), id);
  }
}

TEST_F(Parties, OpeningBalancePostsTheJournalOnTheGivenDate) {
  const std::string owes = make()->addParty(named([](PartyInput& p) {
    // A positive amount is money the party owes, so its ledger lines sum to debit minus credit =
    // 120000; the negative one below gives -3000.
    p.openingYouGetPaise = 120000;
    p.openingDate = "2025-04-01";
  }));
  EXPECT_EQ(*text("SELECT name FROM parties WHERE id = ?", {owes}), "Ravi");
  EXPECT_EQ(count("SELECT coalesce(sum(debit_paise) - sum(credit_paise), 0) FROM ledger_entries "
                  "WHERE party_id = ?",
                  {owes}),
            120000);
  EXPECT_EQ(*text("SELECT DISTINCT entry_date FROM ledger_entries WHERE party_id = ?", {owes}),
            "2025-04-01");
  // The whole ledger sums to zero, so the other side of the journal sits on lines without this
  // party's id.
  EXPECT_EQ(count("SELECT sum(debit_paise) - sum(credit_paise) FROM ledger_entries"), 0);
  const std::string owed =
      make()->addParty(named([](PartyInput& p) { p.openingYouGetPaise = -3000; }));
  EXPECT_EQ(count("SELECT coalesce(sum(debit_paise) - sum(credit_paise), 0) FROM ledger_entries "
                  "WHERE party_id = ?",
                  {owed}),
            -3000);
}

TEST_F(Parties, RightsAndGridAreCheckedBeforeAnythingIsWritten) {
  auto onlyOrders = options();
  // "orders" by itself is enough to add a party. It is one of the alternatives that the refusal
  // below lists in needed().
  onlyOrders.rights = {"orders"};
  EXPECT_NO_THROW(make(onlyOrders)->addParty(named([](PartyInput&) {})));

  auto noRight = options();
  noRight.rights = {"items"};
  try {
    make(noRight)->addParty(named([](PartyInput&) {}));
    FAIL();
  } catch (const NotAllowed& e) {
    EXPECT_EQ(e.needed(), (std::vector<std::string>{"parties", "billing", "purchases", "orders"}));
  }
  auto noCreate = options();
  // The rights are the fixture's own here. The grid allows just editing parties, so creation is
  // refused, and needed() names the grid's section instead of the list of rights.
  noCreate.grid = UserGrid(GridPermissions{{"parties", {"edit"}}}, "all", std::nullopt, {});
  try {
    make(noCreate)->addParty(named([](PartyInput&) {}));
    FAIL();
  } catch (const NotAllowed& e) {
    EXPECT_EQ(e.needed(), (std::vector<std::string>{"parties"}));
  }
  EXPECT_THROW(make(options(), false)->addParty(named([](PartyInput&) {})), ReadOnlyDevice);
  // The one row comes from the first, allowed call; the three refusals added nothing.
  EXPECT_EQ(rows("outbox"), 1);
}

TEST_F(Parties, UpdateWritesTheChangesAndNothingForAnEmptyMap) {
  const std::string id =
      make()->addParty(named([](PartyInput& p) { p.gstin = "07AAAAA0000A1Z5"; }));
  // An empty map records nothing, so the creation stays the one row.
  make()->updateParty(id, Payload::object());
  EXPECT_EQ(rows("outbox"), 1);

  auto noParties = options();
  // "billing" is among the rights accepted for adding a party but does not cover updating one. The
  // refusal comes even with an empty map, so the right is checked before the early exit.
  noParties.rights = {"billing"};
  EXPECT_THROW(make(noParties)->updateParty(id, Payload::object()), NotAllowed);
  auto noEdit = options();
  noEdit.grid = UserGrid(GridPermissions{{"parties", {"create"}}}, "all", std::nullopt, {});
  EXPECT_THROW(make(noEdit)->updateParty(id, {{"name", "X"}}), NotAllowed);

  // The null stays in the payload and clears the gstin set at creation.
  make()->updateParty(id, {{"name", "Ravi Traders"}, {"gstin", nullptr}});
  EXPECT_EQ(lastPayload().dump(), R"({"name":"Ravi Traders","gstin":null})");
  EXPECT_EQ(*text("SELECT name FROM parties WHERE id = ?", {id}), "Ravi Traders");
  EXPECT_EQ(count("SELECT count(*) FROM parties WHERE id = ? AND gstin IS NULL", {id}), 1);
}

TEST_F(Parties, PartyPricesShareOneIdPerPairWhateverTheCase) {
  item("i1");
  party("p1");
  // Ids in upper case lead to the same price row as lower case ones. No item "i2" exists here, and
  // its price is still recorded.
  make()->setPartyPrices({{"P1", "I1", 900, true}, {"p1", "i2", 100, false}});
  make()->setPartyPrices({{"p1", "i1", std::nullopt, false}});
  make()->setPartyPrices({});
  // Two prices, then one, then an empty list: 2 + 1 + 0 = 3 rows, spread over two ids because the
  // first and third share the p1/i1 pair.
  EXPECT_EQ(rows("outbox"), 3);
  const auto ids = db->query("SELECT DISTINCT entity_id FROM outbox WHERE entity = 'party_price'");
  EXPECT_EQ(ids.size(), 2u);
  EXPECT_EQ(lastPayload().dump(),
            R"({"party_id":"p1","item_id":"i1","price_paise":null,"includes_tax":false})");
  // Removing a price keeps its row and sets the price to null, under the id derived from the lower
  // case pair.
  EXPECT_EQ(count("SELECT count(*) FROM party_prices WHERE price_paise IS NULL AND id = ?",
                  {DeterministicId::partyPrice("p1", "i1")}),
            1);

  auto noItems = options();
  // The "parties" right alone does not allow setting prices.
  noItems.rights = {"parties"};
  EXPECT_THROW(make(noItems)->setPartyPrices({{"p1", "i1", 1, true}}), NotAllowed);
}

TEST_F(Parties, PriceListsAndTheirPrices) {
  auto repo = make();
  // Without an id a new list is made, with its name trimmed; with an id, as below, that list is
  // renamed and the same id comes back.
  const std::string list = repo->savePriceList(std::nullopt, "  Wholesale ");
  EXPECT_EQ(*text("SELECT name FROM price_lists WHERE id = ?", {list}), "Wholesale");
  EXPECT_EQ(repo->savePriceList(list, "Dealers"), list);
  EXPECT_EQ(*text("SELECT name FROM price_lists WHERE id = ?", {list}), "Dealers");

  repo->setListPrice(list, "i1", 4500, true);
  // Clearing the price writes to the same derived id, so the table still holds one row afterwards.
  repo->setListPrice(list, "i1", std::nullopt, true);
  EXPECT_EQ(lastPayload().dump(),
            R"({"price_list_id":")" + list +
                R"(","item_id":"i1","price_paise":null,"includes_tax":true})");
  EXPECT_EQ(*text("SELECT entity_id FROM outbox ORDER BY seq DESC LIMIT 1"),
            DeterministicId::listPrice(list, "i1"));
  EXPECT_EQ(rows("price_list_prices"), 1);

  repo->deletePriceList(list);
  EXPECT_EQ(*text("SELECT op_type FROM outbox ORDER BY seq DESC LIMIT 1"), "delete");
  EXPECT_EQ(lastPayload().dump(), "{}");
}

}  // namespace
}  // namespace morvane::repo_test
