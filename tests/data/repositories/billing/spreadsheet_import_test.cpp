// The spreadsheet import: what the business tells the row checks, which checked rows are
// written, variants and their parent, opening stock, updates of existing records, the
// 200-row transactions with their progress reports, and the refusals before writing.
#include "data/repositories/billing_repository.h"
#include "domain/import/import_rules.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

// Builds a checked row by hand, so a test can set problems or matches without running the checks.
// Numbers start at 2 in these tests because the first line of a sheet holds the headings.
ImportRow row(int number, Payload values, std::optional<std::string> existingId = std::nullopt) {
  ImportRow r;
  r.row = number;
  r.values = std::move(values);
  r.existingId = std::move(existingId);
  return r;
}

// The null fields stand for cells left empty. The import drops a null barcode or opening stock but
// still writes a null tax_rate_id, as the exact payload of "Tea" below shows.
Payload product(const std::string& name, std::int64_t pricePaise = 1000) {
  return Payload{{"name", name},
                 {"unit", "pcs"},
                 {"sale_price_paise", pricePaise},
                 {"price_includes_tax", true},
                 {"tax_rate_id", nullptr},
                 {"barcode", nullptr},
                 {"opening_stock_milli", nullptr}};
}

// Collects what an import reports and reads back what it wrote, both from the outbox payloads and
// from the items table. Tests compare the two because some values, such as a variant's parent, are
// checked in the table and others only in the recorded operation.
class SpreadsheetImport : public RepositoryTest {
 protected:
  std::vector<std::int64_t> progress;
  // Every call appends to the same progress vector, so a test that imports twice has to clear it
  // or expect the values of both runs.
  ImportProgress report() {
    return [this](std::int64_t done) { progress.push_back(done); };
  }
  std::unique_ptr<BillingRepository> with(const std::function<void(RepositoryOptions&)>& set) {
    auto o = options();
    set(o);
    return make(o);
  }
  // Item payloads recorded, by product name.
  Payload itemCreate(const std::string& name) {
    for (const auto& r : db->query("SELECT payload FROM outbox WHERE entity = 'item' AND "
                                   "op_type = 'create' ORDER BY seq")) {
      // The query selects a single column, so the first entry of the row is the payload.
      Payload p = Payload::parse(std::get<std::string>(r.begin()->second));
      if (p.value("name", "") == name) return p;
    }
    // ADD_FAILURE does not end the test. The empty object lets the remaining expectations run and
    // fail on their own.
    ADD_FAILURE() << "no item/create of " << name;
    return Payload::object();
  }
  std::optional<std::string> itemText(const std::string& name, const std::string& column) {
    // A column name cannot be bound as a parameter, so it is joined into the SQL; the product name
    // is bound.
    return text("SELECT " + column + " FROM items WHERE name = ?", {name});
  }
};

