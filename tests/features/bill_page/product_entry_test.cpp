// Products on bill rows over an open business: what a typed or scanned entry resolves
// to, what choosing a product asks and adds, the new-product form and the serial
// question, with the widget's questions answered by the test.
#include "features/bill_page/bill_page_model.h"

#include <gtest/gtest.h>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"

namespace morvane::business_test {
namespace {

// Fixture that opens one shop with a small stock list and drives the page model without a widget.
// Lookups may finish after the call that started them, so tests wait with env.waitFor before
// checking a row.
class ProductEntryTest : public ::testing::Test {
 protected:
  Session base = sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA));
  // Members are built in the order they are declared: env needs base, and c refers into env.
  // Moving them would use an object before it exists.
  BusinessEnv env{base};
  ProviderContainer& c = env.container();
  std::vector<std::string> asked;  // the questions put, in order

  void SetUp() override {
    auto db = c.read(databaseProvider);
    db->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                {std::string(kShopA)});
    // Each product serves one rule. Rice and oil are priced without tax, tea and soap have
    // barcodes, the name of soap2 contains the barcode of soap, fan tracks serials, drink names
    // crate as its container, and oil tracks batches.
    db->execute(
        "INSERT INTO items (id, name, unit, sale_price_paise, price_includes_tax, barcode, "
        "track_stock, track_serials, track_batches, container_item_id) VALUES "
        "('rice', 'Basmati Rice', 'kg', 5000, 0, NULL, 0, 0, 0, NULL), "
        "('tea', 'Tea', 'pcs', 10000, 1, '0123', 0, 0, 0, NULL), "
        "('soap', 'Soap', 'pcs', 3000, 1, '111', 0, 0, 0, NULL), "
        "('soap2', 'Soap 111 pack', 'pcs', 9000, 1, NULL, 0, 0, 0, NULL), "
        "('fan', 'Fan', 'pcs', 200000, 1, NULL, 1, 1, 0, NULL), "
        "('drink', 'Cola', 'pcs', 4000, 1, NULL, 0, 0, 0, 'crate'), "
        "('crate', 'Crate', 'pcs', 0, 1, NULL, 0, 0, 0, NULL), "
        "('oil', 'Oil', 'L', 15000, 0, NULL, 1, 0, 1, NULL)");
    // Direction 1 brings F9 into stock, which lets a sale find the fan by this number.
    db->execute(
        "INSERT INTO serial_entries (id, item_id, serial, direction, occurred_on, kind) VALUES "
        "('e1', 'fan', 'F9', 1, '2025-04-01', 'purchase')");
    db->execute("INSERT INTO parties (id, name, type) VALUES ('s1', 'Mills', 'supplier')");
  }

  // Builds a page of the given kind whose questions are answered at once and noted in asked. A
  // test that needs other answers replaces them with setQuestions.
  std::unique_ptr<BillPageModel> page(const std::string& kind) {
    auto model = std::make_unique<BillPageModel>(c, BillRoute{.kind = kind});
    // The exception is rethrown to get at its text. Without this handler an error reported by the
    // model would not fail the test by itself.
    model->setOnError([](std::exception_ptr e) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& x) {
        ADD_FAILURE() << x.what();
      }
    });
    BillQuestions questions;
    questions.batch = [this](const Item& item, BillQuestions::BatchDone done) {
      asked.push_back("batch " + item.id);
      done(std::string("b1"));
    };
    // Answers with no value, as when no serial numbers are given, so the row keeps what it had.
    // The piece count is noted for tests to compare.
    questions.serials = [this](const ItemStock& item, const std::vector<std::string>&, SerialFlow,
                               std::int64_t pieces, BillQuestions::SerialsDone done) {
      asked.push_back("serials " + item.item.id + " " + std::to_string(pieces));
      done(std::nullopt);
    };
    // The questions are set before open, so they are in place for whatever the page does from then
    // on.
    model->setQuestions(std::move(questions));
    model->open();
    return model;
  }
  std::vector<ItemStock> offered() { return c.read(queriesProvider)->items().now(); }
  ItemStock product(const std::string& id) {
    for (auto& p : offered())
      if (p.item.id == id) return p;
    // A function that returns a value cannot use ASSERT, so a wrong id records a failure and the
    // test goes on with an empty product.
    ADD_FAILURE() << id;
    return {};
  }
  // Types text into the bill's first row and presses Enter.
  BillRowPtr enter(BillPageModel& model, const std::string& text) {
    auto row = model.draft()->rows[0];
    row->nameCell = text;
    // Cleared before the submit, because the callback may run during the call or later, and a
    // value left from an earlier entry would end the wait in settled too soon.
    unresolved = false;
    // The entry is matched against a snapshot of the products taken now, which the shared pointer
    // keeps alive for as long as the lookup holds it.
    model.submitProduct(model.draft(), row, std::make_shared<const OfferedProducts>(offered()),
                        [this] { unresolved = true; });
    return row;
  }
  // Either outcome ends the wait: a product on the row or the unresolved callback. A result of
  // false means that neither came in time.
  bool settled(BillRow& row) {
    return env.waitFor([&] { return row.item.has_value() || unresolved; });
  }
  bool unresolved = false;
};

