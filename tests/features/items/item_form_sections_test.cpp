// What the product form shows for the shop's switches, the person's rights and the
// product's kind and mode, and the checks of its plain text fields.
#include "features/items/item_form_sections.h"

#include <gtest/gtest.h>

#include "support/in_memory_preferences_store.h"

namespace morvane {
namespace {

// Checks which parts of the product form ItemFormSections::of shows for a model, a set of switches
// and a list of rights, and which texts the field checks accept. The fixture offers one model
// without an id and one with an id; tests change the fields they are about and call of again,
// since the answer belongs to the state at the call. The field checks and the container choices
// need no fixture and get their input directly. The expected messages are English, so the checks
// are given the texts of en.
const AppLocalizations en = lookupAppLocalizations("en");

// Turns the given keys into switches that are on; a key left out is simply absent, which the tests
// use as "off". The keys come by value so that each string can be moved into its pair.
ProductSettings switchesOn(std::vector<std::string> keys) {
  ProductSwitches switches;
  for (auto& key : keys) switches.emplace_back(std::move(key), true);
  return ProductSettings(std::move(switches), {}, {}, {}, 30);
}

class ItemFormSectionsTest : public ::testing::Test {
 protected:
  // Declared before the two models because members are initialised in declaration order and both
  // models receive this pointer.
  std::shared_ptr<InMemoryPreferencesStore> preferences =
      std::make_shared<InMemoryPreferencesStore>();
  // The missing id is what makes this a new product; the model below differs from it only by
  // having one.
  ItemFormModel fresh{std::nullopt, preferences};
  ItemFormModel stored{std::string("i1"), preferences};
};

TEST_F(ItemFormSectionsTest, StockWithoutItemsMayCreateButNotChangeAStoredProduct) {
  const auto settings = switchesOn({});
  // The two flags stay true throughout, so only the model and the rights vary: "stock" saves a new
  // product but not a stored one, "items" saves the stored one too, and "billing" does not save
  // even a new one.
  EXPECT_TRUE(ItemFormSections::of(fresh, settings, {"stock"}, true, true).save);
  EXPECT_FALSE(ItemFormSections::of(stored, settings, {"stock"}, true, true).save);
  EXPECT_TRUE(ItemFormSections::of(stored, settings, {"items"}, true, true).save);
  EXPECT_FALSE(ItemFormSections::of(fresh, settings, {"billing"}, true, true).save);
}

TEST_F(ItemFormSectionsTest, AServiceHasNoStockAndAStoredServiceKeepsTheKindChoice) {
  // The kind is set on the model while the services switch stays absent, so the choice can only be
  // showing because of the product itself. The new product at the end, under the same switches,
  // does not get it.
  stored.kind = "service";
  const auto s = ItemFormSections::of(stored, switchesOn({}), {"items", "stock"}, true, true);
  EXPECT_TRUE(s.kind) << "the services switch is off, yet the product is a service";
  EXPECT_FALSE(s.stock);
  EXPECT_FALSE(s.lowStock);
  EXPECT_FALSE(s.adjustStock);
  EXPECT_FALSE(ItemFormSections::of(fresh, switchesOn({}), {"items"}, true, true).kind);
}

TEST_F(ItemFormSectionsTest, OpeningStockIsForANewProductTrackingStock) {
  const auto settings = switchesOn({"batches", "serials"});
  // Both kinds of tracking are set at once to force the choice between them; with only one set the
  // order of preference would go untested.
  fresh.trackBatches = fresh.trackSerials = true;
  auto s = ItemFormSections::of(fresh, settings, {"items"}, true, true);
  EXPECT_TRUE(s.opening);
  EXPECT_EQ(s.openingWay, OpeningWay::batches) << "batches win over serials";
  EXPECT_FALSE(s.openingCost) << "no cost without purchases";
  EXPECT_TRUE(
      ItemFormSections::of(fresh, settings, {"items", "purchases"}, true, true).openingCost);
  // trackBatches is still true on the model here, so its section disappears because stock tracking
  // is off, not because the flag was cleared.
  fresh.trackStock = false;
  s = ItemFormSections::of(fresh, settings, {"items"}, true, true);
  EXPECT_FALSE(s.opening);
  EXPECT_FALSE(s.trackBatches);
  EXPECT_FALSE(s.lowStock);
  EXPECT_FALSE(ItemFormSections::of(stored, settings, {"items"}, true, true).opening);
}

TEST_F(ItemFormSectionsTest, TheBarcodeDecidesBetweenMakingOneAndPrintingAStickerOfAnEdit) {
  const auto settings = switchesOn({});
  auto s = ItemFormSections::of(stored, settings, {"items"}, true, true);
  EXPECT_TRUE(s.generateBarcode);
  EXPECT_FALSE(s.printSticker);
  // The spaces around the code do not stop it from counting as a barcode: making one is no longer
  // offered and the sticker is.
  stored.barcode = " 890 ";
  s = ItemFormSections::of(stored, settings, {"items"}, true, true);
  EXPECT_FALSE(s.generateBarcode);
  EXPECT_TRUE(s.printSticker);
  // A barcode alone is not enough for a sticker; the product must also be stored.
  fresh.barcode = "890";
  EXPECT_FALSE(ItemFormSections::of(fresh, settings, {"items"}, true, true).printSticker);
}

// Runs the checks as a table, which works because they share one signature. An empty optional
// means the text is accepted, otherwise it holds the exact message.
TEST(ItemFormChecks, FieldTexts) {
  using Check = std::optional<std::string> (*)(const AppLocalizations&, const std::string&);
  struct Case {
    Check check;
    std::string text;
    std::optional<std::string> message;
  };
  const std::string hsn = "HSN/SAC is 4 to 8 digits";
  const std::string barcode = "Only letters, digits, dot and dash";
  const std::string warranty = "1 to 120 months";
  const std::string service = "1 to 3650 days";
  // The rows sit on both sides of the limits, such as 64 and 65 characters for a barcode. Outer
  // spaces are accepted around a barcode but not after an HSN code. The eleven-digit warranty is
  // larger than a 32-bit integer holds and must still give the range message.
  const std::vector<Case> cases{
      {&ItemFormChecks::name, "   ", "Required"},
      {&ItemFormChecks::name, " Soap ", std::nullopt},
      {&ItemFormChecks::hsn, "", std::nullopt},
      {&ItemFormChecks::hsn, "1234 ", hsn},
      {&ItemFormChecks::hsn, "123", hsn},
      {&ItemFormChecks::hsn, "123456789", hsn},
      {&ItemFormChecks::hsn, "12345678", std::nullopt},
      {&ItemFormChecks::barcode, " AB-12.3 ", std::nullopt},
      {&ItemFormChecks::barcode, "AB 12", barcode},
      {&ItemFormChecks::barcode, std::string(64, '7'), std::nullopt},
      {&ItemFormChecks::barcode, std::string(65, '7'), barcode},
      {&ItemFormChecks::warranty, "", std::nullopt},
      {&ItemFormChecks::warranty, "0", warranty},
      {&ItemFormChecks::warranty, "121", warranty},
      {&ItemFormChecks::warranty, "1.5", warranty},
      {&ItemFormChecks::warranty, "120", std::nullopt},
      {&ItemFormChecks::warranty, "99999999999", warranty},
      {&ItemFormChecks::serviceDays, "3650", std::nullopt},
      {&ItemFormChecks::serviceDays, "3651", service},
  };
  // The quotes around the text make leading and trailing spaces visible when a row fails.
  for (const auto& c : cases) EXPECT_EQ(c.check(en, c.text), c.message) << "'" << c.text << "'";
}

// Of the three products, the cylinder drops out as the one being edited and the soap because it is
// not marked returnable, which leaves the crate.
TEST(ContainerChoices, OfferReturnableProductsOtherThanTheOneEdited) {
  Item cylinder, crate, soap;
  cylinder.id = "cyl";
  cylinder.returnable = true;
  crate.id = "crate";
  crate.returnable = true;
  soap.id = "soap";
  std::vector<std::string> ids;
  for (const auto& item : containerChoices({cylinder, crate, soap}, std::string("cyl")))
    ids.push_back(item.id);
  EXPECT_EQ(ids, std::vector<std::string>{"crate"});
}

}  // namespace
}  // namespace morvane
