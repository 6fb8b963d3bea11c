// Variants of a parent product: at most 100 per call without duplicates, the refusals
// (a variant's variants, a first set for a product with stock) and the fields a variant
// copies from its parent.
#include "data/repositories/billing/item_errors.h"
#include "data/repositories/billing_repository.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

// Builds one parent product and calls makeVariants on it with different options, rights and stock.
// The ids it returns show how many variants were made, the outbox shows what was written for them,
// and the items table shows the option names kept on the parent. Each call uses a new repository,
// so what carries over from one call to the next is the database.
class ItemVariants : public RepositoryTest {
 protected:
  // The barcode and custom_1 are set so that a test can see them left out of a variant, while
  // brand, purchase price and track_batches are copied.
  std::string shirt() {
    ItemInput in;
    in.name = "Shirt";
    in.salePricePaise = 50000;
    in.trackStock = true;
    in.barcode = "8900";
    in.fields = {{"purchase_price_paise", 30000},
                 {"brand", "Indigo"},
                 {"custom_1", "cotton"},
                 {"track_batches", true}};
    return make()->addItem(in);
  }
  // Covers from up to but not including to. With upper set, both values change case, so "s0/red"
  // becomes "S0/RED".
  static std::vector<VariantPair> sizes(int from, int to, bool upper = false) {
    std::vector<VariantPair> out;
    for (int i = from; i < to; ++i) {
      out.push_back({(upper ? "S" : "s") + std::to_string(i), std::string(upper ? "RED" : "red")});
    }
    return out;
  }
};

TEST_F(ItemVariants, AtMostAHundredPerCallAndNoDuplicates) {
  const std::string parent = shirt();
  // 150 pairs are asked for and the first call stops at 100. The option names are trimmed before
  // they are kept on the parent.
  EXPECT_EQ(make()->makeVariants(" Size ", " Colour ", parent, sizes(0, 150)).size(), 100u);
  EXPECT_EQ(*text("SELECT option_1 || '/' || option_2 FROM items WHERE id = ?", {parent}),
            "Size/Colour");
  const auto before = rows("outbox");
  // Existing pairs match regardless of case and are dropped before the limit applies. Cutting to
  // 100 first would leave nothing but duplicates; here the remaining 50 are made.
  EXPECT_EQ(make()->makeVariants("Size", "Colour", parent, sizes(0, 150, true)).size(), 50u);
  EXPECT_EQ(rows("outbox"), before + 50);  // the options stay, so no parent update
  EXPECT_TRUE(make()->makeVariants("Size", "Colour", parent, sizes(0, 150)).empty());
  EXPECT_EQ(count("SELECT count(*) FROM items WHERE parent_item_id = ?", {parent}), 150);
}

TEST_F(ItemVariants, VariantCopiesSellingFieldsOnly) {
  const std::string parent = shirt();
  const auto ids = make()->makeVariants("Size", "", parent, {{"M", std::nullopt}});
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(
      *text("SELECT payload FROM outbox WHERE entity_id = ? AND op_type = 'create'", {ids[0]}),
      R"({"unit":"pcs","sale_price_paise":50000,"price_includes_tax":true,)"
      R"("track_stock":true,"kind":"product","track_batches":true,"track_serials":false,)"
      R"("brand":"Indigo","purchase_price_paise":30000,"name":"Shirt M",)"
      R"("parent_item_id":")" +
          parent + R"(","variant_1":"M"})");
  // A blank second option name is kept as NULL.
  EXPECT_EQ(count("SELECT count(*) FROM items WHERE id = ? AND option_2 IS NULL", {parent}), 1);

  // Without the purchases right the call still succeeds, but the purchase price is left out of the
  // variant.
  auto noPurchases = options();
  noPurchases.rights = {"items"};
  const auto more = make(noPurchases)->makeVariants("Size", "", parent, {{"L", "Blue"}});
  const Payload p =
      Payload::parse(*text("SELECT payload FROM outbox WHERE entity_id = ?", {more[0]}));
  EXPECT_FALSE(p.contains("purchase_price_paise"));
  EXPECT_EQ(p["name"], "Shirt L / Blue");
}

TEST_F(ItemVariants, RefusalsForVariantsAndStock) {
  const std::string parent = shirt();
  make()->adjustStock(parent, 2000, "", std::nullopt);
  EXPECT_THROW(make()->makeVariants("Size", "", parent, {{"M", std::nullopt}}),
               HasStockForVariants);
  // Two movements now exist but the balance is back to zero, which is enough: the refusal looks at
  // stock on hand, not at past movements.
  make()->adjustStock(parent, -2000, "", std::nullopt);
  const auto ids = make()->makeVariants("Size", "", parent, {{"M", std::nullopt}});

  make()->adjustStock(parent, 5000, "", std::nullopt);  // options set: stock no longer matters
  EXPECT_EQ(make()->makeVariants("Size", "", parent, {{"L", std::nullopt}}).size(), 1u);
  try {
    // ids[0] is itself a variant. The message is compared as well, since the exception type alone
    // does not tell which rule refused.
    make()->makeVariants("Fit", "", ids[0], {{"Slim", std::nullopt}});
    FAIL();
  } catch (const RepositoryArgumentError& e) {
    EXPECT_STREQ(e.what(), "A variant cannot have variants.");
  }
  // An unknown parent throws instead of returning an empty list.
  EXPECT_THROW(make()->makeVariants("Size", "", "missing", {{"M", std::nullopt}}), MorvaneError);
}

}  // namespace
}  // namespace morvane::repo_test