TEST_F(ProductEntryTest, AnEntryResolvesToItsProductOrIsLeftAsTyped) {
  // Labels start with 20, followed by a five-digit code and the weight. 2000123015002 therefore
  // reads as 20, 00123, 01500 and the check digit 2. Code 00123 finds the barcode 0123 despite the
  // different leading zeros, and 01500 becomes 1500 thousandths.
  c.read(preferencesStoreProvider)
      ->setString("scale_labels", R"({"prefix":"20","code_digits":5,"value":"weight"})");
  struct Case {
    std::string kind;
    std::string typed;
    std::optional<std::string> product;  // none: the row is left as typed
    std::int64_t qtyMilli;
    std::string name;
  };
  const Case cases[] = {
      {"sale", "3 * rice", "rice", 3000, "Basmati Rice"},
      {"sale", "111", "soap", 1000, "Soap"},          // the barcode beats the name "Soap 111 pack"
      {"sale", "2000123015002", "tea", 1500, "Tea"},  // a scale label of 1.5 of product 123
      {"sale", "2 * soap", std::nullopt, 1000, "soap"},  // two names hold it
      {"sale", "f 9", "fan", 1000, "Fan"},               // a serial number in stock
      {"purchase", "F9", std::nullopt, 1000, "F9"},
      {"sale", "nothing like it", std::nullopt, 1000, "nothing like it"},
  };
  for (const auto& k : cases) {
    auto model = page(k.kind);
    // A rate that no product supplied is put on the row first, so the unresolved cases can show
    // that it is left alone.
    model->draft()->rows[0]->taxRateBp = 1800;
    auto row = enter(*model, k.typed);
    ASSERT_TRUE(settled(*row)) << k.typed;
    if (k.product) {
      ASSERT_TRUE(row->item) << k.typed;
      EXPECT_EQ(row->item->item.id, *k.product) << k.typed;
      EXPECT_EQ(row->nameCell, k.name) << k.typed;
    } else {
      // Nothing is made of it: the person picks a product or chooses to add one.
      EXPECT_TRUE(unresolved) << k.typed;
      EXPECT_FALSE(row->item) << k.typed;
      // The typed words stay in the name cell. An empty text means that the row has not become a
      // line without a product.
      EXPECT_EQ(row->text, "") << k.typed;
      EXPECT_EQ(row->taxRateBp, 1800) << k.typed;
    }
    // An unresolved entry does not apply its multiplier either: 2 * soap stays at 1000, while 3 *
    // rice gives 3000.
    EXPECT_EQ(row->qtyMilli, k.qtyMilli) << k.typed;
    // The draft lives in the open bills and not in the model, so it is closed here to keep one
    // case's row out of the next.
    c.notifier(openBillsProvider).close(*model->draft());
  }
}