TEST_F(SpreadsheetImport, TheContextHoldsActiveGstRatesNamesAndCodes) {
  master("tax_rate", "t5", {{"label", "GST 5%"}, {"rate_bp", 500}});
  master("tax_rate", "t18", {{"label", "GST 18%"}, {"rate_bp", 1800}});
  // Two active rates share 1800, and the map can keep only one of them: "t18b" is expected, not
  // "t18". The inactive 1200 rate and the exempt zero rate must not appear at all.
  master("tax_rate", "t18b", {{"label", "GST 18% again"}, {"rate_bp", 1800}});
  master("tax_rate", "t12off", {{"label", "GST 12%"}, {"rate_bp", 1200}, {"is_active", false}});
  master("tax_rate", "t0", {{"label", "Exempt"}, {"rate_bp", 0}, {"supply_kind", "exempt"}});
  master("item", "i1", {{"name", "Lux Soap"}, {"barcode", "8901"}});
  master("item", "i2", {{"name", "Gone"}, {"barcode", "8902"}});
  // Setting deleted_at hides the product without removing its row. Neither "gone" nor the barcode
  // 8902 may then match a sheet row, or an import would update a deleted product.
  db->execute("UPDATE items SET deleted_at = 1 WHERE id = 'i2'");
  master("party", "p1", {{"name", "Ramesh Traders"}, {"phone", "+919876543210"}});

  const ImportContext items = make()->importContext(ImportKind::products);
  EXPECT_EQ(items.taxRateIds, (std::map<std::int64_t, std::string>{{500, "t5"}, {1800, "t18b"}}));
  EXPECT_EQ(items.byName, (std::map<std::string, std::string>{{"lux soap", "i1"}}));
  EXPECT_EQ(items.byCode, (std::map<std::string, std::string>{{"8901", "i1"}}));
  EXPECT_TRUE(items.canSetCost);
  // The right "items" alone lets a user import products but not set their cost.
  EXPECT_FALSE(with([](RepositoryOptions& o) { o.rights = {"items"}; })
                   ->importContext(ImportKind::products)
                   .canSetCost);

  const ImportContext parties =
      with([](RepositoryOptions& o) { o.rights = {}; })->importContext(ImportKind::parties);
  EXPECT_TRUE(parties.taxRateIds.empty());
  EXPECT_EQ(parties.byName, (std::map<std::string, std::string>{{"ramesh traders", "p1"}}));
  EXPECT_EQ(parties.byCode, (std::map<std::string, std::string>{{"9876543210", "p1"}}))
      << "a phone by its last ten digits";
  // Without any rights the flag is still true for parties, while for products the right "items"
  // alone gives false. Cost limits only the product import.
  EXPECT_TRUE(parties.canSetCost);
  // A number typed with its country code finds the party the form stored with "+91".
  const auto matched =
      ImportRules::check(ImportKind::parties, {{"Name", "Mobile"}, {"Ramesh T.", "91 98765 43210"}},
                         {{0, "name"}, {1, "phone"}}, parties);
  // The assertion stops the test on an empty result, because front() on an empty vector is
  // undefined.
  ASSERT_EQ(matched.size(), 1u);
  EXPECT_EQ(matched.front().existingId, std::optional<std::string>("p1"));

  // The checks match a sheet's rows against it.
  const auto checked =
      ImportRules::check(ImportKind::products, {{"Name", "Price"}, {"LUX SOAP", "25"}},
                         {{0, "name"}, {1, "sale_price"}}, items);
  ASSERT_EQ(checked.size(), 1u);
  // "LUX SOAP" finds "Lux Soap" because the names in the context are held in lower case.
  EXPECT_EQ(checked.front().existingId, std::optional<std::string>("i1"));
}

TEST_F(SpreadsheetImport, OnlyCleanNewRowsAreWrittenWhenUpdatingIsOff) {
  item("i1");
  ImportRow problem = row(3, product("Broken"));
  problem.problems.push_back(ImportProblem::noName);
  ImportRow part = row(4, product("Extra"));
  part.partOfLine = 2;
  const std::vector<ImportRow> sheet = {row(2, product("Item i1"), "i1"), problem, part};
  EXPECT_EQ(make()->importRows(ImportKind::products, sheet, report(), false), (ImportResult{0, 0}));
  // With nothing to write there is no progress report either, not even one of zero.
  EXPECT_TRUE(progress.empty());
  EXPECT_EQ(rows("outbox"), 0);

  const std::vector<ImportRow> more = {row(2, product("Item i1"), "i1"), row(3, product("Tea"))};
  EXPECT_EQ(make()->importRows(ImportKind::products, more, report(), false), (ImportResult{1, 0}));
  // Progress counts the rows to be written, not the rows of the sheet: two rows went in, the
  // matched one was skipped, and 1 is reported.
  EXPECT_EQ(progress, std::vector<std::int64_t>{1});
  // Comparing the whole text also fixes the order of the keys and shows which nulls are left out.
  // track_stock is not in the row; the import adds it for a new product.
  EXPECT_EQ(itemCreate("Tea").dump(),
            R"({"name":"Tea","unit":"pcs","sale_price_paise":1000,"tax_rate_id":null,)"
            R"("price_includes_tax":true,"track_stock":true})");
}

