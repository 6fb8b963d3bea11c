// New and changed products: the new product's payload and the opening stock, batches
// and serial numbers the store posts from it, the opening firm, rights, the barcode
// check, a product becoming a service, prices taken from a bill line, and batches.
#include "data/repositories/billing/item_errors.h"
#include "data/repositories/billing_repository.h"
#include "domain/ids/deterministic_id.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

// Adds and edits products through the repository and follows each write in two places: the payload
// in the outbox and the rows that result from it in the item, stock, batch and serial tables.
// soap() gives a valid tracked product that a test adjusts through a callback, and lastPayload()
// reads the newest outbox row. Where a call writes several rows, their order therefore matters to
// the checks. Refusals are tested by the exception thrown and, in places, by an unchanged outbox
// count.
class Items : public RepositoryTest {
 protected:
  // The base class runs first because master() needs its database. One godown has a firm and the
  // other has none, which the opening firm tests depend on.
  void SetUp() override {
    RepositoryTest::SetUp();
    master("godown", "gB", {{"name", "Back store"}, {"firm_id", "fB"}});
    master("godown", "gX", {{"name", "No firm"}});
  }
  Payload lastPayload() {
    return Payload::parse(*text("SELECT payload FROM outbox ORDER BY seq DESC LIMIT 1"));
  }
  // The default options name no firm, so tests that expect opening_firm_id must start here.
  RepositoryOptions withFirm() {
    auto o = options();
    o.firmId = "fA";
    return o;
  }
  // The callback runs last, so it can override the name, price and stock tracking set here as well
  // as add fields.
  static ItemInput soap(const std::function<void(ItemInput&)>& set = [](ItemInput&) {}) {
    ItemInput in;
    in.name = "Soap";
    in.salePricePaise = 4000;
    in.trackStock = true;
    set(in);
    return in;
  }
};

// Payloads are compared as text, so the order of keys counts too: the extra fields come first,
// then the named ones. Serial numbers without an opening quantity, as in the third case, leave no
// opening keys at all.
TEST_F(Items, PayloadCarriesOpeningKeysOnlyForTrackedStock) {
  struct Case {
    std::function<void(ItemInput&)> set;
    const char* payload;
  } cases[] = {
      {[](ItemInput& i) {
         // A service turns track_stock off although soap() switched it on, and the opening
         // quantity of 5000 is dropped.
         i.fields = {{"kind", "service"}};
         i.openingStockMilli = 5000;
       },
       R"({"kind":"service","name":"Soap","unit":"pcs","sale_price_paise":4000,)"
       R"("tax_rate_id":null,"price_includes_tax":true,"track_stock":false})"},
      {[](ItemInput& i) {
         // Batches alone are enough for an opening: the date falls back to the fixture's today,
         // and no opening_stock_milli is written.
         i.openingBatches = {{"b1", std::nullopt, 2000}};
       },
       R"({"name":"Soap","unit":"pcs","sale_price_paise":4000,"tax_rate_id":null,)"
       R"("price_includes_tax":true,"track_stock":true,"opening_stock_date":"2025-04-10",)"
       R"("opening_batches":[{"number":"b1","qty_milli":2000}],"opening_firm_id":"fA"})"},
      {[](ItemInput& i) { i.openingSerials = {"S1"}; },
       R"({"name":"Soap","unit":"pcs","sale_price_paise":4000,"tax_rate_id":null,)"
       R"("price_includes_tax":true,"track_stock":true})"},
      {[](ItemInput& i) {
         i.fields = {{"mrp_paise", 5000}};
         i.category = "Bath";
         // An empty barcode leaves the key out of the payload.
         i.barcode = "";
         i.lowStockMilli = 3000;
         i.taxRateId = "gst18";
         i.hsnSac = "3401";
         i.unit = "box";
         i.priceIncludesTax = false;
         i.openingStockMilli = 2000;
         i.openingDate = "2025-04-01";
         // The godown's firm fB wins over the fA in the options.
         i.openingGodownId = "gB";
         i.openingSerials = {"S1", "S2"};
       },
       R"({"mrp_paise":5000,"category":"Bath","low_stock_milli":3000,"name":"Soap",)"
       R"("unit":"box","sale_price_paise":4000,"tax_rate_id":"gst18","hsn_sac":"3401",)"
       R"("price_includes_tax":false,"track_stock":true,"opening_stock_milli":2000,)"
       R"("opening_stock_date":"2025-04-01","opening_serials":["S1","S2"],)"
       R"("opening_godown_id":"gB","opening_firm_id":"fB"})"},
  };
  for (const auto& c : cases) {
    make(withFirm())->addItem(soap(c.set));
    EXPECT_EQ(lastPayload().dump(), c.payload);
  }
}