TEST_F(ProductEntryTest, ASerialFoundInStockGoesOnTheRowWithoutAQuestion) {
  auto model = page("sale");
  // Typed in lower case on purpose: the row must get the number as it is stored, F9.
  auto row = enter(*model, "f9");
  ASSERT_TRUE(settled(*row));
  EXPECT_EQ(row->serials, (std::vector<std::string>{"F9"}));
  EXPECT_TRUE(asked.empty());

  // Filling the first row leaves an empty one after it, so rows[1] exists.
  auto next = model->draft()->rows[1];
  // 2000 thousandths are 2 pieces, the count that the question receives.
  model->choose(model->draft(), next, product("fan"), 2000);
  EXPECT_EQ(asked, (std::vector<std::string>{"serials fan 2"})) << "chosen by name it asks";
}

TEST_F(ProductEntryTest, TheFirstProductFixesTheBillsTaxInclusion) {
  auto model = page("sale");
  auto bill = model->draft();
  model->choose(bill, bill->rows[0], product("rice"));
  // Rice is priced without tax, and as the first product it sets this for the bill. Tea is priced
  // with tax but comes second, so it changes nothing.
  EXPECT_EQ(bill->pricesIncludeTax, false);
  model->choose(bill, bill->rows[1], product("tea"));
  EXPECT_EQ(bill->pricesIncludeTax, false);
  // Without a quantity argument the row gets one unit.
  EXPECT_EQ(bill->rows[1]->qtyCell, "1");
}

TEST_F(ProductEntryTest, AContainerProductAddsOneContainerRow) {
  auto model = page("sale");
  auto bill = model->draft();
  model->choose(bill, bill->rows[0], product("drink"), 24000);
  // The container row may arrive after choose has returned, hence the wait for two filled rows.
  ASSERT_TRUE(env.waitFor([&] { return bill->filled().size() == 2; }));
  EXPECT_EQ(bill->rows[1]->item->item.id, "crate");
  // One crate goes with each drink, so 24 drinks bring 24 crates.
  EXPECT_EQ(bill->rows[1]->qtyMilli, 24000);
  EXPECT_EQ(bill->rows[1]->qtyCell, "24");
  EXPECT_EQ(bill->rows[1]->nameCell, "Crate");
  // The page keeps an empty row at the end for the next entry, also after it has added a row by
  // itself.
  EXPECT_TRUE(bill->rows.back()->isEmpty());

  model->choose(bill, bill->rows[2], product("drink"));
  // The condition never holds, so this just lets time pass. A second crate row that arrived late
  // would then be counted below.
  env.waitFor([] { return false; }, 200);
  EXPECT_EQ(bill->filled().size(), 3u) << "the crate row is there already";
  EXPECT_EQ(bill->rows[3]->isEmpty(), true);
}

TEST_F(ProductEntryTest, APurchaseAsksTheBatchAndTakesTheLastPurchasePrice) {
  BillLine bought;
  bought.itemId = "oil";
  bought.name = "Oil";
  bought.unit = "L";
  bought.qtyMilli = 1000;
  bought.unitPricePaise = 12000;
  BillOptions options;
  options.type = "purchase";
  options.partyId = "s1";
  // The earlier purchase is saved through the repository, so the price below comes from stored
  // bills and not from the product, which has no purchase price.
  c.read(repositoryProvider)->createBill({bought}, options);

  auto model = page("purchase");
  auto bill = model->draft();
  auto row = bill->rows[0];
  model->choose(bill, row, product("oil"));
  // The new bill names no party, and still the last purchase price is found.
  ASSERT_TRUE(env.waitFor([&] { return row->batchId.has_value(); }));
  EXPECT_EQ(asked, (std::vector<std::string>{"batch oil"}));
  EXPECT_EQ(row->batchId, std::optional<std::string>("b1"));
  EXPECT_EQ(row->pricePaise, 12000);
  EXPECT_EQ(row->priceCell, "120");
  // Oil is priced without tax, and being the first product it fixes that for the bill.
  EXPECT_EQ(bill->pricesIncludeTax, false);

  // A refresh works the price out again by the usual rules, which know nothing of the looked-up
  // 12000 here. The row has to hold on to it.
  RowRules::refresh(*row, model->context(*bill));
  EXPECT_EQ(row->pricePaise, 12000) << "repricing keeps the found price";
}

