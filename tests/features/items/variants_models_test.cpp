// The variants block and the make-variants dialog without widgets: the three cases of
// the block, the pairs, the count line, the preview and when Save is enabled.
#include <gtest/gtest.h>

#include "features/items/make_variants_model.h"
#include "features/items/variants_section_model.h"

namespace morvane {
namespace {

const AppLocalizations en = lookupAppLocalizations("en");

// Has no option names and no parent id, so as it stands it is an ordinary product. Tests set
// option1 to make it a parent, or parentItemId to make it a variant.
Item shirt() {
  Item item;
  item.id = "shirt";
  item.name = "Shirt";
  item.unit = "pcs";
  item.kind = "product";
  return item;
}

// commaList(3, "a") gives "a0,a1,a2". The values all differ, so none can be dropped as a repeat
// and the number of pairs is simply the product of the two counts. A count of zero gives an empty
// text.
std::string commaList(int n, const std::string& prefix) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? "," : "") + prefix + std::to_string(i);
  return out;
}

TEST(MakeVariantsModel, PairsCountLinePreviewAndSave) {
  MakeVariantsModel model(en, shirt());
  EXPECT_FALSE(model.adding());
  EXPECT_EQ(model.name1, "Size");
  EXPECT_EQ(model.name2, "Colour");
  EXPECT_FALSE(model.canSave());

  // The small s repeats S whatever its case and is dropped, with the first spelling kept. That
  // leaves 3 sizes by 2 colours, so 6 pairs and not 8.
  model.values1 = "S, M, s, L";
  model.values2 = "Red, Blue";
  EXPECT_EQ(model.pairs().size(), 6u);
  EXPECT_EQ(model.countText(en), "Makes 6 variants");
  EXPECT_EQ(model.preview(),
            "Shirt S / Red, Shirt S / Blue, Shirt M / Red, Shirt M / Blue, Shirt L / Red, "
            "Shirt L / Blue");
  EXPECT_TRUE(model.canSave());

  model.values2 = "";  // a second name without values
  EXPECT_FALSE(model.canSave());
  model.name2 = " ";  // no second option: its values are ignored
  model.values2 = "Red, Blue";
  // With a blank second name each size makes one pair whose second value is empty, so there are 3
  // pairs, not 6.
  EXPECT_EQ(model.pairs(), (std::vector<VariantPair>{{"S", {}}, {"M", {}}, {"L", {}}}));
  EXPECT_TRUE(model.canSave());
  // Unlike the second name, the first cannot be left out: Save goes off although there are still
  // values to pair.
  model.name1 = "";
  EXPECT_FALSE(model.canSave());
}

TEST(MakeVariantsModel, AtMostAHundredPairsAtOnce) {
  MakeVariantsModel model(en, shirt());
  // 11 by 10 makes 110 pairs, which is over the limit. The count line then states the limit
  // instead of the number, and no name is previewed.
  model.values1 = commaList(11, "a");
  model.values2 = commaList(10, "b");
  EXPECT_EQ(model.countText(en), "At most 100 at once");
  EXPECT_TRUE(model.tooMany());
  EXPECT_FALSE(model.canSave());
  EXPECT_EQ(model.preview(), "");
  // 10 by 10 is exactly 100, and the limit itself is still allowed.
  model.values1 = commaList(10, "a");
  EXPECT_EQ(model.countText(en), "Makes 100 variants");
  EXPECT_TRUE(model.canSave());
  EXPECT_EQ(model.preview(), "");  // only up to six names are listed
}

TEST(MakeVariantsModel, AddingKeepsTheParentsOptionNames) {
  // One option name on the item is enough to count as adding. The second name then stays empty,
  // where a product without options is offered "Colour".
  Item parent = shirt();
  parent.option1 = "Size";
  MakeVariantsModel model(en, parent);
  EXPECT_TRUE(model.adding());
  EXPECT_EQ(model.name2, "");
  EXPECT_FALSE(model.showsOption2());
  parent.option2 = "Colour";
  EXPECT_TRUE(MakeVariantsModel(en, parent).showsOption2());
  EXPECT_EQ(MakeVariantsModel(en, parent).name2, "Colour");
}

TEST(VariantsSectionModel, TheThreeCases) {
  using S = VariantsSectionModel::Shows;
  Item parent = shirt();
  parent.option1 = "Size";
  parent.option2 = "Colour";
  ItemStock m;
  m.item = shirt();
  m.item.id = "m";
  m.item.parentItemId = "shirt";
  m.item.variant1 = "M";
  m.item.variant2 = "Red";
  m.item.trackStock = true;
  m.item.salePricePaise = 50000;
  m.item.barcode = "890";
  m.stockMilli = 3000;
  // The copy keeps the price and the stock of 3000. With trackStock off the stock is left out of
  // the row text, and with no barcode only "₹500.00" remains, while m shows 3000 thousandths as "3
  // pcs".
  ItemStock l = m;
  l.item.id = "l";
  l.item.variant1 = "L";
  l.item.variant2 = "";
  l.item.trackStock = false;
  l.item.barcode.reset();
  ItemStock parentRow;
  parentRow.item = parent;
  // The parent's own row is in the list as well, yet the header counts 2, because only l and m
  // name "shirt" as their parent.
  const std::vector<ItemStock> list{l, m, parentRow};

  const VariantsSectionModel asParent(parent, list, false, false);
  EXPECT_EQ(asParent.shows(), S::Parent);  // whatever the switch and the rights
  EXPECT_EQ(asParent.header(en), "Variants (2)");
  EXPECT_EQ(asParent.optionNames(), "Size · Colour");
  EXPECT_EQ(asParent.rows(),
            (std::vector<VariantListRow>{{"l", "variant-l", "L", "₹500.00"},
                                         {"m", "variant-m", "M / Red", "3 pcs · ₹500.00 · 890"}}));

  const VariantsSectionModel asVariant(m.item, list, true, true);
  EXPECT_EQ(asVariant.shows(), S::VariantOf);
  EXPECT_EQ(asVariant.parent()->name, "Shirt");
  EXPECT_EQ(asVariant.ownValues(), "M / Red");
  // A variant needs its parent's row to say what it belongs to. Without a list there is none to
  // find, so nothing shows even with both flags on.
  EXPECT_EQ(VariantsSectionModel(m.item, std::nullopt, true, true).shows(), S::Nothing);
  EXPECT_EQ(VariantsSectionModel(m.item, std::vector<ItemStock>{m}, true, true).shows(),
            S::Nothing);  // its parent was deleted

  Item service = shirt();
  service.kind = "service";
  struct Case {
    Item product;
    bool mayMake, on;
    S shows;
  };
  // The first row has everything the button needs, and each later row takes away one condition.
  // The list still holds l and m under the id "shirt", but the product passed in has no option
  // names, so it is offered the button and is not treated as a parent.
  const Case cases[] = {{shirt(), true, true, S::MakeButton},
                        {shirt(), true, false, S::Nothing},
                        {shirt(), false, true, S::Nothing},
                        {service, true, true, S::Nothing}};
  for (const auto& c : cases) {
    EXPECT_EQ(VariantsSectionModel(c.product, list, c.mayMake, c.on).shows(), c.shows)
        << c.product.kind << c.mayMake << c.on;
  }
}

}  // namespace
}  // namespace morvane