TEST_F(Items, OpeningFirmFollowsTheGodown) {
  // The godown's own firm comes first. With no godown, one without a firm, or an unknown id, the
  // firm in the options is used.
  const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
      {std::nullopt, "fA"}, {"gB", "fB"}, {"gX", "fA"}, {"missing", "fA"}};
  for (const auto& [godown, firm] : cases) {
    make(withFirm())->addItem(soap([&](ItemInput& i) {
      i.openingStockMilli = 1000;
      i.openingGodownId = godown;
    }));
    // A missing key reads as "" and so fails the comparison instead of throwing.
    EXPECT_EQ(lastPayload().value("opening_firm_id", ""), *firm);
  }
  // With neither a godown nor a firm in the options, the key is absent, not null.
  make()->addItem(soap([](ItemInput& i) { i.openingStockMilli = 1000; }));
  EXPECT_FALSE(lastPayload().contains("opening_firm_id"));
}

TEST_F(Items, OpeningStockPostsMovementsBatchesAndSerials) {
  const std::string plain = make(withFirm())->addItem(soap([](ItemInput& i) {
    i.openingStockMilli = 3000;
    i.openingDate = "2025-04-01";
    i.openingSerials = {"S1", "S2", "S3"};
  }));
  const auto m = db->query(
      "SELECT qty_delta_milli, kind, occurred_on, firm_id, godown_id FROM stock_movements "
      "WHERE item_id = ?",
      {plain});
  // Three serial numbers still give a single movement of 3000; the numbers go to serial_entries,
  // one row each.
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(std::get<std::int64_t>(m[0].at("qty_delta_milli")), 3000);
  EXPECT_EQ(std::get<std::string>(m[0].at("kind")), "opening");
  EXPECT_EQ(std::get<std::string>(m[0].at("occurred_on")), "2025-04-01");
  EXPECT_EQ(std::get<std::string>(m[0].at("firm_id")), "fA");
  EXPECT_EQ(count("SELECT count(*) FROM serial_entries WHERE item_id = ?", {plain}), 3);
  // An opening movement exists, yet the answer is false, because openings do not count here. The
  // change to a service further down relies on this.
  EXPECT_FALSE(make()->hasStockMovements(plain));

  const std::string batched = make()->addItem(soap([](ItemInput& i) {
    i.openingGodownId = "gB";
    i.openingBatches = {{"lot 7", std::string("2026-01-31"), 2000}, {"LOT 8", std::nullopt, 500}};
  }));
  // Counts just the movements that name both the godown and a batch: 2000 + 500 = 2500. A movement
  // lacking either would lower the sum.
  EXPECT_EQ(count("SELECT sum(qty_delta_milli) FROM stock_movements WHERE item_id = ? AND "
                  "godown_id = 'gB' AND batch_id IS NOT NULL",
                  {batched}),
            2500);
  // "lot 7" was typed, but the stored number and the id both use the upper-case form, so the
  // lookup must too.
  EXPECT_EQ(*text("SELECT number || '/' || expiry_on FROM batches WHERE id = ?",
                  {DeterministicId::batch(batched, "LOT 7")}),
            "LOT 7/2026-01-31");
  EXPECT_EQ(count("SELECT count(*) FROM batches WHERE item_id = ?", {batched}), 2);
}