TEST_F(SpreadsheetImport, VariantRowsMakeOneParentWithTheirOptions) {
  std::vector<ImportRow> sheet;
  for (const char* size : {"S", "M", "L"}) {
    Payload v = product(std::string("Shirt ") + size, 49900);
    v["brand"] = "Zed";
    // _variant_of carries the parent's name from the sheet to the import only. The import turns it
    // into parent_item_id, and the key must not reach the recorded payload.
    v["_variant_of"] = "Shirt";
    v["variant_1"] = size;
    v["variant_2"] = nullptr;
    // The row number follows the size of the sheet: S, M and L become rows 2, 3 and 4, and the two
    // caps rows 5 and 6.
    sheet.push_back(row(static_cast<int>(sheet.size()) + 2, v));
  }
  for (const char* colour : {"Red", "Blue"}) {
    Payload v = product(std::string("Cap ") + colour);
    v["_variant_of"] = "cap";
    // Here only the second variant column is filled, the reverse of the shirts, to show what
    // happens when the first option is unused.
    v["variant_1"] = nullptr;
    v["variant_2"] = colour;
    sheet.push_back(row(static_cast<int>(sheet.size()) + 2, v));
  }
  // The result counts sheet rows, so the two parents created along the way are not in the 5. The
  // progress callback is empty here, and the import has to accept that.
  EXPECT_EQ(make()->importRows(ImportKind::products, sheet, {}, false), (ImportResult{5, 0}));

  const Payload shirt = itemCreate("Shirt");
  EXPECT_EQ(shirt.value("option_1", ""), "Size");
  // No shirt row has a second value, so the parent gets only the option "Size". Brand and price
  // come to it from its variant rows.
  EXPECT_FALSE(shirt.contains("option_2"));
  EXPECT_EQ(shirt.value("brand", ""), "Zed");
  EXPECT_EQ(shirt.value("sale_price_paise", 0), 49900);
  EXPECT_EQ(shirt.value("track_stock", false), true);
  const std::string shirtId = *itemText("Shirt", "id");
  EXPECT_EQ(count("SELECT count(*) FROM items WHERE parent_item_id = ?", {shirtId}), 3);
  EXPECT_EQ(itemText("Shirt M", "variant_1"), "M");
  EXPECT_FALSE(itemCreate("Shirt M").contains("_variant_of"));

  // With colours alone, "Colour" moves up to the first option. "Blue" was given as variant_2 and
  // is stored as variant_1, leaving variant_2 empty, so the values stay in line with the parent's
  // options.
  EXPECT_EQ(itemText("cap", "option_1"), "Colour");
  EXPECT_EQ(itemText("Cap Blue", "variant_1"), "Blue");
  EXPECT_EQ(itemText("Cap Blue", "variant_2"), std::nullopt);

  // A parent that exists already gets its options once, and no second parent is made.
  Payload extra = product("Shirt XL");
  // The parent is found whatever the case of its name: "SHIRT" must lead to the stored "Shirt".
  extra["_variant_of"] = "SHIRT";
  extra["variant_1"] = "XL";
  extra["variant_2"] = "White";
  Payload another = extra;
  another["name"] = "Shirt XXL";
  another["variant_1"] = "XXL";
  EXPECT_EQ(make()->importRows(ImportKind::products, {row(2, extra), row(3, another)}, {}, false),
            (ImportResult{2, 0}));
  EXPECT_EQ(count("SELECT count(*) FROM items WHERE lower(name) = 'shirt'"), 1);
  // Both rows bring a colour, but only the first finds the parent without a second option. One
  // update adds it, and the second row must see that change instead of recording it again.
  EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE entity = 'item' AND op_type = 'update'"), 1);
  EXPECT_EQ(itemText("Shirt", "option_2"), "Colour");
  EXPECT_EQ(itemText("Shirt XXL", "variant_2"), "White");
}

