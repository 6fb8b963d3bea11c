/*
 * Checks that a shop's own unit and a conversion rule survive the trip through JSON, and that
 * fromJson refuses JSON of the wrong shape.
 */
#include "domain/units/shop_unit.h"

#include <gtest/gtest.h>

#include "domain/units/json_shape_error.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// Comparing the dumped text fixes the order of the keys too, since ordered_json keeps them as
// inserted. A size of 50000 is 50 kg to the bag.
TEST(ShopUnit, RoundTripsThroughItsJsonForm) {
  const ShopUnit unit{"Peti", "pt"};
  EXPECT_EQ(unit.toJson().dump(), R"({"name":"Peti","short":"pt"})");
  EXPECT_EQ(ShopUnit::fromJson(unit.toJson()), unit);
  const UnitConversionRule bag{"bag", "kg", 50000};
  EXPECT_EQ(bag.toJson().dump(), R"({"unit":"bag","stock_unit":"kg","size_milli":50000})");
  EXPECT_EQ(UnitConversionRule::fromJson(bag.toJson()), bag);
}

// Each text is valid JSON, so the error comes from fromJson. A size must be a whole number:
// neither "50" as text nor 1.5 is converted.
TEST(ShopUnit, RefusesMissingKeysAndWrongTypes) {
  for (const char* text : {R"({"name":"Peti"})", R"({"name":"Peti","short":3})", "[]"}) {
    EXPECT_THROW(ShopUnit::fromJson(Json::parse(text)), JsonShapeError) << text;
  }
  for (const char* text : {R"({"unit":"bag","stock_unit":"kg"})",
                           R"({"unit":"bag","stock_unit":"kg","size_milli":"50"})",
                           R"({"unit":"bag","stock_unit":"kg","size_milli":1.5})"}) {
    EXPECT_THROW(UnitConversionRule::fromJson(Json::parse(text)), JsonShapeError) << text;
  }
}

}  // namespace
}  // namespace morvane