TEST_F(Items, RightsGridAndCostKeys) {
  auto stockOnly = options();
  stockOnly.rights = {"stock"};
  EXPECT_NO_THROW(make(stockOnly)->addItem(soap()));
  try {
    // The "stock" right may add a product but not set its cost. The exception names the missing
    // right, which tells this refusal from a general one.
    make(stockOnly)->addItem(soap([](ItemInput& i) { i.fields = {{"purchase_price_paise", 1}}; }));
    FAIL();
  } catch (const NotAllowed& e) {
    EXPECT_EQ(e.needed(), std::vector<std::string>{"purchases"});
  }
  auto noGrid = options();
  // The grid can refuse what the rights allow: edit on items does not include creating. Create on
  // stock, tried next, is accepted for a new product.
  noGrid.grid = UserGrid(GridPermissions{{"items", {"edit"}}}, "all", std::nullopt, {});
  EXPECT_THROW(make(noGrid)->addItem(soap()), NotAllowed);
  auto stockGrid = options();
  stockGrid.grid = UserGrid(GridPermissions{{"stock", {"create"}}}, "all", std::nullopt, {});
  EXPECT_NO_THROW(make(stockGrid)->addItem(soap()));

  auto itemsOnly = options();
  itemsOnly.rights = {"items"};
  // No product "x" exists, so this shows that the cost key is refused on rights whatever the
  // product.
  EXPECT_THROW(make(itemsOnly)->updateItem("x", {{"opening_unit_cost_paise", 5}}), NotAllowed);
  // The two accepted adds; the refused calls left nothing in the outbox.
  EXPECT_EQ(rows("outbox"), 2);
}

TEST_F(Items, BarcodeBelongsToOneLiveProduct) {
  const std::string first = make()->addItem(soap([](ItemInput& i) { i.barcode = "8901"; }));
  EXPECT_THROW(make()->addItem(soap([](ItemInput& i) { i.barcode = "8901"; })), BarcodeTaken);
  const std::string second = make()->addItem(soap());
  EXPECT_THROW(make()->updateItem(second, {{"barcode", "8901"}}), BarcodeTaken);
  // The check must leave out the product being edited, or saving it unchanged would be refused.
  make()->updateItem(first, {{"barcode", "8901"}});  // its own barcode again

  // Deleting the holder frees its barcode, so the second product can now take it.
  db->execute("UPDATE items SET deleted_at = 1 WHERE id = ?", {first});
  EXPECT_NO_THROW(make()->updateItem(second, {{"barcode", "8901"}}));
}

TEST_F(Items, UpdateRecordsAPriceChangeWithTheEdit) {
  const std::string id = make()->addItem(soap());
  const auto before = rows("outbox");
  // An empty change writes nothing, not even an empty update.
  make()->updateItem(id, Payload::object());
  EXPECT_EQ(rows("outbox"), before);
  make()->updateItem(id, {{"name", "Bath soap"}});
  EXPECT_EQ(rows("outbox"), before + 1);
  make()->updateItem(id, {{"sale_price_paise", 4500}});
  // One row for the rename and two for the price: the product's update, then the price change,
  // which must come last for the payload check below.
  EXPECT_EQ(rows("outbox"), before + 3);
  EXPECT_EQ(lastPayload().dump(),
            R"({"item_id":")" + id +
                R"(","sale_price_paise":4500,"effective_at":"2025-04-10T05:30:00.000Z"})");
  EXPECT_EQ(count("SELECT sale_price_paise FROM items WHERE id = ?", {id}), 4500);
}

TEST_F(Items, OnlyAProductWithoutTradeBecomesAService) {
  // Opening stock alone does not stop the change to a service; the adjustment made to the next
  // product does.
  const std::string opened =
      make()->addItem(soap([](ItemInput& i) { i.openingStockMilli = 1000; }));
  make()->updateItem(opened, {{"kind", "service"}});
  EXPECT_EQ(*text("SELECT kind FROM items WHERE id = ?", {opened}), "service");

  const std::string adjusted = make()->addItem(soap());
  make()->adjustStock(adjusted, 1000, "", std::nullopt);
  EXPECT_TRUE(make()->hasStockMovements(adjusted));
  EXPECT_THROW(make()->updateItem(adjusted, {{"kind", "service"}}), BecomesService);
  // Writing the kind it already has is no change to a service, so the movements do not matter.
  EXPECT_NO_THROW(make()->updateItem(adjusted, {{"kind", "product"}}));
}