TEST_F(SpreadsheetImport, NewProductsGetTheirOpeningStockBatchesAndSerials) {
  Payload serials = product("Phone");
  serials["track_serials"] = true;
  serials["opening_serials"] = {"A1", "A2"};
  Payload batches = product("Syrup");
  batches["track_batches"] = true;
  batches["opening_batches"] = {
      {{"number", "B1"}, {"expiry_on", "2026-01-31"}, {"mrp_paise", 9000}, {"qty_milli", 5000}},
      {{"number", "B2"}, {"qty_milli", 5000}}};
  Payload stock = product("Rice");
  stock["opening_stock_milli"] = 12500;
  Payload none = product("Salt");
  none["opening_stock_milli"] = 0;
  make()->importRows(ImportKind::products,
                     {row(2, serials), row(3, batches), row(4, stock), row(5, none)}, {}, false);

  const Payload phone = itemCreate("Phone");
  // The row gave no quantity, so the stock comes from the serials: two serials make 2 x 1000 =
  // 2000 thousandths of a piece.
  EXPECT_EQ(phone["opening_stock_milli"], 2000);
  EXPECT_EQ(phone["opening_serials"], Payload({"A1", "A2"}));
  // Opening stock is dated on the repository's current day, which in these tests is 10 April 2025.
  EXPECT_EQ(phone["opening_stock_date"], "2025-04-10");
  const Payload syrup = itemCreate("Syrup");
  // The batches carry their own quantities, so no separate total is sent. The movements must add
  // up to 5000 + 5000 = 10000; a total beside the batches could count the stock twice.
  EXPECT_FALSE(syrup.contains("opening_stock_milli"));
  EXPECT_EQ(syrup["opening_batches"], batches["opening_batches"]);
  EXPECT_EQ(count("SELECT mrp_paise FROM batches WHERE number = 'B1'"), 9000);
  EXPECT_EQ(count("SELECT sum(qty_delta_milli) FROM stock_movements WHERE item_id = ?",
                  {*itemText("Syrup", "id")}),
            10000);
  EXPECT_EQ(itemCreate("Rice")["opening_stock_milli"], 12500);
  // A quantity of zero is treated as no opening stock, so no date is written for it.
  EXPECT_FALSE(itemCreate("Salt").contains("opening_stock_date"));
}

TEST_F(SpreadsheetImport, ExistingProductsKeepTheirNameUnitsAndStock) {
  master("item", "i1",
         {{"name", "Lux"}, {"unit", "pcs"}, {"sale_price_paise", 2000}, {"track_stock", true}});
  // The row differs from the stored product in price, unit, pack size, stock and the case of its
  // name, so the test can tell which of these an update may change.
  Payload v = product("LUX", 2500);
  v["unit"] = "box";
  v["base_unit"] = "pcs";
  v["base_size_milli"] = 12000;
  v["opening_stock_milli"] = 5000;
  v["hsn_sac"] = "3401";
  EXPECT_EQ(make()->importRows(ImportKind::products, {row(2, v, "i1")}, {}, true),
            (ImportResult{0, 1}));
  const auto ops = db->query("SELECT entity, op_type, entity_id, payload FROM outbox ORDER BY seq");
  // A changed price leaves two operations, the item update first and then an item_price record.
  // Anything more would mean that the import had also touched stock or units.
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(std::get<std::string>(ops[0].at("entity_id")), "i1");
  // Name, unit, pack size and opening stock are absent from the update, as are the null fields. An
  // empty cell therefore does not erase a stored value.
  EXPECT_EQ(std::get<std::string>(ops[0].at("payload")),
            R"({"sale_price_paise":2500,"price_includes_tax":true,"hsn_sac":"3401"})");
  EXPECT_EQ(std::get<std::string>(ops[1].at("entity")), "item_price");
  EXPECT_EQ(itemText("Lux", "unit"), "pcs");
  EXPECT_EQ(count("SELECT sale_price_paise FROM items WHERE id = 'i1'"), 2500);
  // The 5000 of opening stock in the row must not become a movement, or each new import of the
  // same sheet would add stock again.
  EXPECT_EQ(rows("stock_movements"), 0);
}

