/*
 * Checks the EAN-13 codes made and read for in-store items, and the labels printed by scales. A
 * format says how many digits belong to the prefix and the item code. A reading splits a label by
 * that format into code and value, and then turns the value, a weight or a price, into a quantity
 * in thousandths of the item's unit. Text or numbers that do not fit give an empty result, while
 * stored settings of the wrong JSON type and in-store numbers that are too large throw.
 */
#include <gtest/gtest.h>

#include "domain/barcode/ean13.h"
#include "domain/barcode/scale_format.h"
#include "domain/barcode/scale_reading.h"
#include "domain/units/json_shape_error.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

TEST(Ean13, CheckDigitAndValidity) {
  // Digits weigh 1 and 3 in turn: 26 + 3 × 22 = 92, and 8 more make 100. A sum that is already a
  // multiple of ten gives 0, not 10, as the zeros show.
  EXPECT_EQ(Ean13::checkDigit("123456789012"), 8);
  EXPECT_EQ(Ean13::checkDigit("400638133393"), 1);
  EXPECT_EQ(Ean13::checkDigit("000000000000"), 0);
  EXPECT_TRUE(Ean13::isValid("1234567890128"));
  for (const char* text :
       {"1234567890127", "123456789012", "12345678901280", "123456789012A", "", "４234567890128"}) {
    EXPECT_FALSE(Ean13::isValid(text)) << text;
  }
}

TEST(Ean13, InStoreCodesCarryTheSeriesDigits) {
  // A 2, two digits for the series, nine for the number, then the check digit: 2 01 000000001 4.
  EXPECT_EQ(Ean13::inStore("A", 1), "2010000000014");
  EXPECT_TRUE(Ean13::isValid(Ean13::inStore("A", 1)));
  const struct {
    const char* series;
    // The expected digits follow the first character alone, in upper case: its code less 64, held
    // between 0 and 99. So "b" gives 02, "[" gives 27, "7" and a space give 00, and "é" gives 99.
    const char* begins;
  } cases[] = {{"", "200000000042"},   {"b", "202000000042"}, {"7", "200000000042"},
               {"Z9", "226000000042"}, {"[", "227000000042"}, {"é", "299000000042"},
               {" A", "200000000042"}};
  for (const auto& c : cases) {
    const std::string code = Ean13::inStore(c.series, 42);
    EXPECT_EQ(code.substr(0, 12), c.begins) << c.series;
    EXPECT_TRUE(Ean13::isValid(code));
  }
  EXPECT_EQ(Ean13::inStore("A", 999999999).substr(3, 9), "999999999");
  // Ten digits no longer fit the nine places.
  EXPECT_THROW(Ean13::inStore("A", 1000000000), MorvaneError);
}

TEST(Ean13, InStoreNumberReadsOnlyCodesOfTheSameSeriesDigits) {
  const std::string code = Ean13::inStore("A", 1234);
  EXPECT_EQ(Ean13::inStoreNumber(code, "A"), 1234);
  EXPECT_EQ(Ean13::inStoreNumber(code, "a"), 1234);
  EXPECT_EQ(Ean13::inStoreNumber(code, "B"), std::nullopt);
  EXPECT_EQ(Ean13::inStoreNumber("1234567890128", "A"), std::nullopt);
  EXPECT_EQ(Ean13::inStoreNumber("2010000012340", "A"), std::nullopt);  // wrong check digit
}

