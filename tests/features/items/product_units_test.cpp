// A product's unit levels read from an item row and written back, and the unit choices.
#include "features/items/product_units.h"

#include <gtest/gtest.h>

#include "features/items/unit_choices.h"

namespace morvane {
namespace {

const AppLocalizations en = lookupAppLocalizations("en");

// Both sizes are in thousandths of the stock unit, also when there are three levels. Arguments
// that are left out stay empty, as null columns would.
Item itemWith(std::string unit, std::optional<std::string> base = {},
              std::optional<std::int64_t> baseSize = {}, std::optional<std::string> mid = {},
              std::optional<std::int64_t> midSize = {}) {
  Item item;
  item.unit = std::move(unit);
  item.baseUnit = std::move(base);
  item.baseSizeMilli = baseSize;
  item.midUnit = std::move(mid);
  item.midSizeMilli = midSize;
  return item;
}

TEST(ProductUnits, ReadsOneTwoOrThreeLevelsAndWritesTheSameColumnsBack) {
  using J = nlohmann::ordered_json;
  // The row and the units count differently. A row gives the box in pieces (120000), while
  // ProductUnits holds how many of the next smaller unit go into it: 120000 / 12000 = 10 packs,
  // written 10000. The braces name the units from the largest down, each rate after the unit it
  // counts.
  struct Case {
    Item item;
    ProductUnits units;
    std::string summary;
    std::string stockUnit;
    std::int64_t baseSize;
    J fields;
  };
  const Case cases[] = {
      {itemWith("pcs"),
       {"pcs"},
       "pcs",
       "pcs",
       1000,
       {{"unit", "pcs"},
        {"base_unit", nullptr},
        {"base_size_milli", nullptr},
        {"mid_unit", nullptr},
        {"mid_size_milli", nullptr}}},
      // A base unit without a size is ignored.
      {itemWith("kg", "bag", 0),
       {"kg"},
       "kg",
       "kg",
       1000,
       {{"unit", "kg"},
        {"base_unit", nullptr},
        {"base_size_milli", nullptr},
        {"mid_unit", nullptr},
        {"mid_size_milli", nullptr}}},
      {itemWith("kg", "bag", 50000),
       {"bag", "kg", 50000},
       "bag · 1 bag = 50 kg",
       "kg",
       50000,
       {{"unit", "kg"},
        {"base_unit", "bag"},
        {"base_size_milli", 50000},
        {"mid_unit", nullptr},
        {"mid_size_milli", nullptr}}},
      {itemWith("pcs", "box", 120000, "pack", 12000),
       {"box", "pack", 10000, "pcs", 12000},
       "box · 1 box = 10 pack · 1 pack = 12 pcs",
       "pcs",
       120000,
       {{"unit", "pcs"},
        {"base_unit", "box"},
        {"base_size_milli", 120000},
        {"mid_unit", "pack"},
        {"mid_size_milli", 12000}}},
  };
  for (const auto& c : cases) {
    const auto units = ProductUnits::of(c.item);
    EXPECT_EQ(units, c.units) << c.summary;
    EXPECT_EQ(units.summary(en), c.summary);
    EXPECT_EQ(units.stockUnit(), c.stockUnit) << c.summary;
    // With a single level the size is 1000, one of the unit itself, so callers can multiply by it
    // without a special case.
    EXPECT_EQ(units.baseSizeMilli(), c.baseSize) << c.summary;
    // The JSON type keeps the order of its keys, so comparing the dumps checks the order of the
    // columns too, and that unused ones are written as null and not left out.
    EXPECT_EQ(units.fields().dump(), c.fields.dump()) << c.summary;
  }
}

TEST(ProductUnits, ARateRoundsHalfAwayBothWaysAndANoneSecondaryIsOneLevel) {
  // 100 in thousandths of 3-thousandth middles: 33.333... rounds to 33333.
  const auto units = ProductUnits::of(itemWith("pcs", "box", 100000, "strip", 3000));
  EXPECT_EQ(units.baseRateMilli, 33333);
  // Reading a size that does not divide evenly and working it out again loses a thousandth here:
  // 100000 went in and 99999 comes back.
  EXPECT_EQ(units.baseSizeMilli(), 99999);  // 33333 x 3000 / 1000
  EXPECT_EQ((ProductUnits{"box", "pack", 2500, "pcs", 1500}).baseSizeMilli(), 3750);
  EXPECT_EQ((ProductUnits{"box", "pack", 1, "pcs", 1500}).baseSizeMilli(), 2);  // 1.5 up

  // A rate without a second unit has no meaning, so the 24000 is ignored: one level, a size of
  // 1000 and no base unit written.
  ProductUnits half{"box", std::nullopt, 24000};
  EXPECT_EQ(half.levels(), 1);
  EXPECT_EQ(half.baseSizeMilli(), 1000);
  EXPECT_EQ(half.fields()["base_unit"], nullptr);
}

TEST(UnitChoices, StandardUnitsFirstThenTheShopsOwnEvenWithAStandardCode) {
  const ProductSettings settings({}, {}, {{"Thaila", "thl"}, {"Kilo bag", "kg"}}, {}, 30);
  const auto choices = unitChoices(lookupAppLocalizations("en"), settings);
  // 29 standard units and the shop's 2 make 31. The shop's own start at index 29 in the order of
  // the settings.
  ASSERT_EQ(choices.size(), 31u);
  EXPECT_EQ(choices.front(), (PickableUnit{"bag", "Bags (bag)"}));
  EXPECT_EQ(choices[11], (PickableUnit{"kg", "Kilograms (kg)"}));
  EXPECT_EQ(choices[28], (PickableUnit{"unit", "Units (unit)"}));
  EXPECT_EQ(choices[29], (PickableUnit{"thl", "Thaila (thl)"}));
  // The code kg now stands at 11 and at 30. Entries with an equal code are not merged, so the code
  // alone does not tell which entry was picked.
  EXPECT_EQ(choices[30], (PickableUnit{"kg", "Kilo bag (kg)"}));
  // A standard unit takes the person's language; the code and the shop's own names stay.
  const auto hindi = unitChoices(lookupAppLocalizations("hi"), settings);
  EXPECT_EQ(hindi.front(), (PickableUnit{"bag", "बोरी (bag)"}));
  EXPECT_EQ(hindi[29], (PickableUnit{"thl", "Thaila (thl)"}));
}

}  // namespace
}  // namespace morvane
