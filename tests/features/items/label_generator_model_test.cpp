// The label generator's rules without widgets: the product chooser, the count and stock
// button, the form after choosing or retyping, the label field texts, the settings moves
// and the one-label preview before a product is chosen.
#include "features/items/label_generator_model.h"

#include <gtest/gtest.h>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Exercises LabelGeneratorModel like a session at the label form: choosing a product fills the
// header, lines and code, a valid count makes it ready, and startAdd followed by finishAdd turns
// the form into a row that later yields stickers. Settings such as the layout and the label fields
// steer what choosing fills in and what can be picked. The free functions labelValue,
// labelBusiness and labelPercent supply texts and are checked on their own. Products built here
// get an id, a name and a sale price of 120.00, and a test adds the fields it is about.
ItemStock product(const std::string& id, const std::string& name) {
  ItemStock p;
  p.item.id = id;
  p.item.name = name;
  p.item.salePricePaise = 12000;
  return p;
}

const AppLocalizations& english() {
  static const AppLocalizations texts = lookupAppLocalizations("en");
  return texts;
}

TEST(LabelGeneratorModel, ChooserOffersNeitherServicesNorVariantParentsNorMoreThanThirty) {
  LabelGeneratorModel m;
  auto service = product("s", "Aa service");
  service.item.kind = "service";
  auto parent = product("v", "Aa shirt");
  // An option name without a parent id makes this a variant parent. The variant below carries the
  // parent's id and its own value for the option.
  parent.item.option1 = "Size";
  auto variant = product("v1", "Aa shirt M");
  variant.item.parentItemId = "v";
  variant.item.variant1 = "M";
  m.products = {service, parent, variant};
  // Together with the variant this makes 36 eligible products, enough to reach the cap of 30.
  // Index 10 below is p7, as three products come first.
  for (int i = 0; i < 35; ++i) m.products.push_back(product("p" + std::to_string(i), "Item"));
  m.products[10].item.barcode = "8901234567890";

  auto offered = m.offered();
  ASSERT_EQ(offered.size(), 30u);
  EXPECT_EQ(offered[0].item.id, "v1");
  for (const auto& p : offered) EXPECT_TRUE(p.item.id != "s" && p.item.id != "v") << p.item.id;

  // The spaces are dropped, and the digits may sit in the middle of the barcode.
  m.typeProduct(" 45678 ");
  offered = m.offered();
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0].item.id, m.products[10].item.id);
  // Names match regardless of case. The parent's name matches as well, yet it stays out of the
  // offer.
  m.typeProduct("SHIRT");
  ASSERT_EQ(m.offered().size(), 1u);
  EXPECT_EQ(m.offered()[0].item.id, "v1");
}

TEST(LabelGeneratorModel, AddNeedsAProductACodeAndACountFromOneToAThousand) {
  LabelGeneratorModel m;
  auto tea = product("p1", "Tea");
  tea.item.barcode = "TEA1";
  m.choose(tea);
  struct Case {
    const char* count;
    bool ready;
  };
  // Both ends of the range are tried from each side. The twenty-digit count does not fit in 64
  // bits and must be refused, not wrapped into some smaller number.
  for (const Case& c :
       {Case{"", false}, Case{"0", false}, Case{"1001", false}, Case{"99999999999999999999", false},
        Case{"1000", true}, Case{" 1 ", true}}) {
    m.countText = c.count;
    EXPECT_EQ(m.ready(), c.ready) << "count " << c.count;
  }

  // One extra space is enough to let go of the product. The count is still the valid 1 from the
  // loop, so the lost product is what blocks adding, while the code stays in its field.
  m.typeProduct("Tea ");
  EXPECT_FALSE(m.chosen().has_value());
  EXPECT_FALSE(m.ready());
  EXPECT_EQ(m.codeText, "TEA1");
}

TEST(LabelGeneratorModel, TheStockButtonTakesTheStockUpToAWholeUnitAndAtMostAThousand) {
  LabelGeneratorModel m;
  auto tea = product("p1", "Tea");
  tea.item.trackStock = true;
  // Stock is in thousandths: 2.5 units give 3 labels, since a part of a unit counts as a whole
  // one.
  tea.stockMilli = 2500;
  m.choose(tea);
  EXPECT_EQ(m.fromStock(), 3);
  m.pressFromStock();
  EXPECT_EQ(m.countText, "3");

  tea.stockMilli = 4'000'000;
  m.choose(tea);
  // The full 4000 is reported here. The cap of 1000 comes in when the button fills the count
  // field.
  EXPECT_EQ(m.fromStock(), 4000);
  m.pressFromStock();
  EXPECT_EQ(m.countText, "1000");

  tea.stockMilli = 0;
  m.choose(tea);
  // This checks for an empty result, not for a count of 0. Untracked stock gives the same, even
  // with 5 units on record.
  EXPECT_FALSE(m.fromStock());
  tea.stockMilli = 5000;
  tea.item.trackStock = false;
  m.choose(tea);
  EXPECT_FALSE(m.fromStock());
}