TEST(ScaleFormat, ValidityAndParsing) {
  const struct {
    const char* prefix;
    int digits;
    bool valid;
  } cases[] = {{"2", 6, true},   {"20", 6, true},  {"20", 5, true}, {"200", 5, false},
               {"2a", 5, false}, {"20", 3, false}, {"2", 7, false}, {"", 5, false}};
  for (const auto& c : cases) {
    EXPECT_EQ((ScaleFormat{c.prefix, c.digits, ScaleValue::weight}).valid(), c.valid)
        << c.prefix << " " << c.digits;
  }
  EXPECT_EQ(ScaleFormat::parse(Json::object()), (ScaleFormat{"20", 5, ScaleValue::weight}));
  const ScaleFormat price{"27", 4, ScaleValue::price};
  EXPECT_EQ(price.toJson().dump(), R"({"prefix":"27","code_digits":4,"value":"price"})");
  EXPECT_EQ(ScaleFormat::parse(price.toJson()), price);
  EXPECT_EQ(ScaleFormat::parse(Json::parse(R"({"prefix":null,"value":"PRICE"})")),
            (ScaleFormat{"20", 5, ScaleValue::weight}));
  EXPECT_EQ(ScaleFormat::parse(Json::parse(R"({"prefix":"2","code_digits":6})")),
            (ScaleFormat{"2", 6, ScaleValue::weight}))
      << "a stored format read back from its text";
  // A number out of range gives no format, while a value of the wrong JSON type throws. That
  // includes 5.0, which is a floating-point value although it is whole.
  EXPECT_EQ(ScaleFormat::parse(Json::parse(R"({"code_digits":7})")), std::nullopt);
  EXPECT_EQ(ScaleFormat::parse(Json::parse(R"({"code_digits":-9223372036854775807})")),
            std::nullopt);
  EXPECT_THROW(ScaleFormat::parse(Json::parse(R"({"prefix":20})")), JsonShapeError);
  EXPECT_THROW(ScaleFormat::parse(Json::parse(R"({"code_digits":"5"})")), JsonShapeError);
  EXPECT_THROW(ScaleFormat::parse(Json::parse(R"({"code_digits":5.0})")), JsonShapeError);
}

TEST(ScaleReading, ReadsItemCodeAndValueOfLabelsOfTheFormat) {
  const ScaleFormat standard;
  // Splits as 20, 12345, 01250 and the check digit 9.
  EXPECT_EQ(ScaleReading::read("2012345012509", standard), (ScaleReading{"12345", 1250}));
  EXPECT_EQ(ScaleReading::read("2012345012508", standard), std::nullopt);  // check digit
  EXPECT_EQ(ScaleReading::read("2112345012506", standard), std::nullopt);  // other prefix
  EXPECT_EQ(ScaleReading::read("2012345012509", ScaleFormat{"20", 7, ScaleValue::weight}),
            std::nullopt);
  EXPECT_EQ(ScaleReading::read("2001234012508", ScaleFormat{"2", 6, ScaleValue::weight}),
            (ScaleReading{"001234", 1250}));
}

TEST(ScaleReading, MatchesBarcodesOfTheSameNumber) {
  const ScaleReading reading{"00123", 1};
  EXPECT_TRUE(reading.matches("123"));
  EXPECT_TRUE(reading.matches("0000123"));
  EXPECT_FALSE(reading.matches("1230"));
  EXPECT_FALSE(reading.matches("12a3"));
  EXPECT_FALSE(reading.matches(""));
  EXPECT_FALSE(reading.matches(std::nullopt));
  // Leading zeros do not count, but a code made only of zeros must still match "0".
  EXPECT_TRUE((ScaleReading{"00000", 1}).matches("0"));
}

TEST(ScaleReading, QuantityFromWeightOrPrice) {
  const ScaleReading weight{"12345", 1250};
  EXPECT_EQ(weight.qtyMilli(ScaleValue::weight, 1000, "kg", 0), 1250);
  EXPECT_EQ(weight.qtyMilli(ScaleValue::weight, 1000, "Grams", 0), 1250000);
  // 1250 g × 1000 / 500000 is 2.5, and the half goes up.
  EXPECT_EQ(weight.qtyMilli(ScaleValue::weight, 500000, "pack", 0), 3);  // 2.5 rounds up
  EXPECT_EQ(weight.qtyMilli(ScaleValue::weight, 0, "kg", 0), std::nullopt);
  const ScaleReading price{"12345", 12500};
  // 12500 at 25000 a unit is half a unit, so 500 thousandths. A price of zero or less cannot be
  // divided by and gives no quantity.
  EXPECT_EQ(price.qtyMilli(ScaleValue::price, 1000, "kg", 25000), 500);
  EXPECT_EQ(price.qtyMilli(ScaleValue::price, 1000, "kg", 0), std::nullopt);
  EXPECT_EQ(price.qtyMilli(ScaleValue::price, 1000, "kg", -5), std::nullopt);
}

}  // namespace
}  // namespace morvane