TEST_F(ProductEntryTest, SerialNumbersSetTheQuantityWhenTheyFillWholeUnits) {
  auto model = page("sale");
  auto bill = model->draft();
  auto row = bill->rows[0];
  // This choice still gets the fixture's answer of no serial numbers. The questions are replaced
  // only afterwards.
  model->choose(bill, row, product("fan"));
  std::vector<std::string> given;
  BillQuestions questions;
  questions.serials = [&](const ItemStock&, const std::vector<std::string>&, SerialFlow flow,
                          std::int64_t, BillQuestions::SerialsDone done) {
    EXPECT_EQ(flow, SerialFlow::out);
    // The list is captured by reference, so each pass of the loop below gives a different answer
    // through the same callback.
    done(given);
  };
  model->setQuestions(questions);
  row->unitSizeMilli = 12000;  // sold by the dozen
  row->qtyMilli = 1000;
  // A unit is 12 pieces. Four serials do not fill one, so the quantity stays at 1000, while 24 /
  // 12 = 2 units gives 2000. The serials are kept in both cases.
  for (const auto& [count, qty] : {std::pair{4, 1000}, std::pair{24, 2000}}) {
    given.assign(static_cast<std::size_t>(count), "S");
    model->chooseSerials(bill, row);
    EXPECT_EQ(row->serials.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(row->qtyMilli, qty) << count;
  }
  EXPECT_EQ(row->qtyCell, "2");
}

TEST_F(ProductEntryTest, TheNewProductFormGetsTheTypedNameAndItsProductTheQuantity) {
  auto model = page("sale");
  auto bill = model->draft();
  std::vector<std::string> opened;
  // No value stands for a form closed without saving, an id for the product that was made.
  std::optional<std::string> made;
  BillQuestions questions;
  questions.form = [&](const std::string& uri, BillQuestions::FormDone done) {
    opened.push_back(uri);
    done(made);
  };
  model->setQuestions(questions);
  auto row = bill->rows[0];
  // The multiplier is split from the name: the form gets just Green tea, with the space written as
  // a plus sign, and the 2 is kept for the product's quantity.
  row->nameCell = "2 * Green tea";
  model->addProduct(bill, row);  // cancelled
  EXPECT_FALSE(row->item);

  // Plays the part of the form, which saves the product before it hands back its id. The model
  // then has to find that id among the shop's products.
  c.read(databaseProvider)
      ->execute(
          "INSERT INTO items (id, name, unit, sale_price_paise) VALUES ('g', 'Green tea', 'pcs', "
          "700)");
  made = "g";
  model->addProduct(bill, row);
  ASSERT_TRUE(env.waitFor([&] { return row->item.has_value(); }));
  EXPECT_EQ(row->item->item.id, "g");
  EXPECT_EQ(row->qtyMilli, 2000);
  // Both calls open the same address, so the cancelled one must have left the typed text in the
  // cell.
  EXPECT_EQ(opened,
            (std::vector<std::string>{"/item/new?name=Green+tea", "/item/new?name=Green+tea"}));
  // With an empty cell the name parameter is left out altogether instead of being sent empty.
  row->nameCell = "";
  made.reset();
  model->addProduct(bill, row);
  EXPECT_EQ(opened.back(), "/item/new");
}

}  // namespace
}  // namespace morvane::business_test