TEST(LabelGeneratorModel, ChoosingFillsTheHeaderAndLinesFromTheChosenFields) {
  LabelGeneratorModel m;
  m.business = "Shop A";
  m.mrpOn = true;
  m.mrpOnStickers = true;
  auto tea = product("p1", "Tea");
  tea.item.mrpPaise = 15000;
  // Text left from an earlier label must not reach the next one, so choosing also clears lines it
  // has no value for.
  m.lineTexts[3] = "left over";
  m.choose(tea);
  EXPECT_EQ(m.headerText, "Shop A");
  EXPECT_EQ(m.lineTexts[0], "Tea");
  EXPECT_EQ(m.lineTexts[1], "MRP ₹150.00");
  EXPECT_EQ(m.lineTexts[3], "");

  // Without an MRP on stickers the second line falls back to the sale price.
  m.mrpOnStickers = false;
  m.toggleField(LabelField::business, false);
  m.choose(tea);
  EXPECT_EQ(m.headerText, "");
  EXPECT_EQ(m.lineTexts[1], "₹120.00");
}

TEST(LabelValue, TextsOfTheLabelFields) {
  struct Case {
    const char* what;
    std::optional<std::string> kind;
    std::optional<std::int64_t> value;
    std::optional<std::int64_t> mrpBp;
    const char* text;
  };
  // Percentages are in basis points and amounts in paise, so 1250 is 12.5% and 5000 is ₹50.00. A
  // discount of zero counts as none, which lets the one off the MRP show instead.
  const Case cases[] = {
      {"percent", "percent", 1250, std::nullopt, "12.5% off"},
      {"whole percent", "percent", 1000, std::nullopt, "10% off"},
      {"amount", "amount", 5000, std::nullopt, "₹50.00 off"},
      {"off MRP only", std::nullopt, std::nullopt, 500, "5% off MRP"},
      {"zero percent falls through", "percent", 0, 500, "5% off MRP"},
      {"nothing", std::nullopt, std::nullopt, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    auto p = product("p1", "Tea");
    p.item.saleDiscountKind = c.kind;
    p.item.saleDiscountValue = c.value;
    p.item.saleMrpDiscountBp = c.mrpBp;
    EXPECT_EQ(labelValue(LabelField::discount, p, "", true), c.text) << c.what;
  }
  // Trailing zeros are trimmed, as in 10% above, but the zero right after the point has to stay.
  EXPECT_EQ(labelPercent(5), "0.05");

  auto p = product("p1", "Tea");
  p.item.mrpPaise = 15000;
  // The last argument can hide the MRP even for a product that has one.
  EXPECT_EQ(labelValue(LabelField::mrp, p, "", false), "");
  EXPECT_EQ(labelValue(LabelField::mrp, p, "", true), "MRP ₹150.00");
  p.item.mrpPaise.reset();
  EXPECT_EQ(labelValue(LabelField::mrp, p, "", true), "");
}

TEST(LabelValue, TheBusinessIsTheCurrentFirmElseTheLegalNameElseTheName) {
  BusinessData business;
  business.name = "Shop A";
  business.legalName = "Shop A Traders Pvt Ltd";
  Firm firm;
  firm.id = "f2";
  firm.name = "Second firm";
  EXPECT_EQ(labelBusiness({firm}, "f2", business), "Second firm");
  // Without a current firm id the listed firm is ignored.
  EXPECT_EQ(labelBusiness({firm}, std::nullopt, business), "Shop A Traders Pvt Ltd");
  business.legalName.reset();
  EXPECT_EQ(labelBusiness({}, std::nullopt, business), "Shop A");
  EXPECT_EQ(labelBusiness({}, std::nullopt, std::nullopt), "");
}

TEST(LabelGeneratorModel, PrinterKindsAndOwnSizes) {
  LabelGeneratorModel m;
  m.chooseLayout("a4x65");
  // Switching to the label printer selects a roll, and switching back restores the sheet used
  // before. Asking for the regular printer while already on a sheet leaves a4x24 alone.
  m.chooseLabelPrinter();
  EXPECT_EQ(m.settings.layout.id, "roll2x50x25");
  m.chooseRegularPrinter();
  EXPECT_EQ(m.settings.layout.id, "a4x65");
  m.chooseLayout("a4x24");
  m.chooseRegularPrinter();
  EXPECT_EQ(m.settings.layout.id, "a4x24");

  // The comma is read as a decimal point and 300 is cut to 200. Text that is no number keeps the
  // last good layout but stays in its box.
  EXPECT_TRUE(m.typeSize("12,5", "300"));
  EXPECT_EQ(m.settings.layout, StickerLayout::custom(12.5, 200));
  EXPECT_FALSE(m.typeSize("12,5", "tall"));
  EXPECT_EQ(m.settings.layout, StickerLayout::custom(12.5, 200));
  EXPECT_EQ(m.settings.heightText, "tall");

  // A stored custom size without both lengths, or an unknown id, loads the 65-label sheet.
  m.apply({"custom", 50.0, std::nullopt, std::nullopt, std::vector<std::string>{}});
  EXPECT_EQ(m.settings.layout.id, "a4x65");
  EXPECT_EQ(m.settings.widthText, "50.0");
  // A stored empty list is taken as a choice of no fields, which leaves the pickers nothing to
  // offer.
  EXPECT_TRUE(m.settings.fields.empty());
  EXPECT_FALSE(m.pickerEnabled());
}

TEST(LabelGeneratorModel, PickersOfferTheChosenFieldsAndMarkTheOnesAProductLacks) {
  LabelGeneratorModel m;
  m.settings.fields = {LabelField::product, LabelField::brand};
  auto picks = m.picks(english());
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_FALSE(picks[0].enabled);
  // The title stays plain until a product is chosen. The note about a missing value needs a
  // product that lacks it.
  EXPECT_EQ(picks[1].title, "Brand");

  m.choose(product("p1", "Tea"));
  picks = m.picks(english());
  EXPECT_TRUE(picks[0].enabled);
  EXPECT_EQ(picks[0].text, "Tea");
  EXPECT_FALSE(picks[1].enabled);
  EXPECT_EQ(picks[1].title, "Brand (not set for this product)");
}

TEST(LabelGeneratorModel, ThePreviewWithoutAProductShowsTheSampleCodeAndPlaceholders) {
  LabelGeneratorModel m;
  // A typed header must not show in the preview while no product is chosen.
  m.headerText = "typed";
  const auto sticker = m.previewSticker(english());
  EXPECT_EQ(sticker.barcode, "2000000000015");
  EXPECT_EQ(sticker.header, "Header");
  EXPECT_EQ(sticker.lines, (std::vector<std::string>{"Line 1", "Line 2", "Line 3", "Line 4"}));
  // The barcode size is part of the key, so changing it counts as a different preview.
  const auto before = m.previewKey();
  m.chooseBarcode(BarcodeSize::large);
  EXPECT_NE(m.previewKey(), before);
}

TEST(LabelGeneratorModel, RowsKeepTheirOrderAndGiveCountStickersEach) {
  LabelGeneratorModel m;
  for (const char* name : {"A", "B", "C"}) {
    auto p = product(name, name);
    p.item.barcode = std::string("CODE-") + name;
    m.choose(p);
    m.countText = "2";
    // Set after choose, which rewrites the lines and would wipe this text.
    m.lineTexts[2] = "  spaced  ";
    const auto row = m.startAdd();
    ASSERT_TRUE(row);
    EXPECT_TRUE(m.busy());
    m.finishAdd(*row);
  }
  EXPECT_EQ(m.total(), 6);
  EXPECT_FALSE(m.chosen());
  EXPECT_EQ(m.productText, "");
  m.remove(1);
  ASSERT_EQ(m.rows().size(), 2u);
  EXPECT_EQ(m.rows()[0].code, "CODE-A");
  EXPECT_EQ(m.rows()[1].code, "CODE-C");
  EXPECT_EQ(m.rows()[1].lines[2], "spaced");
  const auto stickers = m.stickers();
  ASSERT_EQ(stickers.size(), 4u);
  // Rows A and C give two stickers each, so index 3 is the second one of C.
  EXPECT_EQ(stickers[3].barcode, "CODE-C");
  EXPECT_TRUE(stickers[3].lines.has_value());
}

}  // namespace
}  // namespace morvane
