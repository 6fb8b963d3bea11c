/*
 * Checks how product settings are read from two stored JSON texts, the custom field list and the
 * switch object, plus an optional bundle of units, conversions and warning days. Absent texts give
 * defaults and a switch of the wrong type is ignored, while broken JSON and wrongly shaped lists
 * are refused with an exception. The remaining cases work on settings already built: which fields
 * are active, how the six slots are filled and written back, and how a changed copy leaves its
 * source alone.
 */
#include "domain/products/product_settings.h"

#include <gtest/gtest.h>

#include "domain/units/json_shape_error.h"

namespace morvane {
namespace {

TEST(ProductSettings, DefaultsWhenNothingIsStored) {
  const ProductSettings none = ProductSettings::fromJson(std::nullopt, std::nullopt);
  EXPECT_EQ(none, ProductSettings());
  EXPECT_EQ(none.batchWarningDays(), 30);
  EXPECT_FALSE(none.on("batches"));
  EXPECT_EQ(ProductSettings::fromJson(std::nullopt, "").switches(), ProductSwitches{});
  // A stored value that is JSON but not an object means no switches.
  EXPECT_EQ(ProductSettings::fromJson(std::nullopt, "[true]").switches(), ProductSwitches{});
  // The warning days come from the third argument and not from either JSON text; 30 stands when
  // they are not given.
  EXPECT_EQ(ProductSettings::fromJson(std::nullopt, std::nullopt, {.batchWarningDays = 10})
                .batchWarningDays(),
            10);
}

TEST(ProductSettings, ReadsAtMostSixCustomFieldsAndOnlyTrueFlags) {
  // Slots are numbered from 1 by position. The 1 given for on is not true, and a null name becomes
  // a blank one. The list has eight entries, and the string at its end would throw if it were
  // read, so the case also proves that reading stops after the sixth.
  const ProductSettings settings = ProductSettings::fromJson(
      R"([{"name":"Colour","on":true,"print":true},{"on":1},{"name":null,"on":true},
          {"name":"Brand"},{},{},{"name":"Seven","on":true},"not read"])",
      R"({"custom_fields":true,"batches":false})");
  const auto& fields = settings.customFields();
  ASSERT_EQ(fields.size(), 6u);
  EXPECT_EQ(fields[0], (CustomField{1, "Colour", true, true}));
  EXPECT_EQ(fields[1], (CustomField{2, "", false, false}));
  EXPECT_EQ(fields[2], (CustomField{3, "", true, false}));
  EXPECT_EQ(fields[3], (CustomField{4, "Brand", false, false}));
  // A switch stored as false stays in the map; it is not dropped like one of the wrong type.
  EXPECT_EQ(settings.switches(), (ProductSwitches{{"custom_fields", true}, {"batches", false}}));
}

TEST(ProductSettings, ASwitchThatIsNotABooleanIsAbsent) {
  // Bad values are dropped one by one: the string, number, null and object cost their own
  // switches, but batches beside them is still read.
  const ProductSettings settings = ProductSettings::fromJson(
      std::nullopt, R"({"mrp":"yes","batches":true,"serials":1,"godowns":null,"variants":{}})");
  EXPECT_EQ(settings.switches(), (ProductSwitches{{"batches", true}}));
  EXPECT_FALSE(settings.on("mrp"));
  EXPECT_TRUE(settings.on("batches"));
}

TEST(ProductSettings, ReadsUnitsAndConversions) {
  // C++20 wants designated initialisers in the order in which the members are declared, so
  // conversions has to be named before units.
  const ProductSettings settings = ProductSettings::fromJson(
      std::nullopt, std::nullopt,
      {.conversions = R"([{"unit":"bag","stock_unit":"kg","size_milli":50000}])",
       .units = R"([{"name":"Peti","short":"pt"}])"});
  EXPECT_EQ(settings.units(), (std::vector<ShopUnit>{{"Peti", "pt"}}));
  EXPECT_EQ(settings.conversions(), (std::vector<UnitConversionRule>{{"bag", "kg", 50000}}));
}

TEST(ProductSettings, RefusesTextOfTheWrongShape) {
  using More = ProductSettings::More;
  // Two kinds of failure are told apart: parse_error for text that is not JSON, and JsonShapeError
  // for JSON whose list, entry or member has the wrong type.
  EXPECT_THROW(ProductSettings::fromJson("{", std::nullopt), nlohmann::json::parse_error);
  EXPECT_THROW(ProductSettings::fromJson(std::nullopt, "{"), nlohmann::json::parse_error);
  EXPECT_THROW(ProductSettings::fromJson(R"({"name":"x"})", std::nullopt), JsonShapeError);
  EXPECT_THROW(ProductSettings::fromJson(R"(["x"])", std::nullopt), JsonShapeError);
  EXPECT_THROW(ProductSettings::fromJson(R"([{"name":3}])", std::nullopt), JsonShapeError);
  EXPECT_THROW(ProductSettings::fromJson(std::nullopt, std::nullopt, More{.units = "{}"}),
               JsonShapeError);
  // Unlike a custom field, which may be an empty object, a unit cannot do without its short form,
  // nor a conversion with its unit alone.
  EXPECT_THROW(
      ProductSettings::fromJson(std::nullopt, std::nullopt, More{.units = R"([{"name":"Peti"}])"}),
      JsonShapeError);
  EXPECT_THROW(ProductSettings::fromJson(std::nullopt, std::nullopt,
                                         More{.conversions = R"([{"unit":"bag"}])"}),
               JsonShapeError);
}

