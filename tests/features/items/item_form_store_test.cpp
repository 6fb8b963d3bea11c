// The product form over a real business: a new product saved through the repository
// loads back unchanged, and the repository's refusals reach the caller.
#include "features/items/item_form_store.h"

#include <gtest/gtest.h>

#include "app/business/repository_provider.h"
#include "data/repositories/billing/item_errors.h"
#include "features/invoices/shop_page.h"
#include "features/items/item_form_model.h"

namespace morvane {
namespace {

using namespace business_test;

// Runs the product form's model and store against a test business: a form is filled, saved through
// the store, loaded again and compared, with SQL reads confirming what reached the tables. The
// context passed to save and changes is the same throughout, so differences come from the form
// alone. A loaded form must be given to a model with apply before its changes mean anything.
// Quantities in the database are thousandths of the smaller unit, while the form's texts count in
// whole units.
class ItemFormOverShop : public ShopPage {
 protected:
  std::shared_ptr<ItemFormStore> store;
  ItemFormContext context{ProductSettings(), {"items", "purchases"}, {"items", "settings"}};

  void SetUp() override {
    ShopPage::SetUp();
    store = itemFormStoreOver(c.read(repositoryProvider), c.read(databaseProvider));
  }
  ItemFormModel soap(const std::string& barcode) const {
    ItemFormModel model(std::nullopt, nullptr, barcode, std::string("Soap"));
    // One box holds 12000 thousandths, that is 12 pieces. The units come before the opening counts
    // because the count levels below are derived from them.
    model.changeUnits({"box", "pcs", 12000});
    model.prices.setText(PriceKind::sale, "120");
    // Counted in boxes, so it is stored as 2 x 12000 = 24000.
    model.lowStockText = "2";
    // The counts are edited through this pointer, not in a copy, so the texts set below belong to
    // the model that is returned. Level 0 is the box and level 1 the piece: 1 x 12000 + 6 x 1000 =
    // 18000.
    MixedQty* counts =
        model.opening.mixedFor(OpeningStock::countLevelsFor(model.units(), ProductSettings()));
    counts->setText(0, "1");
    counts->setText(1, "6");
    return model;
  }
};

TEST_F(ItemFormOverShop, ASavedProductLoadsBackAndAnUnchangedEditChangesNothing) {
  const auto saved = soap("8901234567890").save(*store, context);
  // Asserted, not just expected, because the id is dereferenced from here on.
  ASSERT_TRUE(saved.newId);
  EXPECT_FALSE(saved.laterFailure);

  const auto load = ItemFormModel::load(*store, *saved.newId);
  ASSERT_TRUE(load.row);
  EXPECT_FALSE(load.movements) << "the opening stock does not fix the units";
  const auto stock = c.read(databaseProvider)
                         ->query(
                             "SELECT sum(qty_delta_milli) AS n FROM stock_movements "
                             "WHERE item_id = ?",
                             {*saved.newId});
  EXPECT_EQ(std::get<std::int64_t>(stock.at(0).at("n")), 18000) << "a box of 12 and 6 pieces";
  EXPECT_EQ(load.row->unit, "pcs");
  EXPECT_EQ(load.row->baseSizeMilli, 12000);
  EXPECT_EQ(load.row->lowStockMilli, 24000);

  // Starts with nothing but the id; apply brings in the stored values, which then also serve as
  // the base that changes compares with.
  ItemFormModel edit(*saved.newId, nullptr);
  edit.apply(load);
  // Typed as "120" and loaded as "120.00"; this difference in writing must not count as a change,
  // which the next check confirms.
  EXPECT_EQ(edit.prices.text(PriceKind::sale), "120.00");
  EXPECT_EQ(edit.changes(context), nlohmann::ordered_json::object());
  EXPECT_FALSE(ItemFormModel::load(*store, "no-such-id").row);
}

TEST_F(ItemFormOverShop, ACartonThatIsNoWholeNumberOfDozensKeepsItsSizesThroughAnEdit) {
  // The product is added through the repository, not the form, to get sizes that do not divide:
  // 100 pieces are 8 dozen and 4 over. Recomputing the carton from whole dozens would alter it.
  ItemInput pens;
  pens.name = "Pens";
  pens.unit = "pcs";
  pens.salePricePaise = 50000;
  pens.trackStock = true;
  pens.lowStockMilli = 200000;  // two cartons of 100 pieces
  pens.fields = {{"base_unit", "carton"},
                 {"base_size_milli", 100000},
                 {"mid_unit", "dozen"},
                 {"mid_size_milli", 12000}};
  const std::string id = c.read(repositoryProvider)->addItem(pens);
  auto db = c.read(databaseProvider);
  // A column name cannot be bound as a parameter, so it is joined into the statement, while the id
  // is bound.
  auto stored = [&](const char* column) {
    return std::get<std::int64_t>(
        db->query(std::string("SELECT ") + column + " AS v FROM items WHERE id = ?", {id})
            .at(0)
            .at("v"));
  };
  auto outbox = [&] {
    return std::get<std::int64_t>(db->query("SELECT count(*) AS n FROM outbox").at(0).at("n"));
  };
  // Taken after the product was added, so that its own records are not counted against the edit.
  const std::int64_t before = outbox();

  ItemFormModel edit(id, nullptr);
  edit.apply(ItemFormModel::load(*store, id));
  EXPECT_EQ(edit.lowStockText, "2");
  EXPECT_EQ(edit.changes(context), nlohmann::ordered_json::object());
  edit.save(*store, context);
  EXPECT_EQ(outbox(), before) << "an untouched edit records nothing";

  edit.lowStockText = "3";
  // Only the edited field appears, as 3 cartons x 100000 thousandths; the sizes are left out and
  // so stay as they were.
  EXPECT_EQ(edit.changes(context), nlohmann::ordered_json::parse(R"({"low_stock_milli": 300000})"));
  edit.save(*store, context);
  EXPECT_EQ(stored("low_stock_milli"), 300000);
  EXPECT_EQ(stored("base_size_milli"), 100000);
  EXPECT_EQ(stored("mid_size_milli"), 12000);
}

TEST_F(ItemFormOverShop, ATakenBarcodeIsRefusedAndNothingIsWritten) {
  ASSERT_TRUE(soap("8901234567890").save(*store, context).newId);
  try {
    // The spaces make no difference: the code still collides with the one saved above.
    soap(" 8901234567890 ").save(*store, context);
    // Reached only if save returns. An exception of another type is not caught here and fails the
    // test as well.
    FAIL() << "expected BarcodeTaken";
  } catch (const BarcodeTaken&) {
  }
  const auto rows = c.read(databaseProvider)->query("SELECT count(*) AS n FROM items");
  EXPECT_EQ(std::get<std::int64_t>(rows.at(0).at("n")), 1);
}

}  // namespace
}  // namespace morvane