TEST_F(SpreadsheetImport, PartiesAreAddedWithOpeningBalancesOrUpdatedUnderTheStoredId) {
  master("party", "p1", {{"name", "Ramesh"}, {"type", "supplier"}, {"phone", "+919876543210"}});
  const std::vector<ImportRow> sheet = {
      row(2, Payload{{"name", "Suresh"},
                     {"type", "customer"},
                     {"phone", "+919800000001"},
                     {"gstin", nullptr},
                     {"state_code", "07"},
                     {"address", "Karol Bagh"},
                     {"category", nullptr},
                     {"opening_paise", -150000}}),
      row(3, Payload{{"name", "Mahesh"}, {"type", "both"}, {"opening_paise", 0}}),
      // Matched by phone only: the stored name and type stay.
      row(4,
          Payload{{"name", "R. Traders"},
                  {"type", "customer"},
                  {"phone", "9876543210"},
                  {"pincode", "110005"},
                  {"opening_paise", 50000}},
          "p1"),
      row(5, Payload{{"name", "Ramesh"}, {"type", "customer"}, {"opening_paise", 100}}, "p1"),
  };
  EXPECT_EQ(make()->importRows(ImportKind::parties, sheet, report(), true), (ImportResult{2, 2}));
  // Four rows fit in one transaction, so there is a single report, and it counts added and updated
  // parties together.
  EXPECT_EQ(progress, std::vector<std::int64_t>{4});
  const auto ops = db->query(
      "SELECT op_type, entity_id, payload FROM outbox WHERE entity = 'party' ORDER BY seq");
  // Four rows leave three operations. The last row repeats the stored name and brings only a type
  // and an opening balance, which an update does not take, so nothing is recorded; it still counts
  // as updated in the result.
  ASSERT_EQ(ops.size(), 3u);
  // The type "customer" is left out of a new party's payload while "both" is written for Mahesh.
  // An opening balance is sent with its date; a zero balance is sent without either.
  EXPECT_EQ(std::get<std::string>(ops[0].at("payload")),
            R"({"name":"Suresh","phone":"+919800000001","address":"Karol Bagh",)"
            R"("state_code":"07","opening_balance_paise":-150000,)"
            R"("opening_balance_date":"2025-04-10"})");
  EXPECT_EQ(std::get<std::string>(ops[1].at("payload")), R"({"name":"Mahesh","type":"both"})");
  EXPECT_EQ(std::get<std::string>(ops[2].at("op_type")), "update");
  EXPECT_EQ(std::get<std::string>(ops[2].at("entity_id")), "p1");
  EXPECT_EQ(std::get<std::string>(ops[2].at("payload")), R"({"pincode":"110005"})")
      << "the same number is not written again in another form";
  EXPECT_EQ(*text("SELECT name || ' ' || type FROM parties WHERE id = 'p1'"), "Ramesh supplier");
}