TEST(ProductSettings, ActiveFieldsNeedTheSwitchANameAndTheirOwnFlag) {
  // Each field tests one condition: Colour meets them all, the second has a blank name, and Brand
  // is off, which its print flag does not make up for.
  const std::vector<CustomField> fields = {
      {1, "Colour", true, false}, {2, "  ", true, false}, {3, "Brand", false, true}};
  const ProductSettings on({{"custom_fields", true}}, fields, {}, {}, 30);
  EXPECT_EQ(on.activeFields(), (std::vector<CustomField>{{1, "Colour", true, false}}));
  const ProductSettings off({{"custom_fields", false}}, fields, {}, {}, 30);
  EXPECT_TRUE(off.activeFields().empty());
}

TEST(ProductSettings, AllSlotsFillsTheSixPositions) {
  // The fields come out of order and with gaps. Each lands at index slot - 1, so slot 4 is
  // slots[3], and the gaps get blank entries that are off but carry their slot number.
  const ProductSettings settings({}, {{4, "Size", true, false}, {1, "Colour", true, true}}, {}, {},
                                 30);
  const auto slots = settings.allSlots();
  ASSERT_EQ(slots.size(), 6u);
  EXPECT_EQ(slots[0], (CustomField{1, "Colour", true, true}));
  EXPECT_EQ(slots[1], (CustomField{2, "", false, false}));
  EXPECT_EQ(slots[3], (CustomField{4, "Size", true, false}));
  EXPECT_EQ(slots[5].slot, 6);
}

TEST(ProductSettings, WithOffTurnsSwitchesOffAndKeepsTheRest) {
  const ProductSettings settings({{"batches", true}, {"mrp", true}}, {{1, "C", true, false}}, {},
                                 {}, 12);
  // containers was not in the map and is still written as false, so withOff does more than flip
  // existing entries. It returns a new object; the last check shows that batches stays on in the
  // source.
  const ProductSettings off = settings.withOff({"batches", "containers"});
  EXPECT_EQ(off.switches(),
            (ProductSwitches{{"batches", false}, {"mrp", true}, {"containers", false}}));
  EXPECT_EQ(off.customFields(), settings.customFields());
  EXPECT_EQ(off.batchWarningDays(), 12);
  EXPECT_TRUE(settings.on("batches"));
}

TEST(ProductSettings, SlotsJsonKeepsGapsAndDropsTrailingEmptySlots) {
  // The JSON holds no slot number, so the position in the array is what tells the slot. Slots 2
  // and 3 are therefore written as blank entries to keep Size fourth, while the empty slots 5 and
  // 6 can be left out.
  EXPECT_EQ(
      ProductSettings::slotsJson({{1, " Colour ", true, true}, {4, "Size", false, true}}).dump(),
      R"([{"name":"Colour","on":true,"print":true},{"name":"","on":false,"print":false},)"
      R"({"name":"","on":false,"print":false},{"name":"Size","on":false,"print":true}])");
  // A name of spaces makes the slot empty even with both flags on, and the flags are lost with it.
  EXPECT_EQ(ProductSettings::slotsJson({{2, "  ", true, true}}).dump(), "[]");
  EXPECT_EQ(ProductSettings::slotsJson({}).dump(), "[]");
  // What is written reads back into the same slots.
  const auto json = ProductSettings::slotsJson({{3, "Brand", true, false}});
  EXPECT_EQ(ProductSettings::fromJson(json.dump(), std::nullopt).allSlots()[2],
            (CustomField{3, "Brand", true, false}));
}

TEST(CustomField, CopyWithKeepsSlotAndPrint) {
  const CustomField field{2, "Colour", false, true};
  // An argument that is nullopt or left out keeps the current value, so the name and the on flag
  // can be changed independently.
  EXPECT_EQ(field.copyWith("Shade"), (CustomField{2, "Shade", false, true}));
  EXPECT_EQ(field.copyWith(std::nullopt, true), (CustomField{2, "Colour", true, true}));
  // The name and the print flag are the same in both checks; the on flag alone makes the
  // difference.
  EXPECT_TRUE(field.copyWith(std::nullopt, true).inUse());
  EXPECT_FALSE(field.inUse());
}

}  // namespace
}  // namespace morvane