TEST_F(Items, PriceFromALineIsPerPriceUnit) {
  // A box holds 12000 milli, that is 12 pieces, and its price follows from the MRP: 15000 less 10%
  // is 13500.
  const std::string box = make()->addItem(soap([](ItemInput& i) {
    i.fields = {{"base_unit", "box"},
                {"base_size_milli", 12000},
                {"mrp_paise", 15000},
                {"sale_mrp_discount_bp", 1000}};
    i.salePricePaise = 13500;
  }));
  auto repo = make();
  const auto before = rows("outbox");
  repo->setPriceFromLine(box, true, 1125, false, 1000);  // 1125 a piece -> 13500 a box
  EXPECT_EQ(rows("outbox"), before);
  // 1000 a piece makes 12000 a box. That no longer equals the MRP less 10%, and the stored
  // discount is cleared along with the change.
  repo->setPriceFromLine(box, true, 1000, false, 1000);
  EXPECT_EQ(count("SELECT sale_price_paise FROM items WHERE id = ?", {box}), 12000);
  EXPECT_EQ(
      count("SELECT count(*) FROM items WHERE id = ? AND sale_mrp_discount_bp IS NULL", {box}), 1);
  const auto afterSale = rows("outbox");
  // The last argument is the quantity the price covers. At 12000 milli it is a whole box, so 12000
  // stays 12000 and nothing is written.
  repo->setPriceFromLine(box, true, 12000, false, 12000);
  EXPECT_EQ(rows("outbox"), afterSale);

  repo->setPriceFromLine(box, false, 833, true, 1000);  // 833 x 12 = 9996
  // A purchase price also records its tax setting: true as the fourth argument comes out as false
  // here. No price change row follows the update, unlike a sale price edit.
  EXPECT_EQ(lastPayload().dump(),
            R"({"purchase_price_paise":9996,"purchase_price_includes_tax":false})");
  auto noPurchases = options();
  noPurchases.rights = {"items"};
  // The purchase side needs its own right, even for someone who may edit products.
  EXPECT_THROW(make(noPurchases)->setPriceFromLine(box, false, 900, true, 1000), NotAllowed);
  EXPECT_THROW(repo->setPriceFromLine("missing", true, 1, false, 1000), MorvaneError);
}

TEST_F(Items, PriceFromALineRoundsHalvesAwayWithoutABaseUnit) {
  const std::string loose = make()->addItem(soap());
  // With no base unit the price is kept per 1000 milli: 1001 x 1000 / 2000 = 500.5, stored as 501.
  // Cutting off the fraction would give 500.
  make()->setPriceFromLine(loose, true, 1001, false, 2000);  // 500.5 per unit
  EXPECT_EQ(count("SELECT sale_price_paise FROM items WHERE id = ?", {loose}), 501);
}

TEST_F(Items, BatchNumbersAreNormalisedIntoOneId) {
  const std::string item = make()->addItem(soap());
  // Outer spaces go, inner runs shrink to one and letters become upper case, so both spellings
  // reach the same batch.
  const std::string typed = make()->saveBatch(item, "  lot   7a ", std::string("2026-03-31"));
  EXPECT_EQ(typed, make()->saveBatch(item, "LOT 7A", std::nullopt));
  // The second save gave no expiry date, and the first one's date is still there: a missing date
  // does not erase a known one.
  EXPECT_EQ(*text("SELECT number || '/' || expiry_on FROM batches WHERE id = ?", {typed}),
            "LOT 7A/2026-03-31");
  auto partiesOnly = options();
  partiesOnly.rights = {"parties"};
  EXPECT_THROW(make(partiesOnly)->saveBatch(item, "L1", std::nullopt), NotAllowed);
}

}  // namespace
}  // namespace morvane::repo_test