TEST_F(SpreadsheetImport, RowsAreWrittenTwoHundredToATransactionWithProgress) {
  std::vector<ImportRow> sheet;
  for (int i = 0; i < 450; ++i) sheet.push_back(row(i + 2, product("P" + std::to_string(i))));
  EXPECT_EQ(make()->importRows(ImportKind::products, sheet, report(), false),
            (ImportResult{450, 0}));
  // The reports are running totals: 450 rows make transactions of 200, 200 and 50.
  EXPECT_EQ(progress, (std::vector<std::int64_t>{200, 400, 450}));
  EXPECT_EQ(rows("items"), 450);

  // A row that fails stops its own batch; the batches before it stay written.
  std::vector<ImportRow> costly;
  for (int i = 0; i < 450; ++i) {
    Payload v = product("Q" + std::to_string(i));
    // Index 250 lies in the second transaction, which covers 200 to 399, so there are 50 good rows
    // before it in the same batch.
    if (i == 250) v["purchase_price_paise"] = 100;
    costly.push_back(row(i + 2, v));
  }
  // The first import left three reports in the vector, which would hide what the second one adds.
  progress.clear();
  // The right "items" is enough for every row but the one with a purchase price, so the refusal
  // comes in the middle of the import and not at its start.
  auto noCost = with([](RepositoryOptions& o) { o.rights = {"items"}; });
  try {
    noCost->importRows(ImportKind::products, costly, report(), false);
    ADD_FAILURE() << "imported a purchase price without the right";
  } catch (const NotAllowed& e) {
    EXPECT_EQ(e.needed(), std::vector<std::string>{"purchases"});
  }
  EXPECT_EQ(progress, std::vector<std::int64_t>{200});
  // The 450 products from before plus the first 200 of this sheet make 650. The 50 rows written
  // ahead of the failing one are rolled back with their batch.
  EXPECT_EQ(rows("items"), 650);
}

TEST_F(SpreadsheetImport, RightsAndGridAreCheckedBeforeAnythingIsWritten) {
  master("party", "p1", {{"name", "Ramesh"}});
  const std::vector<ImportRow> products = {row(2, product("Tea"))};
  // One row adds a party and the other updates a stored one, so an import with updating on needs
  // permission for both.
  const std::vector<ImportRow> parties = {
      row(2, Payload{{"name", "Suresh"}}),
      row(3, Payload{{"name", "Ramesh"}, {"pincode", "1"}}, "p1")};
  struct Case {
    const char* what;
    std::function<void(RepositoryOptions&)> set;
    ImportKind kind;
    std::vector<std::string> needed;
  };
  const std::vector<Case> cases = {
      {"no items right",
       [](RepositoryOptions& o) {
         o.rights = {"stock", "parties"};
       },
       ImportKind::products,
       {"items"}},
      {"no parties right",
       [](RepositoryOptions& o) {
         o.rights = {"items", "billing"};
       },
       ImportKind::parties,
       {"parties"}},
      {"grid without items",
       [](RepositoryOptions& o) {
         // This grid says nothing about items, and the refusal names both "items" and "stock",
         // whereas the missing plain right above names only "items".
         o.grid = UserGrid(GridPermissions{{"parties", {"full"}}}, "all", std::nullopt, {});
       },
       ImportKind::products,
       {"items", "stock"}},
      {"grid without party edits",
       [](RepositoryOptions& o) {
         // Permission to create covers the first party row but not the update of p1, so the whole
         // import is refused before Suresh is written.
         o.grid = UserGrid(GridPermissions{{"parties", {"create"}}}, "all", std::nullopt, {});
       },
       ImportKind::parties,
       {"parties"}},
  };
  for (const auto& c : cases) {
    try {
      with(c.set)->importRows(c.kind, c.kind == ImportKind::products ? products : parties, report(),
                              true);
      ADD_FAILURE() << c.what;
    } catch (const NotAllowed& e) {
      EXPECT_EQ(e.needed(), c.needed) << c.what;
    }
  }
  // The false argument makes the device read-only, which is refused although the options carry no
  // limits of their own here.
  EXPECT_THROW(make(options(), false)->importRows(ImportKind::products, products, report(), true),
               ReadOnlyDevice);
  // Checked once after all the cases, this shows that none of them reported or recorded anything.
  // The party stored at the start does not count, because master() leaves no outbox entry.
  EXPECT_TRUE(progress.empty());
  EXPECT_EQ(rows("outbox"), 0);
}

}  // namespace
}  // namespace morvane::repo_test
